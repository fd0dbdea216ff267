/*
 * Paints a chart with QPainter from a ChartLayout that already holds every position in pixels, so
 * the only thing measured here is each text's width for its anchor. paintChart works in the area's
 * own coordinates and draws in layers: white ground, grid, threshold line, curves, markers, frame,
 * key symbols, leaders, then texts, each layer above the ones before it. Pens and colours come
 * from curveStyle, with family curves counted the same way curveStyles counts them, so a curve,
 * its key line, its leader and its label match. The painter's state is saved and restored around
 * the whole chart and around each text.
 */
#include "chart/chart_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "chart/chart_style.h"

namespace roccalc::chart {
namespace {

QColor colour(Rgb rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

// The pixel size is truncated to an int and kept at least 1, so a size of 0.6 still gives a valid
// 1 px font.
QFont chartFont(const PlacedText& text) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(text.pixels)));
    font.setBold(text.bold);
    font.setItalic(text.italic);
    return font;
}

// Widths are in layout units: a found curve's 2.5 with a unit of 2 gives a 5 px pen.
QPen curvePen(const CurveStyle& style, double unit) {
    QPen pen(colour(style.colour), style.width * unit);
    if (style.dashed) {
        pen.setStyle(Qt::DashLine);
    }
    return pen;
}

// Kept points are filled disks without an outline, faded by the marker's opacity; operating points
// are filled red; every other kind gets a white disk with a grey ring 1.6 units wide.
void drawMarker(QPainter& painter, MarkerKind kind, QPointF at, const ChartLayout& layout,
                double opacity = 1) {
    if (kind == MarkerKind::KeptPoint) {
        QColor fill = colour(kKeptColour);
        fill.setAlphaF(static_cast<float>(opacity));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(at, layout.keptRadius, layout.keptRadius);
    } else if (kind == MarkerKind::OperatingPoint) {
        painter.setPen(QPen(colour(kPointColour), layout.unit));
        painter.setBrush(colour(kPointColour));
        painter.drawEllipse(at, layout.operatingRadius, layout.operatingRadius);
    } else {
        painter.setPen(QPen(colour(kSetColour), 1.6 * layout.unit));
        painter.setBrush(Qt::white);
        painter.drawEllipse(at, layout.setRadius, layout.setRadius);
    }
    // Without this reset the frame rectangle drawn later would be filled over the curves.
    painter.setBrush(Qt::NoBrush);
}

// The key's symbols; its texts are among the others.
void drawKey(QPainter& painter, const ChartData& chart, const ChartLayout& layout) {
    // Styles are indexed like chart.curves, so a key line takes the same pen as its curve.
    const std::vector<CurveStyle> styles = curveStyles(chart.curves);
    for (const KeyEntry& entry : layout.key) {
        const QPointF at(entry.at.x, entry.at.y);
        switch (entry.symbol) {
            case KeySymbol::OperatingPoint:
                drawMarker(painter, MarkerKind::OperatingPoint, at, layout);
                break;
            case KeySymbol::SetPoint:
                drawMarker(painter, MarkerKind::SetPoint, at, layout);
                break;
            case KeySymbol::KeptPoint:
                drawMarker(painter, MarkerKind::KeptPoint, at, layout);
                break;
            case KeySymbol::ThresholdLine:
                // The same dotted red pen as the threshold line in the frame, 1.2 text heights
                // tall, centred on the symbol.
                painter.setPen(QPen(colour(kPointColour), 0.8 * layout.unit, Qt::DotLine));
                painter.drawLine(at + QPointF(0, -0.6 * layout.textPixels),
                                 at + QPointF(0, 0.6 * layout.textPixels));
                break;
            case KeySymbol::CurveLine:
                // A CurveLine whose index is -1 or out of range draws nothing; with 10 px text the
                // line is 16 px long.
                if (entry.curve >= 0 && static_cast<std::size_t>(entry.curve) < styles.size()) {
                    const double half = kKeyLineHalf * layout.textPixels;
                    painter.setPen(
                        curvePen(styles[static_cast<std::size_t>(entry.curve)], layout.unit));
                    painter.drawLine(at + QPointF(-half, 0), at + QPointF(half, 0));
                }
                break;
        }
    }
}

