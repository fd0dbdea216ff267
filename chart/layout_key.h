#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "chart/layout_draft.h"

namespace roccalc::chart {

// The key of the markers and the threshold line, in rows that fit the
// picture's width.
struct ChartKey {
    struct Item {
        KeySymbol symbol;
        std::string text;
    };
    std::vector<Item> items;
    std::vector<std::vector<std::size_t>> rows;  // indices into items
};

ChartKey keyOf(const ChartData& chart, double pictureWidth, double t);

// The key, row by row, centred, the first row's baseline at `baseline`;
// returns the baseline of the line below its last row.
double placeKey(const ChartKey& key, double baseline, LayoutDraft& draft);

}  // namespace roccalc::chart
