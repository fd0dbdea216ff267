#pragma once

#include <string>
#include <string_view>

#include "chart/chart_data.h"
#include "chart/chart_layout.h"

namespace roccalc::chart {

// What the chart says of the pixel under the pointer: on a marker, the
// marker's own values; elsewhere in the frame, the point's p(FA), p(D) and
// the d of the curve through it (ROC view), or its S/N and p(D) (S/N and
// design views); outside the frame, nothing. Numbers to 3 significant
// digits with `separator` for the decimal point; `noIndex` where no d >= 0
// gives the pair.
std::string pointText(const ChartData& chart, const ChartLayout& layout, Pixel at,
                      std::string_view separator, std::string_view noIndex);

}  // namespace roccalc::chart
