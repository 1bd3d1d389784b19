// MainWindow: the workspace around the classic controls — the menu bar, the toolbar, the status
// bar and the splitters — as the workspace settings ask.

#include <QAction>

#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>

#include "ui/actions/command_ids.h"
#include "ui/canvas/canvas_controller.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/workspace_bars.h"
#include "ui/platform/platform.h"
#include "ui/widgets/split_handle.h"

namespace {
// The texts of this file, translated in the context "MainWindow".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};
}  // namespace

namespace vantor::ui {

namespace {

// How long a success stays in the status bar.
constexpr int kSuccessShownMs = 8000;

}  // namespace

// Builds the bars and split handles once; their places and visibility come later, from placeBars
// and applyWorkspace. The canvas must exist by now, since its zoom is read for the first readout.
void MainWindow::createBars() {
    bars_ = new WorkspaceBars(*this, actions_, [this](QMenu& menu) { markMenuBarMenu(menu); });
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("statusBar"));
    statusBar_->setSizeGripEnabled(false);
    playLabel_ = new QLabel(statusBar_);
    playLabel_->setObjectName(QStringLiteral("playReadout"));
    zoomLabel_ = new QLabel(statusBar_);
    zoomLabel_->setObjectName(QStringLiteral("zoomReadout"));
    zoomLabel_->setAccessibleName(Tr::tr("缩放比例"));
    statusBar_->addPermanentWidget(playLabel_);
    statusBar_->addPermanentWidget(zoomLabel_);
    showZoom(canvas_->zoom());

    sideHandle_ = new SplitHandle(Qt::Horizontal, this);
    sideHandle_->setObjectName(QStringLiteral("sideSplitter"));
    sideHandle_->setAccessibleName(Tr::tr("IMG列表宽度"));
    listHandle_ = new SplitHandle(Qt::Vertical, this);
    listHandle_->setObjectName(QStringLiteral("listSplitter"));
    listHandle_->setAccessibleName(Tr::tr("列表高度"));
    sideHandle_->onDrag = [this](int offset) { dragSide(offset); };
    listHandle_->onDrag = [this](int offset) { dragLists(offset); };
    for (SplitHandle* handle : {sideHandle_, listHandle_}) {
        // The end of a drag forgets the starting size, so the next drag starts from the size then
        // in force. The settings are written here, once per drag, not at each move.
        handle->onDragEnd = [this] {
            dragFrom_ = -1;
            storeWorkspace(settings_);
        };
    }
    // Any move in the undo history, by an edit, an undo or a redo, can change what the undo and
    // redo buttons allow.
    connect(&document_.history().stack(), &QUndoStack::indexChanged, this,
            [this] { updateToolBar(); });
}

// Uses the settings and size hints, not the bars' current geometry, so the answer is right even
// before placeBars has shown or hidden them. Zero until createBars has run.
int MainWindow::topBarsHeight() const {
    if (bars_ == nullptr) return 0;
    int height = 0;
    if (settings_.workspace.menuBar) height += bars_->menuBar().sizeHint().height();
    if (settings_.workspace.toolBar) height += bars_->toolBar().sizeHint().height();
    return height;
}

int MainWindow::bottomBarHeight() const {
    const vantor::WorkspaceSettings& w = settings_.workspace;
    // The status bar also comes with the menu bar or toolbar alone; it takes no height only when
    // all three settings are off.
    const bool shown = w.menuBar || w.toolBar || w.statusMessages;
    return statusBar_ != nullptr && shown ? statusBar_->sizeHint().height() : 0;
}

// Lays the bars out for the whole window's size: the menu bar on top, the toolbar under it and the
// status bar against the lower edge. A hidden menu bar counts as height 0, so the toolbar moves up
// to the top.
void MainWindow::placeBars(int width, int height) {
    if (bars_ == nullptr) return;
    const vantor::WorkspaceSettings& w = settings_.workspace;
    QMenuBar& menuBar = bars_->menuBar();
    QToolBar& toolBar = bars_->toolBar();
    const int menuHeight = w.menuBar ? menuBar.sizeHint().height() : 0;
    menuBar.setVisible(w.menuBar);
    menuBar.setGeometry(0, 0, width, menuHeight);
    toolBar.setVisible(w.toolBar);
    bars_->fitToolBar(width);
    toolBar.setGeometry(0, menuHeight, width, toolBar.sizeHint().height());
    const int bottom = bottomBarHeight();
    statusBar_->setVisible(bottom > 0);
    statusBar_->setGeometry(0, height - bottom, width, bottom);
}

