/*
 * Builds the ROC chart's data in probit coordinates. Each curve of fixed d is the exact theory's
 * straight line, cut to the plot frame, and each marker sits at the calculator's own p(FA) and
 * p(D). buildChart sets the axes, ticks and curve family, then adds a curve and a marker for the
 * found index and for the set index only where their captions are shown. It then adds the kept
 * points and gathers the description and the run-out note in words. searchPoint uses the same
 * captions and the same coarse-step kernel as the operating marker, so a kept point lands where
 * that marker was drawn; the S/N view goes to buildSignalToNoiseChart.
 */
#include "chart/chart_data.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "chart/chart_parts.h"
#include "detection/calculator.h"
#include "detection/erf_grid.h"
#include "detection/erf_sum.h"
#include "detection/exact_theory.h"
#include "numerics/normal_distribution.h"
#include "text/number_text.h"

namespace roccalc::chart {
using text::TextId;
namespace {

// The x ticks in percent of p(FA); 0.1 and 50 equal kFalseAlarmLowest and kFalseAlarmHighest, so
// the first and last ticks fall on the frame's edges.
constexpr double kXTicks[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 30, 50};

// A curve of fixed d in the exact theory: on these scales the straight
// line y = x + sqrt(d), across the whole width of the frame.
std::vector<Point> exactLine(double d, Point lowest, Point highest) {
    // Two points suffice because the line is straight; its ends at the frame's x edges may lie
    // above or below the frame, and cutAtFrame clips them, e.g. d = 9 gives y = x + 3.
    const double root = std::sqrt(d);
    return {{lowest.x, lowest.x + root}, {highest.x, highest.x + root}};
}

// Liang-Barsky: the part of the segment a-b inside the frame, if any.
bool clipSegment(Point& a, Point& b, Point lowest, Point highest) {
    // t0 and t1 bound the part of a + t(b - a) still inside; each edge can only narrow them.
    // Example: frame 0..1 on both axes, a = (-1, 0.5), b = (3, 0.5): the left edge gives t0 = -1 /
    // -4 = 0.25, the right edge gives t1 = 2 / 4 = 0.5, so the result is (0, 0.5) to (1, 0.5).
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // In order, the left, right, bottom and top edges: a point at t is inside edge i where t *
    // p[i] <= q[i].
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - lowest.x, highest.x - a.x, a.y - lowest.y, highest.y - a.y};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this edge never crosses it: it is either wholly outside (q < 0,
        // rejected) or this edge sets no limit.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters this edge's half-plane at t, which can only raise
        // t0; a positive one means it leaves there, lowering t1.
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        // An empty range: the segment misses the frame, and a and b are left unchanged.
        if (t0 > t1) {
            return false;
        }
    }
    // Both ends are computed before a is overwritten, since each uses the original a.
    const Point start{a.x + t0 * dx, a.y + t0 * dy};
    const Point end{a.x + t1 * dx, a.y + t1 * dy};
    a = start;
    b = end;
    return true;
}

}  // namespace

// Removes every space, not only leading and trailing ones.
std::string withoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// An empty string stands for a result the form does not show; buildChart relies on that emptiness
// to decide which curves, markers and sentences to add.
std::string captionShown(const Calculator& calculator, const Form1& form, ResultLabel label) {
    return showsResult(form, calculator, label) ? withoutBlanks(form.caption(label))
                                                : std::string();
}

// Inclusive on all four edges, so an end that clipSegment placed exactly on the frame counts as
// inside.
bool inside(Point p, Point lowest, Point highest) {
    return p.x >= lowest.x && p.x <= highest.x && p.y >= lowest.y && p.y <= highest.y;
}

