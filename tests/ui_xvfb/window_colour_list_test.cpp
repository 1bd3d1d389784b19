// The colour list on the real platform: a right click opens its pop-up, "添加颜色" opens the
// colour dialog, the real colour chooser and a screen pick fill it, the colour is inserted; the
// palette is exported as .act and read back through the real file chooser, confirmed, saved and
// checked with the loader. Set VANTOR_SHOTS to a folder to keep screenshots of the pop-up and
// the dialog.

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui_xvfb/message_answerer.h"

#include "test_support/named_child.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/dialogs/colour_insert_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/qt_platform.h"
#include "ui/ui_test_support.h"
#include "ui_xvfb/shown_window.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

// 64 opaque colours running round the hue circle.
Palette SixtyFourColours() {
    Palette p;
    for (int i = 0; i < 64; ++i) {
        const QColor c = QColor::fromHsv(i * 360 / 64, 200, 100 + 2 * i);
        p.push_back(Argb(255, static_cast<std::uint8_t>(c.red()),
                         static_cast<std::uint8_t>(c.green()),
                         static_cast<std::uint8_t>(c.blue())));
    }
    return p;
}

// Answers the next real file chooser with `path`.
void ChooseFileSoon(const QString& path) {
    QTimer::singleShot(500, [path] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

TEST(RealWindow, ColoursAddedAndAnActTableReadBackAreSaved) {
    vantor::test::TempDir dir;
    const std::string path = dir.file("doc.npk");
    const Palette start = SixtyFourColours();
    NpkPack first =
        test::ArchiveOf({{"pal.img", test::Loaded(vantor::test::ImgBuilder(4).palette(start))}});
    ASSERT_TRUE(saveFile(first, path));

    QtPlatform platform;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    ASSERT_TRUE(ShowActive(mainWindow, {1000, 740}));
    ASSERT_TRUE(OpenArchiveFile(mainWindow, path));
    mainWindow.selectImg(0);
    ASSERT_EQ(mainWindow.colorList().itemCount(), 64);

    // Right click on colour 5: the scheme items are greyed for a version-4 IMG; "添加颜色".
    RightClick(mainWindow.colorList(), 5, [](QMenu& menu) {
        QAction* add = findAction(menu, kCmdAddColor);
        ASSERT_NE(add, nullptr);
        EXPECT_FALSE(findAction(menu, kCmdAddPalette)->isEnabled());
        EXPECT_FALSE(findAction(menu, kCmdExportAllCids)->isEnabled());
        EXPECT_TRUE(findAction(menu, kCmdImportAct)->isEnabled());
        ScreenShot("colour_list_popup.png");
        ChooseInMenu(menu, add);
    });
    auto* dialog = ShownDialog<ColourInsertDialog>(mainWindow);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("插入颜色"));
    Named<QRadioButton>(*dialog, "after").setChecked(true);

    // "浏览": the real colour chooser, a colour typed into it.
    QTimer::singleShot(500, [] {
        auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        chooser->setCurrentColor(QColor(12, 34, 56));
        chooser->accept();
    });
    QTest::mouseClick(&Named<QPushButton>(*dialog, "browse"), Qt::LeftButton);
    EXPECT_EQ(Named<QLineEdit>(*dialog, "red").text(), QStringLiteral("12"));
    EXPECT_EQ(Named<QLineEdit>(*dialog, "blue").text(), QStringLiteral("56"));

    // "取色": the pixel under the cursor, read from the real screen; the alpha stays typed.
    Named<QLineEdit>(*dialog, "alpha").setText(QStringLiteral("255"));
    QTest::mouseClick(&Named<QPushButton>(*dialog, "pick"), Qt::LeftButton);
    EXPECT_TRUE(dialog->picking());
    // The pointer moves over the main window (a real motion, delivered to the grab), and the
    // button is released there.
    const QPoint onWindow =
        mainWindow.mapToGlobal(QPoint(mainWindow.width() - 60, mainWindow.height() - 8));
    QCursor::setPos(onWindow);
    ASSERT_TRUE(test::PumpUntil(
        [&] { return dialog->pickLabel().text().contains(QString::number(onWindow.x()) + u','); }));
    QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->mapFromGlobal(onWindow));
    EXPECT_FALSE(dialog->picking());
    const QColor picked(Named<QLineEdit>(*dialog, "red").text().toInt(),
                        Named<QLineEdit>(*dialog, "green").text().toInt(),
                        Named<QLineEdit>(*dialog, "blue").text().toInt());
    EXPECT_EQ(picked, QColor(255, 204, 204));  // the window's own pink
    EXPECT_EQ(Named<QLineEdit>(*dialog, "alpha").text(), QStringLiteral("255"));
    EXPECT_FALSE(dialog->pickLabel().text().isEmpty());
    if (const QString shot = ShotPath("colour-insert-dialog.png"); !shot.isEmpty()) {
        QTest::qWait(200);
        dialog->grab().save(shot);
        ScreenShot("colour-insert-dialog-on-screen.png");
    }

    MessageAnswerer answers;
    QTest::mouseClick(&dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::PumpUntil([&] { return !answers.texts.empty(); }));
    EXPECT_EQ(answers.texts.front(), QStringLiteral("插入颜色完毕！"));
    EXPECT_FALSE(dialog->isVisible());
    Palette expected = start;
    expected.insert(expected.begin() + 6, Argb(255, 255, 204, 204));
    ASSERT_EQ(mainWindow.document().currentImg().palettes[0], expected);

    // Export as .act, change the palette, read the table back through the file chooser: the
    // palette (no transparent colour) returns whole.
    answers.texts.clear();
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdExportAct));
    const QString act =
        QString::fromStdString(dir.file("out") + "/(NPK)doc.npk/(IMG)pal.img/Palette0.ACT");
    ASSERT_TRUE(test::PumpUntil([&] { return !answers.texts.empty(); }));
    EXPECT_EQ(answers.texts.back(), QStringLiteral("已保存为") + act + QStringLiteral("。"));
    mainWindow.colorList().setSelectionMark(0);
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdDeleteColor));
    ASSERT_EQ(mainWindow.document().currentImg().palettes[0].size(), 64u);
    answers.texts.clear();
    ChooseFileSoon(act);
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdImportAct));
    ASSERT_TRUE(test::PumpUntil([&] { return !answers.texts.empty(); }));
    EXPECT_EQ(answers.texts.back(), QStringLiteral("读取完毕喵！"));
    EXPECT_EQ(mainWindow.document().currentImg().palettes[0], expected);
    EXPECT_EQ(mainWindow.colorList().itemCount(), 65);

    ImgFile img;
    ASSERT_TRUE(ConfirmSaveAndReadBack(mainWindow, answers, path, 0, img));
    ASSERT_EQ(img.palettes.size(), 1u);
    EXPECT_EQ(img.palettes[0], expected);
}

}  // namespace
}  // namespace vantor::ui
