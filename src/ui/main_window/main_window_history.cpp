// MainWindow: the views that follow the document, and undo and redo.

#include <QAction>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QUndoStack>

#include "ui/actions/command_ids.h"
#include "ui/canvas/canvas_controller.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/platform.h"
#include "ui/widgets/text_helpers.h"

namespace {
// The texts of this file, translated in the context "MainWindow".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};
}  // namespace

namespace vantor::ui {

void MainWindow::connectDocument() {
    connect(&document_, &EditorDocument::archiveChanged, this, [this] {
        updateImgList();
        if (document_.selectedImg() >= 0) imgList_->setSelectionMark(document_.selectedImg());
    });
    connect(&document_, &EditorDocument::documentReset, this, [this] { shownImgEntry_ = -2; });
    connect(&document_, &EditorDocument::currentImgChanged, this, [this] { showCurrentImg(); });
    connect(&document_, &EditorDocument::statusChanged, this, [this] { updateStatus(); });
    connect(&view_, &ViewOptions::changed, this, [this] { showViewOptions(); });
    connect(&document_, &EditorDocument::editRefused, this, [this](vantor::ImgDefect defect) {
        platform_.showMessage(this, damagedImgText(defect), Tr::tr("提示喵"));
    });
}

void MainWindow::showCurrentImg() {
    // Read before shownImgEntry_ is overwritten and the palette box refilled. Refreshing entry 3
    // while scheme 2 is shown keeps 2; moving to entry 4 starts at 0.
    const int keptScheme =
        document_.selectedImg() == shownImgEntry_ ? paletteBox_->currentIndex() : 0;
    shownImgEntry_ = document_.selectedImg();
    if (document_.currentImg().version >= 2 && document_.currentImg().version <= 6)
        arrangeForVersion(static_cast<int>(document_.currentImg().version), keptScheme);
    else if (document_.currentImg().version == 0)
        arrangeForVersion(2);  // no IMG: the plain lists, empty
    // Filled only after the arrangement above, which sets the columns.
    updateFrameList();
    updateColorList();
    updateTextureList();
    updatePathLine();
    updateImgInfo();
    // Nothing of this IMG to draw: the canvas must not go on showing another one.
    if (canvas_ && document_.currentImg().frames.empty() && document_.currentImg().textures.empty())
        canvas_->clearPicture();
    // Comes last because the status fields check the selected indexes against the row counts of
    // the lists just filled.
    updateStatus();
}

void MainWindow::registerHistoryCommands() {
    actions_.setHandler(kCmdUndo, [this] { undo(); });
    actions_.setHandler(kCmdRedo, [this] { redo(); });
    // The window has no menu bar: the keys live on the window itself.
    auto* undo = new QAction(this);
    // The key goes through triggerCommand() and not straight to undo(), so it reaches the handler
    // registered above.
    undo->setShortcut(QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, [this] { triggerCommand(kCmdUndo); });
    addAction(undo);
    auto* redo = new QAction(this);
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(redo, &QAction::triggered, this, [this] { triggerCommand(kCmdRedo); });
    addAction(redo);
}

void MainWindow::undo() {
    // QUndoStack does nothing when there is no step to undo.
    document_.history().stack().undo();
}

void MainWindow::redo() {
    document_.history().stack().redo();
}

}  // namespace vantor::ui
