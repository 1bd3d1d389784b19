// MainWindow: the pop-up menus, with their items greyed and checked for the window's state.

#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QUndoStack>

#include "containers/frame_access.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/canvas/canvas_controller.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/recent_files_menu.h"

namespace {
// The texts of this file, translated in the context "MainWindow".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};
}  // namespace

namespace vantor::ui {

namespace {

// Ids that the menu lacks are skipped, so one list can serve menus with different items. Items are
// only ever disabled here, so several calls add up, whatever their order.
void grey(QMenu& menu, const std::vector<int>& ids) {
    for (const int id : ids) {
        if (QAction* action = findAction(menu, id)) action->setEnabled(false);
    }
}

void check(QMenu& menu, int id, bool checked) {
    if (QAction* action = findAction(menu, id)) {
        // Qt ignores setChecked on an action that is not checkable, so this has to come first.
        action->setCheckable(true);
        action->setChecked(checked);
    }
}

// An item whose command is not built yet is shown, greyed: it would do nothing.
void greyUnbuilt(QMenu& menu, const ActionTable& actions) {
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu(); sub != nullptr) {
            // An item that opens a submenu is not judged by its own id; the walk goes down to the
            // commands inside it.
            greyUnbuilt(*sub, actions);
        } else if (const int id = action->data().toInt(); id > 0 && !actions.hasHandler(id)) {
            action->setEnabled(false);
        }
    }
}

// "撤销 重命名(&Z)": the verb, the step's caption when there is a step, and the mnemonic.
QString historyCaption(const QString& verb, const QString& step, QChar key) {
    const QString mnemonic = QStringLiteral("(&") + key + u')';
    // With no step to name, the result is just "撤销(&Z)".
    return step.isEmpty() ? verb + mnemonic : verb + u' ' + step + mnemonic;
}

}  // namespace

// Undo and redo get their caption and enabled state from the undo stack each time a menu is
// marked, so the texts name the steps that would run next.
void MainWindow::showHistorySteps(QMenu& menu) {
    QUndoStack& stack = document_.history().stack();
    if (QAction* undo = findAction(menu, kCmdUndo)) {
        undo->setText(historyCaption(Tr::tr("撤销"), stack.undoText(), u'Z'));
        undo->setEnabled(stack.canUndo());
        undo->setShortcut(QKeySequence::Undo);
    }
    if (QAction* redo = findAction(menu, kCmdRedo)) {
        redo->setText(historyCaption(Tr::tr("重做"), stack.redoText(), u'Y'));
        redo->setEnabled(stack.canRedo());
        // The same key that registerHistoryCommands binds on the window; change both together, or
        // the menu will show a key that does something else.
        redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    }
}

// When this returns false, info must not be read: there is no frame behind the selection mark.
bool MainWindow::selectedFrameInfo(vantor::FrameInfo& info) const {
    return vantor::frameInfo(document_.currentImg(), frameList_->getSelectionMark(), info);
}

