/*
 * Draws an outline over its parent's area that lets mouse events through and never takes focus, so
 * it can lie above other widgets. When rounded, it draws an antialiased dark grey rounded
 * rectangle at the layout's frame width and corner radius; otherwise it draws a square black
 * outline through DevicePixels.
 */
#include "window/outline_shape.h"

#include <QPainter>

#include "layout/form_layout.h"
#include "window/colours.h"
#include "window/device_pixels.h"

namespace roccalc::window {

using layout::kCornerRadius;
using layout::kFrameWidth;

OutlineShape::OutlineShape(bool rounded, QWidget* parent) : QWidget(parent), rounded_(rounded) {
    // Clicks reach the widgets under the outline, not the outline itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void OutlineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (rounded_) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(toQColor(kDarkGrey), kFrameWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Keep the whole pen inside the widget.
        const qreal inset = kFrameWidth / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                                kCornerRadius, kCornerRadius);
    } else {
        const DevicePixels device(painter, *this);
        device.outline(device.rect(), Qt::black, Qt::black);
    }
}

}  // namespace roccalc::window
