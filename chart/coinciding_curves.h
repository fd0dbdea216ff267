#pragma once

#include <string>
#include <vector>

#include "chart/chart_layout.h"

namespace roccalc::chart {

// A curve that lies within a pixel of an earlier one in `order` is drawn
// once: its pieces are cleared, and the earlier one's legend names both.
// Returns every curve's legend so joined.
std::vector<std::string> joinCoincidingCurves(const ChartData& chart, const std::vector<int>& order,
                                              std::vector<std::vector<std::vector<Pixel>>>& curves);

}  // namespace roccalc::chart
