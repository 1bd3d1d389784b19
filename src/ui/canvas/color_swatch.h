#pragma once
// ColorSwatch: the small colour field of the mouse readout, with a light edge.

#include <QColor>
#include <QWidget>

namespace vantor::ui {

class ColorSwatch : public QWidget {
  public:
    explicit ColorSwatch(QWidget* parent) : QWidget(parent) {}

    void setColor(const QColor& colour);
    QColor color() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_{0, 0, 0};
};

}  // namespace vantor::ui
