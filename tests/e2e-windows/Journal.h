// The program's usage journal as another program reads it from the registry.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace e2e {

inline constexpr wchar_t kJournalKey[] = L"Software\\Sekundar\\Journal";

// A session start or a new day: its local date (YYYY-MM-DD) and the counter of its mode.
struct JournalMark {
    std::string date;
    long counter = 0;
};

// The marks of the journal's values in their order; a line that is no session start or new day
// fails the test.
std::vector<JournalMark> ReadJournalMarks();
// The seconds counted on each date: from each mark to the next, the last up to `counter`.
std::map<std::string, long> DaySums(const std::vector<JournalMark>& marks, long counter);

}  // namespace e2e
