#pragma once

#include <vector>

#include "chart/chart_data.h"
#include "chart/layout_draft.h"

namespace roccalc::chart {

// Every curve's pieces in pixels.
std::vector<std::vector<std::vector<Pixel>>> curvesInPixels(const ChartData& chart,
                                                            const ChartLayout& layout);

// What labelling made of the curves: every curve drawn, named with those
// drawn with it, and those (not named in the key) whose label found no room.
struct CurveLabelling {
    std::vector<CurveName> drawn;
    std::vector<CurveName> unlabelled;
};

// The curves' labels at their ends, where the line leaves the frame: the
// found curve first, then the set one, then the family. A curve drawn with
// another shares its label. The curves `keyed` (indices) are named in the
// key: drawn, not labelled; a family label still stands nearest its own
// curve, the search's own curves' labels may stand nearer a keyed one. A
// family curve in the way of the search's own curve's label, or without
// room for its own, is left out of the labels after it; every curve stays
// drawn, and those unlabelled are for the next layout to name in the key.
CurveLabelling labelCurves(const ChartData& chart, const std::vector<int>& keyed,
                           LayoutDraft& draft);

}  // namespace roccalc::chart
