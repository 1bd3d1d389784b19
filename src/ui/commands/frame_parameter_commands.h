#pragma once
// The frame-parameter commands of the frame list: "修改贴图坐标和帧域" opens the frame
// parameter dialog, "快速修改贴图坐标" the quick base-point dialog; and the Alt+arrow
// keys of the canvas that move the selected frames' base points.

namespace vantor::ui {

class EditorContext;

// Creates both dialogs hidden (children of the window), sets the handlers of kCmdFrameParameters
// and kCmdQuickBasePoint and watches the window for the canvas's base-point keys.
void registerFrameParameterCommands(EditorContext& context);

}  // namespace vantor::ui