// Resizes the window so that switching a bar changes its outer height and not the room for the
// controls. With bars of 72 pixels in all, the minimum is 800 × 672, and a room 700 high asks for
// a window 772 high.
void MainWindow::applyWorkspace() {
    const QSize classic(800, 600);
    const int bars = topBarsHeight() + bottomBarHeight();
    setMinimumSize(classic.width(), classic.height() + bars);
    // The room between the bars stays as it was; a new window gets the classic 800 × 600.
    const QSize room = clientWidth_ > 0 && isVisible() ? clientSize() : classic;
    // The width never shrinks here; only the height follows the bars.
    const QSize wanted(std::max(width(), room.width()), room.height() + bars);
    if (size() != wanted) resize(wanted);
    // Called directly because a window that already has the wanted size gets no resize event.
    layoutControls(width(), height());
    if (canvas_) canvas_->setPlayFps(settings_.workspace.playFps);
    showListPictures();
    updateToolBar();
}

// `clientHeight_` is kept without the bars while layoutControls takes the full window height, so
// the bars are added back: a room of 600 with 72 of bars passes 672.
void MainWindow::relayout() {
    layoutControls(clientWidth_, clientHeight_ + topBarsHeight() + bottomBarHeight());
}

// Shows a success in the status bar if the settings ask for it and the bar is there; otherwise a
// message box reports it, so the news is never dropped. The caption is used only by the box.
void MainWindow::reportSuccess(const QString& text, const QString& caption) {
    if (settings_.workspace.statusMessages && statusBar_ && !statusBar_->isHidden()) {
        // Cleared first: the same success again is news too (and shows for the full time).
        statusBar_->clearMessage();
        statusBar_->showMessage(text, kSuccessShownMs);
        return;
    }
    platform_.showMessage(this, text, caption);
}

// Unlike reportSuccess there is no message box to fall back on: without a status bar the note is
// dropped.
void MainWindow::showNote(const QString& text) {
    if (statusBar_ && !statusBar_->isHidden()) statusBar_->showMessage(text, kSuccessShownMs);
}

void MainWindow::updateToolBar() {
    if (bars_ == nullptr) return;
    const QUndoStack& stack = document_.history().stack();
    const bool open = document_.documentOpen();
    // Commands with a need of their own are listed; any other is enabled exactly while a document
    // is open. The IMG and frame commands go by the list's mark, which is negative when no row is
    // marked.
    const auto enabled = [&](int id) {
        switch (id) {
            case kCmdUndo:
                return stack.canUndo();
            case kCmdRedo:
                return stack.canRedo();
            case kCmdNew:
            case kCmdOpen:
                return true;
            case kCmdExtractImg:
                return imgList_->getSelectionMark() >= 0;
            case kCmdReplaceFrame:
            case kCmdFrameParameters:
            case kCmdPlayFrames:
                return frameList_->getSelectionMark() >= 0;
            default:
                return open;
        }
    };
    // The second function is true only for the play command, and only while the canvas is playing.
    bars_->updateToolBar(enabled, [this](int id) {
        return id == kCmdPlayFrames && canvas_ != nullptr && canvas_->playing();
    });
}

// A factor becomes a whole percentage: 1.25 shows as 125%, 0.333 as 33%.
void MainWindow::showZoom(double zoom) {
    if (zoomLabel_) zoomLabel_->setText(QString::number(qRound(zoom * 100)) + u'%');
}

// A negative `frame` means that nothing plays and empties the readout. The toolbar is refreshed
// too, since its play command depends on whether the canvas is playing.
void MainWindow::showPlaying(int frame, int count) {
    if (playLabel_ == nullptr) return;
    playLabel_->setText(frame < 0 ? QString()
                                  : Tr::tr("播放中：帧%1（共%2帧）").arg(frame).arg(count));
    updateToolBar();
}

void MainWindow::dragSide(int offset) {
    // `offset` counts from where the drag began, so the starting width is held until the drag
    // ends. From 200, offsets of 10 and then 25 give 210 and 225, not 235.
    if (dragFrom_ < 0) dragFrom_ = settings_.workspace.sideWidth;
    // At least 400 pixels of the client width stay for the rest: in a client 800 wide the side
    // stops at 400 or at its own maximum, whichever is less.
    settings_.workspace.sideWidth = std::clamp(dragFrom_ + offset, vantor::kMinSideWidth,
                                               std::min(vantor::kMaxSideWidth, clientWidth_ - 400));
    relayout();
}

// Works as dragSide does and shares `dragFrom_` with it, which is why the end of either drag must
// reset it. Here 300 pixels of the client height are kept free, so a height of 600 allows lists of
// 300 at most.
void MainWindow::dragLists(int offset) {
    if (dragFrom_ < 0) dragFrom_ = settings_.workspace.listHeight;
    settings_.workspace.listHeight =
        std::clamp(dragFrom_ + offset, vantor::kMinListHeight,
                   std::min(vantor::kMaxListHeight, clientHeight_ - 300));
    relayout();
}

}  // namespace vantor::ui
