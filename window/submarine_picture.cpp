/*
 * Shows the submarine drawing as a picture that can take focus. The SVG is rendered once, in the
 * constructor, onto a fixed-size image over the kGround colour. Each paint fills the widget with
 * that same colour and draws the image one pixel in. It then marks focus with a dotted frame or,
 * without focus, draws a solid outline in device pixels.
 */
#include "window/submarine_picture.h"

#include <QPainter>
#include <QSvgRenderer>

#include "layout/submarine_drawing.h"
#include "window/device_pixels.h"

namespace roccalc::window {
namespace {

const QColor kGround(0xE0, 0xFF, 0xFF);

}  // namespace

SubmarinePicture::SubmarinePicture(QWidget* parent) : QWidget(parent), bitmap_(drawSubmarine()) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QString::fromUtf8(layout::kSubmarineName));
}

QImage SubmarinePicture::drawSubmarine() {
    QImage image(layout::kSubmarineWidth, layout::kSubmarineHeight, QImage::Format_RGB888);
    image.fill(kGround);
    QSvgRenderer drawing(QByteArray::fromStdString(layout::submarineSvg()));
    QPainter painter(&image);
    drawing.render(&painter);
    return image;
}

void SubmarinePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kGround);
    painter.drawImage(QPoint(1, 1), bitmap_);
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        const DevicePixels device(painter, *this);
        device.outline(device.rect(), Qt::black, Qt::black);
    }
}

}  // namespace roccalc::window
