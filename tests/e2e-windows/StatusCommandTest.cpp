// Sekundar.exe as a command: --status and its JSON into a pipe, a file or NUL, with the program
// counting or not; the journal's export into a pipe and a file; no key, the options' exit codes;
// never a window or a second copy.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/e2e-windows/Journal.h"
#include "tests/e2e-windows/Registry.h"
#include "tests/e2e-windows/SekundarTest.h"
#include "tests/e2e-windows/StoredCounters.h"

namespace e2e {
namespace {

enum class Into { Pipe, File, Nul };

struct CommandResult {
    DWORD exitCode = 0;
    std::string output;
    std::string errors;
};

SECURITY_ATTRIBUTES Inheritable() {
    return {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
}

// What the pipe holds now, without waiting for more: a helper process that Wine starts on the
// way (explorer's desktop) may hold its writing end long after the command ended.
void ReadAvailable(HANDLE pipe, std::string& text) {
    DWORD available = 0;
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        std::string chunk(available, '\0');
        DWORD read = 0;
        if (!ReadFile(pipe, chunk.data(), available, &read, nullptr) || read == 0) {
            return;
        }
        text.append(chunk, 0, read);
    }
}

std::wstring TemporaryFile(const wchar_t* prefix) {
    wchar_t folder[MAX_PATH] = {};
    wchar_t path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, prefix, 0, path);
    return path;
}

std::string FileContents(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs Sekundar.exe with `arguments` until it ends, its standard output and error sent as a
// command interpreter sends them for "| …", "> file" or "> NUL".
CommandResult RunCommand(const std::vector<std::wstring>& arguments, Into into) {
    SECURITY_ATTRIBUTES inheritable = Inheritable();
    CommandResult result;
    if (into == Into::Pipe) {
        HANDLE readOut = nullptr, writeOut = nullptr, readErr = nullptr, writeErr = nullptr;
        if (!CreatePipe(&readOut, &writeOut, &inheritable, 0) ||
            !CreatePipe(&readErr, &writeErr, &inheritable, 0)) {
            throw std::runtime_error("no pipe");
        }
        SetHandleInformation(readOut, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(readErr, HANDLE_FLAG_INHERIT, 0);
        {
            SekundarProcess command(arguments, writeOut, writeErr);
            CloseHandle(writeOut);
            CloseHandle(writeErr);
            // Read while it runs, so that a full pipe never holds it up; what it wrote before
            // it ended is all in the pipe then.
            Await(
                [&] {
                    const bool ended = !command.IsRunning();
                    ReadAvailable(readOut, result.output);
                    ReadAvailable(readErr, result.errors);
                    return ended;
                },
                kActionTimeout, "the command to end");
            result.exitCode = command.WaitForExit();
        }
        CloseHandle(readOut);
        CloseHandle(readErr);
        return result;
    }
    const std::wstring outPath = into == Into::File ? TemporaryFile(L"out") : L"NUL";
    const std::wstring errPath = TemporaryFile(L"err");
    HANDLE out = CreateFileW(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inheritable, into == Into::File ? CREATE_ALWAYS : OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE err = CreateFileW(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot open the output files");
    }
    {
        SekundarProcess command(arguments, out, err);
        result.exitCode = command.WaitForExit();
    }
    CloseHandle(out);
    CloseHandle(err);
    if (into == Into::File) {
        result.output = FileContents(outPath);
        DeleteFileW(outPath.c_str());
    }
    result.errors = FileContents(errPath);
    DeleteFileW(errPath.c_str());
    return result;
}

// The program's own lines of the error output: Wine may add notes of its own there.
std::string ProgramErrors(const std::string& errors) {
    std::string lines;
    std::istringstream in(errors);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Sekundar.exe: ", 0) == 0 || line.rfind("Список параметров", 0) == 0) {
            lines += line + "\n";
        }
    }
    return lines;
}

bool ProgramKeyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProgramKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// The main windows of every copy of the program.
int MainWindowCount() {
    int count = 0;
    for (HWND window = FindWindowW(kMainClass, nullptr); window != nullptr;
         window = FindWindowExW(nullptr, window, kMainClass, nullptr)) {
        ++count;
    }
    return count;
}

TEST_F(SekundarTest, StatusWithoutAKeyFailsWithAReasonAndCreatesNothing) {
    for (const wchar_t* argument : {L"--status", L"--status=json"}) {
        SCOPED_TRACE(Utf8(argument));
        const CommandResult result = RunCommand({argument}, Into::Pipe);
        EXPECT_EQ(result.exitCode, 1u);
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(
            ProgramErrors(result.errors),
            "Sekundar.exe: Счетчиков еще нет: хранилище HKEY_LOCAL_MACHINE\\Software\\Sekundar "
            "не найдено. Оно появится при первом запуске программы.\r\n");
        EXPECT_FALSE(ProgramKeyExists());
    }
    EXPECT_EQ(MainWindowCount(), 0);
}

TEST_F(SekundarTest, StatusOfAStoredCardGoesIntoAPipeAFileOrNul) {
    WriteProgramKey(true, 0, OneSecondSteps(3600), OneSecondSteps(3001));
    const auto stored = ReadAllValues(kProgramKey);

    CommandResult result = RunCommand({L"--status"}, Into::Pipe);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output, "Осталось 0:09:59 из 1:00:00\r\n");
    EXPECT_EQ(ProgramErrors(result.errors), "");

    result = RunCommand({L"--status=json"}, Into::File);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output.rfind(R"({"text":"Осталось 0:09:59 из 1:00:00","tooltip":"Всего: )"
                                  R"(1:00:00\nПрошло: 0:50:01\nОсталось: 0:09:59","class":"low",)"
                                  R"("percentage":83,"mode":"card",)",
                                  0),
              0u)
        << result.output;
    EXPECT_EQ(result.output.substr(result.output.size() - 3), "}\r\n");

    result = RunCommand({L"--status"}, Into::Nul);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(ProgramErrors(result.errors), "");

    EXPECT_EQ(ReadAllValues(kProgramKey), stored);
    EXPECT_EQ(MainWindowCount(), 0);
}

