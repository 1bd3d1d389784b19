/*
 * One table ties commands to keys, and two readers use it: commandShortcut gives menus the key to
 * show, and installWindowShortcuts makes the window-wide keys work. An entry that is not
 * window-wide is only shown, so changing its key here changes the menu text but not the key its
 * list reacts to.
 */
#include "ui/actions/command_shortcuts.h"

#include <QAction>
#include <QWidget>

#include "ui/actions/command_ids.h"

namespace vantor::ui {

// Built at the first call and kept until the program ends, so references into it stay valid.
// Window-wide keys have to differ from one another, because Qt runs neither of two actions that
// share a key in one window. The lists' keys may repeat: Delete stands in four entries.
const std::vector<CommandKeys>& commandKeyTable() {
    static const std::vector<CommandKeys> table = {
        {kCmdNew, {QKeySequence(Qt::CTRL | Qt::Key_N)}, true},
        {kCmdOpen, {QKeySequence(Qt::CTRL | Qt::Key_O)}, true},
        {kCmdSave, {QKeySequence(Qt::CTRL | Qt::Key_S)}, true},
        {kCmdSaveAs, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, true},
        {kCmdWiki, {QKeySequence(Qt::Key_F1)}, true},
        {kCmdExit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}, true},
        {kCmdZoomFit, {QKeySequence(Qt::CTRL | Qt::Key_0)}, true},
        {kCmdZoomActual, {QKeySequence(Qt::CTRL | Qt::Key_1)}, true},
        // "=" is "+" without Shift on most keyboards.
        {kCmdZoomIn, {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)}, true},
        {kCmdZoomOut, {QKeySequence(Qt::Key_Minus)}, true},
        {kCmdSettings, {QKeySequence(Qt::CTRL | Qt::Key_Comma)}, true},
        {kCmdConfirmImg, {QKeySequence(Qt::CTRL | Qt::Key_Return)}, true},
        {kCmdImgLocator, {QKeySequence(Qt::CTRL | Qt::Key_F)}, true},
        {kCmdNpkDictionary, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}, true},
        {kCmdFittingRoom, {QKeySequence(Qt::CTRL | Qt::Key_T)}, true},
        {kCmdExtractFramePng, {QKeySequence(Qt::CTRL | Qt::Key_E)}, true},
        {kCmdExtractAllFramePngs, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)}, true},
        {kCmdExportGif, {QKeySequence(Qt::CTRL | Qt::Key_G)}, true},
        {kCmdExportWebp, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G)}, true},
        {kCmdExportSheet, {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G)}, true},
        {kCmdFrameParameters, {QKeySequence(Qt::CTRL | Qt::Key_B)}, true},
        {kCmdColorTable, {QKeySequence(Qt::CTRL | Qt::Key_K)}, true},
        {kCmdPlayFrames, {QKeySequence(Qt::Key_F5)}, true},
        // Installed by the history and the lists themselves; listed to be shown.
        {kCmdUndo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, false},
        {kCmdRedo, {QKeySequence(Qt::CTRL | Qt::Key_Y)}, false},
        {kCmdDeleteSelectedImgs, {QKeySequence(Qt::Key_Delete)}, false},
        {kCmdRenameImg, {QKeySequence(Qt::Key_F2)}, false},
        {kCmdMoveImgUp, {QKeySequence(Qt::CTRL | Qt::Key_Up)}, false},
        {kCmdMoveImgDown, {QKeySequence(Qt::CTRL | Qt::Key_Down)}, false},
        {kCmdDeleteFrame, {QKeySequence(Qt::Key_Delete)}, false},
        {kCmdInsertImg, {QKeySequence(Qt::Key_Insert)}, false},
        {kCmdAddFrame, {QKeySequence(Qt::Key_Insert)}, false},
        {kCmdAddTexture, {QKeySequence(Qt::Key_Insert)}, false},
        {kCmdDeleteTexture, {QKeySequence(Qt::Key_Delete)}, false},
        {kCmdAddColor, {QKeySequence(Qt::Key_Insert)}, false},
        {kCmdDeleteColor, {QKeySequence(Qt::Key_Delete)}, false},
    };
    return table;
}

QKeySequence commandShortcut(int id) {
    for (const CommandKeys& entry : commandKeyTable()) {
        // Needs at least one key in every entry. Zoom in has two, and menus show the first, "+".
        if (entry.id == id) return entry.keys.front();
    }
    return {};
}

void installWindowShortcuts(QWidget& window, const std::function<void(int)>& trigger) {
    for (const CommandKeys& entry : commandKeyTable()) {
        // Installing these as well would put four actions on Delete and four on Insert, and
        // neither key would work.
        if (!entry.windowWide) continue;
        auto* action = new QAction(&window);
        action->setShortcuts(entry.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The lambda copies the callback and the id, as it runs long after this call has returned.
        QObject::connect(action, &QAction::triggered, &window,
                         [trigger, id = entry.id] { trigger(id); });
        // Being the window's child is not enough: a shortcut is live only once its action is added
        // to a widget. Call this once per window, or every key is doubled and becomes ambiguous.
        window.addAction(action);
    }
}

}  // namespace vantor::ui
