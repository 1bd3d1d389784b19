// The frame parameter dialogs on the real platform: "修改贴图坐标和帧域" from the frame list's
// pop-up moves every frame's base point relatively and sets their frame domains, "快速修改贴图
// 坐标" nudges the marked frame, Alt+arrow on the focused canvas moves it once more; the IMG
// is confirmed, the archive saved and read back with the core loader. Set VANTOR_SHOTS to a
// folder to keep pictures of both dialogs.

#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui_xvfb/message_answerer.h"

#include "containers/img_editing.h"
#include "test_support/named_child.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/commands/base_point_keys.h"
#include "ui/dialogs/base_point_nudge_dialog.h"
#include "ui/dialogs/frame_parameters_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/qt_platform.h"
#include "ui/ui_test_support.h"
#include "ui_xvfb/shown_window.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

// Four 3 × 2 frames with base points (10n, −5n) and frame domain (8, 8); frame 2 links to 0.
ImgFile FourFrames() {
    ImgFile img;
    createImg(img, 2);
    for (int n = 0; n < 4; ++n) {
        FrameInfo info;
        ByteStream data;
        if (n == 2) {
            info.format = kLink;
            info.linkTarget = 0;
        } else {
            PixelMatrix picture;
            picture.allocate(3, 2);
            for (Argb& c : picture.pixels())
                c = Argb(255, static_cast<std::uint8_t>(60 * n), 90, 200);
            makeFrame(img, picture, info, data);
            info.baseX = 10 * n;
            info.baseY = -5 * n;
            info.frameWidth = 8;
            info.frameHeight = 8;
        }
        appendFrame(img, info, data);
    }
    return img;
}

// Right-clicks `row` of the frame list and chooses command `id` from its pop-up.
void Choose(vantor::ui::RowList& list, int row, int id) {
    WhenPopupOpens([id](QMenu& shown) {
        QMenu* menu = &shown;
        QAction* action = findAction(*menu, id);
        ASSERT_NE(action, nullptr);
        ChooseInMenu(*menu, action);
    });
    const QPoint at = list.rowRect(row).center();
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &request);
    QTest::qWait(100);
}

void Retype(QLineEdit& edit, const char* text) {
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, QString::fromUtf8(text));
}

TEST(RealWindow, FrameParametersSetThroughTheDialogsAreSaved) {
    vantor::test::TempDir dir;
    const std::string path = dir.file("doc.npk");
    const ImgFile original = FourFrames();
    NpkPack start = test::ArchiveOf({{"a.img", original}});
    ASSERT_TRUE(saveFile(start, path));

    QtPlatform platform;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    ASSERT_TRUE(ShowActive(mainWindow, {1000, 740}));
    MessageAnswerer answers;
    ASSERT_TRUE(mainWindow.openArchiveAt(QString::fromStdString(path), "a.img"));
    ASSERT_EQ(mainWindow.frameList().itemCount(), 4);

    // All frames: base point moved by (5, -3), frame domain as typed.
    Choose(mainWindow.frameList(), 1, kCmdFrameParameters);
    auto* parametersDialog = ShownDialog<FrameParametersDialog>(mainWindow);
    ASSERT_NE(parametersDialog, nullptr);
    EXPECT_EQ(Named<QLineEdit>(*parametersDialog, "baseX").text(), QStringLiteral("10"));
    QTest::mouseClick(&Named<QCheckBox>(*parametersDialog, "all"), Qt::LeftButton);
    EXPECT_FALSE(Named<QCheckBox>(*parametersDialog, "current").isChecked());
    QTest::mouseClick(&Named<QCheckBox>(*parametersDialog, "relative"), Qt::LeftButton);
    Retype(Named<QLineEdit>(*parametersDialog, "baseX"), "5");
    Retype(Named<QLineEdit>(*parametersDialog, "baseY"), "-3");
    Retype(Named<QLineEdit>(*parametersDialog, "frameWidth"), "20");
    Shot(*parametersDialog, "frame-parameters-dialog.png");
    answers.texts.clear();
    QTest::mouseClick(&parametersDialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::PumpUntil([&] { return !answers.texts.empty(); }));
    EXPECT_EQ(answers.texts.front(), QStringLiteral("修改完毕！"));
    EXPECT_FALSE(parametersDialog->isVisible());
    EXPECT_EQ(mainWindow.document().currentImg().frames[3].baseX, 35);

    // The quick dialog: its hint (relative display is off), then "+10" on frame 1.
    answers.texts.clear();
    Choose(mainWindow.frameList(), 1, kCmdQuickBasePoint);
    auto* nudgeDialog = ShownDialog<BasePointNudgeDialog>(mainWindow);
    ASSERT_NE(nudgeDialog, nullptr);
    ASSERT_FALSE(answers.texts.empty());
    EXPECT_TRUE(answers.texts.front().startsWith(QStringLiteral("请将显示模式调整为")));
    EXPECT_EQ(nudgeDialog->basePointField().text(), QStringLiteral("15,-8"));
    QTest::mouseClick(&Named<QPushButton>(*nudgeDialog, "x+10"), Qt::LeftButton);
    EXPECT_EQ(nudgeDialog->basePointField().text(), QStringLiteral("25,-8"));
    Shot(*nudgeDialog, "base-point-nudge-dialog.png");

    // Alt+Right on the canvas, which a click has focused.
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    QWidget* canvas = mainWindow.findChild<BasePointKeys*>()->canvas();
    ASSERT_NE(canvas, nullptr);
    QTest::mouseClick(&mainWindow, Qt::LeftButton, {}, canvas->geometry().center());
    ASSERT_TRUE(canvas->hasFocus());
    QTest::keyClick(canvas, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(nudgeDialog->basePointField().text(), QStringLiteral("26,-8"));
    nudgeDialog->hide();

    answers.texts.clear();

    ImgFile img;
    ASSERT_TRUE(ConfirmSaveAndReadBack(mainWindow, answers, path, 0, img));
    ASSERT_EQ(img.frames.size(), 4u);
    for (std::size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        FrameInfo expected = original.frames[n];
        if (expected.format != kLink) {
            expected.baseX += 5 + (n == 1 ? 11 : 0);
            expected.baseY -= 3;
            expected.frameWidth = 20;
        }
        EXPECT_EQ(img.frames[n], expected);
    }
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.workers().running() == 0; }));
    mainWindow.hide();
    QTest::qWait(50);
}

}  // namespace
}  // namespace vantor::ui
