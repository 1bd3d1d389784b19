/*
 * Runs onClick on a left press; other presses, or no handler, go to QLabel.
 */
#include "ui/main_window/picture_control.h"

#include <QMouseEvent>

namespace vantor::ui {

void PictureControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onClick) {
        onClick();
        return;
    }
    QLabel::mousePressEvent(event);
}

}  // namespace vantor::ui
