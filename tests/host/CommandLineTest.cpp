// The command line's commands, run in-process as the process entry runs them: what they print,
// their exit codes, and that they start nothing of the program.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "core/JournalStore.h"
#include "core/TariffStore.h"
#include "platform/Registry.h"
#include "platform/headless/HeadlessCommandLine.h"
#include "shell/Commands.h"
#include "tests/core/Moments.h"

namespace {

class CommandLineTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        commandLine.Reset();
    }
    // Runs the command line as a new process would, before anything else.
    std::optional<int> Run(std::vector<std::string> arguments) {
        commandLine.Reset();
        commandLine.arguments = std::move(arguments);
        return ProgramCommand();
    }
    // Nothing of the program came up: no single-instance claim, no window, icon or hand-off.
    void ExpectNothingStarted() {
        EXPECT_FALSE(platform.instanceClaimed);
        EXPECT_TRUE(platform.trayCalls.empty());
        EXPECT_TRUE(platform.activations.empty());
        EXPECT_EQ(formMain, nullptr);
    }

    HeadlessCommandLine& commandLine = HeadlessCommands();
};

TEST_F(CommandLineTest, AFirstArgumentThatIsNoLongOptionStartsTheProgramAsBefore) {
    // On Linux the toolkit reads its own options ("-platform", a session manager's "-session").
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{},
                                               {"/hide"},
                                               {"/HIDE"},
                                               {"/hide", "--status"},
                                               {"status"},
                                               {""},
                                               {"-h"},
                                               {"-platform", "offscreen"},
                                               {"-session", "1234", "--status"},
                                               {"-"}}) {
        EXPECT_EQ(Run(arguments), std::nullopt);
        EXPECT_EQ(commandLine.output, "");
        EXPECT_EQ(commandLine.error, "");
    }
}

TEST_F(CommandLineTest, HelpAndVersionGoToTheStandardOutput) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_EQ(commandLine.output, UsageText("sekundar"));
    EXPECT_NE(commandLine.output.find("Использование: sekundar [/hide]\n"), std::string::npos);
    EXPECT_NE(commandLine.output.find("\n  --status=json   то же одним объектом JSON"),
              std::string::npos);
    EXPECT_NE(commandLine.output.find("\n  --to=ДАТА       с --export: только дни по эту дату"),
              std::string::npos);
    EXPECT_EQ(commandLine.error, "");

    commandLine.programName = "Sekundar.exe";
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_EQ(commandLine.output.substr(0, commandLine.output.find('\n')),
              "Sekundar " SEKUNDAR_PROJECT_VERSION);
    EXPECT_EQ(commandLine.error, "");
    ExpectNothingStarted();
}

TEST_F(CommandLineTest, AWrongCommandLineIsNamedAndEndsWithCode2) {
    const struct {
        std::vector<std::string> arguments;
        const char* problem;
    } cases[] = {
        {{"--stat"}, "неизвестный параметр «--stat»"},
        {{"--"}, "неизвестный параметр «--»"},
        {{"--status", "-h"}, "неизвестный параметр «-h»"},
        {{"--status=xml"}, "недопустимое значение «xml» параметра «--status»; возможно: json"},
        {{"--status="}, "недопустимое значение «» параметра «--status»; возможно: json"},
        {{"--status=json\r\n"},
         "недопустимое значение «json\\r\\n» параметра «--status»; возможно: json"},
        {{"--help=1"}, "параметр «--help» пишется без значения"},
        {{"--status", "/hide"}, "лишний аргумент «/hide»"},
        {{"--no-such-option", "--help"}, "неизвестный параметр «--no-such-option»"},
        // The whole line is read before any command runs, whatever stands first.
        {{"--help", "--no-such-option"}, "неизвестный параметр «--no-such-option»"},
        {{"--version", "--bogus"}, "неизвестный параметр «--bogus»"},
        {{"--bogus", "--version"}, "неизвестный параметр «--bogus»"},
        {{"--status", "--version", "extra"},
         "параметры «--status» и «--version» нельзя указывать вместе"},
        {{"--version", "extra"}, "лишний аргумент «extra»"},
        {{"--status", "--version"}, "параметры «--status» и «--version» нельзя указывать вместе"},
        {{"--help", "--status"}, "параметры «--help» и «--status» нельзя указывать вместе"},
        // A repeated option is refused, not settled by its last value.
        {{"--status=json", "--status"}, "параметр «--status» нельзя указывать дважды"},
        {{"--help", "--help"}, "параметр «--help» нельзя указывать дважды"},
        {{"--export=json", "--export=csv"}, "параметр «--export» нельзя указывать дважды"},
        {{"--export=csv", "--from=2026-01-01", "--from=2026-02-01"},
         "параметр «--from» нельзя указывать дважды"},
        {{"--to=2026-01-01", "--export=csv", "--to=2026-01-01"},
         "параметр «--to» нельзя указывать дважды"},
    };
    registry.AddKey(kProgramKey);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        EXPECT_EQ(Run(c.arguments), 2);
        EXPECT_EQ(commandLine.error,
                  std::string("sekundar: ") + c.problem + "\nСписок параметров: sekundar --help\n");
        EXPECT_EQ(commandLine.output, "");
    }
    ExpectNothingStarted();
}