TEST_F(SekundarTest, StatusWhileTheProgramCountsShowsTheCountAndNoWindow) {
    SekundarProcess& program = Start({L"/hide"});
    HWND main = program.WaitForMainWindow();
    connection.AnswerNext(3, TRUE, kModem);
    connection.WaitUntilAnswered();

    CommandResult result = RunCommand({L"--status"}, Into::Pipe);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output, "0:00:03\r\n");
    result = RunCommand({L"--status=json"}, Into::File);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_NE(result.output.find(R"("mode":"per-second","inet_seconds":3,)"), std::string::npos)
        << result.output;

    // The running copy was not asked to show itself, and no second one came up.
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_FALSE(program.ShowsAnyWindow());
    EXPECT_EQ(MainWindowCount(), 1);
    EXPECT_TRUE(program.IsRunning());
}

// Three seconds online at 1,00 a minute cost 5 kopecks today and this month.
TEST_F(SekundarTest, StatusJsonTellsTodaysCostOnceATariffIsSet) {
    WriteValue(kProgramKey, L"Tariff", RegValue::String(L"price 1.00"));
    SekundarProcess& program = Start({L"/hide"});
    program.WaitForMainWindow();
    connection.AnswerNext(3, TRUE, kModem);
    connection.WaitUntilAnswered();

    CommandResult result = RunCommand({L"--status=json"}, Into::Pipe);
    EXPECT_EQ(result.exitCode, 0u);
    const std::string end = R"("cost_today":"0.05","cost_month":"0.05","currency":"руб."})";
    ASSERT_GT(result.output.size(), end.size() + 2) << result.output;
    EXPECT_EQ(result.output.substr(result.output.size() - end.size() - 2), end + "\r\n");
    EXPECT_EQ(ProgramErrors(result.errors), "");
    result = RunCommand({L"--status"}, Into::Pipe);
    EXPECT_EQ(result.output, "0:00:03\r\n");
}

TEST_F(SekundarTest, HelpVersionAndWrongOptionsWithTheirExitCodes) {
    CommandResult result = RunCommand({L"--help"}, Into::Pipe);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output.rfind("Использование: Sekundar.exe [/hide]\r\n", 0), 0u)
        << result.output;

    result = RunCommand({L"--version"}, Into::Pipe);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output.substr(0, result.output.find('\r')),
              "Sekundar " SEKUNDAR_PROJECT_VERSION);

    const struct {
        const wchar_t* arguments;
        const char* problem;
    } cases[] = {
        {L"--bogus", "неизвестный параметр «--bogus»"},
        {L"--status -?", "неизвестный параметр «-?»"},
        {L"--status=xml", "недопустимое значение «xml» параметра «--status»; возможно: json"},
        {L"--status /hide", "лишний аргумент «/hide»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        result = RunCommand({c.arguments}, Into::Pipe);
        EXPECT_EQ(result.exitCode, 2u);
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(ProgramErrors(result.errors),
                  std::string("Sekundar.exe: ") + c.problem +
                      "\r\nСписок параметров: Sekundar.exe --help\r\n");
    }
    EXPECT_FALSE(ProgramKeyExists());
    EXPECT_EQ(MainWindowCount(), 0);
}

TEST_F(SekundarTest, ExportOfAStoredJournalGoesIntoAPipeOrAFileAsItIs) {
    const std::string header =
        "\xEF\xBB\xBF"
        "Дата;Посекундно (сек.);По карточке (сек.);Всего (сек.);Всего (время)\r\n";
    WriteProgramKey(true, OneSecondSteps(11000), OneSecondSteps(36000), OneSecondSteps(600));
    CommandResult result = RunCommand({L"--export=csv"}, Into::Pipe);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output, header);

    WriteValue(kJournalKey, L"2026-01",
               RegValue::String(L"S 15 23:05:00 +0300 s 7200\n"
                                L"D 16 00:00:00 +0300 s 10500\n"
                                L"C 16 09:30:00 +0300 s 11000 0 0 > c 11000 36000 0\n"));
    WriteValue(kJournalKey, L"2026-02", RegValue::String(L"S 03 10:00:00 +0300 c 36000 0\n"));
    const auto stored = ReadAllValues(kJournalKey);
    // CRLF line ends as they are: none doubled on the way to a file or a pipe.
    const std::string days = header +
                             "2026-01-15;3300;0;3300;0:55:00\r\n"
                             "2026-01-16;500;0;500;0:08:20\r\n"
                             "2026-02-03;0;600;600;0:10:00\r\n";
    for (const Into into : {Into::Pipe, Into::File}) {
        result = RunCommand({L"--export=csv"}, into);
        EXPECT_EQ(result.exitCode, 0u);
        EXPECT_EQ(result.output, days);
        EXPECT_EQ(ProgramErrors(result.errors), "");
    }
    result = RunCommand({L"--export=json", L"--from=2026-02-01"}, Into::File);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output.substr(0, result.output.find('\n')),
              "{\"from\":\"2026-02-01\",\"to\":null,\r");
    EXPECT_NE(result.output.find("\"totals\":{\"per_second_seconds\":0,\"card_seconds\":600,"),
              std::string::npos)
        << result.output;
    EXPECT_EQ(ReadAllValues(kJournalKey), stored);
    EXPECT_EQ(MainWindowCount(), 0);
}

}  // namespace
}  // namespace e2e
