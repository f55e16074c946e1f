// A fresh headless machine for each test, and helpers to start and drive the program.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Store.h"
#include "forms/UnitSetings.h"
#include "forms/UnitStats.h"
#include "forms/background.h"
#include "forms/frmMain.h"
#include "platform/Application.h"
#include "platform/Entry.h"
#include "platform/headless/HeadlessBackend.h"

inline std::vector<std::uint8_t> DoubleBytes(double value) {
    std::vector<std::uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

inline std::vector<std::uint8_t> DwordBytes(std::uint32_t value) {
    return {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
            std::uint8_t(value >> 24)};
}

// A time of day as a fraction of one day.
inline double Hms(int h, int m, int s) {
    return (h * 3600 + m * 60 + s) / 86'400.0;
}

// The sum of `count` one-second steps from 0, as the tick makes it.
double SumOfSeconds(long count);

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    HeadlessBackend& platform = Headless();
    MemoryRegistry& registry = Headless().registry;

    // Runs the program's main block as a new process would, with these arguments.
    int StartProgram(std::vector<std::string> arguments = {});
    // A machine where the program ran before: the key with the given values.
    void StoreProgramKey(bool card, double inetTime, double cardAll, double cardNow);
    // A machine with these values, and the program started on it hidden (or shown); the boxes
    // of the start are forgotten.
    void StartWith(bool card, double inet, double all, double now);
    void StartShownWith(bool card, double inet, double all, double now);
    void StoreDouble(const std::string& name, double value);
    double StoredDouble(const std::string& name) const;
    bool RunValuePresent() const;
    // The autostart entry's text, decoded from UTF-16 without its terminator.
    std::string RunValueText() const;

    // One second of the message loop.
    void Tick(int count = 1);
    // The texts of the error boxes shown so far.
    std::vector<std::string> ErrorBoxes() const;
};
