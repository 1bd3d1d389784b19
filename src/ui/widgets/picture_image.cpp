/*
 * Copies pixels one by one between the core's pixel matrix and a Qt image, in both directions,
 * with alpha kept as its own channel. The matrix is addressed row first, at(y, x), and its colour
 * constructor takes alpha first, while qRgba takes it last.
 */
#include "ui/widgets/picture_image.h"

namespace vantor::ui {

using vantor::Argb;
using vantor::PixelMatrix;

QImage imageOf(const PixelMatrix& picture) {
    QImage image(static_cast<int>(picture.width()), static_cast<int>(picture.height()),
                 QImage::Format_ARGB32);
    for (std::uint32_t y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (std::uint32_t x = 0; x < picture.width(); ++x) {
            const Argb c = picture.at(y, x);
            line[x] = qRgba(c.red, c.green, c.blue, c.alpha);
        }
    }
    return image;
}

PixelMatrix pictureOf(const QImage& source) {
    PixelMatrix picture;
    if (source.isNull()) return picture;
    // Brings the source, whatever its format, to one QRgb per pixel, which the cast of the scan
    // lines below relies on. Premultiplied colours are divided by their alpha here.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    picture.allocate(static_cast<std::uint32_t>(image.width()),
                     static_cast<std::uint32_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            picture.at(static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(x)) =
                Argb(static_cast<std::uint8_t>(qAlpha(c)), static_cast<std::uint8_t>(qRed(c)),
                     static_cast<std::uint8_t>(qGreen(c)), static_cast<std::uint8_t>(qBlue(c)));
        }
    }
    return picture;
}

}  // namespace vantor::ui
