#pragma once

#include <QRectF>

#include "chart/chart_data.h"
#include "chart/chart_layout.h"

class QPainter;

namespace roccalc::chart {

// Paints the whole chart into `area` of any device (a widget, a QImage),
// laid out by layoutChart for the area's size. Texts are drawn as text.
void paintChart(QPainter& painter, const QRectF& area, const ChartData& chart);

// The same with a layout already made for the area's size.
void paintChart(QPainter& painter, const QRectF& area, const ChartData& chart,
                const ChartLayout& layout);

}  // namespace roccalc::chart
