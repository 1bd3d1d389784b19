#include "ui/main_window/window_placement.h"

#include <algorithm>

#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace vantor::ui {

QPoint placementIn(const QRect& available, const QSize& size) {
    const QPoint centred(available.left() + (available.width() - size.width()) / 2,
                         available.top() + (available.height() - size.height()) / 2);
    return QPoint(std::max(centred.x(), available.left()), std::max(centred.y(), available.top()));
}

void placeOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) return;
    // Geometry in Qt's units, which a scale factor has already applied; before the first show
    // the frame is not known, so the title bar's height is taken from the style.
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QSize framed(window.width(), window.height() + title);
    window.move(placementIn(screen->availableGeometry(), framed));
}

}  // namespace vantor::ui
