// The real window, keyboard and mouse as a person uses them, where work could be lost or a
// failure pass for success: a new document's first save, Save as with nothing open, a damaged
// archive, an extraction that cannot write, the clipboard between IMGs, redraws after edits,
// the status and info texts, fitting the canvas and the mix plan's canvas pop-up. Set
// VANTOR_SHOTS to a folder to keep screenshots.

#include <filesystem>
#include <set>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "codecs/png_file.h"
#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "render/canvas_composer.h"
#include "test_support/named_child.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/canvas/canvas_controller.h"
#include "ui/dialogs/frame_insert_dialog.h"
#include "ui/dialogs/new_document_dialog.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/qt_platform.h"
#include "ui/ui_test_support.h"
#include "ui_xvfb/message_answerer.h"
#include "ui_xvfb/shown_window.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

namespace fs = std::filesystem;

// A w × h frame of one colour with its base point at (x, y).
void AddSolidFrame(ImgFile& img, Argb colour, std::uint32_t w, std::uint32_t h, std::int32_t x,
                   std::int32_t y) {
    // The ASSERT macros below return from the function without a value, so it has to stay void. A
    // failure here ends this helper but not its caller.
    PixelMatrix picture;
    picture.allocate(w, h);
    for (Argb& c : picture.pixels())
        c = colour;
    FrameInfo info;
    info.baseX = x;
    info.baseY = y;
    ByteStream data;
    // makeFrame turns the picture into frame data for this IMG, and appendFrame then adds that
    // data with its info. The base point is filled in first so that it is part of the info both
    // calls receive.
    ASSERT_TRUE(makeFrame(img, picture, info, data));
    ASSERT_TRUE(appendFrame(img, info, data));
}

// Builds a version-2 IMG with one frame per colour, in list order. An empty list gives an IMG
// without frames.
ImgFile SolidImg(std::initializer_list<Argb> colours, std::uint32_t w = 40, std::uint32_t h = 24) {
    ImgFile img;
    createImg(img, 2);
    // x grows by 5 before each use, so the first frame has its base point at (15, 20) and the
    // second at (20, 20). The copy and paste test relies on that second value.
    std::int32_t x = 10;
    for (const Argb c : colours)
        AddSolidFrame(img, c, w, h, x += 5, 20);
    return img;
}

// Records the class of every modal window that comes up while it lives.
class ModalWatcher {
  public:
    // Looks for a modal window every 10 ms, so the event loop must run while the watcher lives.
    // The lambda holds a bare this pointer, which is sound because the timer is a member and is
    // destroyed with the watcher.
    ModalWatcher() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget())
                seen.insert(QString::fromLatin1(w->metaObject()->className()));
        });
        timer_.start(10);
    }
    std::set<QString> seen;

  private:
    QTimer timer_;
};

// What the canvas shows now equals a fresh composition of what is selected now.
bool CanvasShowsTheSelection(MainWindow& mainWindow) {
    // The canvas is given time to finish, because comparing during a redraw would set an old
    // picture against a new selection. A timeout or a failed composition counts as a mismatch.
    if (!test::PumpUntil([&] { return mainWindow.canvas().idle(); })) return false;
    PixelMatrix expected;
    if (!composeCanvas(mainWindow.canvas().takeSnapshot(), expected)) return false;
    const PixelMatrix& shown = mainWindow.canvas().picture();
    // Width and height are compared apart from the pixels: a 40 × 24 and a 24 × 40 picture of one
    // colour have equal pixel sequences.
    return shown.width() == expected.width() && shown.height() == expected.height() &&
           std::ranges::equal(shown.pixels(), expected.pixels());
}

// Finds a text field by its object name, first as a single-line edit and then as a plain text box.
// An unknown name gives an empty string, so callers should compare with text that is not empty.
QString Field(MainWindow& mainWindow, const char* id) {
    if (auto* line = mainWindow.findChild<QLineEdit*>(id)) return line->text();
    if (auto* box = mainWindow.findChild<QPlainTextEdit*>(id)) return box->toPlainText();
    return {};
}

