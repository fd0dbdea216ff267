/*
 * Converts chart data to and from the module's plain C structs. PlotAbiChart copies ticks, points,
 * polylines, curves and markers into arrays of C structs it owns, then fills one RoccalcPlotChart
 * whose pointers refer to those arrays and to the ChartData's own strings. The arrays are filled
 * in a fixed order (points, then pieces, then curves), because each later array stores pointers
 * into the earlier ones. chartFromAbi goes the other way: it walks a C view by its counts and
 * copies every value into a new, self-contained ChartData.
 */
#include "chart/plot_abi_data.h"

namespace roccalc::chart {
namespace {

RoccalcPlotPoint toAbi(Point point) {
    return {point.x, point.y};
}

Point fromAbi(RoccalcPlotPoint point) {
    return {point.x, point.y};
}

std::vector<RoccalcPlotTick> ticksToAbi(const std::vector<Tick>& ticks) {
    std::vector<RoccalcPlotTick> out;
    out.reserve(ticks.size());
    for (const Tick& tick : ticks) {
        // The label is borrowed from the Tick's string, so the source chart must outlive the
        // result and keep its labels unchanged.
        out.push_back({tick.probit, tick.label.c_str()});
    }
    return out;
}

std::vector<Tick> ticksFromAbi(const RoccalcPlotTick* ticks, std::size_t count) {
    std::vector<Tick> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // With a count of zero the loop never reads `ticks`, and the result is empty; otherwise
        // each label is copied into an owned string.
        out.push_back({ticks[i].probit, ticks[i].label});
    }
    return out;
}

}  // namespace

PlotAbiChart::PlotAbiChart(const ChartData& chart)
    : xTicks_(ticksToAbi(chart.xTicks)), yTicks_(ticksToAbi(chart.yTicks)) {
    // Point is no RoccalcPlotPoint: each piece points into a copy kept here.
    for (const Curve& curve : chart.curves) {
        for (const std::vector<Point>& piece : curve.pieces) {
            // One vector per piece, curve by curve and piece by piece; the pairing loop below
            // relies on this exact order.
            std::vector<RoccalcPlotPoint>& copy = points_.emplace_back();
            copy.reserve(piece.size());
            for (const Point point : piece) {
                copy.push_back(toAbi(point));
            }
        }
    }
    // `next` walks points_ in the order it was filled: curves with 2 and 3 pieces take
    // points_[0..1] and points_[2..4].
    std::size_t next = 0;
    for (const Curve& curve : chart.curves) {
        std::vector<RoccalcPlotPolyline>& pieces = pieces_.emplace_back();
        for (std::size_t p = 0; p < curve.pieces.size(); ++p, ++next) {
            // Pointers are taken only after points_ is complete, so no later emplace_back can move
            // the buffers they point into.
            pieces.push_back({points_[next].data(), points_[next].size()});
        }
    }
    for (std::size_t i = 0; i < chart.curves.size(); ++i) {
        const Curve& curve = chart.curves[i];
        // pieces_ is finished before this loop, so the pointer from pieces_[i].data() stays valid.
        curves_.push_back({static_cast<int>(curve.kind), curve.d, curve.pfa, curve.legend.c_str(),
                           pieces_[i].data(), pieces_[i].size()});
    }
    for (const Marker& marker : chart.markers) {
        markers_.push_back({static_cast<int>(marker.kind), toAbi(marker.at), marker.pfa, marker.pd,
                            marker.legend.c_str(), marker.d, marker.label.c_str(),
                            marker.title.c_str(), marker.opacity});
    }
    chart_.view = static_cast<int>(chart.view);
    chart_.bandwidthTimesRc = chart.bandwidthTimesRc;
    chart_.title = chart.title.c_str();
    chart_.xTitle = chart.xTitle.c_str();
    chart_.yTitle = chart.yTitle.c_str();
    chart_.description = chart.description.c_str();
    chart_.lowest = toAbi(chart.lowest);
    chart_.highest = toAbi(chart.highest);
    chart_.xTicks = xTicks_.data();
    chart_.xTickCount = xTicks_.size();
    chart_.yTicks = yTicks_.data();
    chart_.yTickCount = yTicks_.size();
    chart_.curves = curves_.data();
    chart_.curveCount = curves_.size();
    chart_.markers = markers_.data();
    chart_.markerCount = markers_.size();
    // The optional becomes a flag plus a value; with no line the value is 0.0, and only the flag
    // tells the two cases apart.
    chart_.hasThresholdLine = chart.thresholdLine.has_value() ? 1 : 0;
    chart_.thresholdLine = chart.thresholdLine.value_or(0.0);
    chart_.thresholdLegend = chart.thresholdLegend.c_str();
    chart_.language = text::languageCode(chart.language).data();
}

ChartData chartFromAbi(const RoccalcPlotChart& in) {
    ChartData chart;
    chart.view = static_cast<ChartView>(in.view);
    chart.bandwidthTimesRc = in.bandwidthTimesRc;
    chart.title = in.title;
    chart.xTitle = in.xTitle;
    chart.yTitle = in.yTitle;
    chart.description = in.description;
    chart.lowest = fromAbi(in.lowest);
    chart.highest = fromAbi(in.highest);
    chart.xTicks = ticksFromAbi(in.xTicks, in.xTickCount);
    chart.yTicks = ticksFromAbi(in.yTicks, in.yTickCount);
    // Each pointer in the view must hold at least its count of elements; every point of every
    // piece is copied into fresh vectors.
    for (std::size_t i = 0; i < in.curveCount; ++i) {
        const RoccalcPlotCurve& curve = in.curves[i];
        Curve& out = chart.curves.emplace_back();
        out.kind = static_cast<CurveKind>(curve.kind);
        out.d = curve.d;
        out.pfa = curve.pfa;
        out.legend = curve.legend;
        for (std::size_t p = 0; p < curve.pieceCount; ++p) {
            std::vector<Point>& piece = out.pieces.emplace_back();
            for (std::size_t k = 0; k < curve.pieces[p].count; ++k) {
                piece.push_back(fromAbi(curve.pieces[p].points[k]));
            }
        }
    }
    for (std::size_t i = 0; i < in.markerCount; ++i) {
        const RoccalcPlotMarker& marker = in.markers[i];
        // The first five fields go through Marker's initializer; the rest are assigned after it.
        Marker& out = chart.markers.emplace_back(Marker{static_cast<MarkerKind>(marker.kind),
                                                        fromAbi(marker.at), marker.pfa, marker.pd,
                                                        marker.legend});
        out.d = marker.d;
        out.label = marker.label;
        out.title = marker.title;
        out.opacity = marker.opacity;
    }
    // Only a nonzero flag sets the line; with a zero flag the stored value is ignored and the
    // optional stays empty.
    if (in.hasThresholdLine != 0) {
        chart.thresholdLine = in.thresholdLine;
    }
    chart.thresholdLegend = in.thresholdLegend;
    // An unknown language tag falls back to the source language instead of failing the conversion.
    chart.language = text::languageOfTag(in.language).value_or(text::kSourceLanguage);
    return chart;
}

}  // namespace roccalc::chart
