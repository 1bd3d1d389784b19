/*
 * Wraps a context in a callable that holds it by reference, so the context must outlive the
 * callable.
 */
#include "ui/commands/img_steps.h"

#include "ui/context/editor_context.h"
#include "ui/document/editor_document.h"

namespace vantor::ui {

RunImgStep currentImgSteps(EditorContext& context) {
    return [&context](const QString& caption, const ImgEdit& edit) {
        return context.document().editCurrentImg(caption, edit);
    };
}

}  // namespace vantor::ui
