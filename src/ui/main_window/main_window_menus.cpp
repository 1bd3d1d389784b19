// MainWindow: the pop-up menus, with their items greyed and checked for the window's state.

#include <QAction>
#include <QMenu>
#include <QUndoStack>

#include "containers/frame_access.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/canvas/canvas_controller.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/recent_files_menu.h"

namespace vantor::ui {

namespace {

void Grey(QMenu& menu, std::initializer_list<int> ids) {
    for (const int id : ids) {
        if (QAction* action = FindAction(menu, id)) action->setEnabled(false);
    }
}

void Check(QMenu& menu, int id, bool checked) {
    if (QAction* action = FindAction(menu, id)) {
        action->setCheckable(true);
        action->setChecked(checked);
    }
}

// An item whose command is not built yet is shown, greyed: it would do nothing.
void GreyUnbuilt(QMenu& menu, const ActionTable& actions) {
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu(); sub != nullptr) {
            GreyUnbuilt(*sub, actions);
        } else if (const int id = action->data().toInt(); id > 0 && !actions.HasHandler(id)) {
            action->setEnabled(false);
        }
    }
}

// "撤销 重命名(&Z)": the verb, the step's caption when there is a step, and the mnemonic.
QString HistoryCaption(const QString& verb, const QString& step, QChar key) {
    const QString mnemonic = QStringLiteral("(&") + key + u')';
    return step.isEmpty() ? verb + mnemonic : verb + u' ' + step + mnemonic;
}

}  // namespace

void MainWindow::ShowHistorySteps(QMenu& menu) {
    QUndoStack& stack = document_.history().Stack();
    if (QAction* undo = FindAction(menu, kCmdUndo)) {
        undo->setText(HistoryCaption(QStringLiteral("撤销"), stack.undoText(), u'Z'));
        undo->setEnabled(stack.canUndo());
        undo->setShortcut(QKeySequence::Undo);
    }
    if (QAction* redo = FindAction(menu, kCmdRedo)) {
        redo->setText(HistoryCaption(QStringLiteral("重做"), stack.redoText(), u'Y'));
        redo->setEnabled(stack.canRedo());
        redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    }
}

bool MainWindow::SelectedFrameInfo(vantor::FrameInfo& info) const {
    return vantor::frameInfo(document_.currentImg(), frameList_->GetSelectionMark(), info);
}

std::unique_ptr<QMenu> MainWindow::BuildPopup(int index) {
    std::unique_ptr<QMenu> menu = BuildMenu(PopupLayout(index), actions_, this);
    const std::uint32_t version = document_.currentImg().version;
    switch (index) {
        case kPopupMain:
            if (!document_.documentOpen()) Grey(*menu, {kCmdSave, kCmdSaveAs});
            ShowHistorySteps(*menu);
            recentFiles_->ShowIn(*menu);
            break;
        case kPopupImgList:
            if (!document_.mixPlanMode()) Grey(*menu, {kCmdMerge, kCmdSortByAvatarNames});
            break;
        case kPopupImgBlank:
            if (!document_.documentOpen()) Grey(*menu, {kCmdInsertImgBlank});
            break;
        case kPopupFrameList: {
            vantor::FrameInfo frame;
            const bool link = SelectedFrameInfo(frame) && frame.format == vantor::kLink;
            if (version != 4 && version != 6)
                Grey(*menu, {kCmdExtractFramePid, kCmdExtractAllFramePids});
            if (link) Grey(*menu, {kCmdExtractFramePid, kCmdFrameParameters});
            if (version == 5 || link) Grey(*menu, {kCmdExpandFrames});
            break;
        }
        case kPopupFrameBlank:
            if (!document_.documentOpen()) Grey(*menu, {kCmdAddFrameBlank});
            break;
        case kPopupTextureBlank:
            if (!document_.documentOpen()) Grey(*menu, {kCmdAddTextureBlank});
            break;
        case kPopupColorList:
            if (version == 4) Grey(*menu, {kCmdExportAllCids, kCmdAddPalette});
            break;
        case kPopupColorBlank:
            if (!document_.documentOpen())
                Grey(*menu, {kCmdAddColorBlank, kCmdImportCidBlank, kCmdAddPaletteBlank});
            if (version == 4) Grey(*menu, {kCmdAddPaletteBlank});
            break;
        case kPopupCanvas:
        case kPopupMixCanvas:
            Check(*menu, kCmdRelativeDisplay, view_.relativeDisplay());
            Check(*menu, kCmdIndexDisplay, view_.indexDisplay());
            Check(*menu, kCmdDdsRefDisplay, view_.ddsRefDisplay());
            Check(*menu, kCmdCompareDisplay, view_.compareDisplay());
            Check(*menu, kCmdMixDisplay, view_.mixDisplay());
            canvas_->MarkCanvasItems(*menu);
            break;
        default:
            break;
    }
    GreyUnbuilt(*menu, actions_);
    return menu;
}

void MainWindow::ShowPopup(int index, const QPoint& globalPosition) {
    const std::unique_ptr<QMenu> menu = BuildPopup(index);
    menu->exec(globalPosition);
}

}  // namespace vantor::ui
