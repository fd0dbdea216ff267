#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_data.h"

namespace roccalc::chart {

// A point in pixels, y downwards.
struct Pixel {
    double x;
    double y;
};

// A box in pixels.
struct Box {
    double left;
    double top;
    double right;
    double bottom;

    bool overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool within(const Box& outer) const {
        return left >= outer.left && right <= outer.right && top >= outer.top &&
               bottom <= outer.bottom;
    }
};

enum class Anchor { Start, Middle, End };
enum class TextRole { Title, AxisTitle, Tick, CurveLabel, Key, PointLabel };

// A text where it is drawn: its anchor point on the baseline, and the box
// it may fill (its width from textWidth, an upper bound).
struct PlacedText {
    TextRole role;
    std::string text;
    Pixel at;
    Anchor anchor;
    double pixels;
    bool bold = false;
    bool vertical = false;  // turned a quarter to the left, read upwards
    int curve = -1;         // for a curve label: its index in ChartData::curves
    Box box;
    bool italic = false;  // the set curve's label
    // A curve label moved off its curve's end: the line from that end to
    // the label, drawn in the curve's colour.
    std::optional<std::pair<Pixel, Pixel>> leader;
};

// CurveLine: a short piece of a curve's line, for a curve whose label
// found no room.
enum class KeySymbol { OperatingPoint, SetPoint, ThresholdLine, KeptPoint, CurveLine };

struct KeyEntry {
    KeySymbol symbol;
    Pixel at;        // the symbol's centre
    int curve = -1;  // a CurveLine's: its index in ChartData::curves
};

// Where everything of a chart goes in an area of width x height pixels:
// the frame, texts that never overlap each other or a marker (ticks that
// find no room are left out), every curve in pixels, and the key below the
// frame: the markers, and the curves whose label found no room. The same
// for every painter.
struct ChartLayout {
    double width = 0;
    double height = 0;
    Box frame{};
    double textPixels = 0;  // the ticks' size; titles are larger
    double unit = 1;        // line widths
    double operatingRadius = 0;
    double setRadius = 0;
    double keptRadius = 0;
    std::vector<double> xGrid;  // pixel x of every tick's line
    std::vector<double> yGrid;
    std::vector<std::vector<std::vector<Pixel>>> curves;  // per curve, its pieces
    std::vector<Pixel> markers;                           // per marker
    std::optional<double> thresholdX;
    std::vector<PlacedText> texts;
    std::vector<KeyEntry> key;
    // Kept points whose label found no room (the older give way).
    int unlabelledPoints = 0;
    text::Language language = text::kSourceLanguage;  // the chart's, for the note

    Pixel toPixel(Point point) const;
    Point toData(Pixel pixel) const;
    // The box a marker covers.
    Box markerBox(const Marker& marker, Pixel at) const;

    Point lowest{};
    Point highest{};
};

// `leastTextPixels`: the smallest tick text (9 px by default; a phone's
// page asks 12).
inline constexpr double kLeastChartTextPixels = 9.0;
ChartLayout layoutChart(const ChartData& chart, double width, double height,
                        double leastTextPixels = kLeastChartTextPixels);

// The distance in pixels from a box to a curve's pieces; 0 where the line
// meets the box.
double distanceToCurve(const Box& box, const std::vector<std::vector<Pixel>>& pieces);
// The same from a line segment, such as a label's leader.
double distanceToCurve(Pixel from, Pixel to, const std::vector<std::vector<Pixel>>& pieces);

}  // namespace roccalc::chart