TEST(RealWindow, SafeNewDocumentsAreWrittenOnlyWhereThePersonPlacesThem) {
    vantor::test::TempDir dir;
    // Started from a folder of its own: nothing may land here unasked.
    const QString startedIn = QDir::currentPath();
    // A save under a bare file name would land in the current folder. Making that the temporary
    // folder lets the test see such a stray file.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.path())));
    QtPlatform platform;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    ASSERT_TRUE(ShowActive(mainWindow, {900, 650}));

    // Nothing open: Ctrl+S and Ctrl+Shift+S bring up nothing and write nothing.
    {
        // The watcher has a scope of its own, so the dialogs opened on purpose further down are
        // not recorded.
        ModalWatcher watcher;
        QTest::keyClick(&mainWindow, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&mainWindow, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // There is no condition to wait for when nothing should happen, so a fixed time is used.
        // 300 ms gives the watcher about 30 looks.
        QTest::qWait(300);
        EXPECT_TRUE(watcher.seen.empty());
    }

    // Ctrl+N, OK: a new archive; Ctrl+S asks where, proposing its name.
    QTest::keyClick(&mainWindow, Qt::Key_N, Qt::ControlModifier);
    auto* dialogNew = ShownDialog<NewDocumentDialog>(mainWindow);
    ASSERT_NE(dialogNew, nullptr);
    QTest::keyClick(dialogNew, Qt::Key_Return);
    // Both halves are needed: the document must exist, and the dialog must be gone before the main
    // window can take the keyboard back.
    ASSERT_TRUE(test::PumpUntil(
        [&] { return mainWindow.document().documentOpen() && !dialogNew->isVisible(); }));
    // Shortcuts go to the active window, so Ctrl+S below would be lost if the closed dialog had
    // left the main window inactive.
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));

    QString proposed;
    // Armed before Ctrl+S is pressed, because the chooser is modal and the key press may not
    // return until it is closed. The delay gives the chooser time to come up.
    QTimer::singleShot(400, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // The proposed name has to be read before the field is overwritten with placed.npk.
        proposed = name->text();
        Shot(*chooser, "first_save_asks_where.png");
        // The folder is set before the name is typed, since placed.npk is relative and is resolved
        // against the chooser's folder.
        chooser->setDirectory(QString::fromStdString(dir.path()));
        name->setText(QStringLiteral("placed.npk"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    MessageAnswerer answers;
    QTest::keyClick(&mainWindow, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(test::PumpUntil([&] { return !answers.texts.empty(); }));
    EXPECT_EQ(proposed, QStringLiteral("newNPK.npk"));
    EXPECT_EQ(answers.texts.back(), QStringLiteral("NPK保存完毕喵！"));
    // Reading the file back shows that a loadable archive was written, which the success message
    // alone would not prove. The proposed name must not have been written beside it.
    vantor::NpkPack placed;
    EXPECT_TRUE(openFile(placed, dir.file("placed.npk")));
    EXPECT_FALSE(fs::exists(dir.file("newNPK.npk")));
    EXPECT_TRUE(mainWindow.document().hasFile());

    // The process leaves the temporary folder before that folder's owner goes out of scope, and
    // later tests start from the usual place.
    ASSERT_TRUE(QDir::setCurrent(startedIn));
    mainWindow.hide();
    QTest::qWait(50);
}

TEST(RealWindow, SafeDamagedArchivesAndFailedExtractionsAreReported) {
    vantor::test::TempDir dir;
    const std::string path = dir.file("doc.npk");
    vantor::NpkPack start = test::ArchiveOf({{"a.img", SolidImg({Argb(255, 200, 0, 0)})}});
    ASSERT_TRUE(saveFile(start, path));
    // The first 60 bytes of an archive whose header now claims 2^31 entries.
    ByteStream cut;
    // The damaged copy is made from a good archive in memory and saved under another name, so
    // doc.npk stays intact for the second half of the test.
    ASSERT_TRUE(cut.loadFromFile(path));
    cut = ByteStream::fromBytes(cut.bytes().first(60));
    cut.overwriteU32(16, 0x80000000u);
    ASSERT_TRUE(cut.saveToFile(dir.file("damaged.npk")));
    // The output folder lies below a file: nothing can be written there.
    ASSERT_TRUE(ByteStream::fromText("a file").saveToFile(dir.file("blocked")));

    QtPlatform platform;
    EditorSettings settings = SettingsIn(dir);
    settings.outputFolder = QString::fromStdString(dir.file("blocked/out"));
    MainWindow mainWindow{platform, settings};
    ASSERT_TRUE(ShowActive(mainWindow, {900, 650}));
    // Created before the first open, so that it is there when the failure message comes up. Its
    // texts are cleared before each further action, because the waits below merely ask for a list
    // that is not empty.
    MessageAnswerer answers;

    mainWindow.openPath(QString::fromStdString(dir.file("damaged.npk")));
    ASSERT_TRUE(test::PumpUntil([&] { return !answers.texts.empty(); }));
    // The whole message is compared: the failure, the path of the file and the reason, each on its
    // own line.
    EXPECT_EQ(answers.texts.back(), QStringLiteral("读取失败！\n") +
                                        QString::fromStdString(dir.file("damaged.npk")) +
                                        QStringLiteral("\n文件已损坏：索引超出了文件末尾。"));
    EXPECT_FALSE(mainWindow.document().documentOpen());

    answers.texts.clear();
    mainWindow.openPath(QString::fromStdString(path));
    // Opening the good archive also produces a message. It is waited for and then dropped, so that
    // it cannot be taken for the result of the extraction.
    ASSERT_TRUE(test::PumpUntil([&] { return !answers.texts.empty(); }));
    answers.texts.clear();
    RightClick(mainWindow.frameList(), 0,
               [](QMenu& menu) { ChooseInMenu(menu, findAction(menu, kCmdExtractFramePng)); });
    ASSERT_TRUE(test::PumpUntil([&] { return !answers.texts.empty(); }));
    // Just the beginning is compared, which leaves the reason after the colon open.
    EXPECT_TRUE(answers.texts.back().startsWith(QStringLiteral("提取失败喵：")))
        << answers.texts.back().toStdString();
    answers.texts.clear();
    RightClick(mainWindow.frameList(), 0,
               [](QMenu& menu) { ChooseInMenu(menu, findAction(menu, kCmdExtractAllFramePngs)); });
    ASSERT_TRUE(test::PumpUntil([&] { return !answers.texts.empty(); }));
    // The batch reports a count instead. The archive holds one IMG with one frame, so exactly one
    // file fails.
    EXPECT_TRUE(answers.texts.back().contains(QStringLiteral("1个文件提取失败喵：")))
        << answers.texts.back().toStdString();
    // For a path below a plain file, exists answers false and does not throw.
    EXPECT_FALSE(fs::exists(dir.file("blocked/out")));
    // Background work is waited for before the window and the temporary folder are destroyed at
    // the end of the test.
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.workers().running() == 0; }));
    mainWindow.hide();
    QTest::qWait(50);
}

