// The host test fixture: a fresh headless machine and a program started on it.
#include "AppFixture.h"

#include "core/TimeText.h"
#include "platform/Utf.h"
#include "shell/Previnst.h"

double SumOfSeconds(long count) {
    double sum = 0;
    for (long i = 0; i < count; ++i)
        sum = sum + OneSecond;
    return sum;
}

void AppTest::SetUp() {
    Application.Shutdown();
    Headless().Reset();
    formMain = nullptr;
    frmAbout = nullptr;
    frmSetings = nullptr;
    frmStats = nullptr;
}

void AppTest::TearDown() {
    Application.Shutdown();
    formMain = nullptr;
    frmAbout = nullptr;
    frmSetings = nullptr;
    frmStats = nullptr;
}

int AppTest::StartProgram(std::vector<std::string> arguments) {
    platform.arguments = std::move(arguments);
    return ProgramMain();
}

void AppTest::StoreProgramKey(bool card, double inetTime, double cardAll, double cardNow) {
    registry.SetRaw(kProgramKey, kCardValue, reg::ValueType::Dword, DwordBytes(card ? 1 : 0));
    StoreDouble(kInetTimeValue, inetTime);
    StoreDouble(kCardAllTimeValue, cardAll);
    StoreDouble(kCardNowTimeValue, cardNow);
}

void AppTest::StartWith(bool card, double inet, double all, double now) {
    StoreProgramKey(card, inet, all, now);
    StartProgram({"/hide"});
    platform.messageBoxes.clear();
}

void AppTest::StartShownWith(bool card, double inet, double all, double now) {
    StoreProgramKey(card, inet, all, now);
    StartProgram();
    platform.messageBoxes.clear();
}

void AppTest::StoreDouble(const std::string& name, double value) {
    registry.SetRaw(kProgramKey, name, reg::ValueType::Binary, DoubleBytes(value));
}

double AppTest::StoredDouble(const std::string& name) const {
    const auto value = registry.Raw(kProgramKey, name);
    EXPECT_TRUE(value.has_value()) << name;
    if (!value)
        return -1;
    EXPECT_EQ(value->type, reg::ValueType::Binary) << name;
    EXPECT_EQ(value->data.size(), 8u) << name;
    double result = 0;
    std::memcpy(&result, value->data.data(), sizeof result);
    return result;
}

bool AppTest::RunValuePresent() const {
    return registry.Raw(kRunKey, kAutostartValue).has_value();
}

std::string AppTest::RunValueText() const {
    const auto value = registry.Raw(kRunKey, kAutostartValue);
    if (!value)
        return {};
    std::u16string text;
    for (std::size_t i = 0; i + 1 < value->data.size(); i += 2)
        text += char16_t(value->data[i] | (value->data[i + 1] << 8));
    if (!text.empty() && text.back() == u'\0')
        text.pop_back();
    return Utf16ToUtf8(text);
}

void AppTest::Tick(int count) {
    for (int i = 0; i < count; ++i)
        platform.FireTimers();
}

std::vector<std::string> AppTest::ErrorBoxes() const {
    std::vector<std::string> texts;
    for (const auto& box : platform.messageBoxes) {
        if (box.kind == TMsgBoxKind::Error)
            texts.push_back(box.text);
    }
    return texts;
}
