#include "window/roc_chart_view.h"

#include "layout/window_texts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "chart/chart_layout.h"
#include "chart/chart_painter.h"
#include "chart/point_text.h"

namespace roccalc::window {

RocChartView::RocChartView(const QLocale& locale, QWidget* parent)
    : QWidget(parent), locale_(locale) {
    setObjectName(QStringLiteral("CurveROC"));
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);  // the specified tab order stays as it is
}

void RocChartView::setChart(chart::ChartData chart) {
    chart_ = std::move(chart);
    setAccessibleDescription(QString::fromStdString(chart_.description));
    update();
}

chart::ChartLayout RocChartView::layout() const {
    // Readable on a laptop's screen at scale 1; the layout leaves out what
    // no longer fits rather than shrink it.
    constexpr double kLeastWindowText = 12;
    return chart::layoutChart(chart_, width(), height(), kLeastWindowText);
}

QString RocChartView::pointText(const QPointF& position) const {
    const QString separator = locale_.decimalPoint();
    return QString::fromStdString(chart::pointText(chart_, layout(), {position.x(), position.y()},
                                                   separator.toStdString(),
                                                   text::say(layout::kNoIndex, chart_.language)));
}

void RocChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    chart::paintChart(painter, QRectF(rect()), chart_, layout());
}

void RocChartView::mouseMoveEvent(QMouseEvent* event) {
    const QString text = pointText(event->position());
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        // As rich text the tooltip wraps at a readable width instead of
        // running across the screen in one line.
        QToolTip::showText(event->globalPosition().toPoint(),
                           QStringLiteral("<p style='white-space:pre-wrap'>") +
                               text.toHtmlEscaped() + QStringLiteral("</p>"),
                           this);
    }
    QWidget::mouseMoveEvent(event);
}

}  // namespace roccalc::window
