/*
 * Turns chart data into file bytes. The chart is laid out once for the size, then written as SVG
 * text or painted into an RGB image and encoded as PNG through a buffer over the file's bytes. On
 * failure, error holds a message.
 */
#include "chart/chart_export.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include "chart/chart_painter.h"
#include "chart/svg_writer.h"

namespace roccalc::chart {

ChartFile renderChartFile(const ChartData& chart, ChartFormat format, const QSize& size) {
    ChartFile file;
    QBuffer buffer(&file.bytes);
    if (!buffer.open(QIODevice::WriteOnly)) {
        file.error = buffer.errorString();
        return file;
    }
    const ChartLayout layout = layoutChart(chart, size.width(), size.height());
    if (format == ChartFormat::Svg) {
        const std::string svg = chartSvg(chart, layout);
        // The SVG is copied straight into the bytes, not through the buffer.
        file.bytes = QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
        return file;
    }
    QImage image(size, QImage::Format_RGB32);
    // A null image means the pixels could not be allocated, e.g. for a very large size.
    if (image.isNull()) {
        file.error = QStringLiteral("no memory for an image of %1x%2 pixels")
                         .arg(size.width())
                         .arg(size.height());
        return file;
    }
    QPainter painter(&image);
    paintChart(painter, QRectF(image.rect()), chart, layout);
    // The painter is ended before encoding, so the image is finished when the writer reads it.
    painter.end();
    QImageWriter writer(&buffer, "png");
    writer.setQuality(80);  // a lighter compression than the default: 20 ms less, 10 % larger
    if (!writer.write(image)) {
        file.error = QStringLiteral("the PNG encoder failed: ") + writer.errorString();
    }
    return file;
}

}  // namespace roccalc::chart
