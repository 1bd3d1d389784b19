#pragma once
// CanvasView: the canvas area of the window. It shows the last finished canvas picture at a
// zoom and a scroll offset, and lets mouse events through to the window, which handles the
// readout, zooming, panning and the canvas menu.

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "pixels/pixel_matrix.h"

namespace vantor::ui {

class CanvasView : public QWidget {
  public:
    explicit CanvasView(QWidget* parent);

    // Shows `picture` (opaque) from now on.
    void setPicture(const vantor::PixelMatrix& picture);
    // Shows nothing (the window's background), as before the first picture.
    void clear();
    bool hasPicture() const { return !image_.isNull(); }
    // The picture is drawn `zoom` times its size (nearest neighbour from 1 up, smoothed below),
    // with view pixel (0, 0) showing zoomed-picture pixel `scroll`.
    void setView(double zoom, QPoint scroll);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
    QImage smallImage_;  // image_ smoothed to a zoom below 1, made when first needed
    double zoom_ = 1.0;
    QPoint scroll_;
};

}  // namespace vantor::ui
