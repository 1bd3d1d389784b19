// The workspace on the real platform, under a window manager on a 1920 × 1080 screen: the menu
// bar reached by the keyboard alone, successes in the status bar with no box to dismiss, the
// splitters dragged with the mouse and kept in profile.ini, the window maximised with the lists
// and the canvas taking the room, and the classic window back with every bar hidden. Set
// VANTOR_SHOTS to a folder to keep pictures of both layouts.

#include <cmath>

#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "io/byte_stream.h"
#include "settings/workspace_settings.h"
#include "test_support/img_builder.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/canvas/canvas_controller.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/document_files.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/workspace_bars.h"
#include "ui/platform/qt_platform.h"
#include "ui/widgets/split_handle.h"
#include "ui_xvfb/message_answerer.h"
#include "ui_xvfb/shown_window.h"

namespace vantor::ui {
namespace {

// A ball 64 pixels across on a transparent ground, its colour turning frame by frame.
vantor::test::ImgBuilder Balls(int frames) {
    vantor::test::ImgBuilder b(2);
    for (int n = 0; n < frames; ++n) {
        vantor::test::ByteWriter pixels;
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 96; ++x) {
                const double d = std::hypot(x - 48.0, y - 48.0 - 4 * n);
                pixels.pixel8888(d < 32 ? Argb(255, static_cast<std::uint8_t>(60 + 40 * n), 90,
                                               static_cast<std::uint8_t>(220 - 30 * n))
                                        : Argb(0, 0, 0, 0));
            }
        }
        FrameInfo f = vantor::test::samplePlainFrame(kArgb8888, 96, 96);
        f.baseX = 10;
        f.baseY = 10;
        b.plainFrame(f, vantor::test::zlibBytes(pixels.bytes()));
    }
    return b;
}

QPoint Centre(const QWidget& widget) {
    return QPoint(widget.width() / 2, widget.height() / 2);
}

// Drags `handle` by `by` with the mouse, as a person would. The handle moves under the mouse, so
// each point is placed on the screen, not on the handle as it was.
void Drag(QWidget& handle, QPoint by) {
    QWidget& window = *handle.window();
    const QPoint from = handle.mapTo(&window, Centre(handle));
    const auto on = [&](QPoint inWindow) { return handle.mapFrom(&window, inWindow); };
    QTest::mousePress(&handle, Qt::LeftButton, {}, on(from));
    QTest::mouseMove(&handle, on(from + by / 2));
    QTest::mouseMove(&handle, on(from + by));
    QTest::mouseRelease(&handle, Qt::LeftButton, {}, on(from + by));
}

// Drags row `from` of `list` onto row `to` with the mouse.
void DragRow(RowList& list, int from, int to) {
    const QPoint start = list.rowRect(from).center();
    const QPoint end = list.rowRect(to).center();
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(list.viewport(), (start + end) / 2);
    QTest::mouseMove(list.viewport(), end);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, end);
}