TEST(RealWindow, SafeSettingsThatCannotBeKeptStillHoldAndSayWhy) {
    vantor::test::TempDir dir;
    // The profile's folder would have to be made below a file.
    ASSERT_TRUE(ByteStream::fromText("a file").saveToFile(dir.file("blocked")));
    QtPlatform platform;
    EditorSettings settings = SettingsIn(dir);
    settings.profilePath = QString::fromStdString(dir.file("blocked/vantor/profile.ini"));
    MainWindow mainWindow{platform, settings};
    ASSERT_TRUE(ShowActive(mainWindow, {900, 650}));

    ASSERT_TRUE(mainWindow.triggerCommand(kCmdSettings));
    auto* dialog = ShownDialog<SettingsDialog>(mainWindow);
    ASSERT_NE(dialog, nullptr);
    // The defaults replace the output folder given by the test. The check for a folder ending in
    // /Vantor further down depends on this click.
    QTest::mouseClick(&Named<QPushButton>(*dialog, "defaults"), Qt::LeftButton);
    auto& compression = Named<QComboBox>(*dialog, "pngCompression");
    compression.setFocus();
    // End moves to the last entry of the box, so the text check below also pins the smallest
    // compression as the last choice.
    QTest::keyClick(&compression, Qt::Key_End);
    EXPECT_EQ(compression.currentText(), QStringLiteral("最小（较慢）"));
    ScreenShot("settings_dialog.png");
    QPushButton* ok = nullptr;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("确定")) ok = b;
    ASSERT_NE(ok, nullptr);
    // The message box is looked at, then answered as a person would.
    QString shown;
    // A timer of its own is used here so that a picture can be taken while the box is still open.
    // The test on shown makes it handle one box and ignore later ticks.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !shown.isEmpty()) return;
        shown = box->text();
        ScreenShot("settings_not_kept.png");
        box->button(QMessageBox::Ok)->click();
    });
    // Started before the click on OK, because the modal box may keep that click from returning
    // until it has been answered.
    answer.start(20);
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(test::PumpUntil([&] { return !shown.isEmpty() && !dialog->isVisible(); }));
    // The middle line is the system's own error text for a path that leads through a plain file.
    EXPECT_EQ(shown, QStringLiteral("设置保存失败喵！\n") + settings.profilePath +
                         QStringLiteral("\nNot a directory\n新的设置只在这次运行中有效。"));
    // The failed write must not undo the choice: the running window already uses the new folder
    // and the new compression.
    EXPECT_TRUE(mainWindow.settings().outputFolder.endsWith(QStringLiteral("/Vantor")));
    EXPECT_EQ(mainWindow.settings().pngCompression, vantor::PngCompression::kSmall);
    mainWindow.hide();
    QTest::qWait(50);
}

