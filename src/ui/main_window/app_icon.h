#pragma once
// The editor's window icon, painted at the usual sizes: the picture of data/linux/vantor.svg
// (a pink tile with a "V" over a row of pixels), drawn without Qt's SVG plugin.

#include <QIcon>

namespace vantor::ui {

// The icon at 16 to 256 pixels; never null.
QIcon vantorIcon();

}  // namespace vantor::ui