TEST(RealWindow, WorkspaceMenusStatusSplittersAndTheClassicLayout) {
    vantor::test::TempDir dir;
    const std::string archive = dir.file("balls.npk");
    test::WriteArchive(archive, {{"sprite/ball.img", test::Loaded(Balls(6))},
                                 {"sprite/character/swordman/equipment/avatar/coat/sm_coat0000.img",
                                  test::Loaded(vantor::test::sampleV4Img())}});
    const QString profile = QString::fromStdString(dir.file("profile.ini"));
    vantor::ByteStream::fromText(dir.file("out") + "\r\n" + dir.file("game") + "\r\n")
        .saveToFile(profile.toStdString());
    QtPlatform platform;
    MainWindow mainWindow{platform, readEditorSettings(profile)};
    MessageAnswerer answers;
    ASSERT_TRUE(ShowActive(mainWindow, mainWindow.size()));
    QMenuBar& menuBar = mainWindow.bars().menuBar();
    ASSERT_TRUE(menuBar.isVisible());
    ASSERT_TRUE(mainWindow.bars().toolBar().isVisible());
    EXPECT_EQ(mainWindow.clientSize(), QSize(800, 600));

    // The open reports in the status bar: no box to press.
    mainWindow.openPath(QString::fromStdString(archive));
    EXPECT_EQ(mainWindow.statusBar().currentMessage(), QStringLiteral("读取完毕！"));
    EXPECT_EQ(answers.texts, std::vector<QString>{QStringLiteral("读取完毕！")});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    CanvasController& canvas = mainWindow.canvas();
    ASSERT_TRUE(test::PumpUntil([&] { return canvas.idle() && !canvas.picture().isEmpty(); }));
    EXPECT_EQ(mainWindow.findChild<QLabel*>(QStringLiteral("zoomReadout"))->text(),
              QStringLiteral("100%"));
    // Transparent pixels show the checkerboard: two greys a square apart.
    const Argb a = canvas.picture().at(0, 0);
    const Argb b = canvas.picture().at(0, 8);
    EXPECT_NE(a, b);
    Shot(mainWindow, "workspace.png");

    // Alt+V opens the View menu from the keyboard; its checkerboard item switches it off.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    WhenPopupOpens([](QMenu& menu) {
        EXPECT_EQ(menu.title(), QStringLiteral("视图(&V)"));
        QAction* item = findAction(menu, kCmdCheckerboard);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isChecked());
        ScreenShot("workspace_view_menu.png");
        ChooseInMenu(menu, item);
    });
    QTest::keyClick(&mainWindow, Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(test::PumpUntil(
        [&] { return canvas.idle() && canvas.picture().at(0, 0) == canvas.picture().at(0, 8); }));
    EXPECT_FALSE(mainWindow.settings().workspace.checkerboard);

    // The toolbar's play button plays in a loop, the frame shown beside the zoom.
    QAction* play = mainWindow.bars().toolAction(kCmdPlayFrames);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->isEnabled());
    play->trigger();
    const auto* readout = mainWindow.findChild<QLabel*>(QStringLiteral("playReadout"));
    ASSERT_TRUE(test::PumpUntil([&] {
        return readout->text() == QStringLiteral("播放中：帧0（共6帧）") && play->isChecked();
    }));
    ASSERT_TRUE(test::PumpUntil([&] { return readout->text().contains(QStringLiteral("帧5")); }));
    ASSERT_TRUE(test::PumpUntil([&] { return readout->text().contains(QStringLiteral("帧0")); }));
    QTest::keyClick(&mainWindow, Qt::Key_F5);  // the same command stops it
    EXPECT_TRUE(readout->text().isEmpty());
    EXPECT_FALSE(mainWindow.busy().play);

    // A frame row dragged onto row 3 with the mouse moves the frame there; Ctrl+Z puts it back.
    RowList& frames = mainWindow.frameList();
    DragRow(frames, 0, 3);
    EXPECT_EQ(mainWindow.statusBar().currentMessage(), QStringLiteral("贴图0已移到第3帧"));
    EXPECT_EQ(frames.getSelectionMark(), 3);
    EXPECT_TRUE(mainWindow.isWindowModified());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    QTest::keyClick(&mainWindow, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(mainWindow.isWindowModified());
    EXPECT_FALSE(mainWindow.document().history().stack().canUndo());

    // A colour row dragged the same way reorders the palette; the picture stays as it was.
    mainWindow.selectImg(1);
    const auto frameShown = [&] {
        PixelMatrix shown;
        EXPECT_TRUE(framePixels(mainWindow.document().currentImg(), 0, 0, shown));
        return std::vector<Argb>(shown.pixels().begin(), shown.pixels().end());
    };
    const std::vector<Argb> pictureBefore = frameShown();
    RowList& colours = mainWindow.colorList();
    ASSERT_EQ(colours.itemCount(), 3);
    DragRow(colours, 0, 2);
    EXPECT_EQ(mainWindow.statusBar().currentMessage(),
              QStringLiteral("颜色0已移到第2位，画面不变"));
    const Palette& p = vantor::test::kSampleV4Palette;
    EXPECT_EQ(mainWindow.document().currentImg().palettes.front(), (Palette{p[1], p[2], p[0]}));
    EXPECT_EQ(colours.getSelectionMark(), 2);
    EXPECT_EQ(frameShown(), pictureBefore);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    QTest::keyClick(&mainWindow, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mainWindow.document().currentImg().palettes.front(), p);
    EXPECT_FALSE(mainWindow.isWindowModified());
    mainWindow.selectImg(0);

    // The splitters, dragged: the IMG list 100 pixels wider, the lists 120 pixels taller; the
    // canvas gives the room, and the sizes are kept in profile.ini.
    const int listHeight = mainWindow.frameList().height();
    const QRect canvasBefore = canvas.viewRect();
    Drag(*mainWindow.findChild<SplitHandle*>(QStringLiteral("sideSplitter")), QPoint(100, 0));
    Drag(*mainWindow.findChild<SplitHandle*>(QStringLiteral("listSplitter")), QPoint(0, 120));
    EXPECT_EQ(mainWindow.imgList().width(), 250);
    EXPECT_EQ(mainWindow.frameList().height(), listHeight + 120);
    EXPECT_EQ(canvas.viewRect().left(), canvasBefore.left() + 100);
    EXPECT_EQ(canvas.viewRect().top(), canvasBefore.top() + 120);
    const vantor::WorkspaceSettings kept = vantor::readWorkspaceSettings(profile.toStdString());
    EXPECT_EQ(kept.sideWidth, 250);
    EXPECT_EQ(kept.listHeight, 260);

    // Maximised on the 1920 × 1080 screen, the lists and the canvas take the room.
    mainWindow.showMaximized();
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.width() > 1800; }));
    ASSERT_TRUE(test::PumpUntil([&] { return canvas.idle(); }));
    EXPECT_GT(mainWindow.imgList().height(), 750);
    EXPECT_GT(mainWindow.imgList().columnWidth(0), 240);  // the names take the list's width
    EXPECT_GT(canvas.viewRect().width() + 30, mainWindow.width() - 300);
    EXPECT_GT(canvas.viewRect().height(), 600);
    EXPECT_EQ(mainWindow.statusBar().geometry().bottom(), mainWindow.height() - 1);
    // With the room, the toolbar's buttons show their captions beside the pictures.
    EXPECT_EQ(mainWindow.bars().toolBar().toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    Shot(mainWindow, "workspace_maximised.png");

    // Ctrl+S saves with a success in the status bar and the title loses its mark.
    ASSERT_TRUE(mainWindow.document().editCurrentImg(
        QStringLiteral("删除贴图"), [](ImgFile& img) { return removeFrame(img, 5); }));
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdConfirmImg));
    EXPECT_TRUE(mainWindow.windowTitle().startsWith(QStringLiteral("balls.npk[*]")));
    EXPECT_TRUE(mainWindow.isWindowModified());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    QTest::keyClick(&mainWindow, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(test::PumpUntil([&] {
        return mainWindow.statusBar().currentMessage() == QStringLiteral("NPK保存完毕喵！");
    }));
    EXPECT_FALSE(mainWindow.isWindowModified());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Every box cleared in the settings: the classic window, exactly.
    mainWindow.showNormal();
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.width() < 1800; }));
    mainWindow.triggerCommand(kCmdSettings);
    SettingsDialog& settings = mainWindow.settingsDialog();
    ASSERT_TRUE(test::PumpUntil([&] { return settings.isVisible(); }));
    for (QCheckBox* box : {&settings.menuBarBox(), &settings.toolBarBox(),
                           &settings.statusMessagesBox(), &settings.checkerboardBox()})
        box->setChecked(false);
    settings.onOk();  // "已保存设置喵！", pressed by the answerer
    ASSERT_TRUE(test::PumpUntil([&] {
        return !answers.texts.empty() && answers.texts.back() == QStringLiteral("已保存设置喵！");
    }));
    EXPECT_TRUE(menuBar.isHidden());
    EXPECT_TRUE(mainWindow.bars().toolBar().isHidden());
    EXPECT_TRUE(mainWindow.statusBar().isHidden());
    EXPECT_EQ(mainWindow.findChild<QWidget*>(QStringLiteral("picture"))->pos(), QPoint(10, 10));
    EXPECT_EQ(mainWindow.imgList().pos(), QPoint(10, 200));
    EXPECT_FALSE(vantor::readWorkspaceSettings(profile.toStdString()).menuBar);
    // Put the splitters back where the classic window has them, for its picture.
    Drag(*mainWindow.findChild<SplitHandle*>(QStringLiteral("sideSplitter")), QPoint(-100, 0));
    Drag(*mainWindow.findChild<SplitHandle*>(QStringLiteral("listSplitter")), QPoint(0, -120));
    EXPECT_EQ(canvas.viewRect().topLeft(), QPoint(170, 200));
    mainWindow.resize(800, 600);
    // The canvas is composed anew for the room it has now.
    EXPECT_TRUE(test::PumpUntil([&] {
        return canvas.idle() &&
               canvas.picture().width() == static_cast<std::uint32_t>(canvas.viewRect().width()) &&
               canvas.picture().height() == static_cast<std::uint32_t>(canvas.viewRect().height());
    })) << canvas.picture().width()
        << "x" << canvas.picture().height() << " in " << canvas.viewRect().width() << "x"
        << canvas.viewRect().height();
    Shot(mainWindow, "classic.png");
    // Successes are boxes again.
    answers.texts.clear();
    mainWindow.openPath(QString::fromStdString(archive));
    EXPECT_EQ(answers.texts, std::vector<QString>{QStringLiteral("读取完毕！")});
}

}  // namespace
}  // namespace vantor::ui
