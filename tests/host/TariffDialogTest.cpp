// The tariff dialog: opened from the settings dialog, filled from the store, stored only by "OK"
// with the change in the journal, bad input refused by field, and the comparison.
#include "AppFixture.h"
#include "core/JournalStore.h"
#include "core/TariffStore.h"
#include "core/TariffText.h"

namespace {

class TariffDialogTest : public AppTest {
  protected:
    // The settings dialog, then the tariff dialog from its button.
    void Open() {
        formMain->Button4.UserClick();
        frmSetings->Button3.UserClick();
    }
    TTariffFields& Fields() { return frmTariff->TariffFields; }
    std::vector<Mark> TariffMarks() {
        std::vector<Mark> marks;
        for (const Mark& mark : ReadJournal().marks) {
            if (mark.kind == MarkKind::TariffSet)
                marks.push_back(mark);
        }
        return marks;
    }
    void SetStoredText(const std::string& name, const std::string& text) {
        TRegistry store;
        OpenProgramKey(store);
        store.WriteString(name, text);
    }
};

TEST_F(TariffDialogTest, OkStoresTheTariffAndTheJournalRecordsTheChange) {
    StartShownWith(false, Hms(1, 0, 0), 0, 0);
    Open();
    ASSERT_TRUE(frmTariff->Visible());
    EXPECT_EQ(frmTariff->Caption(), "Тариф");
    EXPECT_TRUE(frmSetings->Visible());  // it waits under the tariff dialog
    EXPECT_EQ(frmTariff->ActiveControl, &Fields().Price);
    EXPECT_EQ(Fields().Step.Text(), "1/1");
    EXPECT_EQ(frmTariff->Currency.Text(), "руб.");

    Fields().Price.UserSetText(" 1,20 ");
    Fields().Step.UserSelect(1);
    EXPECT_EQ(Fields().OtherStep.Text(), "60/1");
    EXPECT_FALSE(Fields().OtherStep.Enabled());
    Fields().Fee.UserSetText("0.50");
    Fields().ZoneDays.UserSetText("Пн-Пт");
    Fields().ZoneHours.UserSetText("23:00-07:00");
    Fields().ZonePrice.UserSetText("0,6");
    Fields().AddZone.UserClick();
    Fields().ZoneDays.UserSetText("сб,вс");
    Fields().ZonePrice.UserSetText("0,80");
    Fields().AddZone.UserClick();
    ASSERT_EQ(Fields().Zones.Items().size(), 2u);
    EXPECT_EQ(Fields().Zones.Items()[0].Cells,
              (std::vector<std::string>{"Пн-Пт", "23:00-07:00", "0,60"}));
    EXPECT_EQ(Fields().Zones.Items()[1].Cells,
              (std::vector<std::string>{"Сб,Вс", "весь день", "0,80"}));
    frmTariff->Currency.UserSetText("грн.");
    frmTariff->ComparePage.SetVisible(true);
    frmTariff->CompareFields.Price.UserSetText("0,90");
    frmTariff->CompareFields.Step.UserSelect(4);
    frmTariff->CompareFields.OtherStep.UserSetText("120/10");
    platform.clock = Later(platform.clock, 60);
    frmTariff->OkButton.UserClick();

    EXPECT_FALSE(frmTariff->Visible());
    EXPECT_TRUE(frmSetings->Visible());
    EXPECT_TRUE(ErrorBoxes().empty());
    const BillingSettings stored = LoadBillingSettings();
    ASSERT_TRUE(stored.tariff);
    const std::string line =
        "price 1.20; step 60/1; fee 0.50; zone Mo-Fr 23:00-07:00 0.60; zone Sa,Su 0.80";
    EXPECT_EQ(TariffText(*stored.tariff), line);
    ASSERT_TRUE(stored.compareTariff);
    EXPECT_EQ(TariffText(*stored.compareTariff), "price 0.90; step 120/10");
    EXPECT_EQ(stored.currency, "грн.");
    const auto marks = TariffMarks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].tariff, line);
    EXPECT_EQ(marks[0].moment, platform.clock);

    // Shown again as stored; "OK" with nothing changed records no change.
    frmSetings->Button3.UserClick();
    EXPECT_EQ(Fields().Price.Text(), "1,20");
    EXPECT_EQ(Fields().Fee.Text(), "0,50");
    EXPECT_EQ(Fields().Minimum.Text(), "");
    EXPECT_EQ(frmTariff->CompareFields.Step.Text(), "другой:");
    EXPECT_EQ(frmTariff->CompareFields.OtherStep.Text(), "120/10");
    EXPECT_TRUE(frmTariff->CompareFields.OtherStep.Enabled());
    frmTariff->OkButton.UserClick();
    EXPECT_EQ(TariffMarks().size(), 1u);

    // An empty price removes the tariff, which is a change too.
    frmSetings->Button3.UserClick();
    Fields().Price.UserSetText("");
    frmTariff->OkButton.UserClick();
    EXPECT_FALSE(LoadBillingSettings().tariff);
    ASSERT_EQ(TariffMarks().size(), 2u);
    EXPECT_EQ(TariffMarks()[1].tariff, "");
}

