// The journal's values: all read in order, and one line appended at a time.
#include "core/JournalStore.h"

#include <algorithm>
#include <utility>

#include "core/Calendar.h"
#include "core/TimeText.h"

namespace {

std::vector<std::pair<JournalPart, std::string>> PartsOf(const std::vector<std::string>& names) {
    std::vector<std::pair<JournalPart, std::string>> parts;
    for (const auto& name : names) {
        if (const auto part = ParsePartValueName(name))
            parts.emplace_back(*part, name);
    }
    std::sort(parts.begin(), parts.end());
    return parts;
}

// A value's text, or none when it is of the wrong type or size. A zero character inside it
// ends no text here: the lines after it are read, and kept when a line is appended.
std::optional<std::string> PartText(TRegistry& journalKey, const std::string& name) {
    try {
        return journalKey.ReadWholeString(name, kJournalPartCapacity);
    } catch (const ERegistryException&) {
        return std::nullopt;
    }
}

// Opens a key of the program below HKEY_LOCAL_MACHINE with the rights to read it and no more.
bool OpenForReading(TRegistry& registry, const std::string& key) {
    registry.RootKey = reg::Root::LocalMachine;
    registry.Access = reg::Access::ReadOnly;
    return registry.OpenKey(key, false);
}

}  // namespace

JournalContents ReadJournalValues(TRegistry& journalKey) {
    JournalContents contents;
    std::vector<std::pair<JournalPart, std::string>> texts;
    std::size_t lines = 0;
    for (const auto& [part, name] : PartsOf(journalKey.GetValueNames())) {
        if (auto text = PartText(journalKey, name)) {
            lines += static_cast<std::size_t>(std::count(text->begin(), text->end(), '\n')) + 1;
            texts.emplace_back(part, std::move(*text));
        } else {
            contents.skippedValues.push_back(name);
        }
    }
    contents.marks.reserve(lines);
    CounterState state;
    for (const auto& [part, text] : texts) {
        std::string_view rest = text;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            if (line.empty() || line == "\r")
                continue;
            if (const auto mark = ParseMarkLine(line, part, state)) {
                contents.marks.push_back(*mark);
                state = mark->after;
            } else {
                ++contents.skippedLines;
            }
        }
    }
    return contents;
}

JournalContents ReadJournal() {
    return ReadJournal(PlatformRegistry());
}

JournalContents ReadJournal(RegistryApi& store) {
    TRegistry registry(store);
    if (!OpenForReading(registry, kJournalKey))
        return {};
    return ReadJournalValues(registry);
}

CounterState ReadStoredCounters() {
    TRegistry registry;
    if (!OpenForReading(registry, kProgramKey))
        return {};
    const auto time = [&](const std::string& name) {
        return ReadTime(registry, name).value_or(ZeroTime);
    };
    return StateOf(ReadCardMode(registry).value_or(false), time(kInetTimeValue),
                   time(kCardAllTimeValue), time(kCardNowTimeValue));
}

void OpenJournalKey(TRegistry& registry) {
    registry.RootKey = reg::Root::LocalMachine;
    if (!registry.OpenKey(kJournalKey, false)) {
        registry.CreateKey(kJournalKey);
        registry.OpenKey(kJournalKey, false);
    }
}

void JournalAppender::Append(TRegistry& journalKey, const Mark& mark) {
    const LocalDate date = LocalDateOf(mark.moment);
    JournalPart part{date.year, date.month, 1};
    if (!latest_) {
        const auto parts = PartsOf(journalKey.GetValueNames());
        if (!parts.empty())
            latest_ = parts.back().first;
    }
    if (latest_ && std::pair(latest_->year, latest_->month) >= std::pair(part.year, part.month))
        part = *latest_;
    for (;; ++part.number) {
        const std::string name = PartValueName(part);
        std::string text;
        if (journalKey.ValueExists(name)) {
            const auto stored = PartText(journalKey, name);
            if (!stored || stored->size() >= kJournalPartLimit)
                continue;
            text = *stored;
            if (!text.empty() && text.back() != '\n')
                text += '\n';
        }
        journalKey.WriteString(name, text + MarkLine(mark, part) + "\n");
        latest_ = part;
        return;
    }
}
