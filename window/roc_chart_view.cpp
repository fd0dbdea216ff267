#include "window/roc_chart_view.h"

#include "layout/window_texts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

#include "chart/chart_layout.h"
#include "chart/chart_painter.h"

namespace roccalc::window {
namespace {

// How near, in pixels, the pointer must be to a marker to name it.
constexpr double kMarkerReach = 6.0;

}  // namespace

RocChartView::RocChartView(const QLocale& locale, QWidget* parent)
    : QWidget(parent), locale_(locale) {
    setObjectName(QStringLiteral("CurveROC"));
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);  // the specified tab order stays as it is
    setAccessibleName(
        QString::fromUtf8(layout::kChartRocView.data(), layout::kChartRocView.size()));
}

void RocChartView::setChart(chart::ChartData chart) {
    chart_ = std::move(chart);
    setAccessibleDescription(QString::fromStdString(chart_.description));
    update();
}

QString RocChartView::pointText(const QPointF& position) const {
    const chart::ChartLayout layout = chart::layoutChart(chart_, width(), height());
    const chart::Box& frame = layout.frame;
    if (position.x() < frame.left || position.x() > frame.right || position.y() < frame.top ||
        position.y() > frame.bottom) {
        return {};
    }
    QLocale plain = locale_;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    auto number = [&](double value) { return plain.toString(value, 'g', 3); };
    // On a marker, the marker's own values: the calculator's, not the line's.
    for (std::size_t i = 0; i < chart_.markers.size(); ++i) {
        const chart::Pixel at = layout.markers[i];
        if (std::hypot(position.x() - at.x, position.y() - at.y) <= kMarkerReach) {
            const chart::Marker& marker = chart_.markers[i];
            if (!marker.tooltip.empty()) {
                return QString::fromStdString(marker.tooltip);
            }
            return QStringLiteral("%1: p(FA) = %2 %   p(D) = %3 %")
                .arg(QString::fromStdString(marker.legend), number(marker.pfa), number(marker.pd));
        }
    }
    const chart::Point point = layout.toData({position.x(), position.y()});
    if (chart_.view == chart::ChartView::SignalToNoise) {
        // Its x is the S/N in dB, not a p(FA).
        return QStringLiteral("S/N = %1 dB   p(D) = %2 %")
            .arg(number(point.x), number(chart::percentOf(point.y)));
    }
    // p(D) = Q(q - sqrt(d)) holds only at or above the diagonal, d >= 0.
    const QString d = point.y >= point.x
                          ? number(chart::indexThrough(point))
                          : QString::fromUtf8(layout::kNoIndex.data(), layout::kNoIndex.size());
    return QStringLiteral("p(FA) = %1 %   p(D) = %2 %   d: %3")
        .arg(number(chart::percentOf(point.x)), number(chart::percentOf(point.y)), d);
}

void RocChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    chart::paintChart(painter, QRectF(rect()), chart_);
}

void RocChartView::mouseMoveEvent(QMouseEvent* event) {
    const QString text = pointText(event->position());
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
    }
    QWidget::mouseMoveEvent(event);
}

}  // namespace roccalc::window
