// The fitting room on the real platform (real folder chooser and message boxes; run under Xvfb
// with QT_QPA_PLATFORM=xcb): opened from the main menu, the folder of test archives chosen, a type
// and items chosen, the preview handed to the main window. With VANTOR_SCREENSHOT_DIR set, the
// tool with its preview is saved there.

#include <filesystem>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "message_answerer.h"
#include "test_support/avatar_archives.h"
#include "test_support/named_child.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/canvas/canvas_controller.h"
#include "ui/document_files.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/qt_platform.h"
#include "ui/tools/fitting_room_window.h"
#include "ui/widgets/row_list.h"
#include "ui_xvfb/shown_window.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

using test::Q;
using vantor::test::avatarLayerImg;
using vantor::test::writeAvatarArchive;

TEST(RealWindow, FittingRoomHandsItsPreviewToTheMainWindow) {
    vantor::test::TempDir dir;
    const std::string packs = dir.file("packs");
    std::filesystem::create_directories(packs);
    ASSERT_TRUE(writeAvatarArchive(
        packs, 1, 5,
        {{"sprite/sm_coat0012a.img", avatarLayerImg(Argb(160, 200, 30, 30), 60, 50, 70, 60)},
         {"sprite/sm_coat0012c.img", avatarLayerImg(Argb(200, 40, 160, 60), 40, 20, 80, 70)},
         {"sprite/sm_coat0013a.img", avatarLayerImg(Argb(230, 30, 60, 200), 70, 60, 65, 55)}}));
    ASSERT_TRUE(writeAvatarArchive(
        packs, 1, 1,
        {{"sprite/sm_cap0002a.img", avatarLayerImg(Argb(255, 240, 200, 40), 50, 20, 75, 20)}}));
    ASSERT_TRUE(writeAvatarArchive(
        packs, 1, 9,
        {{"sprite/sm_body0000.img", avatarLayerImg(Argb(255, 250, 215, 180), 60, 150, 70, 25)}}));

    QtPlatform platform;
    MainWindow mainWindow{platform, EditorSettings{Q(dir.file("out")), Q(dir.file("nowhere"))}};
    mainWindow.show();
    const std::unique_ptr<QMenu> menu = mainWindow.buildPopup(kPopupMain);
    QAction* room = findAction(*menu, kCmdFittingRoom);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->isEnabled());
    room->trigger();
    FittingRoomWindow* tool = mainWindow.fittingRoom();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->isVisible());

    // The folder chooser is answered as a person would: the folder typed, the dialog accepted.
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        // Typed into the name field: selectFile leaves that field alone once it has the focus.
        box->setDirectory(Q(dir.path()));
        auto* name = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(Q(packs));
        static_cast<QDialog*>(box)->accept();  // QFileDialog::accept, as the OK button does
    });
    chooser.start(20);
    Named<QPushButton>(*tool, "browse").click();
    chooser.stop();
    ASSERT_EQ(std::filesystem::path(tool->folderEdit().text().toStdString()),
              std::filesystem::path(packs));

    tool->typeBox().setCurrentIndex(1);
    ASSERT_TRUE(test::PumpUntil([&] { return tool->idle(); }));
    ASSERT_EQ(tool->itemBox(5).count(), 3);
    tool->itemBox(5).setCurrentIndex(2);
    tool->itemBox(5).setCurrentIndex(1);
    ASSERT_TRUE(test::PumpUntil([&] { return tool->idle(); }));
    ASSERT_EQ(tool->layers().size(), 4u);
    EXPECT_NE(tool->preview().at(100, 100), kAvatarBackground);
    Shot(*tool, "fitting_room.png");
    tool->setZoom(2);
    Shot(*tool, "fitting_room_zoom2.png");

    MessageAnswerer answerer;
    Named<QPushButton>(*tool, "handOver").click();
    EXPECT_EQ(answerer.texts,
              std::vector<QString>{QStringLiteral("已经将有效IMG都弄到Vantor里了喵！")});
    ASSERT_EQ(mainWindow.document().npk().count(), 4u);
    EXPECT_EQ(mainWindow.document().npk().entry(0).name, "sprite/sm_body0000.img");
    EXPECT_EQ(mainWindow.document().npk().entry(2).name, "sprite/sm_cap0002a.img");
    EXPECT_EQ(mainWindow.document().npk().entry(3).name, "sprite/sm_coat0012c.img");
    EXPECT_EQ(mainWindow.document().npkPath(), QStringLiteral("newNPK.npk"));
    ASSERT_EQ(mainWindow.imgList().itemCount(), 4);
    EXPECT_EQ(mainWindow.imgList().itemText(0, 0), QStringLiteral("sm_body0000.img"));
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.canvas().idle(); }));
    Shot(mainWindow, "fitting_room_handed_over.png");
}

}  // namespace
}  // namespace vantor::ui