TEST(RealWindow, SafeEditsRedrawTheirResultAndTheStatusTellsTheSelection) {
    vantor::test::TempDir dir;
    const std::string path = dir.file("doc.npk");
    ImgFile v6;
    // The version-6 IMG starts with one colour scheme of 16 colours. Adding a scheme later
    // therefore gives two, and a count of 0 can come just from the new one.
    createImg(v6, 6);
    addPalette(v6);
    for (std::uint8_t k = 0; k < 16; ++k)
        appendColor(v6, 0, Argb(255, k, 2, 3));
    vantor::NpkPack start =
        test::ArchiveOf({{"a.img", SolidImg({Argb(255, 200, 0, 0), Argb(255, 0, 200, 0)})},
                         {"b.img", SolidImg({Argb(255, 0, 0, 200)})},
                         {"c.img", v6}});
    ASSERT_TRUE(saveFile(start, path));
    const std::string png = dir.file("new.png");
    {
        PixelMatrix p;
        // The 30 × 30 size differs from the 40 × 24 frames of the archive, so a canvas still
        // showing an old frame would differ in size as well as in colour.
        p.allocate(30, 30);
        for (Argb& c : p.pixels())
            c = Argb(255, 9, 9, 250);
        ASSERT_TRUE(writePng(p, png));
    }

    QtPlatform platform;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    ASSERT_TRUE(ShowActive(mainWindow, {900, 650}));
    ASSERT_TRUE(OpenArchiveFile(mainWindow, path));
    MessageAnswerer answers;
    ASSERT_TRUE(CanvasShowsTheSelection(mainWindow));
    EXPECT_EQ(Field(mainWindow, "statusFrame"), QStringLiteral("PIC:0"));

    // A frame added at the end through the frame dialog is selected and drawn at once.
    RightClick(mainWindow.frameList(), 1,
               [](QMenu& menu) { ChooseInMenu(menu, findAction(menu, kCmdAddFrame)); });
    auto* dialog = ShownDialog<FrameInsertDialog>(mainWindow);
    ASSERT_NE(dialog, nullptr);
    Named<QRadioButton>(*dialog, "atEnd").setChecked(true);
    Named<QLineEdit>(*dialog, "path").setText(QString::fromStdString(png));
    QTest::mouseClick(&dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::PumpUntil([&] { return !dialog->isVisible(); }));
    // The IMG had two frames, so the one added at the end has index 2, although the menu was
    // opened on row 1.
    EXPECT_EQ(mainWindow.frameList().getSelectionMark(), 2);
    EXPECT_TRUE(CanvasShowsTheSelection(mainWindow));
    EXPECT_EQ(Field(mainWindow, "statusFrame"), QStringLiteral("PIC:2"));
    Shot(mainWindow, "inserted_frame_drawn.png");

    // Undo: the list starts again at its first row, and the status says so.
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    QTest::keyClick(&mainWindow, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mainWindow.document().currentImg().frames.size(), 2u);
    // The status is compared with the row the list really marks, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(Field(mainWindow, "statusFrame"),
              QStringLiteral("PIC:") + QString::number(mainWindow.frameList().getSelectionMark()));
    EXPECT_TRUE(CanvasShowsTheSelection(mainWindow));

    // Ctrl+0: the frame fills the canvas, whole, with no scroll bar in the way.
    QTest::keyClick(&mainWindow, Qt::Key_0, Qt::ControlModifier);
    // The search covers direct children of the main window, so scroll bars inside the lists and
    // text boxes do not count.
    for (const QScrollBar* bar :
         mainWindow.findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(bar->isVisible());
    const CanvasBounds drawn = mainWindow.canvas().contentBounds();
    const QRect view = mainWindow.canvas().viewRect();
    // The corners of the view are converted to picture coordinates. The view has to reach from the
    // frame's top edge down to its bottom edge, give or take one pixel at the bottom; the width is
    // not checked here.
    EXPECT_GE(mainWindow.canvas().picturePoint(view.bottomRight()).y(), drawn.bottom - 1);
    EXPECT_LE(mainWindow.canvas().picturePoint(view.topLeft()).y(), drawn.top);
    Shot(mainWindow, "fitted_canvas.png");
    QTest::keyClick(&mainWindow, Qt::Key_1, Qt::ControlModifier);

    // Ctrl+C on a frame with a base point, Ctrl+V in another IMG: the base point comes along.
    mainWindow.frameList().setFocus();
    // Frame 1 of a.img is chosen because its base point is (20, 20), while the frame already in
    // b.img has (15, 20). The expected baseX of 20 therefore shows that the value came with the
    // copy.
    mainWindow.frameList().selectOnly(1);
    QTest::keyClick(&mainWindow.frameList(), Qt::Key_C, Qt::ControlModifier);
    mainWindow.selectImg(1);
    mainWindow.frameList().setFocus();
    mainWindow.frameList().selectOnly(0);
    QTest::keyClick(&mainWindow.frameList(), Qt::Key_V, Qt::ControlModifier);
    // b.img had one frame and row 0 was selected, so the pasted frame must follow it at index 1.
    ASSERT_EQ(mainWindow.document().currentImg().frames.size(), 2u);
    EXPECT_EQ(mainWindow.document().currentImg().frames[1].baseX, 20);
    EXPECT_EQ(mainWindow.document().currentImg().frames[1].baseY, 20);
    EXPECT_TRUE(CanvasShowsTheSelection(mainWindow));

    // A new colour scheme of a version-6 IMG: the info box counts its colours (none yet).
    answers.texts.clear();
    mainWindow.confirmImg();
    mainWindow.selectImg(2);
    RightClick(mainWindow.colorList(), 0,
               [](QMenu& menu) { ChooseInMenu(menu, findAction(menu, kCmdAddPalette)); });
    ASSERT_TRUE(
        test::PumpUntil([&] { return mainWindow.document().currentImg().palettes.size() == 2; }));
    // The older scheme has 16 colours, so a 0 here also shows that the info box has moved on to
    // the new scheme.
    EXPECT_TRUE(Field(mainWindow, "imgInfo").contains(QStringLiteral("当前方案颜色项:0")))
        << Field(mainWindow, "imgInfo").toStdString();
    EXPECT_EQ(Field(mainWindow, "statusItem"), QStringLiteral("CLR:未选"));
    Shot(mainWindow, "new_colour_scheme.png");

    // Under X11 the copying program keeps serving the clipboard, so the copied frame is released
    // before the window goes away.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.workers().running() == 0; }));
    mainWindow.hide();
    QTest::qWait(50);
}