TEST_F(CommandLineTest, StatusPrintsTheStoredFigureAndChangesNothing) {
    StoreProgramKey(true, 0, Hms(1, 0, 0), SumOfSeconds(3001));
    const auto stored = registry.ValueNames(kProgramKey);

    EXPECT_EQ(Run({"--status"}), 0);
    EXPECT_EQ(commandLine.output, "Осталось 0:09:59 из 1:00:00\n");
    EXPECT_EQ(commandLine.error, "");

    EXPECT_EQ(Run({"--status=json"}), 0);
    const std::string start = R"({"text":"Осталось 0:09:59 из 1:00:00",)";
    EXPECT_EQ(commandLine.output.substr(0, start.size()), start);
    EXPECT_EQ(commandLine.output.back(), '\n');
    EXPECT_NE(commandLine.output.find(R"("class":"low","percentage":83,"mode":"card")"),
              std::string::npos);

    EXPECT_EQ(registry.ValueNames(kProgramKey), stored);
    EXPECT_EQ(registry.writeCount, 0);
    ExpectNothingStarted();
}

// With a tariff, the JSON tells what today and this month cost: a minute on 14 January and
// ten on 15 January, today, at 1,00 a minute.
TEST_F(CommandLineTest, StatusJsonCarriesTodaysAndThisMonthsCostsWhenATariffIsSet) {
    StoreProgramKey(false, SumOfSeconds(660), 0, 0);
    TRegistry store;
    store.RootKey = reg::Root::LocalMachine;
    store.OpenKey(kJournalKey, true);
    store.WriteString("2026-01", "S 14 10:00:00 +0300 s 0\nS 15 10:00:00 +0300 s 60\n");
    store.CloseKey();
    store.OpenKey(kProgramKey, false);
    store.WriteString(kTariffValue, "price 1.00");
    store.WriteString(kCurrencyValue, "");  // unusable: the default, and a note
    store.CloseKey();
    const int writes = registry.writeCount;

    EXPECT_EQ(Run({"--status=json"}), 0);
    const std::string end = R"("cost_today":"10.00","cost_month":"11.00","currency":"руб."})";
    ASSERT_GT(commandLine.output.size(), end.size());
    EXPECT_EQ(commandLine.output.substr(commandLine.output.size() - end.size() - 1), end + "\n");
    EXPECT_EQ(commandLine.error.rfind("sekundar: Значение «Currency» не используется.", 0), 0u)
        << commandLine.error;
    // The line is as it was.
    EXPECT_EQ(Run({"--status"}), 0);
    EXPECT_EQ(commandLine.output, "0:11:00\n");
    EXPECT_EQ(registry.writeCount, writes);

    // Without a tariff, no costs.
    store.OpenKey(kProgramKey, false);
    store.WriteString(kTariffValue, "");
    store.CloseKey();
    EXPECT_EQ(Run({"--status=json"}), 0);
    EXPECT_EQ(commandLine.output.find("cost_"), std::string::npos);
}

