#pragma once

#include <optional>
#include <vector>

#include "chart/chart_data.h"
#include "range/range_curve.h"

namespace roccalc::chart {

// The charts of a range answer, against the range in km: p(D) on the
// probit axis, or the S/N (radar) or signal excess (sonar) in dB with the
// level that detection needs; the detection range as a vertical line.
struct RangeChartRequest {
    enum class Kind { Detection, Level };
    Kind kind = Kind::Detection;
    std::vector<range::RangePoint> points;
    std::optional<double> detectionRangeM;
    bool sonar = false;        // the level chart shows SE, 0 where detection ends
    double requiredSnrDb = 0;  // radar: the level line
    text::Language language = text::kSourceLanguage;
};

// A detection chart without p(D) (DT typed) is drawn as the level chart.
ChartData buildRangeChart(const RangeChartRequest& request);

}  // namespace roccalc::chart
