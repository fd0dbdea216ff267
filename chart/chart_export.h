#pragma once

#include <QSize>
#include <QString>
#include <optional>

#include "chart/chart_data.h"

namespace roccalc::chart {

enum class ChartFormat { Svg, Png };

// The format a file name's ending asks for, if any.
std::optional<ChartFormat> chartFormatOf(const QString& path);

// The chart as the bytes of an SVG (texts as text) or a PNG file, or the
// reason why it could not be made (an image too large to allocate, an
// encoder that failed).
struct ChartFile {
    QByteArray bytes;
    QString error;  // empty on success
};
ChartFile renderChartFile(const ChartData& chart, ChartFormat format, const QSize& size);

}  // namespace roccalc::chart
