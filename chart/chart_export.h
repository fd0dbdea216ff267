#pragma once

#include <QSize>
#include <QString>

#include "chart/chart_data.h"

namespace roccalc::chart {

enum class ChartFormat { Svg, Png };

// The chart as the bytes of an SVG (texts as text) or a PNG file, or the
// reason why it could not be made (an image too large to allocate, an
// encoder that failed).
struct ChartFile {
    QByteArray bytes;
    QString error;  // empty on success
};
ChartFile renderChartFile(const ChartData& chart, ChartFormat format, const QSize& size);

}  // namespace roccalc::chart