TEST_F(TariffDialogTest, BadInputNamesTheFieldKeepsTheDialogOpenAndStoresNothing) {
    struct Case {
        const char* what;
        std::function<void(TfrmTariff&)> enter;
        const char* message;  // the box begins with it
    };
    const Case cases[] = {
        {"a third decimal", [](TfrmTariff& f) { f.TariffFields.Price.UserSetText("1,205"); },
         "Цена минуты: "},
        {"no number", [](TfrmTariff& f) { f.TariffFields.Price.UserSetText("рубль"); },
         "Цена минуты: "},
        {"a step without its slash",
         [](TfrmTariff& f) {
             f.TariffFields.Price.UserSetText("1");
             f.TariffFields.Step.UserSelect(4);
             f.TariffFields.OtherStep.UserSetText("60");
         },
         "Шаг тарификации"},
        {"a negative fee",
         [](TfrmTariff& f) {
             f.TariffFields.Price.UserSetText("1");
             f.TariffFields.Fee.UserSetText("-1");
         },
         "Плата за соединение: "},
        {"a minimum that is no sum",
         [](TfrmTariff& f) {
             f.TariffFields.Price.UserSetText("1");
             f.TariffFields.Minimum.UserSetText("1,2,3");
         },
         "Минимум за соединение: "},
        {"no currency", [](TfrmTariff& f) { f.Currency.UserSetText("  "); }, "Название валюты"},
        {"the second tariff's price",
         [](TfrmTariff& f) { f.CompareFields.Price.UserSetText("100000000"); },
         "Второй тариф. Цена минуты: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        StartShownWith(false, 0, 0, 0);
        Open();
        const int writes = registry.writeCount;
        c.enter(*frmTariff);
        frmTariff->OkButton.UserClick();
        EXPECT_TRUE(frmTariff->Visible());
        ASSERT_EQ(ErrorBoxes().size(), 1u);
        EXPECT_EQ(ErrorBoxes()[0].rfind(c.message, 0), 0u) << ErrorBoxes()[0];
        EXPECT_EQ(registry.writeCount, writes);
        EXPECT_TRUE(TariffMarks().empty());
        TearDown();
    }
}

TEST_F(TariffDialogTest, CancelAndEscapeStoreNothing) {
    StartShownWith(false, 0, 0, 0);
    Open();
    const int writes = registry.writeCount;
    Fields().Price.UserSetText("1,00");
    frmTariff->CancelButton.UserClick();
    EXPECT_FALSE(frmTariff->Visible());
    frmSetings->Button3.UserClick();
    EXPECT_EQ(Fields().Price.Text(), "");  // the typed price is gone
    Fields().Price.UserSetText("1,00");
    EXPECT_TRUE(frmTariff->UserKeyDown(TKey::Escape, 0));
    EXPECT_FALSE(frmTariff->Visible());
    EXPECT_EQ(registry.writeCount, writes);
    EXPECT_TRUE(frmSetings->Visible());
}

TEST_F(TariffDialogTest, AZoneThatDoesNotReadIsNotAddedAndTheSelectedOneIsRemoved) {
    StartShownWith(false, 0, 0, 0);
    Open();
    struct Case {
        const char* days;
        const char* hours;
        const char* price;
        const char* message;
    };
    const Case cases[] = {
        {"Пн-Ндл", "", "1", "Дни зоны: "}, {"Mo", "", "1", "Дни зоны: "},
        {"", "23:00", "1", "Часы зоны: "}, {"", "07:00-07:00", "1", "Часы зоны: "},
        {"", "9-9", "1", "Часы зоны: "},   {"", "9 00-18", "1", "Часы зоны: "},
        {"", "25-7", "1", "Часы зоны: "},  {"", "9-18-20", "1", "Часы зоны: "},
        {"", "123-7", "1", "Часы зоны: "}, {"", "", "", "Цена минуты в зоне: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days + std::string("|") + c.hours + "|" + c.price);
        platform.messageBoxes.clear();
        Fields().ZoneDays.UserSetText(c.days);
        Fields().ZoneHours.UserSetText(c.hours);
        Fields().ZonePrice.UserSetText(c.price);
        Fields().AddZone.UserClick();
        ASSERT_EQ(ErrorBoxes().size(), 1u);
        EXPECT_EQ(ErrorBoxes()[0].rfind(c.message, 0), 0u) << ErrorBoxes()[0];
        EXPECT_TRUE(Fields().Zones.Items().empty());
    }
    EXPECT_FALSE(Fields().RemoveZone.Enabled());
    for (const char* days : {"Пн", "Вт", "Ср"}) {
        Fields().ZoneDays.UserSetText(days);
        Fields().ZonePrice.UserSetText("1");
        Fields().AddZone.UserClick();
    }
    Fields().Zones.UserSelectItem(1);
    Fields().RemoveZone.UserClick();
    ASSERT_EQ(Fields().Zones.Items().size(), 2u);
    EXPECT_EQ(Fields().Zones.Items()[0].Cell(0), "Пн");
    EXPECT_EQ(Fields().Zones.Items()[1].Cell(0), "Ср");
    Fields().Price.UserSetText("2");
    frmTariff->OkButton.UserClick();
    EXPECT_EQ(TariffText(*LoadBillingSettings().tariff),
              "price 2.00; step 1/1; zone Mo 1.00; zone We 1.00");
}

// Hours as people type them: whole hours, and blanks around the dash.
TEST_F(TariffDialogTest, ZoneHoursTakeWholeHoursAndBlanksAroundTheDash) {
    StartShownWith(false, 0, 0, 0);
    Open();
    const std::pair<const char*, const char*> cases[] = {
        {"9-18", "09:00-18:00"},    {"23:00 - 07:00", "23:00-07:00"}, {" 0 -24 ", "весь день"},
        {"9:30-18", "09:30-18:00"}, {"22 - 6:15", "22:00-06:15"},     {"18-0", "18:00-24:00"},
    };
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed);
        platform.messageBoxes.clear();
        Fields().ZoneDays.UserSetText("Пн");
        Fields().ZoneHours.UserSetText(typed);
        Fields().ZonePrice.UserSetText("1");
        Fields().AddZone.UserClick();
        EXPECT_TRUE(ErrorBoxes().empty()) << ErrorBoxes().front();
        ASSERT_FALSE(Fields().Zones.Items().empty());
        EXPECT_EQ(Fields().Zones.Items().back().Cell(1), shown);
    }
}

