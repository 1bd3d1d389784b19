// The frame exports on the real platform: the frame list's pop-up offers them after the
// extraction items, "导出GIF动画…" opens the dialog, "确定" writes the GIF and the real message
// box names it. Set VANTOR_SHOTS to a folder to keep a picture of the dialog.

#include <filesystem>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "test_support/anim_img.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/commands/animation_export_commands.h"
#include "ui/dialogs/frame_export_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/qt_platform.h"
#include "ui/ui_test_support.h"
#include "ui_xvfb/shown_window.h"

namespace vantor::ui {
namespace {

// The pop-up handler is armed before the context-menu event is sent, because it has to run while
// that event brings the menu up. The dialog is then fetched from the window's context, accepted,
// and its result checked twice: by the text of the notice and by the file on disk.
TEST(RealWindow, FramesExportedAsAGifFromThePopup) {
    vantor::test::TempDir dir;
    QtPlatform platform;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    mainWindow.resize(1000, 740);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    // The archive is handed over in memory under the path c.NPK. That name matters later, because
    // it becomes a folder in the export path.
    mainWindow.document().openArchive(
        test::ArchiveOf({{"walk.img", test::Loaded(vantor::test::animImg())}}),
        QString::fromStdString(dir.file("c.NPK")), false);
    mainWindow.selectImg(0);
    vantor::ui::RowList& list = mainWindow.frameList();
    list.setSelectionMark(0);

    WhenPopupOpens([&](QMenu& shown) {
        QMenu* menu = &shown;
        QAction* gif = findAction(*menu, kCmdExportGif);
        // An ASSERT inside the lambda leaves the lambda alone, not the test. If the action is
        // missing, nothing is chosen here and the null check on the dialog below stops the test.
        ASSERT_NE(gif, nullptr);
        EXPECT_NE(findAction(*menu, kCmdExportWebp), nullptr);
        EXPECT_NE(findAction(*menu, kCmdExportSheet), nullptr);
        // Right after the extraction items.
        const QList<QAction*> actions = menu->actions();
        // The index must be exactly one higher, so a separator or another action between the two
        // would fail this.
        EXPECT_EQ(actions.indexOf(gif),
                  actions.indexOf(findAction(*menu, kCmdExtractAllFramePids)) + 1);
        ChooseInMenu(*menu, gif);
    });
    const QRect place = list.rowRect(0);
    QContextMenuEvent request(QContextMenuEvent::Mouse, place.center(),
                              list.viewport()->mapToGlobal(place.center()));
    QApplication::sendEvent(list.viewport(), &request);

    FrameExportDialog* dialog = animationExportDialog(mainWindow.context());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return dialog->isVisible(); }));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("导出GIF动画"));
    Shot(*dialog, "export_dialog.png");
    auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    // The completion notice is a modeless message box.
    QString said;
    // Being modeless, the box is looked for among the top-level widgets. Its text is copied before
    // the click closes it. The extract flag is waited for as well, since the notice alone does not
    // prove that the job has ended.
    ASSERT_TRUE(test::PumpUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible()) continue;
            said = box->text();
            box->button(QMessageBox::Ok)->click();
        }
        return !said.isEmpty() && !mainWindow.busy().extract.load();
    }));
    // The path is built from the output folder, the archive name, the IMG name and the frame
    // range. Row 0 alone was marked, yet the expected name covers frames 0-3.
    const std::string gif = dir.file("out/(NPK)c.NPK/(IMG)walk.img/帧号0-3.gif");
    EXPECT_EQ(said,
              QStringLiteral("已保存为") + QString::fromStdString(gif) + QStringLiteral("。"));
    EXPECT_TRUE(std::filesystem::is_regular_file(gif));
}

}  // namespace
}  // namespace vantor::ui