// In Berlin, two hours from 01:30 on the night the clocks go forward: half an hour at 1,00 a
// minute, then 03:00 to 04:30 in the free zone. A connection in the year 9999 that runs past it
// is named by both commands, once, and costs nothing in their sums.
TEST_F(CommandLineTest, CostsFollowTheZonesClockAndAConnectionThatCannotBeIsNamed) {
    platform.zone = Berlin2026;
    platform.clock = At({2026, 3, 29}, 12, 0, 0, 120);
    StoreProgramKey(false, SumOfSeconds(7200), 0, 0);
    TRegistry store;
    store.RootKey = reg::Root::LocalMachine;
    store.OpenKey(kJournalKey, true);
    store.WriteString("2026-03", "S 29 01:30:00 +0100 s 0\n");
    store.CloseKey();
    store.OpenKey(kProgramKey, false);
    store.WriteString(kTariffValue, "price 1.00; zone Mo-Su 03:00-07:00 0.00");
    store.CloseKey();

    const std::string costs = R"("cost_today":"30.00","cost_month":"30.00")";
    EXPECT_EQ(Run({"--status=json"}), 0);
    EXPECT_NE(commandLine.output.find(costs), std::string::npos) << commandLine.output;
    EXPECT_EQ(commandLine.error, "");
    EXPECT_EQ(Run({"--export=json"}), 0);
    EXPECT_NE(commandLine.output.find(R"("end":"2026-03-29T04:30:00+02:00")"), std::string::npos)
        << commandLine.output;
    EXPECT_NE(commandLine.output.find(R"("total_seconds":7200,"cost":"30.00"})"),
              std::string::npos);

    store.OpenKey(kJournalKey, false);
    store.WriteString("9999-12", "S 31 23:00:00 +0300 s 7200\n");
    store.CloseKey();
    StoreProgramKey(false, SumOfSeconds(7200 + 10800), 0, 0);
    const std::string named =
        "sekundar: В журнале соединение, которого не может быть: начало "
        "9999-12-31T23:00:00+03:00, 10800 с. Журнал поврежден; стоимость этого соединения не "
        "посчитана.\n";
    EXPECT_EQ(Run({"--status=json"}), 0);
    EXPECT_NE(commandLine.output.find(costs), std::string::npos) << commandLine.output;
    EXPECT_EQ(commandLine.error, named);
    EXPECT_EQ(Run({"--export=json"}), 0);
    EXPECT_NE(commandLine.output.find(R"("total_seconds":7200,"cost":"30.00"})"),
              std::string::npos);
    EXPECT_EQ(commandLine.error, named);
}

TEST_F(CommandLineTest, StatusFailsWithCode1AndAReason) {
    EXPECT_EQ(Run({"--status=json"}), 1);
    EXPECT_EQ(commandLine.output, "");
    EXPECT_EQ(commandLine.error,
              "sekundar: Счетчиков еще нет: хранилище HKEY_LOCAL_MACHINE\\Software\\Sekundar не "
              "найдено. Оно появится при первом запуске программы.\n");
    EXPECT_FALSE(registry.HasKey(kProgramKey));

    StoreProgramKey(false, SumOfSeconds(5), 0, 0);
    registry.SetRaw(kProgramKey, "InetTime", reg::ValueType::String, {'5', 0});
    EXPECT_EQ(Run({"--status"}), 1);
    EXPECT_EQ(commandLine.error,
              "sekundar: Значение \"InetTime\" в хранилище HKEY_LOCAL_MACHINE\\Software\\Sekundar "
              "неверного типа или размера.\n");

    // Output that cannot be written is a failure too.
    StoreProgramKey(false, SumOfSeconds(5), 0, 0);
    commandLine.Reset();
    commandLine.arguments = {"--status"};
    commandLine.outputFails = true;
    EXPECT_EQ(ProgramCommand(), 1);
    EXPECT_EQ(commandLine.error, "sekundar: не удалось записать вывод.\n");
    ExpectNothingStarted();
}

TEST_F(CommandLineTest, AnUnusableThresholdIsNotedButTheStatusIsPrinted) {
    StoreProgramKey(true, 0, Hms(1, 0, 0), Hms(0, 55, 0));
    registry.SetRaw(kProgramKey, "CardWarnTime", reg::ValueType::Dword, DwordBytes(600));
    EXPECT_EQ(Run({"--status"}), 0);
    EXPECT_EQ(commandLine.output, "Осталось 0:05:00 из 1:00:00\n");
    EXPECT_EQ(commandLine.error,
              "sekundar: Значение \"CardWarnTime\" в хранилище "
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar не прочитано; вместо него взят порог по "
              "умолчанию, 0:10:00.\n");
}

// A journal of two days in January and the counters it runs up to.
void StoreJournal() {
    TRegistry registry;
    registry.RootKey = reg::Root::LocalMachine;
    registry.OpenKey(kJournalKey, true);
    registry.WriteString("2026-01",
                         "S 15 23:05:00 +0300 s 7200\n"
                         "D 16 00:00:00 +0300 s 10500\n");
}

