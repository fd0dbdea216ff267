#pragma once

#include "chart/chart_data.h"
#include "chart/layout_draft.h"

namespace roccalc::chart {

// Every tick's grid line, and the ticks' labels evenly: every one where all
// fit, else every other one, every third, ..., always with both ends, so
// that the axis's range is named and the gaps read as a scale.
void placeTicks(const ChartData& chart, LayoutDraft& draft);

}  // namespace roccalc::chart