TEST_F(TariffDialogTest, AStoredValueThatCannotBeUsedIsNamedAndShownAsMissing) {
    StartShownWith(false, 0, 0, 0);
    registry.SetRaw(kProgramKey, kTariffValue, reg::ValueType::Dword, DwordBytes(1));
    SetStoredText(kCurrencyValue, "");
    Open();
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_NE(ErrorBoxes()[0].find("«Tariff»"), std::string::npos) << ErrorBoxes()[0];
    EXPECT_NE(ErrorBoxes()[0].find("«Currency»"), std::string::npos) << ErrorBoxes()[0];
    EXPECT_EQ(Fields().Price.Text(), "");
    EXPECT_EQ(frmTariff->Currency.Text(), "руб.");
    // The counters are as they were.
    EXPECT_EQ(StoredDouble("InetTime"), 0);
}

TEST_F(TariffDialogTest, SumsFollowTheLocalesDecimalSeparator) {
    platform.decimalSeparator = ".";
    StartShownWith(false, 0, 0, 0);
    SetStoredText(kTariffValue, "price 1234.50; minimum 0.05");
    Open();
    EXPECT_EQ(Fields().Price.Text(), "1\u00A0234.50");
    EXPECT_EQ(Fields().Minimum.Text(), "0.05");
    Fields().Fee.UserSetText("0,5");  // a comma where the point is the separator
    frmTariff->OkButton.UserClick();
    EXPECT_EQ(TariffText(*LoadBillingSettings().tariff),
              "price 1234.50; step 1/1; fee 0.50; minimum 0.05");
}

// An hour online on 15 January and a minute on 16 January under 1,00 a minute, against a
// second tariff at 0,50 with a fee of 1,00 a connection.
TEST_F(TariffDialogTest, TheComparisonReplaysTheJournalUnderTheSecondTariff) {
    StartShownWith(false, 0, 0, 0);
    SetStoredText(kTariffValue, "price 1.00");
    platform.SetOnline(true);
    Tick(3600);
    platform.SetOnline(false);
    Tick(1);
    platform.clock = Later(platform.clock, 86'400);
    platform.SetOnline(true);
    Tick(60);
    Open();
    frmTariff->CompareFields.Price.UserSetText("0,50");
    frmTariff->CompareFields.Fee.UserSetText("1");
    frmTariff->CompareButton.UserClick();
    EXPECT_EQ(frmTariff->PeriodResult.Caption(), "С 17.12.2025 по 16.01.2026, соединений: 2");
    EXPECT_EQ(frmTariff->InForceResult.Caption(), "По действующему тарифу: 61,00 руб.");
    EXPECT_EQ(frmTariff->OtherResult.Caption(), "По второму тарифу: 32,50 руб.");
    // Without a second price there is nothing to compare.
    frmTariff->CompareFields.Price.UserSetText("");
    frmTariff->CompareButton.UserClick();
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_EQ(frmTariff->ActiveControl, &frmTariff->CompareFields.Price);
}

}  // namespace