bool finitePoint(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// An empty options.keptLegend falls back to the catalogue's text in the options' language.
std::string keptLegend(const ChartOptions& options) {
    return options.keptLegend.empty()
               ? std::string(text::say(TextId::ChartKeptPoints, options.language))
               : options.keptLegend;
}

// place maps a kept point into the current view's coordinates. Points that are not finite or lie
// outside chart.lowest..chart.highest are dropped, so the frame must be set before this call.
void addKeptPoints(ChartData& chart, const ChartOptions& options, const std::string& separator,
                   const std::function<Point(const KeptPoint&)>& place) {
    // With fadeOlder and 4 points, the oldest (i = 0) gets 1 - 0.65 * 3 / 3 = 0.35 and i = 2 gets
    // about 0.78; a single point divides by max(0, 1) = 1 and stays fully opaque.
    const std::size_t count = options.keptPoints.size();
    for (std::size_t i = 0; i < count; ++i) {
        const KeptPoint& kept = options.keptPoints[i];
        Marker marker{MarkerKind::KeptPoint, place(kept), kept.pfa, kept.pd, keptLegend(options)};
        marker.d = kept.d;
        // Without a label of its own, the d is written in its shortest form with the locale's
        // separator.
        marker.label = kept.label.empty() ? shortestNumber(kept.d, separator) : kept.label;
        marker.title = kept.title;
        // The tooltip is built only for a kept point that carries one, prefixed by the legend.
        if (!kept.tooltip.empty()) {
            marker.tooltip = keptLegend(options) + ": " + kept.tooltip;
        }
        // The newest fully, the oldest at a third.
        marker.opacity = options.fadeOlder
                             ? 1.0 - 0.65 * static_cast<double>(count - 1 - i) /
                                         static_cast<double>(std::max<std::size_t>(count - 1, 1))
                             : 1.0;
        if (finitePoint(marker.at) && inside(marker.at, chart.lowest, chart.highest)) {
            chart.markers.push_back(std::move(marker));
        }
    }
}

// Each search that ran out at the end of its grid adds a sentence naming its captions; two are
// joined with "; ", and the result is empty when neither ran out.
std::string runOutNote(const Calculator& calculator, const Form1& form, text::Language language) {
    std::string note;
    auto caption = [&](ResultLabel label) { return withoutBlanks(form.caption(label)); };
    if (calculator.outcome(Calculation::Section1) == Outcome::RanOut) {
        note = text::say(TextId::ChartThresholdStops, language,
                         {{"q", caption(ResultLabel::Threshold)},
                          {"pfa", caption(ResultLabel::FalseAlarmReached)}});
    }
    if (calculator.outcome(Calculation::IndexSearch) == Outcome::RanOut) {
        note += (note.empty() ? "" : "; ") +
                text::say(TextId::ChartIndexStops, language,
                          {{"d", caption(ResultLabel::DetectionIndex)},
                           {"pd", caption(ResultLabel::DetectionReached)}});
    }
    return note;
}

std::string operatingPointText(const Calculator& calculator, const Form1& form,
                               text::Language language) {
    auto caption = [&](ResultLabel label) { return withoutBlanks(form.caption(label)); };
    const std::string& separator = calculator.decimalSeparator();
    // The theory's exact values, shown beside the captions; a value the form lacks is written as
    // "-".
    const ExactValues exact = exactValues(form, calculator);
    auto exactText = [&](ResultLabel label) {
        const std::optional<double> value = exactValueOf(exact, label);
        // Six significant digits, with the calculator's decimal separator.
        return value ? withSeparator(significantNumber(*value, 6), separator) : std::string("-");
    };
    std::string text = text::say(TextId::ChartOperatingValues, language,
                                 {{"pfa", caption(ResultLabel::FalseAlarmReached)},
                                  {"pd", caption(ResultLabel::DetectionReached)},
                                  {"d", caption(ResultLabel::DetectionIndex)},
                                  {"pfa_exact", exactText(ResultLabel::FalseAlarmReached)},
                                  {"pd_exact", exactText(ResultLabel::DetectionReached)},
                                  {"d_exact", exactText(ResultLabel::DetectionIndex)}});
    if (const std::string note = runOutNote(calculator, form, language); !note.empty()) {
        text += "; " + note;
    }
    return text;
}

// None unless the detection index is shown. p(D) is recomputed with the coarse step and fast
// kernel, as buildChart does for the operating marker.
std::optional<KeptPoint> searchPoint(const Calculator& calculator, const Form1& form,
                                     text::Language language, std::string title) {
    if (!showsResult(form, calculator, ResultLabel::DetectionIndex)) {
        return std::nullopt;
    }
    const CurveState& state = calculator.state();
    const double pd = detectionPercent(state.q, state.d, kCoarseStep, erfSumFast).percent;
    KeptPoint point{state.pfaCalc, pd, state.d,
                    withoutBlanks(form.caption(ResultLabel::DetectionIndex)), std::move(title)};
    point.q = state.q;
    point.tooltip = operatingPointText(calculator, form, language);
    // The S/N and B·RC are kept only when the S/N result is shown and the input holds a value;
    // otherwise snrDb stays empty and bandwidthTimesRc 0.
    if (showsResult(form, calculator, ResultLabel::SignalToNoise) &&
        calculator.inputs().signalToNoise) {
        point.snrDb = calculator.inputs().signalToNoise;
        point.bandwidthTimesRc = calculator.inputs().bandwidth * calculator.inputs().rcTime;
    }
    return point;
}

// Examples: 50 % gives 0, 99.9 % about 3.09, 0.1 % about -3.09.
double probitOf(double percent) {
    // Each half from its own tail, so that both keep full precision.
    if (percent > 50.0) {
        return numerics::normalUpperQuantile((100.0 - percent) / 100.0);
    }
    return -numerics::normalUpperQuantile(percent / 100.0);
}

// The inverse of probitOf: the upper tail at -probit is Phi(probit), so 0 gives 50 %.
double percentOf(double probit) {
    return 100.0 * numerics::normalUpperTail(-probit);
}

// On these scales the line of d is y = x + sqrt(d), so sqrt(d) = y - x; a point at (-1, 2) gives
// 9.
double indexThrough(Point point) {
    const double root = point.y - point.x;
    return root * root;
}

// Clips the polyline one segment at a time. A piece grows while each clipped segment starts where
// the last one ended. It closes when a segment is dropped, when clipping moved a start, or when a
// segment's original end lies outside the frame. Pieces shorter than two points are discarded.
std::vector<std::vector<Point>> cutAtFrame(const std::vector<Point>& points, Point lowest,
                                           Point highest) {
    std::vector<std::vector<Point>> pieces;
    std::vector<Point> piece;
    auto endPiece = [&] {
        if (piece.size() >= 2) {
            pieces.push_back(std::move(piece));
        }
        piece.clear();
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        Point a = points[i - 1];
        Point b = points[i];
        if (!finitePoint(a) || !finitePoint(b) || !clipSegment(a, b, lowest, highest)) {
            endPiece();
            continue;
        }
        // Exact equality holds because an unclipped start is the same value that the previous
        // segment ended on.
        const bool continues = !piece.empty() && piece.back().x == a.x && piece.back().y == a.y;
        if (!continues) {
            endPiece();
            piece.push_back(a);
        }
        piece.push_back(b);
        // Tests the unclipped end: if it is outside, b was moved onto the frame, and a later
        // re-entry must start a new piece rather than join across the gap.
        if (!inside(points[i], lowest, highest)) {
            endPiece();  // it left the frame here
        }
    }
    // Closes the last piece, which the loop leaves open.
    endPiece();
    return pieces;
}

// The frame, ticks and curves are all in probits, so later code must map any percent through
// probitOf before placing it.
ChartData buildChart(const Calculator& calculator, const Form1& form, const ChartOptions& options) {
    if (options.view == ChartView::SignalToNoise) {
        return buildSignalToNoiseChart(calculator, form, options);
    }
    const CurveState& state = calculator.state();
    const std::string& separator = calculator.decimalSeparator();
    const text::Language language = options.language;
    ChartData chart;
    chart.language = language;
    chart.title = text::say(TextId::ChartTitleRoc, language);
    chart.xTitle = text::say(TextId::ChartAxisPfa, language);
    chart.yTitle = text::say(TextId::ChartAxisPd, language);
    chart.thresholdLegend = text::say(TextId::ChartPfaReached, language);
    // In probits: x from about -3.09 (0.1 %) to 0 (50 %), y from about -2.33 (1 %) to 3.09 (99.9
    // %).
    chart.lowest = {probitOf(kFalseAlarmLowest), probitOf(kDetectionLowest)};
    chart.highest = {probitOf(kFalseAlarmHighest), probitOf(kDetectionHighest)};
    for (const double percent : kXTicks) {
        chart.xTicks.push_back({probitOf(percent), shortestNumber(percent, separator)});
    }
    for (const double percent : kDetectionTicks) {
        chart.yTicks.push_back({probitOf(percent), shortestNumber(percent, separator)});
    }
    // The curves are the theory's; the markers are the calculator's own
    // values, so where the two differ the user sees it.
    auto addCurve = [&](CurveKind kind, double d, std::string legend) {
        chart.curves.push_back(
            {kind, d, 0.0, std::move(legend),
             cutAtFrame(exactLine(d, chart.lowest, chart.highest), chart.lowest, chart.highest)});
    };
    // Chosen curves replace the default family d = 1, 4, 9, 16, 25, 36 rather than adding to it,
    // and the description's wording says which was used.
    const std::vector<double> family =
        options.curves.empty() ? std::vector<double>(std::begin(kFamily), std::end(kFamily))
                               : options.curves;
    std::string familyList;
    for (std::size_t i = 0; i < family.size(); ++i) {
        addCurve(CurveKind::Family, family[i], "d = " + shortestNumber(family[i], separator));
        familyList += (i > 0 ? ", " : "") + shortestNumber(family[i], separator);
    }
    std::string description =
        text::say(options.curves.empty() ? TextId::ChartRocFamily : TextId::ChartRocCurves,
                  language, {{"list", familyList}});

    const std::string pfaCaption = captionShown(calculator, form, ResultLabel::FalseAlarmReached);
    const bool section1Shown = !pfaCaption.empty();
    // The threshold line is drawn only when section 1 is shown and its p(FA) lies within the x
    // axis's range.
    if (section1Shown && state.pfaCalc >= kFalseAlarmLowest &&
        state.pfaCalc <= kFalseAlarmHighest) {
        chart.thresholdLine = probitOf(state.pfaCalc);
    }
    auto addMarker = [&](MarkerKind kind, double pd, double d, std::string legend) {
        // Every marker sits at section 1's pfaCalc; one off the frame or not finite is left out
        // silently.
        const Point at{probitOf(state.pfaCalc), probitOf(pd)};
        if (finitePoint(at) && inside(at, chart.lowest, chart.highest)) {
            Marker marker{kind, at, state.pfaCalc, pd, std::move(legend)};
            marker.d = d;
            chart.markers.push_back(std::move(marker));
        }
    };

    const std::string found = captionShown(calculator, form, ResultLabel::DetectionIndex);
    if (!found.empty()) {
        addCurve(CurveKind::Found, state.d, "d = " + found);
        const double pd = detectionPercent(state.q, state.d, kCoarseStep, erfSumFast).percent;
        addMarker(MarkerKind::OperatingPoint, pd, state.d,
                  std::string(text::say(TextId::ChartOperatingPoint, language)));
        // addMarker may have dropped the point, so the tooltip goes on the last marker only if it
        // is the operating point just added.
        if (!chart.markers.empty() && chart.markers.back().kind == MarkerKind::OperatingPoint) {
            chart.markers.back().tooltip =
                text::say(TextId::ChartOperatingPointIs, language,
                          {{"values", operatingPointText(calculator, form, language)}});
        }
        description +=
            "; " + text::say(TextId::ChartRocOperating, language,
                             {{"pfa", pfaCaption},
                              {"pd", withoutBlanks(form.caption(ResultLabel::DetectionReached))},
                              {"d", found}});
    }
    const std::string forSetD = captionShown(calculator, form, ResultLabel::DetectionForSetIndex);
    if (!forSetD.empty()) {
        const std::string dText = shortestNumber(state.dSet, separator);
        addCurve(CurveKind::Set, state.dSet, "d = " + dText);
        // The fine step here, against the coarse step of the operating point.
        const double pd = detectionPercent(state.q, state.dSet, kFineStep, erfSumFast).percent;
        addMarker(MarkerKind::SetPoint, pd, state.dSet,
                  std::string(text::say(TextId::ChartSetPoint, language)));
        description +=
            "; " + text::say(TextId::ChartRocSetIndex, language, {{"d", dText}, {"pd", forSetD}});
    } else if (found.empty() && section1Shown) {
        description +=
            "; " + text::say(TextId::ChartRocPfaReached, language, {{"pfa", pfaCaption}});
    }
    // Kept points follow the calculator's markers, oldest first, so the markers run: operating
    // point, set point, then kept points.
    addKeptPoints(chart, options, separator, [](const KeptPoint& kept) {
        return Point{probitOf(kept.pfa), probitOf(kept.pd)};
    });
    if (!options.keptPoints.empty()) {
        // Counts every kept point, including those dropped for lying outside the frame.
        description += "; " + std::to_string(options.keptPoints.size()) + ' ' + keptLegend(options);
    }
    chart.description = description;
    chart.note = runOutNote(calculator, form, language);
    return chart;
}

}  // namespace roccalc::chart
