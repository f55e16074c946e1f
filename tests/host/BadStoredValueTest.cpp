// Stored values of a wrong type or size: the exact report, and nothing written over them.
#include "AppFixture.h"
#include "core/TimeText.h"
#include "tests/common/RegistryCases.h"

#include <limits>

namespace {

struct BadValue {
    std::string name;
    reg::ValueType type;
    std::vector<std::uint8_t> data;
    std::string message;
};

std::string TypeName(reg::ValueType type) {
    switch (type) {
        case reg::ValueType::None:
            return "REG_NONE";
        case reg::ValueType::String:
            return "REG_SZ";
        case reg::ValueType::ExpandString:
            return "REG_EXPAND_SZ";
        case reg::ValueType::Binary:
            return "REG_BINARY";
        case reg::ValueType::Dword:
            return "REG_DWORD";
        case reg::ValueType::MultiString:
            return "REG_MULTI_SZ";
        case reg::ValueType::Qword:
            return "REG_QWORD";
        default:
            return "another type";
    }
}

void PrintTo(const BadValue& value, std::ostream* out) {
    *out << value.name << " as " << TypeName(value.type) << " of " << value.data.size() << " bytes";
    if (value.data.size() == sizeof(double)) {
        double number = 0;
        std::memcpy(&number, value.data.data(), sizeof number);
        *out << " (" << number << ")";
    }
}

// Every type with every awkward size that the program cannot take, for the given values.
std::vector<BadValue> BadValues(const std::vector<std::string>& names) {
    using registry_cases::ReadAs;
    std::vector<BadValue> cases;
    for (const std::string& name : names) {
        const ReadAs read = name == kCardValue ? ReadAs::Bool : ReadAs::Float;
        for (const reg::ValueType type : registry_cases::kEveryType) {
            for (const std::size_t size : registry_cases::kAwkwardSizes) {
                if (auto message = registry_cases::BadValueMessage(read, name, type, size))
                    cases.push_back({name, type, std::vector<std::uint8_t>(size, 0x5A), *message});
            }
        }
        // A DWORD shorter than four bytes fits the accessor's buffer but is no mode.
        if (read == ReadAs::Bool) {
            for (const std::size_t size : {0, 3})
                cases.push_back({name, reg::ValueType::Dword, std::vector<std::uint8_t>(size, 1),
                                 registry_cases::InvalidType(name)});
        }
        // Eight bytes that are no finite number, or one below zero, cannot be a time either.
        if (read == ReadAs::Float) {
            for (const double number :
                 {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                  -std::numeric_limits<double>::infinity(), -0.5, -Hms(2, 0, 0)})
                cases.push_back({name, reg::ValueType::Binary, DoubleBytes(number),
                                 registry_cases::InvalidType(name)});
        }
    }
    return cases;
}

struct Fields {
    bool card;
    double inet;
    double all;
    double now;
    bool operator==(const Fields&) const = default;
};

void PrintTo(const Fields& f, std::ostream* out) {
    *out << "{card " << f.card << ", inet " << f.inet << ", all " << f.all << ", now " << f.now
         << "}";
}

class BadStoredValueTest : public AppTest {
  protected:
    Fields FieldsNow() const {
        return {formMain->Meter.FCardMode, formMain->Meter.FInetTime, formMain->Meter.FCardAllTime,
                formMain->Meter.FCardNowTime};
    }
    std::vector<std::optional<RegValue>> StoredValues() const {
        std::vector<std::optional<RegValue>> values;
        for (const auto& name : {kCardValue, kInetTimeValue, kCardAllTimeValue, kCardNowTimeValue})
            values.push_back(registry.Raw(kProgramKey, name));
        return values;
    }
};

TEST_F(BadStoredValueTest, StartUpReportsTheValueLeavesItAndCountsNothingOverIt) {
    const double inet = Hms(1, 0, 0);
    const double all = Hms(12, 0, 0);
    const double now = Hms(2, 0, 0);
    for (const BadValue& bad :
         BadValues({kCardValue, kInetTimeValue, kCardAllTimeValue, kCardNowTimeValue})) {
        SCOPED_TRACE(::testing::PrintToString(bad));
        SetUp();
        // The mode in which the tick would advance the counter that the bad value belongs to.
        const bool card = bad.name == kCardAllTimeValue || bad.name == kCardNowTimeValue;
        StoreProgramKey(card, inet, all, now);
        registry.SetRaw(kProgramKey, bad.name, bad.type, bad.data);
        const auto stored = StoredValues();

        StartProgram({"/hide"});
        EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{bad.message});
        // The load stops at the bad value: its field and those loaded after it stay unset.
        const Fields expected = bad.name == kCardValue || bad.name == kInetTimeValue
                                    ? Fields{false, 0, 0, 0}
                                : bad.name == kCardAllTimeValue ? Fields{true, inet, 0, 0}
                                                                : Fields{true, inet, all, 0};
        EXPECT_EQ(FieldsNow(), expected);

        platform.SetOnline(true);
        Tick(3);
        EXPECT_EQ(platform.probeCalls, 3);  // the timer runs
        EXPECT_EQ(FieldsNow(), expected);
        EXPECT_EQ(StoredValues(), stored);
        EXPECT_EQ(registry.writeCount, 0);
        EXPECT_EQ(ErrorBoxes().size(), 1u);
        EXPECT_FALSE(formMain->Label9.Visible());
    }
}

