#pragma once

#include <string>

#include "chart/chart_data.h"
#include "chart/chart_layout.h"

namespace roccalc::chart {

// The chart as an SVG document of width x height pixels (96 dpi, with a
// viewBox, so a browser shows the size asked for), texts as text in
// Liberation Sans, every text escaped. No Qt: the command line and the web
// page write it alike.
std::string chartSvg(const ChartData& chart, const ChartLayout& layout);

// Text as XML character data or attribute value.
std::string escapeXml(std::string_view text);

}  // namespace roccalc::chart
