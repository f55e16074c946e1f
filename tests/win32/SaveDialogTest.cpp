// The save dialog on Windows: the system's dialog over the owner form with the program's types,
// the path the user chose with the chosen type's extension, the question before a file is
// replaced, and the process's current folder left alone.
#include <gtest/gtest.h>

#include <string>

#include "platform/Forms.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Backend.h"
#include "tests/win32/TempFolder.h"

namespace {

// The common dialog's controls (dlgs.h, which needs windows.h ahead of it): the list of types and
// the name field.
constexpr int kTypeList = 0x470;   // cmb1
constexpr int kNameCombo = 0x47c;  // cmb13
constexpr int kNameEdit = 0x480;   // edt1

// What the timer does with the dialog while GetSaveFileNameW waits, and what it saw there.
struct Script {
    HWND owner = nullptr;
    std::wstring typed;  // the name typed; empty: the user cancels
    int type = 0;        // the type chosen
    // Seen:
    bool opened = false;
    std::wstring title, suggested;
    HWND dialogOwner = nullptr;
    HWND otherForm = nullptr;
    bool otherFormEnabled = true;
    bool askedToReplace = false;
    int ticks = 0;
};
Script* script = nullptr;

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

struct DialogSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<DialogSearch*>(data);
    if (IsWindowVisible(window) && ClassOf(window) == L"#32770" &&
        GetWindow(window, GW_OWNER) == search->owner) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The visible dialog box of this thread that `owner` owns.
HWND DialogOwnedBy(HWND owner) {
    DialogSearch search{owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The name field: a combo box on the newer dialogs, an edit field on the older.
HWND NameField(HWND dialog) {
    HWND field = GetDlgItem(dialog, kNameCombo);
    return field != nullptr ? field : GetDlgItem(dialog, kNameEdit);
}

void CALLBACK Drive(HWND, UINT, UINT_PTR, DWORD) {
    Script& s = *script;
    ++s.ticks;
    HWND dialog = DialogOwnedBy(s.owner);
    if (dialog == nullptr)
        return;
    if (!s.opened) {
        s.opened = true;
        s.title = TextOf(dialog);
        s.suggested = TextOf(NameField(dialog));
        s.dialogOwner = GetWindow(dialog, GW_OWNER);
        s.otherFormEnabled = IsWindowEnabled(s.otherForm) != FALSE;
        if (s.typed.empty()) {
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        HWND types = GetDlgItem(dialog, kTypeList);
        SendMessageW(types, CB_SETCURSEL, s.type, 0);
        // As the user's choice in the list: the selection changes, then the list closes on it.
        for (const WORD notification : {CBN_SELCHANGE, CBN_SELENDOK})
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kTypeList, notification),
                         reinterpret_cast<LPARAM>(types));
        SetWindowTextW(NameField(dialog), s.typed.c_str());
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return;
    }
    // The question before a file is replaced: the user answers Yes.
    if (HWND question = DialogOwnedBy(dialog); question != nullptr && !s.askedToReplace) {
        s.askedToReplace = true;
        PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(question, IDYES)));
        return;
    }
    // A dialog that the script could not get through is cancelled, so that the test ends.
    if (s.ticks > 400)
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

class SaveDialogTest : public ::testing::Test {
  protected:
    TForm form{"TSaveDialogTest", "Статистика", 100, 100, 300, 200, false, TPosition::poDesigned};
    TForm other{"TSaveDialogOther", "other", 420, 100, 200, 200, false, TPosition::poDesigned};
    TempFolder folder;
    const SaveDialogRequest request{
        "Экспорт журнала", "sekundar-2026-01.csv", {{"Таблица CSV", "csv"}, {"JSON", "json"}}};

    std::optional<SaveDialogChoice> Run(Script& s) {
        form.Show();
        other.Show();
        s.owner = reinterpret_cast<HWND>(form.Handle());
        s.otherForm = reinterpret_cast<HWND>(other.Handle());
        script = &s;
        const UINT_PTR timer = SetTimer(nullptr, 0, 25, Drive);
        auto choice = PlatformWindows().SaveDialog(&form, request);
        KillTimer(nullptr, timer);
        script = nullptr;
        return choice;
    }
};

TEST_F(SaveDialogTest, AskedOverItsFormItGivesThePathWithTheChosenTypesExtension) {
    wchar_t before[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, before);
    Script s;
    s.typed = (folder.Path() / L"отчёт за январь").wstring();
    s.type = 1;
    const auto choice = Run(s);
    ASSERT_TRUE(s.opened);
    EXPECT_EQ(Narrow(s.title), "Экспорт журнала");
    EXPECT_EQ(Narrow(s.suggested), "sekundar-2026-01.csv");
    EXPECT_EQ(s.dialogOwner, s.owner);
    EXPECT_FALSE(s.otherFormEnabled) << "the program's other forms stay usable behind the dialog";
    EXPECT_FALSE(s.askedToReplace);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path, Narrow((folder.Path() / L"отчёт за январь.json").wstring()));
    EXPECT_EQ(choice->type, 1u);
    EXPECT_TRUE(IsWindowEnabled(reinterpret_cast<HWND>(other.Handle())));
    wchar_t after[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, after);
    EXPECT_EQ(std::wstring(after), std::wstring(before));
}

TEST_F(SaveDialogTest, AnExistingFileIsReplacedOnlyAfterAQuestionAndACancelGivesNothing) {
    const std::filesystem::path existing = folder.Path() / L"days.csv";
    CloseHandle(CreateFileW(existing.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    Script replace;
    replace.typed = existing.wstring();
    const auto choice = Run(replace);
    EXPECT_TRUE(replace.askedToReplace);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path, Narrow(existing.wstring()));
    EXPECT_EQ(choice->type, 0u);

    Script cancel;
    EXPECT_FALSE(Run(cancel).has_value());
    EXPECT_TRUE(cancel.opened);
}

}  // namespace
