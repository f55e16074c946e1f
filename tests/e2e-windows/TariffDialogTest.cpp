// The tariff dialog from the settings dialog: a tariff typed as the user types it, refused
// while a field does not read, stored with "OK" and recorded in the journal.
#include <stdexcept>
#include <string>

#include "tests/e2e-windows/DialogWindow.h"
#include "tests/e2e-windows/Journal.h"
#include "tests/e2e-windows/SekundarTest.h"

namespace e2e {
namespace {

class TariffDialogTest : public SekundarTest {
  protected:
    // The shown field nearest to the right of the topmost shown label `caption`, on its row.
    HWND FieldBeside(HWND dialog, std::string_view caption) {
        HWND label = nullptr;
        for (HWND child : Descendants(dialog)) {
            if (WindowText(child) == caption && IsWindowVisible(child) &&
                (label == nullptr || OuterRect(child).top < OuterRect(label).top)) {
                label = child;
            }
        }
        if (label == nullptr) {
            throw std::runtime_error("no label \"" + std::string(caption) + "\"");
        }
        const RECT text = OuterRect(label);
        const LONG middle = (text.top + text.bottom) / 2;
        HWND nearest = nullptr;
        for (HWND child : Descendants(GetParent(label))) {
            const RECT field = OuterRect(child);
            if (WindowClass(child) == L"Edit" && IsWindowVisible(child) &&
                field.left >= text.right - 8 && field.top <= middle && field.bottom >= middle &&
                (nearest == nullptr || field.left < OuterRect(nearest).left)) {
                nearest = child;
            }
        }
        if (nearest == nullptr) {
            throw std::runtime_error("no field beside \"" + std::string(caption) + "\"");
        }
        return nearest;
    }

    // Typed character by character, as the keyboard gives them.
    void Type(HWND field, const std::wstring& text) {
        SendTo(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        for (const wchar_t c : text) {
            PostMessageW(field, WM_CHAR, static_cast<WPARAM>(c), 1);
        }
        const std::string expected = Utf8(text);
        Await([&] { return WindowText(field) == expected; }, kActionTimeout, "the typed text");
    }
};

std::wstring StoredText(const std::optional<RegValue>& value) {
    if (!value || value->type != REG_SZ) {
        return L"(none)";
    }
    std::wstring text(reinterpret_cast<const wchar_t*>(value->data.data()),
                      value->data.size() / sizeof(wchar_t));
    return text.substr(0, text.find(L'\0'));
}

TEST_F(TariffDialogTest, ATypedTariffIsStoredWithOkAndTheJournalRecordsIt) {
    SekundarProcess& program = Start();
    HWND main = program.WaitForMainWindow();
    ClickButton(main, "Настройка");
    HWND settings = program.WaitForWindowOfClass(L"TfrmSetings", "the settings dialog");
    ClickButton(settings, "Тариф…");
    HWND dialog = program.WaitForWindowOfClass(L"TfrmTariff", "the tariff dialog");
    EXPECT_EQ(WindowText(dialog), "Тариф");
    EXPECT_FALSE(IsWindowEnabled(settings));

    // A price with three decimals is named and nothing is stored.
    Type(FieldBeside(dialog, "Цена минуты:"), L"1,205");
    ClickButton(dialog, "OK");
    HWND box = WaitForMessageBox(program);
    EXPECT_EQ(MessageBoxText(box).rfind("Цена минуты: ", 0), 0u) << MessageBoxText(box);
    Press(box, IDOK);
    Await([dialog] { return IsWindowEnabled(dialog) != FALSE; }, kActionTimeout,
          "the dialog to be usable again");
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(ReadValue(kProgramKey, L"Tariff"), std::nullopt);

    Type(FieldBeside(dialog, "Цена минуты:"), L"1,20");
    Type(FieldBeside(dialog, "Плата за соединение:"), L"0,5");
    ClickButton(dialog, "OK");
    AwaitDialogClosed(dialog, settings);
    EXPECT_TRUE(IsWindowVisible(settings));
    EXPECT_EQ(StoredText(ReadValue(kProgramKey, L"Tariff")), L"price 1.20; step 1/1; fee 0.50");
    EXPECT_EQ(StoredText(ReadValue(kProgramKey, L"Currency")), L"руб.");
    std::wstring journal;
    for (const auto& [name, value] : ReadAllValues(kJournalKey)) {
        journal += StoredText(value);
    }
    EXPECT_NE(journal.find(L" > s 0 0 0 price 1.20; step 1/1; fee 0.50\n"), std::wstring::npos)
        << Utf8(journal);

    ClickButton(settings, "Закрыть");
    AwaitDialogClosed(settings, main);
}

}  // namespace
}  // namespace e2e
