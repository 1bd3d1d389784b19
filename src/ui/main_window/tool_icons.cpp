/*
 * Draws the toolbar pictures with QPainter in a fixed 16 by 16 coordinate space and packs each
 * into a QIcon at two sizes. For each size toolIcon sets up a scaled painter and passes it to
 * draw, which builds one command's picture from plain strokes and the helpers arrow, frame and
 * box. frame and box leave their own pen and brush on the painter, so a case sets its pen again
 * after calling one of them.
 */
#include "ui/main_window/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vantor::ui {

namespace {

const QColor kAccent(0xcc, 0x33, 0x66);

// An arrow from `from` to `to` with a two-stroke head.
void arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    // `d` is the unit vector along the arrow and `side` is square to it, so each head stroke ends
    // 3.5 units back and 3 units aside. From (11, 3) to (15, 7) the length is 5.66 and `d` is
    // (0.71, 0.71). The floor of 1.0 keeps a zero-length arrow from dividing by zero.
    const QPointF d = (to - from) / std::max(1.0, QLineF(from, to).length());
    const QPointF side(-d.y(), d.x());
    p.drawLine(to, to - 3.5 * d + 3 * side);
    p.drawLine(to, to - 3.5 * d - 3 * side);
}

// A sprite frame: a rectangle with a figure's head and body inside.
void frame(QPainter& p, QRectF r, const QColor& ink) {
    p.setPen(QPen(ink, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    // The figure is sized in fractions of `r`: for QRectF(1.5, 3.5, 9, 11) the head is centred at
    // (6, 7.02) with radius 1.44, and the body runs from y 9.22 to 12.96.
    const QPointF c = r.center();
    p.drawEllipse(QPointF(c.x(), r.top() + r.height() * 0.32), r.width() * 0.16, r.width() * 0.16);
    p.drawRect(QRectF(c.x() - r.width() * 0.18, r.top() + r.height() * 0.52, r.width() * 0.36,
                      r.height() * 0.34));
}

// A box: an IMG inside its archive.
void box(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 1.2));
    p.setBrush(QColor(0xff, 0xcc, 0xcc));
    p.drawRect(QRectF(1.5, 7.5, 10, 7));
    p.drawLine(QPointF(1.5, 10), QPointF(11.5, 10));
}

void draw(QPainter& p, ToolIcon which, const QColor& ink) {
    const QPen line(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen accent(kAccent, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (which) {
        case ToolIcon::kExtractImg:
            box(p, ink);
            p.setPen(accent);
            arrow(p, QPointF(8, 9), QPointF(14, 2.5));
            break;
        case ToolIcon::kInsertImg:
            box(p, ink);
            p.setPen(accent);
            arrow(p, QPointF(14, 1.5), QPointF(8, 8));
            break;
        case ToolIcon::kAddFrame:
            frame(p, QRectF(1.5, 3.5, 9, 11), ink);
            p.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(13, 1.5), QPointF(13, 7.5));
            p.drawLine(QPointF(10, 4.5), QPointF(16, 4.5));
            break;
        case ToolIcon::kReplaceFrame:
            frame(p, QRectF(1.5, 3.5, 9, 11), ink);
            p.setPen(accent);
            arrow(p, QPointF(11, 3), QPointF(15, 7));
            arrow(p, QPointF(15, 10), QPointF(11, 14));
            break;
        case ToolIcon::kCoordinates:
            p.setPen(line);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(8, 8), 5, 5);
            p.drawLine(QPointF(8, 0.5), QPointF(8, 15.5));
            p.drawLine(QPointF(0.5, 8), QPointF(15.5, 8));
            p.setPen(Qt::NoPen);
            p.setBrush(kAccent);
            p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
            break;
        case ToolIcon::kGif: {
            p.setPen(QPen(ink, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(1.5, 2.5, 13, 11));
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            // Two rows of film holes at x = 3, 6, 9 and 12; the last ends at 13.5, inside the
            // frame's right edge at 14.5.
            for (int k = 0; k < 4; ++k) {
                p.drawRect(QRectF(3 + 3 * k, 3.5, 1.5, 1.5));
                p.drawRect(QRectF(3 + 3 * k, 11, 1.5, 1.5));
            }
            p.setBrush(kAccent);
            QPainterPath play;
            play.moveTo(6, 6);
            play.lineTo(11, 8);
            play.lineTo(6, 10);
            play.closeSubpath();
            p.drawPath(play);
            break;
        }
        case ToolIcon::kFit:
            p.setPen(QPen(ink, 1.2, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(4.5, 4.5, 7, 7));
            p.setPen(accent);
            arrow(p, QPointF(5, 5), QPointF(1.5, 1.5));
            arrow(p, QPointF(11, 5), QPointF(14.5, 1.5));
            arrow(p, QPointF(5, 11), QPointF(1.5, 14.5));
            arrow(p, QPointF(11, 11), QPointF(14.5, 14.5));
            break;
    }
}

}  // namespace

QIcon toolIcon(ToolIcon which, const QColor& ink) {
    QIcon icon;
    for (const int side : {16, 32}) {
        QPixmap pixmap(side, side);
        // A new pixmap's contents are undefined until filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // At 32 pixels the factor is 2 and pen widths grow with it (1.4 becomes 2.8), so both
        // sizes keep the same proportions.
        painter.scale(side / 16.0, side / 16.0);
        draw(painter, which, ink);
        // Painting must be finished before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace vantor::ui