TEST_F(CommandLineTest, ExportPrintsTheJournalFromTheStoreAndChangesNothing) {
    const std::string header =
        "\xEF\xBB\xBF"
        "Дата;Посекундно (сек.);По карточке (сек.);Всего (сек.);Всего (время)\r\n";
    StoreProgramKey(false, SumOfSeconds(10600), 0, 0);
    // A store from before the journal: the header alone, and an object with nothing in it.
    EXPECT_EQ(Run({"--export=csv"}), 0);
    EXPECT_EQ(commandLine.output, header);
    EXPECT_EQ(Run({"--export=json"}), 0);
    EXPECT_EQ(commandLine.output.substr(0, commandLine.output.find('\n')),
              "{\"from\":null,\"to\":null,");
    EXPECT_NE(commandLine.output.find("\"days\":[],"), std::string::npos);

    StoreJournal();
    const int writes = registry.writeCount;
    const std::string days = header +
                             "2026-01-15;3300;0;3300;0:55:00\r\n"
                             "2026-01-16;100;0;100;0:01:40\r\n";
    EXPECT_EQ(Run({"--export=csv"}), 0);
    EXPECT_EQ(commandLine.output, days);
    EXPECT_EQ(commandLine.error, "");
    EXPECT_EQ(Run({"--to=2026-01-15", "--export=csv"}), 0);
    EXPECT_EQ(commandLine.output, header + "2026-01-15;3300;0;3300;0:55:00\r\n");
    EXPECT_EQ(Run({"--export=json", "--from=2026-01-16", "--to=2026-01-16"}), 0);
    EXPECT_NE(commandLine.output.find("\"totals\":{\"per_second_seconds\":100,"),
              std::string::npos);
    EXPECT_EQ(commandLine.output.find("2026-01-15"), std::string::npos);

    // A journal value of the wrong type is named and passed over.
    registry.SetRaw(kJournalKey, "2026-02", reg::ValueType::Dword, DwordBytes(1));
    EXPECT_EQ(Run({"--export=csv"}), 0);
    EXPECT_EQ(commandLine.output, days);
    EXPECT_EQ(commandLine.error,
              "sekundar: значения журнала \"2026-02\" в хранилище "
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar\\Journal неверного типа или размера и "
              "пропущены.\n");
    EXPECT_EQ(registry.writeCount, writes);
    ExpectNothingStarted();
}

TEST_F(CommandLineTest, ExportFailsAsTheStatusDoesOrOnAWrongRange) {
    EXPECT_EQ(Run({"--export=csv"}), 1);
    EXPECT_EQ(commandLine.output, "");
    EXPECT_EQ(commandLine.error,
              "sekundar: Счетчиков еще нет: хранилище HKEY_LOCAL_MACHINE\\Software\\Sekundar не "
              "найдено. Оно появится при первом запуске программы.\n");
    EXPECT_FALSE(registry.HasKey(kProgramKey));

    StoreProgramKey(false, SumOfSeconds(5), 0, 0);
    const struct {
        std::vector<std::string> arguments;
        const char* problem;
    } cases[] = {
        {{"--export"}, "параметру «--export» нужно значение: csv или json"},
        {{"--from=2026-01-01"}, "параметр «--from» указывается только вместе с «--export»"},
        {{"--status", "--to=2026-01-01"}, "параметр «--to» указывается только вместе с «--export»"},
        {{"--export=csv", "--from=2026-02-30"},
         "недопустимое значение «2026-02-30» параметра «--from»; нужно: ГГГГ-ММ-ДД"},
        {{"--export=csv", "--to=17.12.2026"},
         "недопустимое значение «17.12.2026» параметра «--to»; нужно: ГГГГ-ММ-ДД"},
        {{"--export=csv", "--to"}, "параметру «--to» нужно значение: ГГГГ-ММ-ДД"},
        {{"--export=json", "--from=2026-02-02", "--to=2026-02-01"},
         "дата параметра «--from» позже даты параметра «--to»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        EXPECT_EQ(Run(c.arguments), 2);
        EXPECT_EQ(commandLine.error,
                  std::string("sekundar: ") + c.problem + "\nСписок параметров: sekundar --help\n");
        EXPECT_EQ(commandLine.output, "");
    }
    ExpectNothingStarted();
}

// A command that a later change adds: one that needs a value, beside --status.
TEST(CommandLineOptions, ACommandThatNeedsAValueAndOneCommandAtATime) {
    const std::vector<CommandOption> options = {
        {"--status", {"", "json"}, "", nullptr},
        {"--export", {"csv", "json"}, "", nullptr},
    };
    const auto error = [&](std::vector<std::string> arguments) {
        return ParseCommandLine(arguments, options)->error;
    };
    EXPECT_EQ(error({"--export"}), "параметру «--export» нужно значение: csv или json");
    EXPECT_EQ(error({"--export=xml"}),
              "недопустимое значение «xml» параметра «--export»; возможно: csv или json");
    EXPECT_EQ(error({"--status", "--export=csv"}),
              "параметры «--status» и «--export» нельзя указывать вместе");
    EXPECT_EQ(error({"--export=csv", "--export=json"}),
              "параметр «--export» нельзя указывать дважды");
    const auto parsed = ParseCommandLine({"--export=json"}, options);
    EXPECT_EQ(parsed->command, &options[1]);
    EXPECT_EQ(parsed->value, "json");
}

}  // namespace
