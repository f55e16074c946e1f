// Reading a command line of options: known options, the values they take, one command.
#include "shell/CommandLineOptions.h"

#include <algorithm>

#include "core/QuotedText.h"

namespace {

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
            return "параметру " + QuotedText(option.name) + " нужно значение: " + option.valueForm;
        if (!option.accepts(*value))
            return "недопустимое значение " + QuotedText(*value) + " параметра " +
                   QuotedText(option.name) + "; нужно: " + option.valueForm;
        return "";
    }
    const auto& values = option.values;
    const bool alone = std::find(values.begin(), values.end(), "") != values.end();
    if (!value)
        return alone ? ""
                     : "параметру " + QuotedText(option.name) +
                           " нужно значение: " + Alternatives(values);
    if (!value->empty() && std::find(values.begin(), values.end(), *value) != values.end())
        return "";
    if (alone && values.size() == 1)
        return "параметр " + QuotedText(option.name) + " пишется без значения";
    return "недопустимое значение " + QuotedText(*value) + " параметра " + QuotedText(option.name) +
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
    // Every argument is read before anything runs: a mistake anywhere in the line is told,
    // whatever stands before it.
    for (const auto& argument : arguments) {
        if (argument.empty() || argument.front() != '-')
            return fail("лишний аргумент " + QuotedText(argument));
        const auto equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos)
            value = argument.substr(equals + 1);
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const CommandOption& o) { return o.name == name; });
        if (option == options.end())
            return fail("неизвестный параметр " + QuotedText(argument));
        if (const auto error = ValueError(*option, value); !error.empty())
            return fail(error);
        const bool repeated = option->qualifies.empty() ? parsed.command == &*option
                                                        : parsed.qualifiers.contains(option->name);
        if (repeated)
            return fail("параметр " + QuotedText(option->name) + " нельзя указывать дважды");
        if (!option->qualifies.empty()) {
            parsed.qualifiers[option->name] = value.value_or("");
            continue;
        }
        if (parsed.command != nullptr)
            return fail("параметры " + QuotedText(parsed.command->name) + " и " +
                        QuotedText(option->name) + " нельзя указывать вместе");
        parsed.command = &*option;
        parsed.value = value.value_or("");
    }
    for (const auto& [name, value] : parsed.qualifiers) {
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const CommandOption& o) { return o.name == name; });
        if (parsed.command == nullptr || parsed.command->name != option->qualifies)
            return fail("параметр " + QuotedText(name) + " указывается только вместе с " +
                        QuotedText(option->qualifies));
    }
    return parsed;
}