// The card's total is read again by the reset in card mode, after the used time has been stored
// as 0: a bad total stops the reload, and the tick must not store the old count over that 0.
TEST_F(BadStoredValueTest, ABadTotalMetAtTheResetKeepsTheFieldsAndTheResetStands) {
    const std::vector<BadValue> cases = {
        {kCardAllTimeValue, reg::ValueType::String, std::vector<std::uint8_t>(4, 1),
         "Invalid data type for 'CardAllTime'"},
        {kCardAllTimeValue, reg::ValueType::Binary, std::vector<std::uint8_t>(12, 1),
         "Failed to get data for 'CardAllTime'"},
        {kCardAllTimeValue, reg::ValueType::Binary,
         DoubleBytes(std::numeric_limits<double>::quiet_NaN()),
         "Invalid data type for 'CardAllTime'"},
    };
    for (const BadValue& bad : cases) {
        SCOPED_TRACE(::testing::PrintToString(bad));
        SetUp();
        StoreProgramKey(true, 0, Hms(12, 0, 0), Hms(2, 0, 0));
        StartProgram({"/hide"});
        platform.SetOnline(true);
        Tick(2);
        const double counted = Hms(2, 0, 0) + OneSecond + OneSecond;
        registry.SetRaw(kProgramKey, bad.name, bad.type, bad.data);
        const auto spoiled = registry.Raw(kProgramKey, bad.name);

        platform.AnswerNext(TMsgBoxAnswer::Yes);
        formMain->Button1.UserClick();
        EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{bad.message});
        EXPECT_EQ(StoredDouble("CardNowTime"), 0.0);
        EXPECT_EQ(formMain->Meter.FCardAllTime, Hms(12, 0, 0));
        EXPECT_EQ(formMain->Meter.FCardNowTime, counted);
        EXPECT_EQ(formMain->Label6.Caption(), "2:00:02");

        Tick(3);
        EXPECT_EQ(StoredDouble("CardNowTime"), 0.0);
        EXPECT_EQ(registry.Raw(kProgramKey, bad.name), spoiled);
        EXPECT_EQ(formMain->Meter.FCardNowTime, counted);
        EXPECT_EQ(ErrorBoxes().size(), 1u);
    }
}

// A counter that is no number, or below zero, is left alone until the user gives it a new value:
// the reset, or the settings dialog's OK.
TEST_F(BadStoredValueTest, ACounterThatIsNoTimeCountsAgainFromTheValueTheUserStores) {
    for (const auto& [bad, byReset] :
         std::vector<std::pair<double, bool>>{{std::numeric_limits<double>::quiet_NaN(), true},
                                              {std::numeric_limits<double>::quiet_NaN(), false},
                                              {-0.5, true},
                                              {-0.5, false}}) {
        SCOPED_TRACE(std::to_string(bad) + (byReset ? " reset" : " settings"));
        const auto stored = DoubleBytes(bad);
        SetUp();
        StoreProgramKey(false, 0, 0, 0);
        registry.SetRaw(kProgramKey, kInetTimeValue, reg::ValueType::Binary, stored);
        StartProgram({"/hide"});
        EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Invalid data type for 'InetTime'"});
        platform.SetOnline(true);
        Tick(3);
        EXPECT_EQ(registry.Raw(kProgramKey, kInetTimeValue)->data, stored);

        double start = 0;
        if (byReset) {
            platform.AnswerNext(TMsgBoxAnswer::Yes);
            formMain->Button1.UserClick();
        } else {
            formMain->Button4.UserClick();
            frmSetings->DateTimePicker1.UserSetSecondsOfDay(3600);
            start = frmSetings->DateTimePicker1.Time();
            frmSetings->Button1.UserClick();
        }
        EXPECT_EQ(StoredDouble(kInetTimeValue), start);
        Tick(2);
        EXPECT_EQ(StoredDouble(kInetTimeValue), start + OneSecond + OneSecond);
        EXPECT_EQ(formMain->Label1.Caption(),
                  "Время работы в Интернете: " + TimeText(start + OneSecond + OneSecond));
        EXPECT_EQ(ErrorBoxes().size(), 1u);
    }
}

}  // namespace
