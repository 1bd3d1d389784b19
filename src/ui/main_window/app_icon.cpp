/*
 * Paints the icon in code, once for each size from 16 to 256 pixels, and collects the pictures in
 * one QIcon. Each size is drawn afresh from the same coordinates instead of being scaled from a
 * finished bitmap.
 */
#include "ui/main_window/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vantor::ui {

namespace {

// One size of the icon, drawn on the SVG's 64 × 64 grid.
QPixmap iconPicture(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Coordinates below are in grid units: at side 16 the factor is 0.25, so the 56-unit tile
    // covers 14 pixels.
    painter.scale(side / 64.0, side / 64.0);
    const QColor pink(0xcc, 0x33, 0x66);
    const QColor dark(0x33, 0x33, 0x33);
    painter.setPen(QPen(pink, 3));
    painter.setBrush(QColor(0xff, 0xcc, 0xcc));
    painter.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(12, 40, 8, 8), dark);
    painter.fillRect(QRectF(20, 40, 8, 8), pink);
    painter.fillRect(QRectF(28, 40, 8, 8), dark);
    QPainterPath v;
    v.moveTo(14, 14);
    v.lineTo(32, 38);
    v.lineTo(50, 14);
    painter.setPen(QPen(pink, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath() also fills open paths, so the tile's brush would otherwise colour the inside of
    // the V.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(v);
    return pixmap;
}

}  // namespace

QIcon vantorIcon() {
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(iconPicture(side));
    return icon;
}

}  // namespace vantor::ui
