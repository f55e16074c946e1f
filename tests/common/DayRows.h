// Rows of a table of days, as the backends' list view tests fill their tables.
#pragma once

#include <string>
#include <vector>

#include "platform/ListItems.h"

// `count` days of December 2026 from day `first`: the date, a time and a cost, one cost per day.
inline std::vector<TListItem> Days(int count, int first = 1, const std::string& time = "0:00:01") {
    std::vector<TListItem> rows;
    for (int day = first; day < first + count; ++day)
        rows.push_back(
            {{std::to_string(day) + ".12.2026", time, std::to_string(day * 7) + " ₽"}});
    return rows;
}
