// The texture list on the real platform: a right click opens its pop-up, "添加DDS贴图..." opens
// the texture dialog, a PNG file chosen in the real file chooser becomes a DXT5 texture at the
// end of the list, and the confirmed archive is saved. Set VANTOR_SHOTS to a folder to keep
// pictures of the pop-up and the dialog.

#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui_xvfb/message_answerer.h"

#include "codecs/png_file.h"
#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "test_support/named_child.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/dialogs/texture_insert_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/qt_platform.h"
#include "ui/ui_test_support.h"
#include "ui_xvfb/shown_window.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

TEST(RealWindow, ATextureAddedFromAPngThroughTheDialogIsSaved) {
    vantor::test::TempDir dir;
    const std::string path = dir.file("doc.npk");
    NpkPack start = test::ArchiveOf({{"t.img", test::Loaded(vantor::test::sampleV5Img())}});
    ASSERT_TRUE(saveFile(start, path));
    PixelMatrix picture;
    picture.allocate(30, 17);
    for (std::uint32_t y = 0; y < 17; ++y)
        for (std::uint32_t x = 0; x < 30; ++x)
            picture.at(y, x) =
                Argb(255, static_cast<std::uint8_t>(8 * x), 40, static_cast<std::uint8_t>(15 * y));
    ASSERT_TRUE(writePng(picture, dir.file("贴图.png")));

    QtPlatform platform;
    MainWindow mainWindow{platform, SettingsIn(dir)};
    ASSERT_TRUE(ShowActive(mainWindow, {1000, 740}));
    ASSERT_TRUE(OpenArchiveFile(mainWindow, path));
    mainWindow.selectImg(0);

    // Right click on texture 0, "添加DDS贴图...".
    RightClick(mainWindow.textureList(), 0, [](QMenu& menu) {
        QAction* add = findAction(menu, kCmdAddTexture);
        ASSERT_NE(add, nullptr);
        EXPECT_TRUE(add->isEnabled());
        EXPECT_TRUE(findAction(menu, kCmdReplaceTexture)->isEnabled());
        Shot(menu, "popup_dds_list.png");
        ChooseInMenu(menu, add);
    });
    auto* dialog = ShownDialog<TextureInsertDialog>(mainWindow);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("插入DDS贴图"));
    dialog->sourceList().setCurrentIndex(1);
    QTest::mouseClick(&Named<QRadioButton>(*dialog, "atEnd"), Qt::LeftButton);
    EXPECT_FALSE(Named<QRadioButton>(*dialog, "before").isChecked());

    // "浏览": the real file chooser, the PNG typed as a person would pick it.
    QTimer::singleShot(500, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        chooser->setDirectory(QString::fromStdString(dir.path()));
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("贴图.png"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(&Named<QPushButton>(*dialog, "browse"), Qt::LeftButton);
    EXPECT_TRUE(dialog->pathEdit().text().endsWith(QStringLiteral("贴图.png")));
    Shot(*dialog, "texture_dialog.png");

    MessageAnswerer answers;
    QTest::mouseClick(&dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::PumpUntil([&] { return !answers.texts.empty(); }));
    EXPECT_EQ(answers.texts.front(), QStringLiteral("插入DDS贴图成功喵！"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(mainWindow.textureList().itemCount(), 2);

    // The saved IMG: the old texture and frames as they were, the PNG as a 32 × 20 DXT5 texture.
    const ImgFile old = test::Loaded(vantor::test::sampleV5Img());
    ImgFile img;
    ASSERT_TRUE(ConfirmSaveAndReadBack(mainWindow, answers, path, 0, img));
    ASSERT_EQ(img.textures.size(), 2u);
    EXPECT_EQ(img.textures[0], old.textures[0]);
    EXPECT_EQ(img.frames, old.frames);
    ByteStream made;
    TextureInfo expected;
    ASSERT_TRUE(makeTexture(picture, made, expected));
    EXPECT_EQ(img.textures[1], expected);
    EXPECT_EQ(img.textures[1].width, 32u);
    EXPECT_EQ(img.textures[1].height, 20u);
    ByteStream stored;
    ASSERT_TRUE(textureBytes(img, 1, stored));
    EXPECT_TRUE(std::ranges::equal(stored.bytes(), made.bytes()));

    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.workers().running() == 0; }));
    // The next test's window must become the active one.
    mainWindow.hide();
    QTest::qWait(50);
}

}  // namespace
}  // namespace vantor::ui
