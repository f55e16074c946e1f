// Reading a command line of options: known options, the values they take, one command.
#include "shell/CommandLineOptions.h"

#include <algorithm>

namespace {

std::string Quoted(const std::string& text) {
    return "«" + text + "»";
}

// "json", "csv или json"
std::string Alternatives(const std::vector<std::string>& values) {
    std::vector<std::string> named;
    std::copy_if(values.begin(), values.end(), std::back_inserter(named),
                 [](const std::string& value) { return !value.empty(); });
    std::string text;
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (i > 0)
            text += i + 1 == named.size() ? " или " : ", ";
        text += named[i];
    }
    return text;
}

// What is wrong with `value` for `option`; empty when the option takes it.
std::string ValueError(const CommandOption& option, const std::optional<std::string>& value) {
    if (option.accepts) {
        if (!value)
            return "параметру " + Quoted(option.name) + " нужно значение: " + option.valueForm;
        if (!option.accepts(*value))
            return "недопустимое значение " + Quoted(*value) + " параметра " + Quoted(option.name) +
                   "; нужно: " + option.valueForm;
        return "";
    }
    const auto& values = option.values;
    const bool alone = std::find(values.begin(), values.end(), "") != values.end();
    if (!value)
        return alone ? ""
                     : "параметру " + Quoted(option.name) +
                           " нужно значение: " + Alternatives(values);
    if (!value->empty() && std::find(values.begin(), values.end(), *value) != values.end())
        return "";
    if (alone && values.size() == 1)
        return "параметр " + Quoted(option.name) + " пишется без значения";
    return "недопустимое значение " + Quoted(*value) + " параметра " + Quoted(option.name) +
           "; возможно: " + Alternatives(values);
}

}  // namespace

std::optional<ParsedCommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                                  const std::vector<CommandOption>& options) {
    if (arguments.empty() || !arguments.front().starts_with("--"))
        return std::nullopt;
    ParsedCommandLine parsed;
    const auto fail = [&](const std::string& error) {
        parsed.command = nullptr;
        parsed.error = error;
        return parsed;
    };
    for (const auto& argument : arguments) {
        if (argument.empty() || argument.front() != '-')
            return fail("лишний аргумент " + Quoted(argument));
        const auto equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos)
            value = argument.substr(equals + 1);
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const CommandOption& o) { return o.name == name; });
        if (option == options.end())
            return fail("неизвестный параметр " + Quoted(argument));
        if (const auto error = ValueError(*option, value); !error.empty())
            return fail(error);
        if (!option->qualifies.empty()) {
            parsed.qualifiers[option->name] = value.value_or("");
            continue;
        }
        if (option->immediate) {
            parsed.command = &*option;
            parsed.value = value.value_or("");
            return parsed;
        }
        if (parsed.command != nullptr && parsed.command != &*option)
            return fail("параметры " + Quoted(parsed.command->name) + " и " + Quoted(option->name) +
                        " нельзя указывать вместе");
        parsed.command = &*option;
        parsed.value = value.value_or("");
    }
    for (const auto& [name, value] : parsed.qualifiers) {
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const CommandOption& o) { return o.name == name; });
        if (parsed.command == nullptr || parsed.command->name != option->qualifies)
            return fail("параметр " + Quoted(name) + " указывается только вместе с " +
                        Quoted(option->qualifies));
    }
    return parsed;
}
