#include "layout/window_split.h"

#include <algorithm>
#include <cmath>

namespace roccalc::layout {
namespace {

bool readable(int width, int height) {
    if (width < kLeastChartSide || height < kLeastChartSide) {
        return false;
    }
    const double aspect = static_cast<double>(width) / height;
    return aspect >= kNarrowestChart && aspect <= kWidestChart;
}

// What of the form stays in view however wide the chart is asked to be.
constexpr int kLeastFormPane = 160;

}  // namespace

WindowSplit splitWindow(int width, int height, int formWidth, int formHeight) {
    if (readable(width - formWidth, height)) {
        return {true, formWidth};
    }
    if (readable(width, height - formHeight)) {
        return {false, formHeight};
    }
    if (width - kLeastFormPane < kLeastChartSide || height < kLeastChartSide) {
        return {false, std::max(0, height - kChartStrip)};
    }
    // Beside a part of the form: the chart as wide as the shape aimed at,
    // as far as the window allows.
    const int aimed = static_cast<int>(std::lround(kAimedChart * height));
    const int chartWidth = std::clamp(aimed, std::min(kLeastChartSide, width - kLeastFormPane),
                                      std::max(0, width - kLeastFormPane));
    return {true, std::max(width - chartWidth, std::min(width, kLeastFormPane))};
}

}  // namespace roccalc::layout
