// Finding by picture on the real platform (run under Xvfb with QT_QPA_PLATFORM=xcb): the tool
// opened from the main menu, a PNG dropped on it, the folder indexed under the progress dialog,
// the hit opened in the main window with its frame selected, and the frame on the canvas looked
// for in turn. With VANTOR_SHOTS set, the tool with its results is saved as a picture.

#include <cstdlib>
#include <filesystem>

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "codecs/png_file.h"
#include "test_support/named_child.h"
#include "test_support/picture_archives.h"
#include "test_support/sprite_pictures.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/context/editor_context.h"
#include "ui/context/selection.h"
#include "ui/document_files.h"
#include "ui/platform/qt_platform.h"
#include "ui/tools/picture_finder_window.h"
#include "ui/widgets/row_list.h"
#include "ui/workers/progress_dialog.h"
#include "ui_xvfb/shown_window.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

using test::Q;

// A drop of the file at `path` on `target`, as from a file manager.
void DropFile(QWidget& target, const std::string& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Q(path))});
    const QPoint at = target.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
}

TEST(PictureFinderRealWindow, ADroppedPictureIsFoundAndItsFrameOpensInTheMainWindow) {
    vantor::test::TempDir dir;
    // The index goes to this test's own cache folder.
    ASSERT_EQ(::setenv("XDG_CACHE_HOME", dir.file("cache").c_str(), 1), 0);
    std::filesystem::create_directories(dir.file("packs/sub"));
    ASSERT_TRUE(vantor::test::writePictureArchive(
        dir.file("packs/a.npk"), 2,
        {{vantor::test::spritePicture(1)},
         {vantor::test::spritePicture(2), vantor::test::spritePicture(3)}}));
    ASSERT_TRUE(vantor::test::writePictureArchive(dir.file("packs/sub/dxt.npk"), 5,
                                                  {{vantor::test::spritePicture(3)}}));
    const std::string png = dir.file("wanted.png");
    ASSERT_TRUE(vantor::writePng(vantor::test::spritePicture(3), png));

    QtPlatform platform;
    MainWindow mainWindow{platform, EditorSettings{Q(dir.file("out")), Q(dir.file("packs"))}};
    ASSERT_TRUE(ShowActive(mainWindow, {1000, 740}));
    const std::unique_ptr<QMenu> menu = mainWindow.buildPopup(kPopupMain);
    QAction* finder = findAction(*menu, kCmdPictureFinder);
    ASSERT_NE(finder, nullptr);
    finder->trigger();
    PictureFinderWindow* tool = mainWindow.pictureFinder();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tool));
    EXPECT_EQ(tool->folderEdit().text(), Q(dir.file("packs")));
    EXPECT_EQ(tool->distanceBox().value(), vantor::kDefaultMaxDistance);

    DropFile(*tool, png);
    ASSERT_FALSE(tool->picture().isEmpty());
    EXPECT_EQ(Named<QLineEdit>(*tool, "picture").text(), Q(png));
    EXPECT_FALSE(Named<QLabel>(*tool, "preview").pixmap().isNull());

    Named<QPushButton>(*tool, "start").click();
    ASSERT_TRUE(test::PumpUntil([&] { return tool->list().itemCount() > 0; }));
    ASSERT_TRUE(test::PumpUntil([&] { return !mainWindow.progress().isVisible(); }));
    // The exact frame first, then its DXT5 copy, as frame and as the texture that holds it.
    ASSERT_EQ(tool->list().itemCount(), 3);
    EXPECT_EQ(tool->list().itemText(0, 0), QStringLiteral("a.npk"));
    EXPECT_EQ(tool->list().itemText(0, 1), QStringLiteral("sprite/part1.img"));
    EXPECT_EQ(tool->list().itemText(0, 2), QStringLiteral("1"));
    EXPECT_EQ(tool->list().itemText(0, 3), QStringLiteral("相同"));
    EXPECT_EQ(tool->list().itemText(1, 0), QStringLiteral("dxt.npk"));
    EXPECT_EQ(tool->list().itemText(1, 5), Q(dir.file("packs/sub/dxt.npk")));
    for (const PictureFinderWindow::Hit& hit : tool->hits())
        EXPECT_FALSE(hit.thumbnail.isNull());
    EXPECT_TRUE(tool->summary().text().contains(QStringLiteral("读取2个")))
        << tool->summary().text().toStdString();
    Shot(*tool, "picture_finder.png");

    // A double click on the hit opens its archive with the IMG and the frame selected.
    const QPoint hit = tool->list().rowRect(0).center();
    QTest::mouseClick(tool->list().viewport(), Qt::LeftButton, {}, hit);
    QTest::mouseDClick(tool->list().viewport(), Qt::LeftButton, {}, hit);
    ASSERT_TRUE(test::PumpUntil(
        [&] { return mainWindow.document().npkPath() == Q(dir.file("packs/a.npk")); }));
    EXPECT_EQ(mainWindow.document().selectedImg(), 1);
    EXPECT_EQ(mainWindow.context().selection().frame(), 1);
    EXPECT_EQ(mainWindow.frameList().selectedRows(), QList<int>{1});

    // The frame on the canvas, looked for in turn: nothing to read again, the same hit first.
    mainWindow.context().selection().selectOnly(Selection::List::kFrame, 0);
    Named<QPushButton>(*tool, "current").click();
    EXPECT_TRUE(Named<QLineEdit>(*tool, "picture").text().contains(QStringLiteral("当前帧")));
    Named<QPushButton>(*tool, "start").click();
    ASSERT_TRUE(test::PumpUntil([&] {
        return !mainWindow.progress().isVisible() && tool->list().itemCount() == 1 &&
               tool->list().itemText(0, 1) == QStringLiteral("sprite/part1.img") &&
               tool->list().itemText(0, 2) == QStringLiteral("0");
    }));
    EXPECT_TRUE(tool->summary().text().contains(QStringLiteral("读取0个，未改变2个")))
        << tool->summary().text().toStdString();
}

}  // namespace
}  // namespace vantor::ui
