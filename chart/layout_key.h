#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "chart/layout_draft.h"

namespace roccalc::chart {

// The key of the markers, the threshold line and the curves named in it,
// in rows that fit the picture's width.
struct ChartKey {
    struct Item {
        KeySymbol symbol;
        std::string text;
        int curve = -1;  // a CurveLine's
    };
    std::vector<Item> items;
    std::vector<std::vector<std::size_t>> rows;  // indices into items
};

// `curves`: the curves named in the key, after the markers' entries.
ChartKey keyOf(const ChartData& chart, const std::vector<CurveName>& curves, double pictureWidth,
               double t);

// The key, row by row, centred, the first row's baseline at `baseline`;
// returns the baseline of the line below its last row.
double placeKey(const ChartKey& key, double baseline, LayoutDraft& draft);

}  // namespace roccalc::chart
