// The combo box, the edit field and the date field: their state, the limits on it, and which
// changes run the program's handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/CalendarDate.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Exceptions.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

class InputControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application.Shutdown();
        Headless().Reset();
    }
    TForm form{"TTest", "Test", 0, 0, 300, 200, true, TPosition::poDesigned};
};

TEST_F(InputControlsTest, AComboBoxRunsOnChangeOnlyForTheUsersChoiceOfAnotherItem) {
    TComboBox box(&form, 0, 0, 100, 21);
    box.SetItems({"Январь", "Февраль", "Март"});
    std::vector<std::string> changes;
    box.OnChange = [&](TObject*) { changes.push_back(box.Text()); };
    box.SetItemIndex(1);
    EXPECT_TRUE(changes.empty());
    box.UserSelect(1);  // the same item again
    box.UserSelect(3);  // no such item
    box.UserSelect(2);
    box.UserSelect(-1);
    EXPECT_EQ(changes, (std::vector<std::string>{"Март", ""}));
    EXPECT_EQ(box.ItemIndex(), -1);

    // A handler's error is reported; the user's choice stands.
    box.OnChange = [](TObject*) { throw Exception("Нет данных"); };
    box.UserSelect(0);
    EXPECT_EQ(box.ItemIndex(), 0);
    ASSERT_EQ(Headless().messageBoxes.size(), 1u);
    EXPECT_EQ(Headless().messageBoxes[0].text, "Нет данных.");
}

TEST_F(InputControlsTest, ANewListKeepsTheChosenItemOnlyWhereItsTextIsStillThere) {
    const struct {
        std::vector<std::string> items;
        int index;
    } cases[] = {
        {{"b", "c"}, 0},
        {{"x", "c", "b", "b"}, 2},
        {{"a", "c"}, -1},
        {{}, -1},
    };
    for (const auto& c : cases) {
        TComboBox box(&form, 0, 0, 100, 21);
        box.SetItems({"a", "b"});
        box.SetItemIndex(1);
        int changes = 0;
        box.OnChange = [&](TObject*) { ++changes; };
        box.SetItems(c.items);
        EXPECT_EQ(box.ItemIndex(), c.index) << c.items.size();
        EXPECT_EQ(changes, 0);
    }
}

TEST_F(InputControlsTest, AComboBoxRefusesAnIndexOutsideItsList) {
    TComboBox box(&form, 0, 0, 100, 21);
    box.SetItems({"a", "b"});
    box.SetItemIndex(1);
    for (const int index : {2, -2}) {
        try {
            box.SetItemIndex(index);
            ADD_FAILURE() << index;
        } catch (const EListError& error) {
            EXPECT_EQ(error.Message(), "List index out of bounds (" + std::to_string(index) + ")");
        }
        EXPECT_EQ(box.ItemIndex(), 1);
    }
    box.SetItemIndex(-1);
    EXPECT_EQ(box.Text(), "");
}

TEST_F(InputControlsTest, AnEditFieldHoldsAtMostMaxLengthCharacters) {
    const struct {
        int maxLength;
        const char* text;
        const char* held;
    } cases[] = {
        {0, "1234,56", "1234,56"},
        {4, "1234,56", "1234"},
        {3, "руб.", "руб"},      // characters, not bytes
        {2, "€𝄞x", "€𝄞"},        // three- and four-byte characters
        {-5, "любой", "любой"},  // no limit
        {10, "", ""},
    };
    for (const auto& c : cases) {
        TEdit edit(&form, 0, 0, 100, 21);
        edit.SetMaxLength(c.maxLength);
        edit.SetText(c.text);
        EXPECT_EQ(edit.Text(), c.held) << c.maxLength << " " << c.text;
        EXPECT_GE(edit.MaxLength(), 0);
    }
    // A lower limit cuts the text that is there.
    TEdit edit(&form, 0, 0, 100, 21);
    edit.SetText("Тариф");
    edit.SetMaxLength(2);
    EXPECT_EQ(edit.Text(), "Та");
}

