/*
 * Turns a left-button drag into offsets for the owner and draws itself as the style's splitter. A
 * press stores the start, each move reports the distance from it, and the release reports once
 * more before onDragEnd.
 */
#include "ui/widgets/split_handle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace vantor::ui {

SplitHandle::SplitHandle(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    setCursor(orientation == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
}

int SplitHandle::along(QPointF global) const {
    return static_cast<int>(orientation_ == Qt::Horizontal ? global.x() : global.y());
}

void SplitHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    // Global coordinates stay valid while the owner moves this widget under the pointer; local
    // ones would shift with it. Offsets count from here, not from the last move: a press at 400,
    // then 410 and 425, reports 10 and 25.
    from_ = along(event->globalPosition());
}

void SplitHandle::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && onDrag) onDrag(along(event->globalPosition()) - from_);
}

void SplitHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    dragging_ = false;
    if (onDrag) onDrag(along(event->globalPosition()) - from_);
    if (onDragEnd) onDragEnd();
}

void SplitHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.state |= orientation_ == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None;
    style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
}

}  // namespace vantor::ui
