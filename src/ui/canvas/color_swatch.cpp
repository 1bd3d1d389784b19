/*
 * Fills the widget with the set colour and draws a one-pixel edge over it, grey at the top and
 * left, white at the bottom and right; setting a colour schedules the repaint.
 */
#include "ui/canvas/color_swatch.h"

#include <QPainter>

namespace vantor::ui {

void ColorSwatch::setColor(const QColor& colour) {
    colour_ = colour;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    // The last column and row lie at size minus one: a field 20 pixels wide has its right edge at
    // x = 19.
    const int r = width() - 1;
    const int b = height() - 1;
    painter.setPen(QColor(176, 176, 176));
    painter.drawLine(0, 0, r, 0);
    painter.drawLine(0, 0, 0, b);
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(0, b, r, b);
    painter.drawLine(r, 0, r, b);
}

}  // namespace vantor::ui
