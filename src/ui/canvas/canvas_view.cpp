#include "ui/canvas/canvas_view.h"

#include <cmath>
#include <vector>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>

namespace {
// The texts of this file, translated in the context "CanvasView".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(CanvasView)
};
}  // namespace

namespace vantor::ui {

namespace {

// Beyond the picture's edge: a shade darker than the canvas background, so the edge shows.
const QColor kOutside(34, 34, 34);

}  // namespace

CanvasView::CanvasView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(Tr::tr("画布"));
}

void CanvasView::setPicture(const vantor::PixelMatrix& picture) {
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
    smallImage_ = QImage();
    update();
}

void CanvasView::clear() {
    image_ = QImage();
    smallImage_ = QImage();
    update();
}

void CanvasView::setView(double zoom, QPoint scroll) {
    if (zoom != zoom_) smallImage_ = QImage();
    zoom_ = zoom;
    scroll_ = scroll;
    update();
}

void CanvasView::paintEvent(QPaintEvent* event) {
    if (image_.isNull()) return;
    QPainter painter(this);
    const QRect area = event->rect();
    if (zoom_ < 1.0) {
        if (smallImage_.isNull()) {
            smallImage_ =
                image_.scaled(std::max(1, static_cast<int>(std::ceil(image_.width() * zoom_))),
                              std::max(1, static_cast<int>(std::ceil(image_.height() * zoom_))),
                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        painter.fillRect(area, kOutside);
        painter.drawImage(-scroll_, smallImage_);
        return;
    }
    // Nearest neighbour, pixel for pixel: view pixel v shows picture pixel floor((v + scroll) /
    // zoom), the same rule the mouse readout uses, so the readout names the pixel it is over.
    QImage shown(area.size(), QImage::Format_RGB32);
    const QRgb outside = kOutside.rgb();
    std::vector<int> columns(static_cast<std::size_t>(area.width()));
    for (int x = 0; x < area.width(); ++x) {
        const int source = static_cast<int>(std::floor((area.x() + x + scroll_.x()) / zoom_));
        columns[static_cast<std::size_t>(x)] = source < image_.width() ? source : -1;
    }
    for (int y = 0; y < area.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        const int sy = static_cast<int>(std::floor((area.y() + y + scroll_.y()) / zoom_));
        if (sy >= image_.height()) {
            std::fill(line, line + area.width(), outside);
            continue;
        }
        const auto* source = reinterpret_cast<const QRgb*>(image_.constScanLine(sy));
        for (int x = 0; x < area.width(); ++x) {
            const int sx = columns[static_cast<std::size_t>(x)];
            line[x] = sx >= 0 ? source[sx] : outside;
        }
    }
    painter.drawImage(area.topLeft(), shown);
}

}  // namespace vantor::ui
