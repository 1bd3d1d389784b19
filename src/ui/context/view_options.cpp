/*
 * Stores both origin coordinates before emitting once, so listeners never see a half-moved origin;
 * an equal origin emits nothing.
 */
#include "ui/context/view_options.h"

#include <utility>

namespace vantor::ui {

void ViewOptions::setOrigin(int x, int y) {
    if (x == originX_ && y == originY_) return;
    originX_ = x;
    originY_ = y;
    emit changed();
}

void ViewOptions::setColourTableMarks(std::vector<bool> marks) {
    set(colourTableMarks_, std::move(marks));
}

}  // namespace vantor::ui
