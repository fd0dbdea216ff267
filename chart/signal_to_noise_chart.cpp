#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_parts.h"
#include "detection/calculator.h"
#include "detection/erf_grid.h"
#include "detection/erf_sum.h"
#include "detection/exact_theory.h"
#include "detection/signal_to_noise.h"
#include "text/number_text.h"

namespace roccalc::chart {
using text::TextId;
namespace {

constexpr int kCurvePoints = 200;     // along the S/N axis
constexpr double kLeastIndex = 0.01;  // the axis starts at the S/N of this d
constexpr double kAxisStep = 2.0;     // dB: the axis's ends are multiples

// S/N in dB of d at a bandwidth times RC time, in the exact theory (B·RC
// as the bandwidth, an RC of 1: the same product, the same bits).
double decibelsOf(double d, double bandwidthTimesRc) {
    return exactDecibels(d, bandwidthTimesRc, 1.0).value_or(NAN);
}

// A curve to draw: its p(FA) in percent and its B·RC.
struct PlannedCurve {
    CurveKind kind;
    double pfa;
    std::string legend;
    double brc;
};

// A batch: each row at its own S/N, on the curve of its own p(FA) (Q(q),
// the theory's at its threshold) and B·RC, where the rows have few enough
// such pairs to draw. Titles the chart and describes it.
std::vector<PlannedCurve> planRowCurves(const ChartOptions& options, const std::string& separator,
                                        ChartData& chart) {
    const text::Language language = options.language;
    std::vector<std::pair<double, double>> pairs;
    std::size_t withoutSignalToNoise = 0;
    for (const KeptPoint& kept : options.keptPoints) {
        if (!kept.snrDb) {
            ++withoutSignalToNoise;
            continue;
        }
        const std::pair<double, double> pair{percentOf(-kept.q), kept.bandwidthTimesRc};
        if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) {
            pairs.push_back(pair);
        }
    }
    std::vector<PlannedCurve> planned;
    if (pairs.size() <= kMostCurves) {
        for (const auto& [pfa, pairBrc] : pairs) {
            planned.push_back({CurveKind::Family, pfa,
                               "p(FA) = " + withSeparator(significantNumber(pfa, 4), separator) +
                                   " %, B\u00B7RC = " + shortestNumber(pairBrc, separator),
                               pairBrc});
        }
        chart.title = text::say(TextId::ChartSnrRowsTitle, language);
    } else {
        chart.title =
            text::say(TextId::ChartSnrTooMany, language, {{"count", std::to_string(pairs.size())}});
    }
    chart.xTitle = text::say(TextId::ChartSnrRowsAxis, language);
    chart.description = text::say(TextId::ChartSnrRowsDescription, language,
                                  {{"count", std::to_string(pairs.size())}});
    if (withoutSignalToNoise > 0) {
        chart.description += "; " + text::say(TextId::ChartSnrRowsWithout, language,
                                              {{"count", std::to_string(withoutSignalToNoise)}});
    }
    return planned;
}

// The family (or the chosen p(FA) values), and the exact curve at section
// 1's threshold, all at the axis's B·RC. Describes the chart.
std::vector<PlannedCurve> planFamilyCurves(const Calculator& calculator, const Form1& form,
                                           const ChartOptions& options, bool section3,
                                           ChartData& chart) {
    const std::string& separator = calculator.decimalSeparator();
    const double brc = chart.bandwidthTimesRc;
    const std::vector<double> family =
        options.curves.empty()
            ? std::vector<double>(std::begin(kFalseAlarmFamily), std::end(kFalseAlarmFamily))
            : options.curves;
    const text::Language language = options.language;
    std::vector<PlannedCurve> planned;
    std::string list;
    for (std::size_t i = 0; i < family.size(); ++i) {
        planned.push_back({CurveKind::Family, family[i],
                           "p(FA) = " + shortestNumber(family[i], separator) + " %", brc});
        list += (i > 0 ? ", " : "") + shortestNumber(family[i], separator);
    }
    const std::string pfaCaption = captionShown(calculator, form, ResultLabel::FalseAlarmReached);
    if (!pfaCaption.empty()) {
        // Q(q) in percent: the theory's p(FA) at the threshold in use.
        planned.push_back({CurveKind::Found, percentOf(-calculator.state().q),
                           "p(FA) = " + pfaCaption + " %", brc});
        list = text::say(TextId::ChartSnrSection1, language, {{"list", list}, {"pfa", pfaCaption}});
    }
    std::string description = text::say(TextId::ChartSnrFamily, language, {{"list", list}});
    description +=
        section3 ? "; B\u00B7RC = " + shortestNumber(brc, separator) : "; B\u00B7RC = 1/2";
    chart.description = description;
    return planned;
}

// The S/N axis's ends in dB: from a small d to the d the rarest false alarm
// needs for 99.9 %, on each curve's B·RC; with no curve, around the points'
// own S/N.
std::pair<double, double> decibelRange(const std::vector<PlannedCurve>& planned,
                                       const ChartOptions& options, double brc) {
    double lowestDb = std::floor(decibelsOf(kLeastIndex, brc) / kAxisStep) * kAxisStep;
    double mostDb = decibelsOf(1.0, brc);
    if (options.keptOnOwnSignalToNoise && !planned.empty()) {
        lowestDb = INFINITY;
    }
    for (const PlannedCurve& curve : planned) {
        const double root = probitOf(kDetectionHighest) - probitOf(curve.pfa);
        mostDb = std::max(mostDb, decibelsOf(std::max(1.0, root * root), curve.brc));
        lowestDb = std::min(lowestDb,
                            std::floor(decibelsOf(kLeastIndex, curve.brc) / kAxisStep) * kAxisStep);
    }
    if (options.keptOnOwnSignalToNoise) {
        for (const KeptPoint& kept : options.keptPoints) {
            if (kept.snrDb && std::isfinite(*kept.snrDb)) {
                lowestDb = std::min(lowestDb, std::floor(*kept.snrDb / kAxisStep) * kAxisStep);
                mostDb = std::max(mostDb, *kept.snrDb);
            }
        }
    }
    const double highestDb =
        std::max(lowestDb + kAxisStep, std::ceil(mostDb / kAxisStep) * kAxisStep);
    return {lowestDb, highestDb};
}

// The frame's corners and both axes' ticks.
void setAxes(ChartData& chart, const std::vector<PlannedCurve>& planned,
             const ChartOptions& options, const std::string& separator) {
    const auto [lowestDb, highestDb] = decibelRange(planned, options, chart.bandwidthTimesRc);
    chart.lowest = {lowestDb, probitOf(kDetectionLowest)};
    chart.highest = {highestDb, probitOf(kDetectionHighest)};
    const double step = highestDb - lowestDb > 24 ? 5.0 : kAxisStep;
    for (double x = std::ceil(lowestDb / step) * step; x <= highestDb; x += step) {
        chart.xTicks.push_back({x, shortestNumber(x == 0 ? 0.0 : x, separator)});
    }
    for (const double percent : kDetectionTicks) {
        chart.yTicks.push_back({probitOf(percent), shortestNumber(percent, separator)});
    }
}

// p(D) = Q(Phi^-1(1 - p(FA)) - sqrt(d)): on the probit scale
// sqrt(d) + Phi^-1(p(FA)). `ownBrc`: the curve keeps its B·RC.
Curve curveOf(const PlannedCurve& curve, const ChartData& chart, bool ownBrc) {
    const double lowestDb = chart.lowest.x;
    const double highestDb = chart.highest.x;
    std::vector<Point> points;
    const double offset = probitOf(curve.pfa);
    for (int i = 0; i <= kCurvePoints; ++i) {
        const double x = lowestDb + (highestDb - lowestDb) * i / kCurvePoints;
        points.push_back({x, std::sqrt(indexOfDecibels(x, curve.brc)) + offset});
    }
    std::vector<std::vector<Point>> pieces = cutAtFrame(points, chart.lowest, chart.highest);
    // Where a piece meets the frame the cut interpolated straight between
    // samples: put those ends back on the curve itself.
    for (std::vector<Point>& piece : pieces) {
        for (Point& point : piece) {
            if (point.y == chart.lowest.y || point.y == chart.highest.y) {
                const double root = point.y - offset;
                point.x = decibelsOf(root * root, curve.brc);
            } else {
                point.y = std::sqrt(indexOfDecibels(point.x, curve.brc)) + offset;
            }
        }
    }
    return {curve.kind, 0.0, curve.pfa, curve.legend, std::move(pieces), ownBrc ? curve.brc : 0.0};
}

// The operating point: section 3's S/N, the p(D) of section 2's d.
void addOperatingPoint(const Calculator& calculator, const Form1& form,
                       const std::string& decibelsCaption, bool section3, ChartData& chart) {
    const std::string found = captionShown(calculator, form, ResultLabel::DetectionIndex);
    if (found.empty() || !section3) {
        return;
    }
    const CurveState& state = calculator.state();
    const ReadInputs& inputs = calculator.inputs();
    const std::optional<double> decibels =
        signalToNoiseDb(state.d, inputs.bandwidth, inputs.rcTime);
    const double pd = detectionPercent(state.q, state.d, kCoarseStep, erfSumFast).percent;
    const Point at{decibels.value_or(NAN), probitOf(pd)};
    if (finitePoint(at) && inside(at, chart.lowest, chart.highest)) {
        Marker marker{MarkerKind::OperatingPoint, at, state.pfaCalc, pd,
                      std::string(text::say(TextId::ChartOperatingPoint, chart.language))};
        marker.d = state.d;
        marker.tooltip =
            text::say(TextId::ChartOperatingPointIs, chart.language,
                      {{"values", operatingPointText(calculator, form, chart.language) +
                                      "   S/N = " + decibelsCaption + " dB"}});
        chart.markers.push_back(std::move(marker));
    }
    chart.description +=
        "; " + text::say(TextId::ChartSnrOperating, chart.language,
                         {{"snr", decibelsCaption},
                          {"pd", withoutBlanks(form.caption(ResultLabel::DetectionReached))}});
}

}  // namespace

