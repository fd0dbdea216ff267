#pragma once

#include <vector>

#include "chart/chart_data.h"
#include "chart/layout_draft.h"

namespace roccalc::chart {

// Every curve's pieces in pixels.
std::vector<std::vector<std::vector<Pixel>>> curvesInPixels(const ChartData& chart,
                                                            const ChartLayout& layout);

// The curves' labels at their ends, where the line leaves the frame: the
// found curve first, then the set one, then the family. A curve drawn with
// another shares its label; a family curve that finds no room is not drawn.
void labelCurves(const ChartData& chart, LayoutDraft& draft);

}  // namespace roccalc::chart
