#pragma once

#include <string>

namespace roccalc::layout {

inline constexpr int kSubmarineWidth = 142;  // pixels of the bitmap, as the SVG says
inline constexpr int kSubmarineHeight = 78;
inline constexpr const char* kSubmarineName = "sommergibile";  // its accessible name

// The picture as an SVG document of kSubmarineWidth x kSubmarineHeight
// pixels: a submarine in blue lines on light cyan, sonar pings at its bow.
// The window renders it into its bitmap; the web page shows it as it is.
std::string submarineSvg();

}  // namespace roccalc::layout
