// The tariff dialog from the settings dialog: a tariff typed as the user types it, refused
// while a field does not read, stored with "OK" and recorded in the journal.
#include <stdexcept>
#include <string>

#include "tests/e2e-windows/DialogWindow.h"
#include "tests/e2e-windows/Journal.h"
#include "tests/e2e-windows/SekundarTest.h"

namespace e2e {
namespace {

class TariffDialogTest : public SekundarTest {};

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