TEST_F(InputControlsTest, AnEditFieldRunsOnChangeOnlyForTheUsersChanges) {
    TEdit edit(&form, 0, 0, 100, 21);
    std::vector<std::string> changes;
    edit.OnChange = [&](TObject*) { changes.push_back(edit.Text()); };
    edit.SetText("1,5");
    edit.UserSetText("1,5");
    edit.UserSetText("1,50");
    edit.UserSetText("");
    EXPECT_EQ(changes, (std::vector<std::string>{"1,50", ""}));
}

struct CalendarCase {
    TCalendarDate date;
    int dayNumber;
};

TEST(CalendarDate, CountsDaysFromThe30thOfDecember1899BothWays) {
    const CalendarCase cases[] = {
        {{1899, 12, 30}, 0},      {{1899, 12, 29}, -1},        {{1900, 1, 1}, 2},
        {{1900, 2, 28}, 60},      {{1900, 3, 1}, 61},          {{1970, 1, 1}, 25'569},
        {{2000, 2, 29}, 36'585},  {{2000, 3, 1}, 36'586},      {{2026, 12, 31}, 46'387},
        {{1752, 9, 14}, -53'797}, {{9999, 12, 31}, 2'958'465}, {{1600, 3, 1}, -109'511},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayNumberOf(c.date), c.dayNumber) << c.date.year << "-" << c.date.month;
        EXPECT_EQ(CalendarDateOf(c.dayNumber), c.date) << c.dayNumber;
    }
    // Every day of four centuries goes there and back.
    for (int day = -60'000; day < 100'000; ++day) {
        const TCalendarDate date = CalendarDateOf(day);
        ASSERT_TRUE(IsValidDate(date)) << day;
        ASSERT_EQ(DayNumberOf(date), day);
    }
}

TEST(CalendarDate, KnowsWhichDaysExist) {
    const struct {
        TCalendarDate date;
        bool valid;
    } cases[] = {
        {{2024, 2, 29}, true},  {{2000, 2, 29}, true},  {{1900, 2, 29}, false},
        {{2100, 2, 29}, false}, {{2026, 4, 31}, false}, {{2026, 12, 31}, true},
        {{2026, 13, 1}, false}, {{2026, 0, 1}, false},  {{2026, 1, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidDate(c.date), c.valid)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

TEST_F(InputControlsTest, ADateFieldTakesTheDayOfAValueWithinItsRange) {
    TDateTimePicker picker(&form, 0, 0, 100, 21, TDateTimeKind::dtkDate);
    EXPECT_EQ(picker.DayNumber(), TodayDayNumber());
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int dayNumber;
    } cases[] = {
        {46'387.75, 46'387},  // the time of day is dropped
        {-0.5, 0},            // 30 December 1899, 12:00
        {-1.25, -1},
        {-1e9, TDateTimePicker::kFirstDay},
        {1e300, TDateTimePicker::kLastDay},
        {-infinity, TDateTimePicker::kFirstDay},
        {infinity, TDateTimePicker::kLastDay},
    };
    for (const auto& c : cases) {
        picker.SetDate(c.value);
        EXPECT_EQ(picker.DayNumber(), c.dayNumber) << c.value;
        EXPECT_EQ(picker.Date(), c.dayNumber);
    }
    EXPECT_THROW(picker.SetDate(std::nan("")), EConvertError);
    EXPECT_EQ(picker.DayNumber(), TDateTimePicker::kLastDay);
}

TEST_F(InputControlsTest, ADateOrTimeFieldRunsOnChangeOnlyForTheUsersChanges) {
    TDateTimePicker date(&form, 0, 0, 100, 21, TDateTimeKind::dtkDate);
    TDateTimePicker time(&form, 0, 30, 100, 21);
    EXPECT_EQ(time.FieldKind(), TDateTimeKind::dtkTime);
    std::vector<TObject*> changes;
    date.OnChange = time.OnChange = [&](TObject* sender) { changes.push_back(sender); };
    date.SetDate(40'000);
    time.SetTime(0.5);
    date.UserSetDayNumber(40'000);
    time.UserSetSecondsOfDay(43'200);
    EXPECT_TRUE(changes.empty());
    date.UserSetDayNumber(40'001);
    time.UserSetSecondsOfDay(90'000);  // the field's last second
    EXPECT_EQ(changes, (std::vector<TObject*>{&date, &time}));
    EXPECT_EQ(date.DayNumber(), 40'001);
    EXPECT_EQ(time.SecondsOfDay(), 86'399);
}

}  // namespace
