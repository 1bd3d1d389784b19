#include "ui/commands/frame_parameter_commands.h"

#include <vector>

#include <QCoreApplication>

#include "ui/actions/action_table.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/base_point_keys.h"
#include "ui/context/editor_context.h"
#include "ui/dialogs/base_point_nudge_dialog.h"
#include "ui/dialogs/frame_parameter_edit.h"
#include "ui/dialogs/frame_parameters_dialog.h"
#include "ui/document/editor_document.h"

namespace {
// The texts of this file, translated in the context "FrameParameterCommands".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(FrameParameterCommands)
};
}  // namespace

namespace vantor::ui {

namespace {

// The chosen frame parameters applied to the current IMG as one step named `caption`; the frame
// list keeps its selection through the refill.
ApplyFrameParameters editCurrentImgFrames(EditorContext& context, QString caption) {
    return [&context, caption](const std::vector<int>& frames, const FrameParameterEdit& edit) {
        // Stays kUnchanged if editCurrentImg never runs the lambda below.
        FrameEditResult result = FrameEditResult::kUnchanged;
        // Declared before the edit so that it is still alive when the edit, and the refill it
        // causes, is over.
        const KeptFrameSelection kept(context);
        context.document().editCurrentImg(caption, [&](vantor::ImgFile& img) {
            result = applyFrameParameters(img, frames, edit);
            return result == FrameEditResult::kChanged;
        });
        return result;
    };
}

}  // namespace

void registerFrameParameterCommands(EditorContext& context) {
    ActionTable& actions = context.actions();
    auto* parametersDialog = new FrameParametersDialog(
        context, editCurrentImgFrames(context, Tr::tr("修改贴图坐标和帧域")));
    auto* nudgeDialog = new BasePointNudgeDialog(
        context, editCurrentImgFrames(context, Tr::tr("快速修改贴图坐标")));
    actions.setHandler(kCmdFrameParameters, [parametersDialog] { parametersDialog->present(); });
    actions.setHandler(kCmdQuickBasePoint, [nudgeDialog] { nudgeDialog->present(); });
    auto* keys = new BasePointKeys(context);
    keys->onShifted = [nudgeDialog] { nudgeDialog->showBasePoint(); };
}

}  // namespace vantor::ui
