// MainWindow: construction, start-up, layout and the window's own keys.

#include "ui/main_window/main_window.h"

#include <new>

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>

#include "ui/actions/command_ids.h"
#include "ui/actions/command_shortcuts.h"
#include "ui/actions/menu_layout.h"
#include "ui/canvas/canvas_controller.h"
#include "ui/canvas/color_swatch.h"
#include "ui/commands/colour_list_commands.h"
#include "ui/commands/editor_commands.h"
#include "ui/commands/frame_commands.h"
#include "ui/commands/img_list_commands.h"
#include "ui/commands/tool_commands.h"
#include "ui/main_window/picture_control.h"
#include "ui/main_window/recent_files_menu.h"
#include "ui/main_window/selection_binding.h"
#include "ui/main_window/up_down_control.h"
#include "ui/platform/platform.h"
#include "ui/widgets/split_handle.h"
#include "ui/widgets/thumbnail_loader.h"
#include "ui/workers/progress_dialog.h"

namespace {
// The texts of this file, translated in the context "MainWindow".
struct Tr {
    // MainWindow's inherited tr() would look in the context "vantor::ui::MainWindow", so the texts
    // here go through Tr::tr, which also serves functions outside the class.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};
}  // namespace

namespace vantor::ui {

namespace {

// The logo at the window's top left; it has no function.
QPixmap logoPicture() {
    QPixmap picture(150, 40);
    picture.fill(QColor(255, 230, 230));
    QPainter painter(&picture);
    painter.setPen(QColor(204, 51, 102));
    QFont font = painter.font();
    // A size in pixels, not points, keeps the text inside the 40-pixel-high picture whatever the
    // screen's resolution.
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Vantor"));
    return picture;
}

QLineEdit* readOnlyLine(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

QPlainTextEdit* infoBox(QWidget* parent, const QString& text) {
    auto* box = new QPlainTextEdit(text, parent);
    box->setReadOnly(true);
    return box;
}

}  // namespace

// The order of the steps matters. The context takes the progress dialog by reference, so that
// dialog is made first, and the commands and the canvas take the context, so they come after it.
// Until the canvas exists canvas_ is null, which layoutControls and startCanvasDraw check for.
MainWindow::MainWindow(Platform& platform, const EditorSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinMaxButtonsHint),
      settings_(settings),
      platform_(platform),
      actions_(ActionTable::withCommandCaptions()),
      recentFilesKept_(settings.fromProfile) {
    updateTitle();
    // The client area is pink before anything is drawn on it.
    QPalette pink = palette();
    pink.setColor(QPalette::Window, QColor(255, 204, 204));
    setPalette(pink);
    setAutoFillBackground(true);

    createControls();
    // The sub-dialogs are created hidden here; for now the progress dialog.
    progress_ = new ProgressDialog(this);
    context_ = std::make_unique<EditorContext>(
        EditorContext::Parts{document_, selection_, view_, settings_, platform_, actions_, workers_,
                             *progress_, busy_, *this});
    imgList_->setColumns(Tr::tr("IMG名,145"));
    // The names take the list's whole width, however wide the splitter makes it. The stretched
    // column never gets narrower than it was set, so it starts narrow: a vertical scroll bar
    // then leaves no horizontal one behind.
    imgList_->header()->setStretchLastSection(true);
    imgList_->header()->resizeSection(0, imgList_->header()->minimumSectionSize());
    // Runs before connectControls, so what it changes in the lists and the palette box reaches
    // none of the handlers connected there.
    arrangeForVersion(2);
    // MiB to bytes, saturating: a budget too large to count in bytes is no limit.
    const std::uint64_t budget = settings_.undoBudgetMiB;
    // The largest budget that still fits is 2^44 - 1 MiB; 2^44 shifted left by 20 would wrap to 0.
    // A budget of 100 becomes 104857600 bytes.
    document_.history().setBudget(budget > (UINT64_MAX >> 20) ? UINT64_MAX : budget << 20);
    keyTicker_.setInterval(10);
    // Each tick lowers the count by one through setKeyThrottle, which also stops the timer at 0.
    connect(&keyTicker_, &QTimer::timeout, this, [this] { setKeyThrottle(keyThrottle_ - 1); });
    connectControls();
    connectDocument();
    registerCommands();
    canvas_ = new CanvasController(
        *context_, CanvasSurface{*this, [this] { return canvasArea(); },
                                 [this](const QString& position, const QString& colour) {
                                     mousePosition_->setText(position);
                                     mouseColor_->setText(colour);
                                 },
                                 [this](double zoom) { showZoom(zoom); },
                                 [this](int frame, int count) { showPlaying(frame, count); }});
    createBars();
    applyWorkspace();
}

// The lists are child widgets, deleted by the QWidget base after this class's members are gone,
// among them the thumbnail loaders. Their decorations are therefore emptied here, once no worker
// runs any more.
MainWindow::~MainWindow() {
    workers_.stopAll();
    // The lists outlive the thumbnail loaders their pictures come from.
    for (RowList* list : {imgList_, frameList_, colorList_})
        list->setDecoration({}, QSize());
}

// Each control gets the window as its parent, which deletes it. The order of creation is also Qt's
// default Tab order, so moving a line changes how the keyboard walks through the window.
void MainWindow::createControls() {
    picture_ = new PictureControl(this);
    picture_->setPixmap(logoPicture());
    menuButton_ = new QPushButton(Tr::tr("系统菜单"), this);
    confirmButton_ = new QPushButton(Tr::tr("IMG修改确认"), this);
    npkInfo_ = infoBox(this, Tr::tr("这里显示NPK文件的信息"));
    imgList_ = new RowList(this);
    pathLine_ = readOnlyLine(this);
    frameList_ = new RowList(this);
    colorList_ = new RowList(this);
    textureList_ = new RowList(this);
    imgInfo_ = infoBox(this, Tr::tr("这里显示IMG文件的信息"));
    paletteBox_ = new QComboBox(this);
    // A reference to the pointer, so that the new field is stored in status_ itself.
    for (QLineEdit*& field : status_)
        field = readOnlyLine(this);
    mousePosition_ = readOnlyLine(this);
    mouseColor_ = readOnlyLine(this);
    blendModeName_ = readOnlyLine(this);
    blendModeName_->setText(Tr::tr("覆盖"));
    originXEdit_ = new QLineEdit(QStringLiteral("0"), this);
    originXUpDown_ = new UpDownControl(this);
    originYEdit_ = new QLineEdit(QStringLiteral("0"), this);
    originYUpDown_ = new UpDownControl(this);
    // Enter shows a message instead of pressing a button.
    for (QPushButton* b : {menuButton_, confirmButton_}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would click one
        // instead of reaching the message in keyPressEvent.
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // The table copies the pointers, so it has to come after every control in it is made. The
    // names are what findChild and style sheets go by.
    const std::pair<QWidget*, const char*> objectNames[] = {
        {picture_, "picture"},
        {menuButton_, "menuButton"},
        {confirmButton_, "confirmButton"},
        {npkInfo_, "npkInfo"},
        {imgList_, "imgList"},
        {pathLine_, "pathLine"},
        {frameList_, "frameList"},
        {colorList_, "colourList"},
        {textureList_, "textureList"},
        {imgInfo_, "imgInfo"},
        {paletteBox_, "paletteBox"},
        {status_[0], "statusSaved"},
        {status_[1], "statusImg"},
        {status_[2], "statusFrame"},
        {status_[3], "statusItem"},
        {mousePosition_, "mousePosition"},
        {mouseColor_, "mouseColour"},
        {blendModeName_, "blendMode"},
        {originXEdit_, "originX"},
        {originXUpDown_, "originXUpDown"},
        {originYEdit_, "originY"},
        {originYUpDown_, "originYUpDown"},
    };
    for (const auto& [widget, name] : objectNames)
        widget->setObjectName(QLatin1String(name));
}

void MainWindow::connectControls() {
    // The selection follows the lists however their rows move (a click, a key, a command
    // marking the row it made, a refill), and a selection made elsewhere shows in them.
    bindRowList(*imgList_, selection_, Selection::List::kImg);
    bindRowList(*frameList_, selection_, Selection::List::kFrame);
    bindRowList(*colorList_, selection_, Selection::List::kColour);
    bindRowList(*textureList_, selection_, Selection::List::kTexture);
    bindPaletteBox(*paletteBox_, selection_);
    connect(&selection_, &Selection::changed, this, [this] { updateStatus(); });
    picture_->onClick = [this] {
        platform_.showMessage(this, Tr::tr("不许点我><！"), Tr::tr("提示喵！"));
    };
    connect(menuButton_, &QPushButton::clicked, this,
            [this] { showPopup(kPopupMain, QCursor::pos()); });
    // Without an open document the button does nothing, as there is no IMG to confirm.
    connect(confirmButton_, &QPushButton::clicked, this, [this] {
        if (document_.documentOpen()) showPopup(kPopupConfirm, QCursor::pos());
    });

    imgList_->onClick = [this](int row) { onImgListClick(row); };
    frameList_->onClick = [this](int row) { onFrameListClick(row); };
    colorList_->onClick = [this](int row) { onColorListClick(row); };
    textureList_->onClick = [this](int row) { onTextureListClick(row); };
    imgList_->onArrowKey = [this](int row) { onImgListKey(row); };
    // imgCommands_ is still null at this point; registerCommands makes it later. The lambda reads
    // the member only when a row is dropped.
    imgList_->onRowDragged = [this](int from, int to) { imgCommands_->moveEntryRow(from, to); };
    frameList_->onRowDragged = [this](int from, int to) { moveFrameRow(*context_, from, to); };
    colorList_->onRowDragged = [this](int from, int to) { moveColourRow(*context_, from, to); };
    frameList_->onArrowKey = [this](int row) { onFrameListKey(row); };
    colorList_->onArrowKey = [this](int row) { onColorListKey(row); };
    textureList_->onArrowKey = [this](int row) { onTextureListKey(row); };
    // Makes a context-menu handler for one list: a row of 0 or more opens the row's pop-up, a
    // negative row means the click hit the blank area. The inner lambda copies both numbers
    // because it outlives this call.
    const auto popupFor = [this](int rowPopup, int blankPopup) {
        return [this, rowPopup, blankPopup](int row, QPoint at) {
            showPopup(row >= 0 ? rowPopup : blankPopup, at);
        };
    };
    imgList_->onContextMenu = popupFor(kPopupImgList, kPopupImgBlank);
    frameList_->onContextMenu = popupFor(kPopupFrameList, kPopupFrameBlank);
    colorList_->onContextMenu = popupFor(kPopupColorList, kPopupColorBlank);
    textureList_->onContextMenu = popupFor(kPopupTextureList, kPopupTextureBlank);

    // A scheme chosen in the box or by a command; the window filling the box is no choice.
    connect(&selection_, &Selection::paletteSchemeChanged, this, [this] {
        if (!fillingPaletteBox_) onPaletteBoxChanged();
    });
    originXUpDown_->onStep = [this](int step) { onOriginStep(false, step); };
    originYUpDown_->onStep = [this](int step) { onOriginStep(true, step); };
    // Qt sends editingFinished on Enter and also when the field loses the focus, so leaving a
    // field applies its value too.
    connect(originXEdit_, &QLineEdit::editingFinished, this, [this] { onOriginTyped(false); });
    connect(originYEdit_, &QLineEdit::editingFinished, this, [this] { onOriginTyped(true); });
    originXEdit_->setAccessibleName(Tr::tr("原点X"));
    originYEdit_->setAccessibleName(Tr::tr("原点Y"));
}

void MainWindow::registerCommands() {
    // The guard gets a command's handler and runs it itself, so that running out of memory ends in
    // a message and does not unwind through Qt's event loop.
    actions_.setGuard([this](const ActionTable::Handler& handler) {
        try {
            handler();
        } catch (const std::bad_alloc&) {
            platform_.showMessage(this, Tr::tr("内存不足，操作未能完成喵！"), Tr::tr("提示喵"));
        }
    });
    actions_.setHandler(kCmdConfirmImg, [this] { confirmImg(); });
    registerFileCommands();
    registerHistoryCommands();
    registerToolCommands(*context_);
    registerEditorCommands(*context_);
    installListKeys();
    imgCommands_ = new ImgListCommands(*context_);
    imgCommands_->addKeys(*imgList_);
    recentFiles_ = new RecentFilesMenu(*context_, recentFilesKept_,
                                       [this](const QString& path) { openPath(path); });
    // Only the id is bound here; the handler is looked up in the action table when the key is
    // pressed.
    installWindowShortcuts(*this, [this](int id) { triggerCommand(id); });
}

void MainWindow::installListKeys() {
    // With WidgetShortcut a key works only while that very list has the focus. This lets Delete
    // and Insert mean a frame, a texture or a colour depending on the list, and leaves them to the
    // text fields for editing.
    const auto key = [](RowList* list, QKeySequence sequence, std::function<void()> action) {
        auto* shortcut = new QShortcut(sequence, list);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, list, std::move(action));
    };
    const auto command = [this](int id) { return [this, id] { triggerCommand(id); }; };
    key(frameList_, QKeySequence::Delete, command(kCmdDeleteFrame));
    key(frameList_, QKeySequence(Qt::Key_Insert), command(kCmdAddFrame));
    key(frameList_, QKeySequence::Copy, [this] { copyFramePicture(*context_); });
    key(frameList_, QKeySequence::Paste, [this] { pasteFramePicture(*context_); });
    key(textureList_, QKeySequence::Delete, command(kCmdDeleteTexture));
    key(textureList_, QKeySequence(Qt::Key_Insert), command(kCmdAddTexture));
    key(colorList_, QKeySequence::Delete, command(kCmdDeleteColor));
    key(colorList_, QKeySequence(Qt::Key_Insert), command(kCmdAddColor));
}

// Reads the selection, not the box: a scheme can also be chosen by a command, and the selection
// holds it either way.
int MainWindow::paletteChoice() const {
    return selection_.paletteScheme();
}

// Coordinates below count from the lower edge of the top bars; `at` adds their height. A window
// too small returns before clientWidth_ and clientHeight_ are set, so canvasArea keeps answering
// for the last layout that was carried out.
void MainWindow::layoutControls(int width, int height) {
    const int top = topBarsHeight();
    const int W = width;
    const int H = height - top - bottomBarHeight();
    if (W < 700 || H < 500) return;
    clientWidth_ = W;
    clientHeight_ = H;
    placeBars(width, height);
    const vantor::WorkspaceSettings& workspace = settings_.workspace;
    // The splitters keep the canvas at least 200 pixels each way.
    const int side = std::clamp(workspace.sideWidth, vantor::kMinSideWidth, W - 400);
    const int rows = std::clamp(workspace.listHeight, vantor::kMinListHeight, H - 300);
    const int x0 = side + 20;  // the canvas's left edge, right of the side column
    const int c = W - x0 - 10;
    const int d = c / 10;
    const std::uint32_t v = document_.currentImg().version;
    // These versions need room for a colour or texture list, so the frame list ends at W - 310,
    // ten pixels before that list. For the others it reaches to W - 130, ten pixels before the
    // info box.
    const bool indexedOrTextured = v == 4 || v == 6 || v == 5;
    const auto at = [top](QWidget* widget, int x, int y, int w, int h) {
        widget->setGeometry(x, top + y, w, h);
    };

    at(picture_, 10, 10, 150, 40);
    at(menuButton_, 10, 60, 60, 35);
    at(confirmButton_, 80, 60, 80, 35);
    at(npkInfo_, 10, 105, side, 85);
    at(imgList_, 10, 200, side, H - 210);
    at(pathLine_, x0, 10, W - x0 - 10, 30);
    // Version 6 gives up 30 pixels for the palette box below: the info box ends at 20 + rows, the
    // palette box runs from 30 + rows to 50 + rows, level with the lists' lower edge.
    at(imgInfo_, W - 120, 50, 110, v == 6 ? rows - 30 : rows);
    at(paletteBox_, W - 120, 30 + rows, 100, 20);
    // The texture and colour lists share one place, so they cannot usefully be visible together.
    at(textureList_, W - 300, 50, 170, rows);
    at(colorList_, W - 300, 50, 170, rows);
    at(frameList_, x0, 50, (indexedOrTextured ? W - 310 : W - 130) - x0, rows);
    at(status_[0], x0, H - 30, d, 20);
    at(status_[1], x0 + d, H - 30, d, 20);
    at(status_[2], x0 + 2 * c / 10, H - 30, d, 20);
    at(status_[3], x0 + 3 * c / 10, H - 30, d, 20);
    // The status row is ten shares of c. The two mouse fields take 15 pixels more each and the
    // up-down controls 10 each, which the two origin fields give back at 25 each. With W = 800 and
    // side = 200, x0 is 220, c 570 and d 57: this field runs from 448 to 520, the colour field
    // from 520 to 592, and the last control ends at 790. Multiplying before dividing keeps
    // rounding errors from adding up.
    at(mousePosition_, x0 + 4 * c / 10, H - 30, d + 15, 20);
    at(mouseColor_, x0 + 15 + 5 * c / 10, H - 30, d + 15, 20);
    at(blendModeName_, x0 + 30 + 7 * c / 10, H - 30, d, 20);
    at(originXEdit_, x0 + 30 + 8 * c / 10, H - 30, d - 25, 20);
    at(originXUpDown_, x0 + 5 + 9 * c / 10, H - 30, 10, 20);
    at(originYEdit_, x0 + 15 + 9 * c / 10, H - 30, d - 25, 20);
    at(originYUpDown_, W - 20, H - 30, 10, 20);
    // The handles are null until they are created. They fill the 10-pixel gaps: one between the
    // side column and x0, one between the lists and the canvas.
    if (sideHandle_ && listHandle_) {
        at(sideHandle_, side + 10, 105, 10, H - 115);
        at(listHandle_, x0, 50 + rows, W - x0 - 10, 10);
    }
    if (canvas_) {
        at(&canvas_->swatch(), x0 + 30 + 6 * c / 10, H - 30, d, 20);
        // Comes last, because canvasArea depends on the client size stored above.
        canvas_->areaChanged();
    }
}

// Repeats the clamps of layoutControls, and the two must stay in step or the canvas overlaps the
// controls. For 800 × 600 without bars, a side of 200 and 150 for the lists, the result is x 220,
// y 210, 570 wide and 350 high, ending at 560, ten pixels above the status row.
QRect MainWindow::canvasArea() const {
    const int side =
        std::clamp(settings_.workspace.sideWidth, vantor::kMinSideWidth, clientWidth_ - 400);
    const int rows =
        std::clamp(settings_.workspace.listHeight, vantor::kMinListHeight, clientHeight_ - 300);
    const int top = topBarsHeight() + 60 + rows;
    return QRect(side + 20, top, clientWidth_ - side - 30,
                 clientHeight_ + topBarsHeight() - 40 - top);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutControls(event->size().width(), event->size().height());
    // The layout comes first so that the draw uses the new area. The 0 also puts the view on the
    // selected frame, even if a texture was shown.
    redraw(0);
    update();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        // A line edit passes Enter on to its parent after handling it, so the key arrives here as
        // well; returning early keeps the message away.
        case Qt::Key_Enter:
            // In an origin field Enter sets the typed value (editingFinished), nothing more.
            if (focusWidget() == originXEdit_ || focusWidget() == originYEdit_) return;
            platform_.showMessage(this, Tr::tr("不许按回车喵！"), Tr::tr("提示喵"));
            return;
        case Qt::Key_Escape:
            // QDialog would answer Escape by hiding the window through reject(); running the exit
            // command takes the same way as the menu item.
            triggerCommand(kCmdExit);
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

// Starts, continues or ends the wait. A call with 3 starts the timer, three ticks bring it to 0
// after about 30 ms, and then the key kept in throttledKey_ runs. Negative values count as 0, and
// a call during the wait replaces the count without restarting the timer.
void MainWindow::setKeyThrottle(int ticks) {
    keyThrottle_ = ticks > 0 ? ticks : 0;
    if (keyThrottle_ > 0 && !keyTicker_.isActive()) keyTicker_.start();
    if (keyThrottle_ == 0) {
        keyTicker_.stop();
        // Emptied before it is called, so the handler may start a new wait and store another key
        // without that key being lost.
        if (throttledKey_) std::exchange(throttledKey_, nullptr)();
    }
}

void MainWindow::redraw(int content) {
    // Any value other than 1 means the frame.
    view_.setContent(content == 1 ? ViewOptions::Content::kTexture : ViewOptions::Content::kFrame);
    startCanvasDraw();
}

void MainWindow::startCanvasDraw() {
    // Does nothing while the constructor has not made the canvas yet, so the views can be filled
    // earlier.
    if (canvas_) canvas_->requestDraw();
}

}  // namespace vantor::ui
