// The journal's values in the store: appended in order, read in order, damage skipped and kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/JournalStore.h"
#include "platform/Utf.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/core/Moments.h"
#include "tests/core/TimeBytes.h"

namespace {

// A REG_SZ as the wide registry functions keep it.
std::vector<std::uint8_t> StringBytes(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : Utf8ToUtf16(text)) {
        bytes.push_back(std::uint8_t(unit & 0xFF));
        bytes.push_back(std::uint8_t(unit >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

Mark Start(const LocalMoment& moment, std::int64_t inet) {
    const CounterState state{false, inet, 0, 0};
    return {MarkKind::SessionStart, moment, state, state};
}

class JournalStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Headless().Reset(); }

    void Append(const std::vector<Mark>& marks) {
        TRegistry registry;
        OpenJournalKey(registry);
        for (const Mark& mark : marks)
            appender.Append(registry, mark);
    }
    std::string Text(const std::string& name) const {
        const auto value = registry.Raw(kJournalKey, name);
        EXPECT_TRUE(value.has_value()) << name;
        std::u16string units;
        for (std::size_t i = 0; value && i + 1 < value->data.size(); i += 2)
            units.push_back(char16_t(value->data[i] | value->data[i + 1] << 8));
        while (!units.empty() && units.back() == 0)
            units.pop_back();
        return Utf16ToUtf8(units);
    }
    void PutText(const std::string& name, const std::string& text) {
        registry.SetRaw(kJournalKey, name, reg::ValueType::String, StringBytes(text));
    }

    MemoryRegistry& registry = Headless().registry;
    JournalAppender appender;
};

TEST_F(JournalStoreTest, MarksGoToTheirMonthsValueAndReadBackInTheirOrder) {
    const std::vector<Mark> marks = {
        Start(At({2026, 1, 30}, 10, 0, 0), 0),
        Start(At({2026, 1, 31}, 23, 0, 0), 100),
        Start(At({2026, 2, 1}, 8, 0, 0), 200),
        // The clock went back a month: the mark stays behind the last one, with its whole date.
        Start(At({2026, 1, 20}, 8, 0, 0), 300),
        Start(At({2026, 2, 2}, 8, 0, 0), 400),
    };
    Append(marks);
    EXPECT_EQ(registry.ValueNames(kJournalKey), (std::vector<std::string>{"2026-01", "2026-02"}));
    EXPECT_EQ(Text("2026-01"), "S 30 10:00:00 +0300 s 0\nS 31 23:00:00 +0300 s 100\n");
    EXPECT_EQ(Text("2026-02"),
              "S 01 08:00:00 +0300 s 200\nS 2026-01-20 08:00:00 +0300 s 300\n"
              "S 02 08:00:00 +0300 s 400\n");
    const auto read = ReadJournal();
    EXPECT_EQ(read.marks, marks);
    EXPECT_EQ(read.skippedLines, 0);
    EXPECT_TRUE(read.skippedValues.empty());
}

TEST_F(JournalStoreTest, AFullValueGoesOnInTheMonthsNextOne) {
    // A value a line short of full takes one more line; the next goes to the month's next value.
    std::string text;
    std::vector<Mark> marks;
    for (int i = 0; text.size() + 26 < kJournalPartLimit; ++i) {
        marks.push_back(Start(Later(At({2026, 3, 1}, 0, 0, 0), i * 60), i));
        text += MarkLine(marks.back(), {2026, 3, 1}) + "\n";
    }
    PutText("2026-03", text);
    const std::vector<Mark> more = {Start(At({2026, 3, 2}, 8, 0, 0), 5000),
                                    Start(At({2026, 3, 2}, 9, 0, 0), 5100)};
    Append(more);
    EXPECT_EQ(Text("2026-03"), text + "S 02 08:00:00 +0300 s 5000\n");
    EXPECT_EQ(Text("2026-03.2"), "S 02 09:00:00 +0300 s 5100\n");
    marks.insert(marks.end(), more.begin(), more.end());
    EXPECT_EQ(ReadJournal().marks, marks);
}

TEST_F(JournalStoreTest, AValueOfTheWrongTypeOrSizeIsSkippedAndNeverWritten) {
    struct Case {
        const char* name;
        reg::ValueType type;
        std::vector<std::uint8_t> data;
    };
    const Case cases[] = {
        {"binary", reg::ValueType::Binary, Bytes(0.5)},
        {"number", reg::ValueType::Dword, {1, 0, 0, 0}},
        {"odd bytes", reg::ValueType::String, {'S', 0, ' '}},
        {"too large", reg::ValueType::String,
         std::vector<std::uint8_t>(kJournalPartCapacity + 2, 'S')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Headless().Reset();
        appender = JournalAppender();
        PutText("2026-03", "S 01 08:00:00 +0300 s 5\n");
        registry.SetRaw(kJournalKey, "2026-04", c.type, c.data);
        Append({Start(At({2026, 4, 2}, 9, 0, 0), 60)});
        EXPECT_EQ(registry.Raw(kJournalKey, "2026-04")->data, c.data);
        EXPECT_EQ(Text("2026-04.2"), "S 02 09:00:00 +0300 s 60\n");
        const auto read = ReadJournal();
        EXPECT_EQ(read.marks, (std::vector<Mark>{Start(At({2026, 3, 1}, 8, 0, 0), 5),
                                                 Start(At({2026, 4, 2}, 9, 0, 0), 60)}));
        EXPECT_EQ(read.skippedValues, std::vector<std::string>{"2026-04"});
    }
}

TEST_F(JournalStoreTest, BrokenLinesAreSkippedAndTheRestIsRead) {
    PutText("2026-05",
            "S 01 08:00:00 +0300 s 5\ngarbage\n\nS 01 09:00:00 +0300 s\r\n"
            "P 01 09:30:00 +0300 later kind\nS 01 10:00:00 +0300 s 50");
    PutText("Notes", "not the journal's");
    const auto read = ReadJournal();
    EXPECT_EQ(read.marks, (std::vector<Mark>{Start(At({2026, 5, 1}, 8, 0, 0), 5),
                                             Start(At({2026, 5, 1}, 10, 0, 0), 50)}));
    EXPECT_EQ(read.skippedLines, 3);
    // The next mark starts a line of its own after the last one.
    Append({Start(At({2026, 5, 2}, 8, 0, 0), 70)});
    EXPECT_EQ(ReadJournal().marks.back(), Start(At({2026, 5, 2}, 8, 0, 0), 70));
    EXPECT_EQ(Text("Notes"), "not the journal's");
}

// A zero character ends neither the value nor the month: the line that holds it is skipped as
// other damage is, and the lines after it count, and stay when a mark is appended.
TEST_F(JournalStoreTest, AZeroCharacterSpoilsItsLineOnly) {
    using namespace std::string_literals;
    const std::string text =
        "S 01 08:00:00 +0300 s 5\nS 01 09:00:00 +0300 s 7\0 junk\n"
        "S 02 08:00:00 +0300 s 50\n"s;
    PutText("2026-05", text);
    const auto read = ReadJournal();
    EXPECT_EQ(read.marks, (std::vector<Mark>{Start(At({2026, 5, 1}, 8, 0, 0), 5),
                                             Start(At({2026, 5, 2}, 8, 0, 0), 50)}));
    EXPECT_EQ(read.skippedLines, 1);

    Append({Start(At({2026, 5, 3}, 8, 0, 0), 70)});
    EXPECT_EQ(Text("2026-05"), text + "S 03 08:00:00 +0300 s 70\n");
    EXPECT_EQ(ReadJournal().marks.back(), Start(At({2026, 5, 3}, 8, 0, 0), 70));
}

TEST_F(JournalStoreTest, AReaderChangesNothingAndFindsNothingInAStoreWithoutAJournal) {
    const auto read = ReadJournal();
    EXPECT_TRUE(read.marks.empty());
    EXPECT_EQ(ReadStoredCounters(), CounterState{});
    EXPECT_FALSE(registry.HasKey(kProgramKey));

    registry.SetRaw(kProgramKey, kCardValue, reg::ValueType::Dword, {1, 0, 0, 0});
    registry.SetRaw(kProgramKey, kCardNowTimeValue, reg::ValueType::Binary,
                    Bytes(90 / 86'400.0 + 1e-9));
    PutText("2026-01", "S 15 09:05:00 +0300 s 7200\n");
    registry.machineReadOnly = true;
    EXPECT_EQ(ReadJournal().marks.size(), 1u);
    EXPECT_EQ(ReadStoredCounters(), (CounterState{true, 0, 0, 90}));
    EXPECT_EQ(registry.writeCount, 0);
    EXPECT_EQ(registry.ValueNames(kProgramKey),
              (std::vector<std::string>{kCardValue, kCardNowTimeValue}));
}

}  // namespace
