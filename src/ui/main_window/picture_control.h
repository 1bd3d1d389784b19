#pragma once
// The window's picture control (the logo at its top left): shows a picture and reports clicks.

#include <functional>

#include <QLabel>

namespace vantor::ui {

class PictureControl : public QLabel {
  public:
    explicit PictureControl(QWidget* parent = nullptr) : QLabel(parent) {}

    std::function<void()> onClick;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace vantor::ui
