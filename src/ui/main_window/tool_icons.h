#pragma once
// Pictures for the toolbar's commands that the style has none for, drawn so that they look the
// same on every desktop and need no icon theme.

#include <QIcon>

namespace vantor::ui {

enum class ToolIcon { kExtractImg, kInsertImg, kAddFrame, kReplaceFrame, kCoordinates, kGif, kFit };

// The icon at 16 and 32 pixels; drawn in the palette's text colour so that it reads on light and
// dark themes.
QIcon toolIcon(ToolIcon which, const QColor& ink);

}  // namespace vantor::ui
