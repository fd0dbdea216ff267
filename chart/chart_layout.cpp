#include "chart/chart_layout.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "chart/curve_labels.h"
#include "chart/layout_draft.h"
#include "chart/layout_geometry.h"
#include "chart/layout_key.h"
#include "chart/text_metrics.h"
#include "chart/tick_labels.h"

namespace roccalc::chart {
namespace {

// The picture's size, and its texts' and markers' sizes from the shorter
// side.
ChartLayout sizedLayout(const ChartData& chart, double width, double height,
                        double leastTextPixels) {
    ChartLayout layout;
    layout.width = width;
    layout.height = height;
    layout.lowest = chart.lowest;
    layout.highest = chart.highest;
    const double t = std::max(leastTextPixels, kTickShare * std::min(width, height));
    layout.textPixels = t;
    layout.unit = std::max(1.0, t / 10.0);
    layout.operatingRadius = 0.42 * t;
    layout.setRadius = 0.65 * t;
    layout.keptRadius = 0.32 * t;
    return layout;
}

// The frame, inside the bands around it: the title and a row of curve
// labels above, the curve labels at the right, the ticks, the x title and
// the key below, the y title and the ticks at the left.
Box frameOf(const ChartData& chart, const ChartLayout& layout, std::size_t keyRows) {
    const double t = layout.textPixels;
    const double titlePixels = kTitleScale * t;
    const double axisPixels = kAxisTitleScale * t;
    double widestLabel = 0;
    for (const Curve& curve : chart.curves) {
        widestLabel = std::max(widestLabel, textWidth(curve.legend, t));
    }
    double widestYTick = 0;
    for (const Tick& tick : chart.yTicks) {
        widestYTick = std::max(widestYTick, textWidth(tick.label, t));
    }
    const double top = kPad * t + kLine * titlePixels + kLine * t;
    const double right = std::min(kGap * t + widestLabel + kPad * t, 0.3 * layout.width);
    const double bottom =
        kLine * t + kLine * axisPixels + static_cast<double>(keyRows) * kLine * t + kPad * t;
    const double left = kPad * t + kLine * axisPixels + 0.3 * t + widestYTick + kGap * t;
    return {left, top, layout.width - right, layout.height - bottom};
}

// Markers first: nothing may cover them.
void placeMarkers(const ChartData& chart, LayoutDraft& draft) {
    ChartLayout& layout = draft.layout;
    for (const Marker& marker : chart.markers) {
        const Pixel at = layout.toPixel(marker.at);
        layout.markers.push_back(at);
        draft.taken.push_back(layout.markerBox(marker, at));
    }
    if (chart.thresholdLine) {
        layout.thresholdX = layout.toPixel({*chart.thresholdLine, chart.lowest.y}).x;
    }
}

// The titles, always shown; returns the x title's baseline.
double placeTitles(const ChartData& chart, LayoutDraft& draft) {
    const ChartLayout& layout = draft.layout;
    const Box& frame = layout.frame;
    const double t = layout.textPixels;
    const double titlePixels = kTitleScale * t;
    const double axisPixels = kAxisTitleScale * t;
    draft.place(makeText(TextRole::Title, chart.title,
                         {layout.width / 2, kPad * t + kAscent * titlePixels}, Anchor::Middle,
                         titlePixels, true));
    const double xTitleBaseline = frame.bottom + kLine * t + kAscent * axisPixels + 0.5 * t;
    draft.place(makeText(TextRole::AxisTitle, chart.xTitle,
                         {(frame.left + frame.right) / 2, xTitleBaseline}, Anchor::Middle,
                         axisPixels));
    draft.place(makeText(TextRole::AxisTitle, chart.yTitle,
                         {kPad * t + kAscent * axisPixels, (frame.top + frame.bottom) / 2},
                         Anchor::Middle, axisPixels, false, true));
    return xTitleBaseline;
}

// Kept points' labels, newest first, right of the point where free: an
// older one gives way to a newer.
void labelPoints(const ChartData& chart, LayoutDraft& draft) {
    ChartLayout& layout = draft.layout;
    layout.language = chart.language;
    const double t = layout.textPixels;
    for (std::size_t i = chart.markers.size(); i-- > 0;) {
        const Marker& marker = chart.markers[i];
        if (marker.label.empty()) {
            continue;
        }
        const Pixel at = layout.markers[i];
        const double r = layout.keptRadius + layout.unit;
        PlacedText label = makeText(TextRole::PointLabel, marker.label,
                                    {at.x + r + 0.3 * t, at.y + 0.35 * t}, Anchor::Start, t);
        if (label.box.within(layout.frame) &&
            overlapsNone(grown(label.box, 0.1 * t), draft.taken)) {
            draft.place(std::move(label));
        } else {
            ++layout.unlabelledPoints;
        }
    }
}

// What could not be shown, in words; empty where all is shown. (A curve
// without a label is shown all the same, named in the key.)
std::string leftOutText(const ChartLayout& layout) {
    if (layout.unlabelledPoints == 0) {
        return {};
    }
    return text::say(layout.unlabelledPoints == 1 ? text::TextId::ChartUnlabelledPoint
                                                  : text::TextId::ChartUnlabelledPoints,
                     layout.language, {{"count", std::to_string(layout.unlabelledPoints)}});
}

// What could not be shown: under the key where a line is free, else in a
// corner of the frame.
void placeLeftOutNote(double keyBaseline, LayoutDraft& draft) {
    const std::string leftOut = leftOutText(draft.layout);
    if (leftOut.empty()) {
        return;
    }
    const Box& frame = draft.layout.frame;
    const double t = draft.layout.textPixels;
    const Box area{0, 0, draft.layout.width, draft.layout.height};
    const double foot = frame.bottom - kGap * t - kDescent * t;
    const double head = frame.top + kGap * t + kAscent * t;
    for (const auto& [at, anchor] :
         {std::pair{Pixel{draft.layout.width / 2, keyBaseline}, Anchor::Middle},
          {Pixel{frame.left + kGap * t, foot}, Anchor::Start},
          {Pixel{frame.right - kGap * t, foot}, Anchor::End},
          {Pixel{frame.left + kGap * t, head}, Anchor::Start},
          {Pixel{frame.right - kGap * t, head}, Anchor::End}}) {
        PlacedText said = makeText(TextRole::Key, leftOut, at, anchor, t);
        if (said.box.within(at.y == keyBaseline ? area : frame) &&
            overlapsNone(said.box, draft.taken)) {
            draft.place(std::move(said));
            break;
        }
    }
}

// Each layout names in its key the curves whose label found no room in the
// one before, which shrinks the frame: a few layouts at most.
constexpr int kMostKeyPasses = 4;

struct LayoutPass {
    ChartLayout layout;
    CurveLabelling curves;
};

// One layout, with the curves `keyed` named in the key.
LayoutPass layoutPass(const ChartData& chart, double width, double height, double leastTextPixels,
                      const std::vector<CurveName>& keyed) {
    LayoutDraft draft{sizedLayout(chart, width, height, leastTextPixels), {}};
    ChartLayout& layout = draft.layout;
    const double t = layout.textPixels;
    const double axisPixels = kAxisTitleScale * t;
    const ChartKey key = keyOf(chart, keyed, width, t);
    layout.frame = frameOf(chart, layout, key.rows.size());
    placeMarkers(chart, draft);
    const double xTitleBaseline = placeTitles(chart, draft);
    // The key, row by row, centred under the x title.
    const double keyBaseline =
        placeKey(key, xTitleBaseline + kDescent * axisPixels + kLine * t * 0.9, draft);
    layout.curves = curvesInPixels(chart, layout);
    std::vector<int> keyedIndices;
    for (const CurveName& name : keyed) {
        keyedIndices.push_back(name.curve);
    }
    CurveLabelling curves = labelCurves(chart, keyedIndices, draft);
    labelPoints(chart, draft);
    placeLeftOutNote(keyBaseline, draft);
    placeTicks(chart, draft);
    return {std::move(draft.layout), std::move(curves)};
}

}  // namespace

Pixel ChartLayout::toPixel(Point point) const {
    const double fx = (point.x - lowest.x) / (highest.x - lowest.x);
    const double fy = (point.y - lowest.y) / (highest.y - lowest.y);
    return {frame.left + fx * (frame.right - frame.left),
            frame.bottom - fy * (frame.bottom - frame.top)};
}

Point ChartLayout::toData(Pixel pixel) const {
    const double fx = (pixel.x - frame.left) / (frame.right - frame.left);
    const double fy = (frame.bottom - pixel.y) / (frame.bottom - frame.top);
    return {lowest.x + fx * (highest.x - lowest.x), lowest.y + fy * (highest.y - lowest.y)};
}

Box ChartLayout::markerBox(const Marker& marker, Pixel at) const {
    const double radius = marker.kind == MarkerKind::OperatingPoint ? operatingRadius
                          : marker.kind == MarkerKind::SetPoint     ? setRadius
                                                                    : keptRadius;
    const double r = radius + unit;  // the pen's width around it
    return {at.x - r, at.y - r, at.x + r, at.y + r};
}

ChartLayout layoutChart(const ChartData& chart, double width, double height,
                        double leastTextPixels) {
    std::vector<CurveName> keyed;
    for (int pass = 1;; ++pass) {
        LayoutPass made = layoutPass(chart, width, height, leastTextPixels, keyed);
        if (made.curves.unlabelled.empty() || pass > kMostKeyPasses) {
            return std::move(made.layout);
        }
        // After the last pass, every curve drawn goes in the key, none
        // labelled.
        const std::vector<CurveName>& more =
            pass == kMostKeyPasses ? made.curves.drawn : made.curves.unlabelled;
        keyed.insert(keyed.end(), more.begin(), more.end());
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const CurveName& a, const CurveName& b) { return a.curve < b.curve; });
        keyed.erase(
            std::unique(keyed.begin(), keyed.end(),
                        [](const CurveName& a, const CurveName& b) { return a.curve == b.curve; }),
            keyed.end());
    }
}

}  // namespace roccalc::chart