// The anchor shifts the start along the text: by half the width for Middle, the whole width for
// End, so a 40 px wide End text starts at -40 and ends on its anchor.
void drawText(QPainter& painter, const PlacedText& text) {
    painter.setFont(chartFont(text));
    const QString string = QString::fromStdString(text.text);
    const double width = QFontMetricsF(painter.font()).horizontalAdvance(string);
    double start = 0;
    if (text.anchor == Anchor::Middle) {
        start = -width / 2;
    } else if (text.anchor == Anchor::End) {
        start = -width;
    }
    painter.save();
    // Translating before rotating turns a vertical text about its anchor, and -90 degrees makes it
    // read upwards.
    painter.translate(text.at.x, text.at.y);
    if (text.vertical) {
        painter.rotate(-90);
    }
    painter.drawText(QPointF(start, 0), string);
    painter.restore();
}

}  // namespace

void paintChart(QPainter& painter, const QRectF& area, const ChartData& chart) {
    paintChart(painter, area, chart, layoutChart(chart, area.width(), area.height()));
}

void paintChart(QPainter& painter, const QRectF& area, const ChartData& chart,
                const ChartLayout& layout) {
    painter.save();
    // The layout's coordinates start at the area's top-left corner; restore undoes this.
    painter.translate(area.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, area.width(), area.height()), Qt::white);
    const Box& frame = layout.frame;

    // The grid is drawn first and 1 px wide whatever the unit, so every curve lies above it.
    painter.setPen(QPen(colour(kGridColour), 1));
    for (const double x : layout.xGrid) {
        painter.drawLine(QPointF(x, frame.top), QPointF(x, frame.bottom));
    }
    for (const double y : layout.yGrid) {
        painter.drawLine(QPointF(frame.left, y), QPointF(frame.right, y));
    }
    if (layout.thresholdX) {
        painter.setPen(QPen(colour(kPointColour), 0.8 * layout.unit, Qt::DotLine));
        painter.drawLine(QPointF(*layout.thresholdX, frame.top),
                         QPointF(*layout.thresholdX, frame.bottom));
    }
    // Curves, then points above them; one path per piece.
    std::size_t familyIndex = 0;
    for (std::size_t i = 0; i < chart.curves.size(); ++i) {
        const Curve& curve = chart.curves[i];
        // The style is taken before familyIndex grows, so the first family curve gets the first
        // colour; other kinds never advance it, as in curveStyles.
        painter.setPen(curvePen(curveStyle(curve.kind, familyIndex), layout.unit));
        if (curve.kind == CurveKind::Family) {
            ++familyIndex;
        }
        // A curve cleared by joinCoincidingCurves has no pieces and draws nothing, though it still
        // takes its pen. Each piece is its own path so gaps between pieces stay open; front()
        // needs at least one point per piece.
        for (const std::vector<Pixel>& piece : layout.curves[i]) {
            QPainterPath path(QPointF(piece.front().x, piece.front().y));
            for (std::size_t k = 1; k < piece.size(); ++k) {
                path.lineTo(piece[k].x, piece[k].y);
            }
            painter.drawPath(path);
        }
    }
    // layout.markers is indexed alongside chart.markers; going backwards draws the first marker
    // last, on top.
    for (std::size_t i = chart.markers.size(); i-- > 0;) {  // the red dot last
        drawMarker(painter, chart.markers[i].kind,
                   QPointF(layout.markers[i].x, layout.markers[i].y), layout,
                   chart.markers[i].opacity);
    }
    // The frame comes after the curves and markers so its edge stays visible where lines reach it.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(
        QRectF(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top));

    drawKey(painter, chart, layout);
    const std::vector<Rgb> colours = curveColours(chart.curves);
    // Leaders get their own pass before any text, so no leader is drawn over a label.
    for (const PlacedText& text : layout.texts) {
        if (text.leader && text.curve >= 0 &&
            static_cast<std::size_t>(text.curve) < colours.size()) {
            const auto [from, to] = *text.leader;
            painter.setPen(
                QPen(colour(colours[static_cast<std::size_t>(text.curve)]), 0.6 * layout.unit));
            painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
        }
    }
    for (const PlacedText& text : layout.texts) {
        // A curve's label in the curve's colour, so that it is told by it too.
        const bool ofCurve = text.role == TextRole::CurveLabel && text.curve >= 0 &&
                             static_cast<std::size_t>(text.curve) < colours.size();
        painter.setPen(ofCurve ? colour(colours[static_cast<std::size_t>(text.curve)])
                               : QColor(Qt::black));
        drawText(painter, text);
    }
    painter.restore();
}

}  // namespace roccalc::chart
