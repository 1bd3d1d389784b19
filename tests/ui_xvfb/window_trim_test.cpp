// The expand dialog on the real platform: an archive is opened, the frame list's pop-up opens
// "扩充、裁切与修整", "修整所有帧" is chosen in the mode list and confirmed, the worker's message
// is answered, the IMG confirmed and the archive saved; the saved frames are the core's trim of
// the original ones. Set VANTOR_SHOTS to a folder to keep pictures of the dialog.

#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui_xvfb/message_answerer.h"

#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "editing/expand_crop.h"
#include "test_support/frame_building.h"
#include "test_support/named_child.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/dialogs/expand_crop_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/qt_platform.h"
#include "ui/ui_test_support.h"
#include "ui_xvfb/shown_window.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

void Append(ImgFile& img, std::uint32_t w, std::uint32_t h, std::int32_t x, std::int32_t y,
            const std::function<bool(std::uint32_t, std::uint32_t)>& visible) {
    const PixelMatrix p = vantor::test::pictureOf(w, h, [&](std::uint32_t r, std::uint32_t c) {
        return visible(r, c) ? Argb(255, static_cast<std::uint8_t>(20 * c), 90, 30) : Argb();
    });
    vantor::test::appendPicture(img, p, x, y);
}

// Two frames with empty margins, a link and a frame no trim can take.
ImgFile Sprites() {
    ImgFile img;
    createImg(img, 2);
    Append(img, 10, 10, 5, 5, [](auto r, auto c) { return r >= 2 && r <= 6 && c >= 3 && c <= 7; });
    Append(img, 8, 6, -3, 4, [](auto r, auto c) { return r > 0 && c > 1 && c < 6; });
    vantor::test::appendLink(img, 0);
    Append(img, 6, 6, 0, 0, [](auto r, auto c) { return c == 2 && r > 1; });
    return img;
}

TEST(RealWindow, TrimAllFramesThroughTheDialogIsSavedAsTheCoreTrims) {
    vantor::test::TempDir dir;
    const std::string path = dir.file("trim.npk");
    const ImgFile original = Sprites();
    NpkPack start = test::ArchiveOf(
        {{"a.img", test::Loaded(vantor::test::sampleV2Img())}, {"sprites.img", original}});
    ASSERT_TRUE(saveFile(start, path));

    QtPlatform platform;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    ASSERT_TRUE(ShowActive(mainWindow, {1000, 740}));
    MessageAnswerer answers;
    ASSERT_TRUE(mainWindow.openArchiveAt(QString::fromStdString(path), "sprites.img"));
    EXPECT_EQ(answers.texts.back(), QStringLiteral("读取完毕！"));
    ASSERT_EQ(mainWindow.document().selectedImg(), 1);

    // The frame list's pop-up on frame 1: "扩充、裁切与修整".
    vantor::ui::RowList& list = mainWindow.frameList();
    WhenPopupOpens([](QMenu& shown) {
        QMenu* menu = &shown;
        QAction* expand = findAction(*menu, kCmdExpandFrames);
        ASSERT_NE(expand, nullptr);
        ChooseInMenu(*menu, expand);
    });
    const QPoint row = list.rowRect(1).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row);
    QContextMenuEvent request(QContextMenuEvent::Mouse, row, list.viewport()->mapToGlobal(row));
    QApplication::sendEvent(list.viewport(), &request);
    auto* dialog = ShownDialog<ExpandCropDialog>(mainWindow);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Named<QLineEdit>(*dialog, "baseX").text(), QStringLiteral("-3"));
    EXPECT_EQ(Named<QLineEdit>(*dialog, "spanWidth").text(), QStringLiteral("18"));
    Shot(*dialog, "expand_dialog.png");

    // "修整所有帧", the last mode, chosen with the keyboard; its inputs go blank and grey.
    dialog->activateWindow();
    QComboBox& modes = dialog->modeList();
    modes.setFocus();
    QTest::keyClick(&modes, Qt::Key_End);
    ASSERT_EQ(modes.currentIndex(), kTrimAllFrames);
    EXPECT_FALSE(Named<QLineEdit>(*dialog, "left").isEnabled());
    Shot(*dialog, "expand_dialog_trim_all.png");
    answers.texts.clear();
    QTest::mouseClick(&dialog->okButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    // The completion notice is modeless; the answerer presses its OK too.
    ASSERT_TRUE(test::PumpUntil([&] { return !answers.texts.empty(); }));
    EXPECT_EQ(answers.texts.back(),
              QStringLiteral("修整完成了喵！\n但是存在不能进行修整的空帧，请您自己去处理喵！"));
    ASSERT_TRUE(test::PumpUntil([&] { return !mainWindow.busy().expand; }));
    EXPECT_TRUE(mainWindow.document().imgModified());

    ImgFile trimmed = original;
    const ExpandReport report = trimAllFrames(trimmed);
    ASSERT_EQ(report.edited, 2u);
    ImgFile img;
    ASSERT_TRUE(ConfirmSaveAndReadBack(mainWindow, answers, path, 1, img));
    ASSERT_EQ(img.frames.size(), trimmed.frames.size());
    for (std::size_t i = 0; i < img.frames.size(); ++i) {
        SCOPED_TRACE(i);
        const FrameInfo& a = img.frames[i];
        const FrameInfo& b = trimmed.frames[i];
        EXPECT_EQ(a.format, b.format);
        EXPECT_EQ(a.baseX, b.baseX);
        EXPECT_EQ(a.baseY, b.baseY);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        PixelMatrix p, q;
        ASSERT_TRUE(framePixels(img, static_cast<std::int32_t>(i), 0, p));
        ASSERT_TRUE(framePixels(trimmed, static_cast<std::int32_t>(i), 0, q));
        EXPECT_TRUE(std::ranges::equal(p.pixels(), q.pixels()));
    }
    EXPECT_EQ(img.frames[0].baseX, 8);  // the first frame's visible block moved nowhere
    EXPECT_EQ(img.frames[0].width, 5u);

    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.workers().running() == 0; }));
    mainWindow.hide();
    QTest::qWait(50);
}

}  // namespace
}  // namespace vantor::ui
