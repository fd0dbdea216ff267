/*
 * Builds the ChartData for a range answer, with the range in km along x from 0 to the last point.
 * A detection chart on the probit p(D) axis is drawn only when asked for and when the first point
 * has a p(D); otherwise the level chart is drawn in dB. The level chart's axis spans the values
 * around the required level, capped at 40 dB either side, and it carries a horizontal level curve.
 * The found curve always comes first, and a detection range within the axis becomes the threshold
 * line.
 */
#include "chart/range_chart.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_parts.h"
#include "text/number_text.h"

namespace roccalc::chart {
namespace {

using text::TextId;

// 1, 2 or 5 times a power of ten, for about five to ten ticks over `span`.
double niceStep(double span) {
    // Span 13 gives raw 1.625, power 1, step 2; span 0.7 gives raw 0.0875, power 0.01, and none of
    // 0.01, 0.02 or 0.05 reaches it, so the step is 0.1.
    const double raw = span / 8;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    // Reached when raw lies between 5 and 10 times the power.
    return 10 * power;
}

std::vector<Tick> ticksOver(double lowest, double highest) {
    std::vector<Tick> ticks;
    const double step = niceStep(highest - lowest);
    // Each tick a whole multiple of the step: no sum drifts into the digits.
    for (double k = std::ceil(lowest / step); k * step <= highest + step * 1e-9; ++k) {
        // ceil of a small negative ratio is -0.0, which would print with a sign; k == 0 writes a
        // plain 0.
        const double at = k == 0 ? 0.0 : k * step;
        ticks.push_back({at, significantNumber(at, 6)});
    }
    return ticks;
}

std::vector<Point> lineOf(const std::vector<range::RangePoint>& points,
                          double (*y)(const range::RangePoint&)) {
    std::vector<Point> line;
    line.reserve(points.size());
    for (const range::RangePoint& point : points) {
        // Metres become km on the x axis.
        line.push_back({point.rangeM / 1000, y(point)});
    }
    return line;
}

double detectionProbit(const range::RangePoint& point) {
    // A missing p(D) reads as 0, and the clamp keeps the percent strictly inside 0 and 100 before
    // it goes onto the probit scale.
    return probitOf(std::clamp(point.detectionPercent.value_or(0), 1e-300, 100 - 1e-13));
}

}  // namespace

ChartData buildRangeChart(const RangeChartRequest& request) {
    const text::Language language = request.language;
    // A request for Detection whose first point has no p(D) falls through to the level chart.
    const bool detection = request.kind == RangeChartRequest::Kind::Detection &&
                           !request.points.empty() && request.points.front().detectionPercent;
    ChartData chart;
    chart.view = ChartView::SignalToNoise;
    chart.language = language;
    chart.xTitle = text::say(TextId::RangeChartAxisKm, language);
    // With no points the axis runs from 0 to 1 km.
    const double farthestKm = request.points.empty() ? 1 : request.points.back().rangeM / 1000;
    chart.xTicks = ticksOver(0, farthestKm);
    std::vector<Point> line;
    if (detection) {
        chart.title = text::say(TextId::RangeChartPdTitle, language);
        chart.yTitle = text::say(TextId::ChartAxisPd, language);
        chart.lowest = {0, probitOf(kDetectionLowest)};
        chart.highest = {farthestKm, probitOf(kDetectionHighest)};
        for (const double percent : kDetectionTicks) {
            chart.yTicks.push_back({probitOf(percent), shortestNumber(percent)});
        }
        line = lineOf(request.points, detectionProbit);
        for (Point& p : line) {
            // Values are held at most one probit unit past the frame, so they stay finite while
            // the cut at the frame still sees them leave it.
            p.y = std::clamp(p.y, chart.lowest.y - 1, chart.highest.y + 1);
        }
    } else {
        chart.title = text::say(
            request.sonar ? TextId::RangeChartExcessTitle : TextId::RangeChartSnrTitle, language);
        chart.yTitle = text::say(
            request.sonar ? TextId::RangeChartAxisExcess : TextId::RangeChartAxisSnr, language);
        line = lineOf(
            request.points, request.sonar ? +[](const range::RangePoint& p) { return p.excessDb; }
                                          : +[](const range::RangePoint& p) { return p.snrDb; });
        // For sonar the level is 0 dB of signal excess.
        const double level = request.sonar ? 0 : request.requiredSnrDb;
        double low = level;
        double high = level;
        for (const Point& p : line) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
        // The near end of an R⁻⁴ law towers over the rest: keep the axis to
        // 40 dB above the level, the curve cut at the frame.
        high = std::min(high, level + 40);
        low = std::max(low, level - 40);
        // The span is at least 1 dB so the step is positive. With level 13 and values from 10 to
        // 80, high becomes 53 and the span is 43; raw is 5.375, so the step is 10 and the axis
        // runs from 10 to 60.
        const double step = niceStep(std::max(high - low, 1.0));
        chart.lowest = {0, std::floor(low / step) * step};
        chart.highest = {farthestKm, std::ceil(high / step) * step};
        chart.yTicks = ticksOver(chart.lowest.y, chart.highest.y);
        chart.curves.push_back(
            {CurveKind::Set, 0, 0,
             std::string(text::say(TextId::RangeChartCurveRequired, language)),
             cutAtFrame({{0, level}, {farthestKm, level}}, chart.lowest, chart.highest)});
    }
    // Put at the front so the found curve comes before the level line.
    chart.curves.insert(chart.curves.begin(),
                        {CurveKind::Found, 0, 0,
                         std::string(text::say(detection       ? TextId::RangeChartCurvePd
                                               : request.sonar ? TextId::RangeChartCurveExcess
                                                               : TextId::RangeChartCurveSnr,
                                               language)),
                         cutAtFrame(line, chart.lowest, chart.highest)});
    // A detection range beyond the last point gets no line.
    if (request.detectionRangeM && *request.detectionRangeM / 1000 <= farthestKm) {
        chart.thresholdLine = *request.detectionRangeM / 1000;
        chart.thresholdLegend =
            text::say(TextId::RangeChartDetectionRange, language,
                      {{"range", significantNumber(*request.detectionRangeM / 1000, 6)}});
    } else {
        // With no line the description is the title followed by "; " and nothing more.
        chart.thresholdLegend.clear();
    }
    chart.description = chart.title + "; " + chart.thresholdLegend;
    return chart;
}

}  // namespace roccalc::chart
