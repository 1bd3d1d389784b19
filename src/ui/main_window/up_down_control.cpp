/*
 * Stacks two arrow buttons and reports their clicks through onStep, which may be left unset. The
 * control keeps no value of its own.
 */
#include "ui/main_window/up_down_control.h"

#include <QToolButton>

namespace vantor::ui {

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        // Holding a button down repeats clicked, and so onStep.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] {
        if (onStep) onStep(1);
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        if (onStep) onStep(-1);
    });
}

void UpDownControl::resizeEvent(QResizeEvent* /*event*/) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
    down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace vantor::ui
