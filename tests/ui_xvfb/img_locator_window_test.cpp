// The IMG locator on the real platform (real message boxes; run under Xvfb with
// QT_QPA_PLATFORM=xcb for a real display): opened from the main menu, a folder searched, a hit
// opened in the main window.

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "test_support/named_child.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/document_files.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/qt_platform.h"
#include "ui/tools/img_locator_window.h"
#include "ui/widgets/row_list.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

using test::Loaded;
using test::Q;

// The shown message box whose text starts with `text`, or nullptr.
QMessageBox* ShownBox(const QString& text) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->isVisible() && box->text().startsWith(text)) return box;
    }
    return nullptr;
}

TEST(ImgLocatorRealWindow, AHitFoundFromTheMenuOpensInTheMainWindow) {
    vantor::test::TempDir dir;
    std::filesystem::create_directories(dir.file("packs"));
    const ImgFile v2 = Loaded(vantor::test::sampleV2Img());
    const ImgFile v4 = Loaded(vantor::test::sampleV4Img());
    test::WriteArchive(dir.file("packs/a.npk"), {{"hat.img", v2}, {"coat.img", v2}});
    test::WriteArchive(dir.file("packs/b.npk"),
                       {{"sprite/x.img", v2}, {"sprite/y.img", v2}, {"sprite/body.img", v4}});

    QtPlatform platform;
    MainWindow mainWindow{platform, EditorSettings{Q(dir.file("out")), Q(dir.file("packs"))}};
    mainWindow.settings().profilePath = Q(dir.file("profile.ini"));
    mainWindow.show();

    const std::unique_ptr<QMenu> menu = mainWindow.buildPopup(kPopupMain);
    QAction* locator = findAction(*menu, kCmdImgLocator);
    ASSERT_NE(locator, nullptr);
    ASSERT_TRUE(locator->isEnabled());
    ASSERT_TRUE(findAction(*menu, kCmdNpkDictionary)->isEnabled());
    locator->trigger();
    ImgLocatorWindow* tool = mainWindow.imgLocator();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->isVisible());

    tool->keywordBox().setCurrentText(QStringLiteral("body"));
    Named<QPushButton>(*tool, "start").click();
    ASSERT_TRUE(test::PumpUntil([&] { return ShownBox(QStringLiteral("查询完毕了喵！")); }));
    ShownBox(QStringLiteral("查询完毕了喵！"))->button(QMessageBox::Ok)->click();
    ASSERT_EQ(tool->list().itemCount(), 1);
    EXPECT_EQ(tool->list().itemText(0, 1), QStringLiteral("sprite/body.img"));

    // A double click on the hit opens it; the open reports in the main window's status bar.
    const QPoint hit = tool->list().rowRect(0).center();
    QTest::mouseClick(tool->list().viewport(), Qt::LeftButton, {}, hit);
    QTest::mouseDClick(tool->list().viewport(), Qt::LeftButton, {}, hit);
    ASSERT_TRUE(test::PumpUntil(
        [&] { return mainWindow.statusBar().currentMessage() == QStringLiteral("读取完毕！"); }));
    EXPECT_FALSE(mainWindow.statusBar().isHidden());
    EXPECT_EQ(mainWindow.document().npkPath(), Q(dir.file("packs/b.npk")));
    ASSERT_EQ(mainWindow.imgList().itemCount(), 3);
    EXPECT_EQ(mainWindow.document().selectedImg(), 2);
    EXPECT_EQ(mainWindow.imgList().selectedRows(), QList<int>{2});
    EXPECT_EQ(mainWindow.document().currentImg().version, 4u);
}

}  // namespace
}  // namespace vantor::ui
