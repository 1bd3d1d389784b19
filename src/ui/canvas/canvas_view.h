#pragma once
// CanvasView: the canvas area of the window. It shows the last finished canvas picture and lets
// mouse events through to the window, which handles the readout and the canvas menu.

#include <QImage>
#include <QWidget>

#include "pixels/pixel_matrix.h"

namespace vantor::ui {

class CanvasView : public QWidget {
  public:
    explicit CanvasView(QWidget* parent);

    // Shows `picture` (opaque) at the view's size of the picture.
    void SetPicture(const vantor::PixelMatrix& picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
};

}  // namespace vantor::ui
