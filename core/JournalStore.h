// Where the journal lives in the store, and reading and appending its values over TRegistry.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/JournalMark.h"
#include "core/JournalText.h"
#include "core/Store.h"
#include "platform/RegistryApi.h"

inline const std::string kJournalKey = kProgramKey + "\\Journal";

// A value takes new marks while its text stays within this size; then the month goes on in
// its next value, so that appending a mark never rewrites much.
constexpr std::size_t kJournalPartLimit = 32 * 1024;
// A value larger than this, as the registry keeps it, is none of the journal's.
constexpr std::size_t kJournalPartCapacity = 256 * 1024;

struct JournalContents {
    std::vector<Mark> marks;  // in the order they were recorded
    int skippedLines = 0;     // lines that did not parse, or of kinds this reader does not know
    std::vector<std::string> skippedValues;  // values of the wrong type or size
};

// The marks of the journal key open in `journalKey`, values in the order of their parts.
JournalContents ReadJournalValues(TRegistry& journalKey);
// The journal as a reader that changes nothing sees it: the key opened for reading only and
// never made; a store without one has an empty journal.
JournalContents ReadJournal();
// The same in `store`.
JournalContents ReadJournal(RegistryApi& store);

// The counters as stored, read for reading only: nothing is written, a missing value counts as
// 0 and a missing mode as per-second. A value of the wrong type or size raises its
// ERegistryException, as the meter's loads do.
CounterState ReadStoredCounters();

// Opens the journal key for writing, making it (and the program key) when it is missing.
void OpenJournalKey(TRegistry& registry);

// Appends marks to the journal, remembering which value it writes to.
class JournalAppender {
  public:
    // Appends the mark's line to the latest part of its month, or of a later month when the
    // clock went back: the values' order stays the order of the marks. A full value, or one
    // of the wrong type or size (which is never written), passes the mark on to the month's
    // next value.
    void Append(TRegistry& journalKey, const Mark& mark);

  private:
    std::optional<JournalPart> latest_;
};
