// The IMG list on the real platform: a right click on an entry, rename through the dialog, a
// right click on another, convert it to version 2 through the version dialog, Save; the saved
// file read back with the core loader. With VANTOR_SCREENSHOT_DIR set, the pop-ups and the
// dialogs are also photographed there.

#include <functional>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/commands/img_list_commands.h"
#include "ui/dialogs/convert_version_dialog.h"
#include "ui/dialogs/insert_img_dialog.h"
#include "ui/dialogs/rename_img_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/qt_platform.h"
#include "ui/ui_test_support.h"
#include "ui_xvfb/shown_window.h"

namespace vantor::ui {
namespace {

// Presses OK on every message box that comes up, modal or not, keeping its text.
class Answerer {
  public:
    Answerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (box == nullptr || !box->isVisible()) continue;
                texts.push_back(box->text());
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_.start(10);
    }
    std::vector<QString> texts;

  private:
    QTimer timer_;
};

// Right-clicks `row` of the list (-1: below the rows) and, in the menu that opens, chooses
// command `id` with the keyboard (0: closes the menu). `shot` names a screenshot of the menu.
void RightClickAndChoose(vantor::ui::RowList& list, int row, int id, const char* shot) {
    const QRect rect = row >= 0 ? list.visualRect(list.model()->index(row, 0))
                                : QRect(QPoint(5, list.viewport()->height() - 10), QSize(1, 1));
    bool chosen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || chosen) return;
        chosen = true;
        ScreenShot(shot);
        if (QAction* action = id != 0 ? findAction(*menu, id) : nullptr) {
            EXPECT_TRUE(action->isEnabled());
            ChooseInMenu(*menu, action);
        } else {
            menu->close();
        }
    });
    poll.start(20);
    // The press selects the row; the context-menu event is what the platform sends with it.
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, rect.center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, rect.center(),
                            list.viewport()->mapToGlobal(rect.center()));
    QApplication::sendEvent(list.viewport(), &event);
    ASSERT_TRUE(test::PumpUntil([&] { return chosen; }));
}

void ClickOk(QDialog& dialog) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("确定")) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no OK button";
}

TEST(RealWindow, RenameAndConvertThroughThePopUpsAndDialogs) {
    vantor::test::TempDir dir;
    const std::string path = dir.file("doc.npk");
    vantor::NpkPack start =
        test::ArchiveOf({{"sprite/a.img", test::Loaded(vantor::test::sampleV2Img())},
                         {"sprite/b.img", test::Loaded(vantor::test::sampleV4Img())},
                         {"sprite/c.img", test::Loaded(vantor::test::sampleV5Img())}});
    ASSERT_TRUE(saveFile(start, path));
    QtPlatform platform;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    ASSERT_TRUE(ShowActive(mainWindow, {900, 640}));
    ASSERT_TRUE(OpenArchiveFile(mainWindow, path));
    mainWindow.updateDocumentViews();
    Answerer answers;

    // Rename entry 0.
    RightClickAndChoose(mainWindow.imgList(), 0, kCmdRenameImg, "popup-img-list.png");
    RenameImgDialog& rename = mainWindow.imgCommands().renameImgDialog();
    ASSERT_TRUE(test::PumpUntil([&] { return rename.isVisible(); }));
    EXPECT_EQ(rename.currentName().text(), QStringLiteral("sprite/a.img"));
    rename.newName().selectAll();
    QTest::keyClicks(&rename.newName(), QStringLiteral("sprite/x/renamed.img"));
    ScreenShot("rename-img-dialog.png");
    ClickOk(rename);
    EXPECT_FALSE(rename.isVisible());
    EXPECT_EQ(mainWindow.imgList().itemText(0, 0), QStringLiteral("renamed.img"));

    // Convert entry 1 (version 4) to version 2: the dialog's default for a version-4 entry.
    RightClickAndChoose(mainWindow.imgList(), 1, kCmdConvertImg, "popup-img-list-row1.png");
    ConvertVersionDialog& convert = mainWindow.imgCommands().convertDialog();
    ASSERT_TRUE(test::PumpUntil([&] { return convert.isVisible(); }));
    EXPECT_FALSE(convert.choice(4)->isEnabled());
    QTest::mouseClick(convert.choice(2), Qt::LeftButton);
    EXPECT_EQ(convert.version(), 2u);
    ScreenShot("convert-version-dialog.png");
    ClickOk(convert);
    ASSERT_TRUE(test::PumpUntil([&] { return !mainWindow.busy().convert; }));
    ASSERT_TRUE(std::find(answers.texts.begin(), answers.texts.end(),
                          QStringLiteral("转换完毕！")) != answers.texts.end());

    // The keys on the list: Ctrl+Down moves entry 1 down and back up with Ctrl+Up.
    mainWindow.imgList().setFocus();
    QTest::keyClick(&mainWindow.imgList(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(mainWindow.document().selectedImg(), 2);
    QTest::keyClick(&mainWindow.imgList(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(mainWindow.document().selectedImg(), 1);

    // The other pop-ups and the insert dialog, for the eye.
    RightClickAndChoose(mainWindow.imgList(), -1, kCmdInsertImgBlank, "popup-img-blank.png");
    InsertImgDialog& insert = mainWindow.imgCommands().insertImgDialog();
    ASSERT_TRUE(test::PumpUntil([&] { return insert.isVisible(); }));
    ScreenShot("insert-img-dialog.png");
    insert.onCancel();
    {
        const std::unique_ptr<QMenu> confirm = mainWindow.buildPopup(kPopupConfirm);
        confirm->popup(mainWindow.mapToGlobal(QPoint(80, 95)));
        ScreenShot("popup-confirm.png");
        confirm->close();
    }

    ASSERT_TRUE(mainWindow.triggerCommand(kCmdSave));
    NpkPack saved;
    ASSERT_TRUE(openFile(saved, path));
    ASSERT_EQ(saved.count(), 3u);
    EXPECT_EQ(saved.entry(0).name, "sprite/x/renamed.img");
    ImgFile converted;
    ASSERT_TRUE(saved.loadEntryImg(1, converted));
    EXPECT_EQ(converted.version, 2u);
    EXPECT_EQ(converted.frames.size(), test::Loaded(vantor::test::sampleV4Img()).frames.size());
    ImgFile untouched;
    ASSERT_TRUE(saved.loadEntryImg(2, untouched));
    EXPECT_EQ(untouched.version, 5u);
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.workers().running() == 0; }));
    // Leaves the display as it found it for the next test.
    // Gives the input focus back to the window before it goes, so the next test's window
    // can take it (there is no window manager to do it).
    mainWindow.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    mainWindow.hide();
    QTest::qWait(500);
}

}  // namespace
}  // namespace vantor::ui
