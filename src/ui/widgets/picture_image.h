#pragma once
// Pictures of the core as Qt images and back, for the dialogs' previews and the clipboard.

#include <QImage>

#include "pixels/pixel_matrix.h"

namespace vantor::ui {

// A picture as an image and back (8-bit ARGB, not premultiplied); an empty picture for a null
// image.
QImage imageOf(const vantor::PixelMatrix& picture);
vantor::PixelMatrix pictureOf(const QImage& image);

}  // namespace vantor::ui
