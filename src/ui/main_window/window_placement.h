#pragma once
// Where a window goes when it first shows: by its real size on the screen (scaled, as the
// desktop shows it), never with its title bar above the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vantor::ui {

// The top-left corner for a window (title bar and border included) of `size` in the `available`
// part of a screen: centred, but never left of or above it, so that a window larger than the
// screen still shows its title bar and can be moved.
QPoint placementIn(const QRect& available, const QSize& size);

// Moves a top-level window, not yet shown, to placementIn on the screen it will show on.
void placeOnScreen(QWidget& window);

}  // namespace vantor::ui