double indexOfDecibels(double decibels, double bandwidthTimesRc) {
    return 2.0 * bandwidthTimesRc * std::pow(10.0, decibels / 5.0);
}

ChartData buildSignalToNoiseChart(const Calculator& calculator, const Form1& form,
                                  const ChartOptions& options) {
    const ReadInputs& inputs = calculator.inputs();
    const std::string& separator = calculator.decimalSeparator();
    ChartData chart;
    chart.view = ChartView::SignalToNoise;
    chart.language = options.language;
    chart.title = text::say(TextId::ChartViewSnr, options.language);
    chart.yTitle = text::say(TextId::ChartAxisPd, options.language);
    chart.thresholdLegend.clear();

    // Section 3's B·RC once it has shown an S/N; until then 1/2, where
    // S/N = 5 log10 d.
    const std::string decibelsCaption = captionShown(calculator, form, ResultLabel::SignalToNoise);
    const double product = inputs.bandwidth * inputs.rcTime;
    const bool section3 = !decibelsCaption.empty() && std::isfinite(product) && product > 0;
    chart.bandwidthTimesRc = section3 ? product : 0.5;
    const double brc = chart.bandwidthTimesRc;
    chart.xTitle = section3 ? text::say(TextId::ChartSnrAxis, options.language,
                                        {{"brc", shortestNumber(brc, separator)}})
                            : std::string(text::say(TextId::ChartSnrAxisHalf, options.language));

    const std::vector<PlannedCurve> planned =
        options.keptOnOwnSignalToNoise
            ? planRowCurves(options, separator, chart)
            : planFamilyCurves(calculator, form, options, section3, chart);
    setAxes(chart, planned, options, separator);
    for (const PlannedCurve& curve : planned) {
        chart.curves.push_back(curveOf(curve, chart, options.keptOnOwnSignalToNoise));
    }
    addOperatingPoint(calculator, form, decibelsCaption, section3, chart);
    const bool ownSignalToNoise = options.keptOnOwnSignalToNoise;
    addKeptPoints(chart, options, separator, [brc, ownSignalToNoise](const KeptPoint& kept) {
        if (ownSignalToNoise) {
            return Point{kept.snrDb.value_or(NAN), probitOf(kept.pd)};
        }
        return Point{decibelsOf(kept.d, brc), probitOf(kept.pd)};
    });
    chart.note = runOutNote(calculator, form, options.language);
    return chart;
}

}  // namespace roccalc::chart
