/*
 * Writes the chart's curve points and markers as CSV text, one row per point, markers after the
 * curves with kind "point". In the ROC view a point's x and y become pfa and pd through percentOf,
 * the curve's own d is written and snr_db is left empty. In the S/N view x goes to snr_db, d is
 * derived from it by indexOfDecibels, and pfa comes from the curve.
 */
#include <cmath>

#include "chart/chart_data.h"
#include "text/csv_field.h"
#include "text/number_text.h"

namespace roccalc::chart {
namespace {

const char* kindName(CurveKind kind) {
    switch (kind) {
        case CurveKind::Family:
            return "family";
        case CurveKind::Found:
            return "found";
        case CurveKind::Set:
            return "set";
    }
    // Reached only for a value outside the three kinds.
    return "family";
}

}  // namespace

std::string curveDataCsv(const ChartData& chart) {
    const bool roc = chart.view == ChartView::Roc;
    const std::string view = roc ? "roc" : "snr";
    std::string csv = "view,curve,kind,d,pfa,pd,snr_db\n";
    // In the ROC view the last field stays empty, so the x passed there is ignored.
    auto row = [&](const std::string& curve, const char* kind, double d, double pfa, double pd,
                   double x) {
        csv += view + ',';
        appendCsvField(csv, curve);
        csv += std::string(",") + kind + ',' + shortestNumber(d) + ',' + shortestNumber(pfa) + ',' +
               shortestNumber(pd) + ',' + (roc ? std::string() : shortestNumber(x)) + '\n';
    };
    for (const Curve& curve : chart.curves) {
        for (const std::vector<Point>& piece : curve.pieces) {
            for (const Point point : piece) {
                if (roc) {
                    row(curve.legend, kindName(curve.kind), curve.d, percentOf(point.x),
                        percentOf(point.y), 0);
                } else {
                    row(curve.legend, kindName(curve.kind),
                        indexOfDecibels(point.x, curve.bandwidthTimesRc > 0
                                                     ? curve.bandwidthTimesRc
                                                     : chart.bandwidthTimesRc),
                        curve.pfa, percentOf(point.y), point.x);
                }
            }
        }
    }
    for (const Marker& marker : chart.markers) {
        // A marker is named by its title, or its legend when the title is empty; its pfa and pd
        // are written as they are, without percentOf.
        row(marker.title.empty() ? marker.legend : marker.title, "point", marker.d, marker.pfa,
            marker.pd, marker.at.x);
    }
    return csv;
}

}  // namespace roccalc::chart
