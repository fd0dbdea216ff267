/*
 * Turns the chart's markers, threshold line and named curves into key entries and wraps them
 * greedily into rows that fit the picture's width. placeKey then sets each row centred, putting
 * symbols in the layout and texts in the draft. placeKey uses keyOf's rows and must use the same t
 * for the widths to agree.
 */
#include "chart/layout_key.h"

#include <algorithm>

#include "chart/text_metrics.h"

namespace roccalc::chart {
namespace {

std::vector<ChartKey::Item> keyItemsOf(const ChartData& chart,
                                       const std::vector<CurveName>& curves) {
    std::vector<ChartKey::Item> items;
    bool keptInKey = false;  // one entry for all kept points
    // Entries follow the markers' order, then the threshold line, then the curves. Each marker
    // that is not a kept point gets its own entry, as the operating point or a set point.
    for (const Marker& marker : chart.markers) {
        if (marker.kind == MarkerKind::KeptPoint) {
            if (!keptInKey && !marker.legend.empty()) {
                items.push_back({KeySymbol::KeptPoint, marker.legend, -1});
            }
            keptInKey = true;
            continue;
        }
        items.push_back({marker.kind == MarkerKind::OperatingPoint ? KeySymbol::OperatingPoint
                                                                   : KeySymbol::SetPoint,
                         marker.legend, -1});
    }
    if (chart.thresholdLine) {
        items.push_back({KeySymbol::ThresholdLine, chart.thresholdLegend, -1});
    }
    for (const CurveName& curve : curves) {
        items.push_back({KeySymbol::CurveLine, curve.legend, curve.curve});
    }
    return items;
}

// An entry's symbol, its text and the space after it.
double entryWidth(const ChartKey::Item& item, double t) {
    // With t = 10, the symbol and gap take 22 pixels, then the text, then 10 pixels of space.
    return (kKeySymbol + kGap) * t + textWidth(item.text, t) + t;
}

}  // namespace

ChartKey keyOf(const ChartData& chart, const std::vector<CurveName>& curves, double pictureWidth,
               double t) {
    ChartKey key{keyItemsOf(chart, curves), {}};
    const double usable = pictureWidth - 2 * kPad * t;
    double rowWidth = 0;
    for (std::size_t i = 0; i < key.items.size(); ++i) {
        const double width = entryWidth(key.items[i], t);
        // A new row starts when the entry would pass the usable width. An entry wider than that
        // still gets a row to itself and is never dropped.
        if (key.rows.empty() || rowWidth + width > usable) {
            key.rows.emplace_back();
            rowWidth = 0;
        }
        key.rows.back().push_back(i);
        rowWidth += width;
    }
    return key;
}

double placeKey(const ChartKey& key, double baseline, LayoutDraft& draft) {
    const double t = draft.layout.textPixels;
    for (const std::vector<std::size_t>& row : key.rows) {
        double rowTotal = 0;
        for (const std::size_t i : row) {
            rowTotal += entryWidth(key.items[i], t);
        }
        // Adding t back cancels the trailing space of the row's last entry, so the row is centred
        // on the picture. Its left edge never moves inside the padding.
        double x = std::max(kPad * t, (draft.layout.width - rowTotal + t) / 2);
        for (const std::size_t i : row) {
            const ChartKey::Item& item = key.items[i];
            // The symbol is centred in its slot, slightly above the baseline.
            draft.layout.key.push_back(
                {item.symbol, {x + kKeySymbol * t / 2, baseline - 0.35 * t}, item.curve});
            draft.place(makeText(TextRole::Key, item.text, {x + (kKeySymbol + kGap) * t, baseline},
                                 Anchor::Start, t));
            x += entryWidth(item, t);
        }
        baseline += kLine * t;
    }
    return baseline;
}

}  // namespace roccalc::chart
