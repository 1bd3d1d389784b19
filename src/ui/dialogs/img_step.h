#pragma once
// How a dialog has an edit of the current IMG made: the dialog says what to change, the command
// that owns it runs the change as one undoable step named `caption`. The step returns false,
// nothing changed, when the edit fails or is refused.

#include <functional>

#include <QString>

namespace vantor {
struct ImgFile;
}

namespace vantor::ui {

using ImgEdit = std::function<bool(vantor::ImgFile& img)>;
using RunImgStep = std::function<bool(const QString& caption, const ImgEdit& edit)>;

}  // namespace vantor::ui
