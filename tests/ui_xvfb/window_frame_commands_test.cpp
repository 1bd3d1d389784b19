// The frame list on the real platform: a right click opens its pop-up, "添加贴图" opens the frame
// dialog, three PNG files chosen in the real file chooser become frames, the archive is
// confirmed and saved; Ctrl+C and Ctrl+V on the list copy a frame's picture through the
// clipboard. Set VANTOR_SHOTS to a folder to keep screenshots of the pop-ups and the dialog.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui_xvfb/message_answerer.h"

#include "codecs/png_file.h"
#include "containers/frame_access.h"
#include "test_support/named_child.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/dialogs/frame_insert_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/qt_platform.h"
#include "ui/ui_test_support.h"
#include "ui_xvfb/shown_window.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

PixelMatrix Striped(std::uint8_t shade) {
    PixelMatrix p;
    p.allocate(3, 2);
    std::uint8_t i = 0;
    for (Argb& c : p.pixels())
        c = Argb(255, shade, ++i, static_cast<std::uint8_t>(255 - shade));
    return p;
}

bool Same(const PixelMatrix& a, const PixelMatrix& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::ranges::equal(a.pixels(), b.pixels());
}

TEST(RealWindow, FramesAddedThroughTheDialogAreSavedAndTheClipboardCopiesPictures) {
    vantor::test::TempDir dir;
    const std::string path = dir.file("doc.npk");
    vantor::NpkPack start = test::ArchiveOf({{"a.img", test::Loaded(vantor::test::sampleV2Img())},
                                             {"t.img", test::Loaded(vantor::test::sampleV5Img())}});
    ASSERT_TRUE(saveFile(start, path));
    const PixelMatrix pictures[] = {Striped(10), Striped(20), Striped(30)};
    const char* names[] = {"帧号1.png", "帧号2.png", "帧号10.png"};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(writePng(pictures[i], dir.file(names[i])));

    QtPlatform platform;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    ASSERT_TRUE(ShowActive(mainWindow, {1000, 740}));
    ASSERT_TRUE(OpenArchiveFile(mainWindow, path));

    // The texture list's pop-ups, seen on a version-5 IMG.
    mainWindow.selectImg(1);
    RightClick(mainWindow.textureList(), 0, [](QMenu& menu) {
        EXPECT_NE(findAction(menu, kCmdExtractTextureDds), nullptr);
        ScreenShot("popup_dds_list.png");
    });
    RightClick(mainWindow.textureList(), -1, [](QMenu& menu) {
        EXPECT_NE(findAction(menu, kCmdAddTextureBlank), nullptr);
        ScreenShot("popup_dds_blank.png");
    });
    mainWindow.selectImg(0);
    RightClick(mainWindow.frameList(), -1, [](QMenu& menu) {
        EXPECT_NE(findAction(menu, kCmdAddFrameBlank), nullptr);
        ScreenShot("popup_pic_blank.png");
    });

    // Right click on frame 1 (a link frame: its index-data items are greyed), "添加贴图".
    RightClick(mainWindow.frameList(), 1, [](QMenu& menu) {
        QAction* add = findAction(menu, kCmdAddFrame);
        ASSERT_NE(add, nullptr);
        EXPECT_FALSE(findAction(menu, kCmdExtractFramePid)->isEnabled());
        ScreenShot("popup_pic_list.png");
        ChooseInMenu(menu, add);
    });
    auto* dialog = ShownDialog<FrameInsertDialog>(mainWindow);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("插入贴图"));
    EXPECT_TRUE(Named<QRadioButton>(*dialog, "before").isChecked());  // frame 1 is the last
    Named<QRadioButton>(*dialog, "atEnd").setChecked(true);

    // "浏览": the real file chooser, three files typed as a person would pick them.
    QTimer::singleShot(500, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        chooser->setDirectory(QString::fromStdString(dir.path()));
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("\"帧号10.png\" \"帧号2.png\" \"帧号1.png\""));
        ScreenShot("file_chooser.png");
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(&Named<QPushButton>(*dialog, "browse"), Qt::LeftButton);
    EXPECT_TRUE(Named<QLineEdit>(*dialog, "path").text().contains(QStringLiteral("帧号10.png")));
    Named<QLineEdit>(*dialog, "baseX").setText(QStringLiteral("5"));
    ScreenShot("frame_dialog.png");

    MessageAnswerer answers;
    QTest::mouseClick(&dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::PumpUntil([&] { return !answers.texts.empty(); }));
    EXPECT_EQ(answers.texts.front(), QStringLiteral("插入成功喵！"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(mainWindow.frameList().itemCount(), 5);

    // Ctrl+C on frame 3, Ctrl+V after frame 0: a sixth frame with frame 3's pixels.
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    mainWindow.frameList().setFocus();
    mainWindow.frameList().clearSelection();
    mainWindow.frameList().selectRow(3, true);
    mainWindow.frameList().setSelectionMark(3);
    QTest::keyClick(&mainWindow.frameList(), Qt::Key_C, Qt::ControlModifier);
    mainWindow.frameList().setSelectionMark(0);
    QTest::keyClick(&mainWindow.frameList(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(mainWindow.document().currentImg().frames.size(), 6u);
    PixelMatrix copied;
    ASSERT_TRUE(framePixels(mainWindow.document().currentImg(), 1, 0, copied));
    EXPECT_TRUE(Same(copied, pictures[1]));  // frame 3 was 帧号2
    mainWindow.undo();
    EXPECT_EQ(mainWindow.document().currentImg().frames.size(), 5u);

    // Delete on the list deletes the selected frames; undone again.
    mainWindow.frameList().clearSelection();
    mainWindow.frameList().selectRow(2, true);
    mainWindow.frameList().selectRow(3, true);
    mainWindow.frameList().setSelectionMark(3);
    answers.texts.clear();
    QTest::keyClick(&mainWindow.frameList(), Qt::Key_Delete);
    ASSERT_TRUE(test::PumpUntil([&] { return !answers.texts.empty(); }));
    EXPECT_EQ(answers.texts.front(), QStringLiteral("已将这个贴图删掉了喵！"));
    EXPECT_EQ(mainWindow.document().currentImg().frames.size(), 3u);
    mainWindow.undo();
    EXPECT_EQ(mainWindow.document().currentImg().frames.size(), 5u);
    mainWindow.frameList().clearFocus();

    ImgFile img;
    ASSERT_TRUE(ConfirmSaveAndReadBack(mainWindow, answers, path, 0, img));
    ASSERT_EQ(img.frames.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        PixelMatrix p;
        ASSERT_TRUE(framePixels(img, 2 + i, 0, p));
        EXPECT_TRUE(Same(p, pictures[i])) << i;  // natural order: 帧号1, 帧号2, 帧号10
        EXPECT_EQ(img.frames[static_cast<std::size_t>(2 + i)].baseX, 5);
    }
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.workers().running() == 0; }));
    // The next test's window must become the active one.
    QGuiApplication::clipboard()->clear();
    mainWindow.hide();
    QTest::qWait(50);
}

}  // namespace
}  // namespace vantor::ui