TEST(RealWindow, SafeMixPlanCanvasOffersEveryCanvasCommandAndFollowsTheOrder) {
    vantor::test::TempDir dir;
    const std::string path = dir.file("plan.mpl");
    // The coat first, the body over it: sorting puts the body at the bottom.
    vantor::NpkPack start =
        test::ArchiveOf({{"sprite/sm_coat0001a.img", SolidImg({Argb(255, 250, 0, 0)})},
                         {"sprite/sm_body0001.img", SolidImg({Argb(255, 0, 0, 250)})}});
    // Each IMG has a single frame of the same size and base point, so the two layers cover each
    // other completely and the colour in the middle tells which one is on top.
    ASSERT_TRUE(saveFile(start, path));

    QtPlatform platform;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    ASSERT_TRUE(ShowActive(mainWindow, {900, 650}));
    MessageAnswerer answers;
    mainWindow.openPath(QString::fromStdString(path));
    // Both the mode and the message are waited for, so that a box still open does not take the
    // right click that follows.
    ASSERT_TRUE(test::PumpUntil(
        [&] { return mainWindow.document().mixPlanMode() && !answers.texts.empty(); }));

    const QPoint canvasPoint = mainWindow.canvas().viewRect().center();
    // Opens the canvas pop-up and lets the caller work on it. The handler is set before the click,
    // and a menu that is still visible afterwards is closed so that it cannot block later input.
    const auto rightClickCanvas = [&](const std::function<void(QMenu&)>& withMenu) {
        WhenPopupOpens([&](QMenu& shown) {
            QMenu* menu = &shown;
            withMenu(*menu);
            if (menu->isVisible()) menu->close();
        });
        // The click goes to the main window itself, so the point taken from viewRect is used in
        // the window's own coordinates.
        QTest::mouseClick(&mainWindow, Qt::RightButton, {}, canvasPoint);
        QTest::qWait(100);
    };
    rightClickCanvas([&](QMenu& menu) {
        for (const int id :
             {kCmdPlayFrames, kCmdCompareDisplay, kCmdIndexDisplay, kCmdDdsRefDisplay,
              kCmdLoadCompareImg, kCmdBlendMode0, kCmdZoomFit, kCmdMixDisplay})
            EXPECT_NE(findAction(menu, id), nullptr) << id;
        ScreenShot("mix_canvas_popup.png");
        ChooseInMenu(menu, findAction(menu, kCmdMixDisplay));
    });
    ASSERT_TRUE(mainWindow.view().mixDisplay());
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.canvas().idle(); }));
    // Where both layers lie, the later one is on top.
    const CanvasBounds drawn = mainWindow.canvas().contentBounds();
    // The picture is fetched anew on each call, so the same lambda serves before and after the
    // sort. The row comes first in at() and the column second.
    const auto middle = [&] {
        return mainWindow.canvas().picture().at(
            static_cast<std::uint32_t>((drawn.top + drawn.bottom) / 2),
            static_cast<std::uint32_t>((drawn.left + drawn.right) / 2));
    };
    // The body is the second entry at this point, so its blue covers the coat.
    EXPECT_EQ(middle().blue, 250);

    RightClick(mainWindow.imgList(), 0,
               [](QMenu& menu) { ChooseInMenu(menu, findAction(menu, kCmdSortByAvatarNames)); });
    ASSERT_TRUE(test::PumpUntil(
        [&] { return mainWindow.document().npk().entry(0).name == "sprite/sm_body0001.img"; }));
    // The new order in the document does not mean that the canvas has been redrawn, and an idle
    // canvas may still show the old picture. Waiting for the coat's red as well settles both.
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.canvas().idle() && middle().red == 250; }));
    Shot(mainWindow, "mix_view_after_sort.png");
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.workers().running() == 0; }));
    mainWindow.hide();
    QTest::qWait(50);
}

}  // namespace
}  // namespace vantor::ui
