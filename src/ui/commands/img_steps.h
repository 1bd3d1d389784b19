#pragma once
// The steps the editing dialogs ask for, made on the document.

#include "ui/dialogs/img_step.h"

namespace vantor::ui {

class EditorContext;

// Runs a dialog's edit on the context's current IMG as one undoable step (imgModified set);
// false, nothing changed, when the edit fails or the document refuses it.
RunImgStep currentImgSteps(EditorContext& context);

}  // namespace vantor::ui
