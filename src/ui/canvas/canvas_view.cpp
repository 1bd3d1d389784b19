#include "ui/canvas/canvas_view.h"

#include <QPainter>

namespace vantor::ui {

CanvasView::CanvasView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasView::SetPicture(const vantor::PixelMatrix& picture) {
    if (picture.isEmpty()) return;
    const int w = static_cast<int>(picture.width());
    const int h = static_cast<int>(picture.height());
    // The image of the last picture is written over when the size stays.
    if (image_.width() != w || image_.height() != h) image_ = QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const vantor::Argb p =
                picture.at(static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(x));
            line[x] = qRgb(p.red, p.green, p.blue);
        }
    }
    resize(w, h);
    update();
}

void CanvasView::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

}  // namespace vantor::ui
