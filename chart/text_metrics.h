#pragma once

#include <string_view>

namespace roccalc::chart {

// How much room a text takes in Liberation Sans (metric-compatible with
// Arial), without asking a font engine: the chart's layout is made where
// there is none (the command line's SVG, the web page). Widths are upper
// bounds: the larger of the regular and bold advance, plus what hinting may
// add per character, and an em for any character outside ASCII.
double textWidth(std::string_view utf8, double pixels);

// Above and below the baseline, as parts of the pixel size, with room to
// spare for accents and descenders.
inline constexpr double kAscent = 0.93;
inline constexpr double kDescent = 0.24;

}  // namespace roccalc::chart
