/*
 * Builds the data for a design's p(D) against S/N chart. With a detection chain it takes the chain
 * chart and only adds the design point. Otherwise it plans one curve per model, or one per N when
 * a single model has several, and fits the S/N axis to where those curves rise across the shown
 * p(D) range. Each curve is then sampled on a probit scale and cut at the frame, and the operating
 * point is added last as a marker. A refused request keeps the axes but draws no curve and no
 * point.
 */
#include "chart/design_chart.h"

#include <algorithm>
#include <cmath>

#include "chart/chain_chart.h"
#include "chart/chart_parts.h"
#include "design/detection_probability.h"
#include "design/required_snr.h"
#include "text/number_text.h"

namespace roccalc::chart {
using text::TextId;
namespace {

// Each curve is sampled at kCurvePoints + 1 evenly spaced S/N values, both axis ends included.
constexpr int kCurvePoints = 240;
// The S/N axis of a chart with no curve: where most designs lie.
constexpr double kEmptyLowestDb = -10;
constexpr double kEmptyHighestDb = 30;
constexpr double kAxisStep = 2.0;  // dB: the axis's ends are multiples

// One curve to draw: its model, the pulse count it integrates and the text that names it.
struct Planned {
    design::Model model;
    int pulses;
    std::string legend;
};

// The design's answer on the chart, where it falls inside the frame.
void addDesignPoint(ChartData& chart, const DesignChartRequest& request) {
    // The point is drawn only when the request is not refused and the point exists, is finite and
    // lies in the frame; otherwise the chart is left unchanged.
    if (request.refused || !request.operatingPoint || !finitePoint(*request.operatingPoint) ||
        !inside(*request.operatingPoint, chart.lowest, chart.highest)) {
        return;
    }
    const text::Language language = request.language;
    // A missing detection percent becomes NaN in the marker and its tooltip; the marker is still
    // added.
    Marker marker{MarkerKind::OperatingPoint, *request.operatingPoint, request.falseAlarmPercent,
                  request.operatingDetectionPercent.value_or(NAN),
                  std::string(text::say(TextId::ChartDesignPoint, language))};
    marker.tooltip =
        text::say(TextId::ChartDesignPointIs, language,
                  {{"snr", significantNumber(request.operatingPoint->x, 6)},
                   {"pd", significantNumber(request.operatingDetectionPercent.value_or(NAN), 6)}});
    chart.markers.push_back(std::move(marker));
}

}  // namespace

ChartData buildDesignChart(const DesignChartRequest& request) {
    const text::Language language = request.language;
    // The chain chart supplies the axes and curves, and the design point goes through the same
    // frame test.
    if (request.chain && !request.refused) {
        ChartData chart = buildChainDetectionChart(*request.chain, language);
        addDesignPoint(chart, request);
        return chart;
    }
    ChartData chart;
    chart.view = ChartView::SignalToNoise;
    chart.language = language;
    chart.thresholdLegend.clear();
    const double falseAlarm = request.falseAlarmPercent / 100;
    const std::string pfaText = shortestNumber(request.falseAlarmPercent) + " %";
    std::vector<Planned> planned;
    // For example, one model with pulses {1, 10} gives the curves "N = 1" and "N = 10". Any other
    // mix gives one curve per model at the first pulse count, or 1 if no count is given.
    if (request.models.size() == 1 && request.pulses.size() > 1) {
        for (const int n : request.pulses) {
            planned.push_back({request.models.front(), n, "N = " + std::to_string(n)});
        }
        chart.title =
            text::say(TextId::ChartDesignModelTitle, language,
                      {{"model", std::string(design::modelTitle(request.models.front(), language))},
                       {"pfa", pfaText}});
    } else {
        const int n = request.pulses.empty() ? 1 : request.pulses.front();
        for (const design::Model model : request.models) {
            planned.push_back({model, n, std::string(design::modelTitle(model, language))});
        }
        chart.title = text::say(TextId::ChartDesignPulsesTitle, language,
                                {{"pfa", pfaText}, {"n", std::to_string(n)}});
    }
    // Refusal clears the plan after the title was made, and replaces that title with one naming no
    // input.
    if (request.refused) {
        planned.clear();
        chart.title = text::say(TextId::ChartDesignRefused, language);
    }
    chart.xTitle = text::say(TextId::ChartDesignAxis, language);
    chart.yTitle = text::say(TextId::ChartAxisPd, language);
    chart.description = chart.title;

    // From where the first curve leaves 1 % to where the last reaches
    // 99.9 %, within the engine's range.
    double lowestDb = design::kHighestSnrDb;
    // The bounds start crossed, so any curve or point pulls them into order. If nothing does, the
    // check below falls back to the empty range.
    double highestDb = design::kLowestSnrDb;
    for (const Planned& curve : planned) {
        // The low end is kDetectionLowest, unless p(FA) is at or above it; then it is a hair above
        // p(FA). A curve whose low end is not below the top adds no low bound.
        const double low = std::max(kDetectionLowest / 100, falseAlarm * 1.0001);
        if (low < kDetectionHighest / 100) {
            lowestDb =
                std::min(lowestDb, design::requiredSnrDb(curve.model, falseAlarm, low, curve.pulses)
                                       .value_or(design::kLowestSnrDb));
        }
        // A failed solve widens the axis to the engine's limit.
        highestDb = std::max(highestDb, design::requiredSnrDb(curve.model, falseAlarm,
                                                              kDetectionHighest / 100, curve.pulses)
                                            .value_or(design::kHighestSnrDb));
    }
    if (request.operatingPoint && std::isfinite(request.operatingPoint->x) && !request.refused) {
        lowestDb = std::min(lowestDb, request.operatingPoint->x);
        highestDb = std::max(highestDb, request.operatingPoint->x);
    }
    if (lowestDb > highestDb) {  // nothing to draw: the range most designs need
        lowestDb = kEmptyLowestDb;
        highestDb = kEmptyHighestDb;
    }
    // Ends are rounded outward to multiples of 2 dB, clamped to the engine's range and kept at
    // least one step apart. For example, 3.1 to 17.5 dB becomes 2 to 18 dB.
    lowestDb = std::max(design::kLowestSnrDb, std::floor(lowestDb / kAxisStep) * kAxisStep);
    highestDb =
        std::min(design::kHighestSnrDb,
                 std::max(lowestDb + kAxisStep, std::ceil(highestDb / kAxisStep) * kAxisStep));
    chart.lowest = {lowestDb, probitOf(kDetectionLowest)};
    chart.highest = {highestDb, probitOf(kDetectionHighest)};
    const double span = highestDb - lowestDb;
    // The span 2 to 18 dB is 16, so ticks fall every 2 dB at 2, 4, …, 18. Over 24 dB they fall
    // every 5, over 60 dB every 10.
    const double step = span > 60 ? 10.0 : span > 24 ? 5.0 : kAxisStep;
    for (double x = std::ceil(lowestDb / step) * step; x <= highestDb; x += step) {
        // A tick at negative zero is written as 0, not -0.
        chart.xTicks.push_back({x, shortestNumber(x == 0 ? 0.0 : x)});
    }
    for (const double percent : kDetectionTicks) {
        chart.yTicks.push_back({probitOf(percent), shortestNumber(percent)});
    }

    for (const Planned& curve : planned) {
        const design::DetectionCurve law(curve.model, falseAlarm, curve.pulses);
        std::vector<Point> points;
        for (int i = 0; i <= kCurvePoints; ++i) {
            const double x = lowestDb + span * i / kCurvePoints;
            // The law takes a power ratio, so dB is converted: 10 dB gives 10.
            const double pd = 100 * law.at(std::pow(10.0, x / 10));
            // Beyond the axis's ends (p(D) at 0 or 100 %) the probit runs
            // off to infinity: clamp just outside the frame, the cut keeps
            // the inside.
            const double y = std::clamp(probitOf(std::clamp(pd, 1e-300, 100 - 1e-13)),
                                        chart.lowest.y - 1, chart.highest.y + 1);
            points.push_back({x, y});
        }
        // Only the curve matching the operating model and pulse count is drawn as found; the
        // others are the family.
        const bool operating = request.operatingPoint && curve.model == request.operatingModel &&
                               curve.pulses == request.operatingPulses;
        Curve drawn{operating ? CurveKind::Found : CurveKind::Family, 0.0,
                    request.falseAlarmPercent, curve.legend,
                    cutAtFrame(points, chart.lowest, chart.highest)};
        chart.curves.push_back(std::move(drawn));
    }

    addDesignPoint(chart, request);
    return chart;
}

}  // namespace roccalc::chart
