#pragma once
// An up-down control without a buddy: two arrow buttons that report a step of +1 (up) or
// -1 (down).

#include <functional>

#include <QWidget>

class QToolButton;

namespace vantor::ui {

class UpDownControl : public QWidget {
  public:
    explicit UpDownControl(QWidget* parent = nullptr);

    std::function<void(int step)> onStep;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace vantor::ui
