#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "detection/form1.h"
#include "text/catalogue.h"

namespace roccalc {
class Calculator;
}

namespace roccalc::chart {

// The axes, in percent, on normal-probability scales.
inline constexpr double kFalseAlarmLowest = 0.1;  // section 1's range stops here too
inline constexpr double kFalseAlarmHighest = 50.0;
inline constexpr double kDetectionLowest = 1.0;
inline constexpr double kDetectionHighest = 99.9;

// A probability in percent as its standard normal quantile, Phi^-1(p / 100),
// and back. On both axes so scaled, the curve of a fixed d is the straight
// line y = x + sqrt(d).
double probitOf(double percent);
double percentOf(double probit);

// A point in probit coordinates: x of p(FA), y of p(D).
struct Point {
    double x;
    double y;
};

// The d of the straight line through a point: (Phi^-1(1 - p(FA)) -
// Phi^-1(1 - p(D)))^2, from the same scale mapping.
double indexThrough(Point point);

struct Tick {
    double probit;
    std::string label;  // the percent as written, with the locale's separator
};

enum class CurveKind { Family, Found, Set };

// The two views: p(D) against p(FA) (ROC), and p(D) against S/N in dB.
enum class ChartView { Roc, SignalToNoise };

struct Curve {
    CurveKind kind;
    double d;    // ROC view: the curve's d
    double pfa;  // S/N view: the curve's p(FA) in percent
    std::string legend;
    // The curve cut at the plot frame: each piece a polyline inside it.
    std::vector<std::vector<Point>> pieces;
    // S/N view: the B·RC of this curve where it is not the axis's (a
    // batch's curves, one per (p(FA), B·RC) pair of its rows); 0 otherwise.
    double bandwidthTimesRc = 0.0;
};

enum class MarkerKind { OperatingPoint, SetPoint, KeptPoint };

struct Marker {
    MarkerKind kind;
    Point at;
    double pfa;          // percent
    double pd;           // percent
    std::string legend;  // in the key
    double d = 0;
    std::string label{};  // beside the point where there is room (a kept point's d)
    std::string title{};  // its tooltip, an SVG <title> ("riga 5")
    double opacity = 1;   // older kept points are lighter
    // Under the mouse: its values with the captions' digits, and the exact
    // ones beside them.
    std::string tooltip{};
};

// An operating point kept on the chart: a search's p(FA), p(D) and d.
struct KeptPoint {
    double pfa;  // percent
    double pd;   // percent
    double d;
    std::string label;  // the d as its caption showed it
    std::string title;
    // Its own section 3, where it had one: the threshold, the S/N it
    // showed and the bandwidth times RC time (a batch row's chart).
    double q = 0.0;
    std::optional<double> snrDb = std::nullopt;
    double bandwidthTimesRc = 0.0;
    std::string tooltip{};  // its values as the captions showed them
};

inline constexpr std::size_t kMostCurves = 12;
inline constexpr std::size_t kMostKeptPoints = 20;  // a window session's

struct ChartOptions {
    ChartView view = ChartView::Roc;
    // Chosen curves: d values (ROC) or p(FA) values in percent (S/N); none
    // for the default family. At most kMostCurves.
    std::vector<double> curves;
    std::vector<KeptPoint> keptPoints;  // oldest first
    bool fadeOlder = true;              // older kept points lighter (a session's)
    // The S/N view of a batch: each kept point at its own S/N, with the
    // curves of the points' own (p(FA), B·RC) pairs.
    bool keptOnOwnSignalToNoise = false;
    std::string keptLegend;  // empty: the catalogue's "punti precedenti"
    text::Language language = text::kSourceLanguage;
};

struct ChartData {
    ChartView view = ChartView::Roc;
    double bandwidthTimesRc = 0.5;                    // S/N view: the B·RC of its x axis
    text::Language language = text::kSourceLanguage;  // of every word below
    std::string title = "Curve ROC";
    std::string xTitle = "p(FA) %";
    std::string yTitle = "p(D) %";
    Point lowest{};   // bottom left of the plot frame
    Point highest{};  // top right
    std::vector<Tick> xTicks;
    std::vector<Tick> yTicks;
    std::vector<Curve> curves;
    std::vector<Marker> markers;
    std::optional<double> thresholdLine;  // x of the p(FA) reached by section 1
    std::string thresholdLegend = "p(FA) raggiunto";
    std::string description;  // what the picture shows, in words
    // A search that ran out at the end of its grid, in words, for the
    // panel that shows the chart; empty otherwise.
    std::string note;
};

inline constexpr double kFamily[] = {1, 4, 9, 16, 25, 36};
inline constexpr double kFalseAlarmFamily[] = {0.1, 1, 10};  // the S/N view's

// The chart of a session: the reference family (or the chosen curves), and
// after the calculations the curves of their d and the points of their
// results, in the view asked for. Every curve is the exact theory's; every
// point is the calculator's own value, from its kernel at the step its
// section uses. Reads the state and the captions of the results shown,
// writes nothing.
ChartData buildChart(const Calculator& calculator, const Form1& form,
                     const ChartOptions& options = {});

// The operating point of the calculator's search, in words with the
// captions' digits and the exact values beside them ("p(FA) = .9875 %
// p(D) = 90.01 %   d = 13.0312 (esatti: ...)"), and what ran out, if a search did.
std::string operatingPointText(const Calculator& calculator, const Form1& form,
                               text::Language language);
std::string runOutNote(const Calculator& calculator, const Form1& form, text::Language language);

// The operating point of the calculator's search whose d is shown, as the
// chart draws it, to keep on the chart; none without one.
std::optional<KeptPoint> searchPoint(const Calculator& calculator, const Form1& form,
                                     text::Language language, std::string title = {});

// A list of curves as typed: values separated by blanks or ';', each read
// whole by the number rule and within range (ROC: 0 < d <= 40; S/N:
// 0 < p(FA) <= 50). Bad entries are named and skipped; beyond kMostCurves
// the rest are named as left out.
struct CurveList {
    std::vector<double> values;
    std::vector<std::string> rejected;  // entries not read or out of range
    std::vector<std::string> leftOut;   // good entries beyond kMostCurves
    std::vector<std::string> repeated;  // good entries whose value is already a curve
};
// How many left-out entries a message names before it only counts the rest.
inline constexpr std::size_t kNamedEntries = 5;
CurveList parseCurveList(std::string_view text, ChartView view);

// The d that an S/N in dB gives with a bandwidth times RC time:
// 2 B RC 10^(S/N / 5), the inverse of the exact S/N formula.
double indexOfDecibels(double decibels, double bandwidthTimesRc);

// Every drawn point of every curve and marker as CSV, one row each:
// view,curve,kind,d,pfa,pd,snr_db (kind family, found, set or point), in
// full precision with '.' for the point; snr_db empty in the ROC view.
std::string curveDataCsv(const ChartData& chart);

// The polyline through `points` cut at the frame from `lowest` to `highest`:
// the pieces inside it, with points on the frame where it crosses; points
// that are not finite break the line.
std::vector<std::vector<Point>> cutAtFrame(const std::vector<Point>& points, Point lowest,
                                           Point highest);

}  // namespace roccalc::chart
