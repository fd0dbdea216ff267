#include "chart/point_text.h"

#include <cmath>
#include <cstdio>

namespace roccalc::chart {
namespace {

// How near, in pixels, the pointer must be to a marker to name it.
constexpr double kMarkerReach = 6.0;

std::string number(double value, std::string_view separator) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.3g", value);
    std::string text = digits;
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, separator);
    }
    return text;
}

}  // namespace

std::string pointText(const ChartData& chart, const ChartLayout& layout, Pixel at,
                      std::string_view separator, std::string_view noIndex) {
    const Box& frame = layout.frame;
    if (!(at.x >= frame.left && at.x <= frame.right && at.y >= frame.top && at.y <= frame.bottom)) {
        return {};
    }
    const auto shown = [&](double value) { return number(value, separator); };
    for (std::size_t i = 0; i < chart.markers.size() && i < layout.markers.size(); ++i) {
        const Pixel marker = layout.markers[i];
        if (std::hypot(at.x - marker.x, at.y - marker.y) <= kMarkerReach) {
            const Marker& found = chart.markers[i];
            if (!found.tooltip.empty()) {
                return found.tooltip;
            }
            return found.legend + ": p(FA) = " + shown(found.pfa) +
                   " %   p(D) = " + shown(found.pd) + " %";
        }
    }
    const Point point = layout.toData(at);
    if (chart.view == ChartView::SignalToNoise) {
        // Its x is the S/N in dB, not a p(FA).
        return "S/N = " + shown(point.x) + " dB   p(D) = " + shown(percentOf(point.y)) + " %";
    }
    // p(D) = Q(q - sqrt(d)) holds only at or above the diagonal, d >= 0.
    const std::string d = point.y >= point.x ? shown(indexThrough(point)) : std::string(noIndex);
    return "p(FA) = " + shown(percentOf(point.x)) + " %   p(D) = " + shown(percentOf(point.y)) +
           " %   d: " + d;
}

}  // namespace roccalc::chart
