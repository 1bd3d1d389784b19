// The real window on the real platform: an edit, Ctrl+Z, Ctrl+Y (and Ctrl+Shift+Z), Save; the
// saved file is the redone state. Message boxes are real and answered as a person would.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "ui_xvfb/message_answerer.h"

#include "containers/img_editing.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/qt_platform.h"
#include "ui/ui_test_support.h"
#include "ui_xvfb/shown_window.h"

namespace vantor::ui {
namespace {

std::uint32_t FramesOfEntry(const NpkPack& pack, std::uint32_t entry) {
    ImgFile img;
    EXPECT_TRUE(pack.loadEntryImg(entry, img));
    return img.frameCount;
}

TEST(RealWindow, AnEditUndoneAndRedoneByKeysIsWhatSaveWrites) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));  // a real X display
    vantor::test::TempDir dir;
    const std::string path = dir.file("doc.npk");
    vantor::NpkPack start = test::ArchiveOf({{"a.img", test::Loaded(vantor::test::sampleV2Img())},
                                             {"b.img", test::Loaded(vantor::test::sampleV4Img())}});
    ASSERT_TRUE(saveFile(start, path));
    QtPlatform platform;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    ASSERT_TRUE(ShowActive(mainWindow, mainWindow.size()));
    ASSERT_TRUE(OpenArchiveFile(mainWindow, path));
    MessageAnswerer answers;
    // The title the window manager shows names the archive, marked while work is unsaved.
    const auto shownTitle = [&mainWindow] { return mainWindow.windowHandle()->title(); };
    EXPECT_EQ(shownTitle(), QStringLiteral("doc.npk — Vantor"));

    // The edit: a frame of the current IMG removed, then confirmed by its command.
    ASSERT_TRUE(mainWindow.document().editCurrentImg(
        QStringLiteral("删除贴图"), [](ImgFile& img) { return removeFrame(img, 1); }));
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdConfirmImg));
    EXPECT_EQ(FramesOfEntry(mainWindow.document().npk(), 0), 1u);
    EXPECT_EQ(mainWindow.frameList().itemCount(), 1);
    EXPECT_EQ(shownTitle(), QStringLiteral("doc.npk* — Vantor"));
    ScreenShot("title_mark.png");

    // Without a window manager the X focus can come late, or be lost to a window of an earlier
    // test: asked for again until it is there.
    ASSERT_TRUE(test::PumpUntil([&mainWindow] {
        mainWindow.activateWindow();
        mainWindow.imgList().setFocus();
        return QApplication::focusWidget() != nullptr;
    }));
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FramesOfEntry(mainWindow.document().npk(), 0), 2u);  // the entry as opened
    EXPECT_TRUE(mainWindow.document().imgModified());  // the removal is unconfirmed again
    EXPECT_EQ(mainWindow.frameList().itemCount(), 1);
    QTest::keyClick(keys, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(FramesOfEntry(mainWindow.document().npk(), 0), 1u);
    EXPECT_FALSE(mainWindow.document().imgModified());
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(FramesOfEntry(mainWindow.document().npk(), 0), 1u);

    // The main menu names the steps.
    {
        const std::unique_ptr<QMenu> menu = mainWindow.buildPopup(kPopupMain);
        EXPECT_EQ(findAction(*menu, kCmdUndo)->text(), QStringLiteral("撤销 确认当前修改(&Z)"));
        EXPECT_EQ(findAction(*menu, kCmdRedo)->text(), QStringLiteral("重做(&Y)"));
        EXPECT_FALSE(findAction(*menu, kCmdRedo)->isEnabled());
        if (!ShotPath("undo_menu.png").isEmpty()) {
            menu->popup(mainWindow.mapToGlobal(QPoint(10, 95)));
            ScreenShot("undo_menu.png");
            menu->close();
        }
    }

    ASSERT_TRUE(mainWindow.triggerCommand(kCmdSave));
    ASSERT_FALSE(answers.texts.empty());
    EXPECT_EQ(answers.texts.back(), QStringLiteral("NPK保存完毕喵！"));
    NpkPack saved;
    ASSERT_TRUE(openFile(saved, path));
    EXPECT_EQ(FramesOfEntry(saved, 0), 1u);
    EXPECT_EQ(FramesOfEntry(saved, 1), 2u);
    EXPECT_FALSE(mainWindow.document().hasUnsavedWork());
    EXPECT_EQ(shownTitle(), QStringLiteral("doc.npk — Vantor"));
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.workers().running() == 0; }));
}

}  // namespace
}  // namespace vantor::ui
