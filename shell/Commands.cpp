// The table of the command line's options, the usage and the version, and the entry that runs
// the command the command line asks for.
#include "shell/Commands.h"

#include <algorithm>

#include "Version.h"
#include "platform/Entry.h"
#include "platform/Utf.h"
#include "shell/CommandOutput.h"
#include "shell/ExportCommand.h"
#include "shell/StatusCommand.h"

namespace {

using Qualifiers = std::map<std::string, std::string>;

// The usage's column for the meanings.
constexpr std::size_t kMeaningColumn = 18;

std::string UsageLines(const std::string& usage) {
    std::string lines;
    std::size_t start = 0;
    while (start < usage.size()) {
        auto end = usage.find('\n', start);
        if (end == std::string::npos)
            end = usage.size();
        const std::string line = usage.substr(start, end - start);
        const auto tab = line.find('\t');
        std::string form = "  " + line.substr(0, tab);
        if (tab != std::string::npos) {
            // A terminal gives each character a column.
            const std::size_t width = Utf8Characters(form);
            form.append(std::max<std::size_t>(1, kMeaningColumn - std::min(width, kMeaningColumn)),
                        ' ');
            form += line.substr(tab + 1);
        }
        lines += form + "\n";
        start = end + 1;
    }
    return lines;
}

}  // namespace

const std::vector<CommandOption>& Commands() {
    static const std::vector<CommandOption> commands = {
        {"--status",
         {"", "json"},
         "--status\tпоказать счет текущего тарифа одной строкой\n"
         "--status=json\tто же одним объектом JSON (для панелей и скриптов)",
         [](CommandLineApi& commandLine, const std::string& format, const Qualifiers&) {
             return RunStatus(commandLine, format);
         }},
        {"--export",
         {"csv", "json"},
         "--export=csv\tвывести журнал по дням в CSV (для таблиц) и выйти\n"
         "--export=json\tвывести журнал одним объектом JSON: дни, месяцы, итоги,\n"
         "\tсеансы и события",
         RunExport},
        {"--from",
         {},
         "--from=ДАТА\tс --export: только дни с этой даты (ГГГГ-ММ-ДД)",
         nullptr,
         "--export",
         IsExportDate,
         "ГГГГ-ММ-ДД"},
        {"--to",
         {},
         "--to=ДАТА\tс --export: только дни по эту дату включительно",
         nullptr,
         "--export",
         IsExportDate,
         "ГГГГ-ММ-ДД"},
        {"--help",
         {""},
         "--help\tпоказать эту справку и выйти",
         [](CommandLineApi& commandLine, const std::string&, const Qualifiers&) {
             return Print(commandLine, UsageText(commandLine.ProgramName()));
         }},
        {"--version",
         {""},
         "--version\tпоказать версию программы и выйти",
         [](CommandLineApi& commandLine, const std::string&, const Qualifiers&) {
             return Print(commandLine, VersionText());
         }},
    };
    return commands;
}

std::string UsageText(const std::string& programName) {
    std::string options;
    for (const auto& command : Commands())
        options += UsageLines(command.usage);
    return "Использование: " + programName + " [/hide]\n" + "  или:  " + programName +
           " ПАРАМЕТР\n" +
           "Считает время в Интернете по секундам или по карточке.\n"
           "Без параметров запускает программу и показывает ее окно; с /hide программа\n"
           "запускается только со значком в области уведомлений. Если она уже запущена,\n"
           "показывается окно запущенной копии.\n"
           "\n"
           "Параметры:\n" +
           options +
           "\n"
           "Счет и журнал читаются из хранилища и тогда, когда программа запущена;\n"
           "в хранилище при этом ничего не меняется.\n"
           "\n"
           "Код возврата: 0 — успешно, 1 — хранилище не найдено или не читается,\n"
           "2 — неверные параметры.\n";
}

std::string VersionText() {
    return "Sekundar " SEKUNDAR_VERSION_TEXT
           "\n"
           "Copyright (c) 2026 The Sekundar developers\n"
           "Лицензия MIT: программу можно свободно использовать, изменять и распространять.\n";
}

std::optional<int> ProgramCommand() {
    CommandLineApi& commandLine = PlatformCommandLine();
    const auto parsed = ParseCommandLine(commandLine.Arguments(), Commands());
    if (!parsed)
        return std::nullopt;
    if (parsed->command == nullptr)
        return UsageError(commandLine, parsed->error);
    return parsed->command->run(commandLine, parsed->value, parsed->qualifiers);
}
