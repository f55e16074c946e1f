// Reading the journal's values: REG_SZ text, one mark a line, values named after their month.
#include "tests/e2e-windows/Journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <tuple>

#include "tests/e2e-windows/Registry.h"
#include "tests/e2e-windows/Text.h"

namespace e2e {

std::vector<JournalMark> ReadJournalMarks() {
    static const std::regex kValueName(R"((\d{4})-(\d\d)(?:\.(\d+))?)");
    static const std::regex kMark(
        R"(([SD]) (\d\d|\d{4}-\d\d-\d\d) \d\d:\d\d:\d\d [+-]\d{4} (?:s (\d+)|c \d+ (\d+)))");
    // The values in the order of their months and numbers.
    std::vector<std::tuple<int, int, int, std::string, std::string>> values;
    for (const auto& [name, value] : ReadAllValues(kJournalKey)) {
        std::smatch part;
        const std::string narrow = Utf8(name);
        if (!std::regex_match(narrow, part, kValueName) || value.type != REG_SZ) {
            ADD_FAILURE() << "a value of the journal that is none of its months: " << narrow;
            continue;
        }
        std::wstring text(value.data.size() / 2, L'\0');
        std::copy_n(value.data.begin(), text.size() * 2, reinterpret_cast<BYTE*>(text.data()));
        text.resize(std::min(text.size(), text.find(L'\0')));
        values.emplace_back(std::stoi(part[1]), std::stoi(part[2]),
                            part[3].matched ? std::stoi(part[3]) : 1, narrow, Utf8(text));
    }
    std::sort(values.begin(), values.end());
    std::vector<JournalMark> marks;
    for (const auto& [year, month, number, name, text] : values) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            std::smatch mark;
            if (!std::regex_match(line, mark, kMark)) {
                ADD_FAILURE() << "a line of " << name << " that is no mark: " << line;
                continue;
            }
            const std::string day = mark[2];
            marks.push_back({day.size() == 10 ? day : name.substr(0, 7) + "-" + day,
                             std::stol(mark[3].matched ? mark[3] : mark[4])});
        }
    }
    return marks;
}

std::map<std::string, long> DaySums(const std::vector<JournalMark>& marks, long counter) {
    std::map<std::string, long> sums;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const long end = i + 1 < marks.size() ? marks[i + 1].counter : counter;
        sums[marks[i].date] += std::max(0L, end - marks[i].counter);
    }
    return sums;
}

}  // namespace e2e
