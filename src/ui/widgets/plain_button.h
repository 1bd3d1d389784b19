#pragma once
// The buttons of the tool windows.

#include <QPushButton>

namespace vantor::ui {

// A push button under `parent` that never becomes the window's default button, so that Enter
// stays with the control that has the focus (the keyword box starts a search, say).
inline QPushButton* plainButton(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

}  // namespace vantor::ui