// Brings one menu in step with the document, the selected frame and the view options. The steps
// mostly disable items and do not enable them again, so the menu should come in with its items
// enabled.
void MainWindow::markMenu(QMenu& menu) {
    const std::uint32_t version = document_.currentImg().version;
    const bool open = document_.documentOpen();
    if (!open) {
        // A whole list's commands, beside the rows or in the menu bar, need an archive.
        grey(menu, {kCmdSave,
                    kCmdSaveAs,
                    kCmdConfirmImg,
                    kCmdConfirmAndExtractImg,
                    kCmdInsertImgBlank,
                    kCmdAddFrameBlank,
                    kCmdAddTextureBlank,
                    kCmdAddColorBlank,
                    kCmdImportCidBlank,
                    kCmdAddPaletteBlank,
                    kCmdInsertImg,
                    kCmdAddFrame,
                    kCmdAddTexture,
                    kCmdAddColor,
                    kCmdImportCid,
                    kCmdAddPalette,
                    kCmdExtractAllFramePngs,
                    kCmdExtractAllFramePids,
                    kCmdExportGif,
                    kCmdExportWebp,
                    kCmdExportSheet,
                    kCmdExtractAllTexturePngs,
                    kCmdExtractAllTextureDds,
                    kCmdColorTable,
                    kCmdExportCid,
                    kCmdImportAct,
                    kCmdExportAct,
                    kCmdExportAllCids,
                    kCmdAdjustColors,
                    kCmdSelectAllImgs,
                    kCmdInvertImgSelection});
    }
    showHistorySteps(menu);
    recentFiles_->showIn(menu);
    if (!document_.mixPlanMode()) grey(menu, {kCmdMerge, kCmdSortByAvatarNames, kCmdMixDisplay});

    vantor::FrameInfo frame;
    // The format is read only if a frame was found, so with no frame selected link is false and
    // the two link rules below do not apply.
    const bool link = selectedFrameInfo(frame) && frame.format == vantor::kLink;
    // The version rules add up. For version 5, both PID commands are greyed here and expanding
    // frames two lines further down; for version 4, PID stays available, but adding palettes and
    // exporting all CIDs do not.
    if (version != 4 && version != 6) grey(menu, {kCmdExtractFramePid, kCmdExtractAllFramePids});
    if (link) grey(menu, {kCmdExtractFramePid, kCmdFrameParameters});
    if (version == 5 || link) grey(menu, {kCmdExpandFrames});
    if (version == 4) grey(menu, {kCmdExportAllCids, kCmdAddPalette, kCmdAddPaletteBlank});

    // The check marks are copied from the view options at each marking; the menu keeps no state of
    // its own.
    check(menu, kCmdRelativeDisplay, view_.relativeDisplay());
    check(menu, kCmdIndexDisplay, view_.indexDisplay());
    check(menu, kCmdDdsRefDisplay, view_.ddsRefDisplay());
    check(menu, kCmdCompareDisplay, view_.compareDisplay());
    check(menu, kCmdMixDisplay, view_.mixDisplay());
    canvas_->markCanvasItems(menu);
    // Runs last, so a command without a handler ends up greyed whatever the steps before it set.
    greyUnbuilt(menu, actions_);
}

// Applies the common rules first, then greys the row commands of each list that has no current
// row.
void MainWindow::markMenuBarMenu(QMenu& menu) {
    markMenu(menu);
    // Commands of a list's row wait for a row: the pop-ups offer them only over one.
    const std::pair<const RowList*, std::vector<int>> rowCommands[] = {
        {imgList_,
         {kCmdExtractImg, kCmdDeleteImg, kCmdReplaceImg, kCmdRenameImg, kCmdMoveImgUp,
          kCmdMoveImgDown, kCmdBlankImg, kCmdConvertImg, kCmdCompareWithImg}},
        {frameList_,
         {kCmdExtractFramePng, kCmdExtractFramePid, kCmdDeleteFrame, kCmdReplaceFrame,
          kCmdFrameParameters, kCmdQuickBasePoint, kCmdBlankFrame, kCmdExpandFrames,
          kCmdPlayFrames}},
        {textureList_,
         {kCmdExtractTexturePng, kCmdExtractTextureDds, kCmdDeleteTexture, kCmdReplaceTexture}},
        {colorList_, {kCmdDeleteColor, kCmdReplaceColor}},
    };
    for (const auto& [list, ids] : rowCommands) {
        // A negative mark means the list has no current row. Each list is judged alone: a selected
        // IMG with no selected frame leaves the IMG commands usable and greys those of the frames.
        if (list->getSelectionMark() < 0) grey(menu, ids);
    }
    // The commands on several IMGs follow the set of selected rows, not the selection mark tested
    // above.
    if (imgList_->selectedRows().isEmpty())
        grey(menu, {kCmdDeleteSelectedImgs, kCmdBlankSelectedImgs, kCmdExtractSelectedImgs});
}

// The menu is marked once, as it is built, and does not follow later changes; showPopup therefore
// builds a new one for each showing.
std::unique_ptr<QMenu> MainWindow::buildPopup(int index) {
    std::unique_ptr<QMenu> menu = buildMenu(popupLayout(index), actions_, this);
    markMenu(*menu);
    return menu;
}

void MainWindow::showPopup(int index, const QPoint& globalPosition) {
    const std::unique_ptr<QMenu> menu = buildPopup(index);
    // exec returns after the menu has closed, so the menu outlives its own display and is
    // destroyed on leaving this method.
    menu->exec(globalPosition);
}

}  // namespace vantor::ui
