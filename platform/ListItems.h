// The columns and rows of a list view, as the toolkit and the backends share them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Types.h"

struct TListColumn {
    std::string Caption;
    // In pixels at 96 dpi: the least it takes; a longer header or text widens it on screen.
    int Width = 64;
    // Numbers stand right-aligned, so that their digits line up.
    TAlignment Alignment = TAlignment::taLeftJustify;
};

// One row: a text per column. Key tells the row apart from the others when the rows are
// replaced (a day's date, a card's number), so that it keeps its selection; without a key the
// first text serves.
struct TListItem {
    std::vector<std::string> Cells;
    std::string Key{};

    // The text in `column`; a row with fewer texts than columns shows the rest empty.
    const std::string& Cell(std::size_t column) const;
    const std::string& Identity() const;
    bool operator==(const TListItem&) const = default;
};
