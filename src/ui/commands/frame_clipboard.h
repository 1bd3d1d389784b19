#pragma once
// A frame on the clipboard: its picture as an image, which every program can paste, and beside
// it, under a type of our own, what the picture alone loses (base point and frame area), so a
// frame pasted into another IMG in the editor stays where it was.

#include <memory>

#include <QImage>
#include <QMimeData>

#include "containers/img_file.h"

namespace vantor::ui {

// The clipboard type of the frame parameters.
inline constexpr char kFrameMimeType[] = "application/x-vantor-frame";

// Clipboard data holding `image` and the base point and frame area of `frame`.
std::unique_ptr<QMimeData> frameMimeData(const QImage& image, const vantor::FrameInfo& frame);

// The base point and frame area that `data` carries into `frame`; false, `frame` untouched, when
// it carries none (an image from another program) or they cannot be read.
bool frameParametersOf(const QMimeData& data, vantor::FrameInfo& frame);

}  // namespace vantor::ui
