// MainWindow: the rows of the four lists, the info texts and the status fields for every
// IMG version.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "scripted_platform.h"
#include "ui/main_window/main_window.h"
#include "ui_test_support.h"

namespace vantor::ui {
namespace {

using test::Loaded;
using test::ScriptedPlatform;
using vantor::test::ImgBuilder;

// Checks what the main window displays for an archive: list rows, info texts and status fields.
// IMGs are built in memory, packed into an archive and opened in the window's document; refilling
// the IMG list and then selecting an entry fills the frame, colour and texture lists, the scheme
// box and the info text. The tests read these back as plain strings, lists through their rows and
// text controls through their widget ids. An archive has to be opened and listed before an entry
// can be selected.
QStringList Row(const vantor::ui::RowList& list, int row) {
    QStringList fields;
    for (int c = 0; c < list.columnCount(); ++c)
        fields += list.itemText(row, c);
    return fields;
}

// Version 2: frame 0 at (-5, 12), 30 × 40 in a 100 × 120 frame area, ARGB8888; frame 1 a link
// to frame 3.
ImgFile FramesV2() {
    FrameInfo f;
    f.format = kArgb8888;
    f.compression = kCompressionZlib;
    f.baseX = -5;
    f.baseY = 12;
    f.width = 30;
    f.height = 40;
    f.frameWidth = 100;
    f.frameHeight = 120;
    ImgBuilder b(2);
    // The pixel data is 30 × 40 × 4 = 4800 zero bytes, four per ARGB8888 pixel, compressed to
    // agree with kCompressionZlib. The link's target 3 lies beyond the two frames built here; the
    // row just prints the number.
    b.plainFrame(f, vantor::test::zlibBytes(std::vector<std::uint8_t>(30 * 40 * 4))).linkFrame(3);
    return Loaded(b);
}

ImgFile SchemesV6() {
    ImgBuilder b = vantor::test::sampleV6Img();
    // Appended behind the sample's two schemes, so it gets index 2. Its three colours differ from
    // the two of scheme 0, which makes a switch visible in the row count. Argb takes alpha first.
    b.palette({Argb(255, 1, 2, 3), Argb(255, 4, 5, 6), Argb(0x80, 0xAB, 0xCD, 0xEF)});
    return Loaded(b);
}

class MainWindowLists : public ::testing::Test {
  protected:
    void open(const std::vector<std::pair<std::string, ImgFile>>& entries) {
        // The last argument is the mix plan mode, off here. Opening goes straight to the document,
        // so the list is refilled by a call of its own before rows are read.
        mainWindow.document().openArchive(test::ArchiveOf(entries), QStringLiteral("newNPK.npk"),
                                          false);
        mainWindow.updateImgList();
    }
    QString text(const char* id) const {
        // qobject_cast yields null for a widget of another class, so a line edit is tried first
        // and a plain text edit second. The id must name one of the two, because the second cast
        // is used without a check.
        if (const auto* line = qobject_cast<const QLineEdit*>(mainWindow.findChild<QWidget*>(id)))
            return line->text();
        return qobject_cast<const QPlainTextEdit*>(mainWindow.findChild<QWidget*>(id))
            ->toPlainText();
    }

    ScriptedPlatform platform;
    MainWindow mainWindow{platform,
                          EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
};

TEST_F(MainWindowLists, ImgListShowsFileNamePartsUpToAComma) {
    // "角色" in GBK.
    open({{"sprite/a,b.img", FramesV2()}, {"sprite/\xBD\xC7\xC9\xAB.img", FramesV2()}});
    ASSERT_EQ(mainWindow.imgList().itemCount(), 2);
    // Both the folder and the part from the comma on are cut: "sprite/a,b.img" becomes "a". The
    // second entry has no comma and keeps its extension.
    EXPECT_EQ(mainWindow.imgList().itemText(0, 0), QStringLiteral("a"));
    EXPECT_EQ(mainWindow.imgList().itemText(1, 0), QStringLiteral("角色.img"));
    ByteStream image;
    // The expected size comes from serialising the same archive, so the test holds no byte count
    // that would change with the samples.
    ASSERT_TRUE(mainWindow.document().npk().save(image));
    const std::uint64_t size = image.length();
    EXPECT_EQ(text("npkInfo"), QStringLiteral("文件名：newNPK.npk\n大小：") +
                                   QString::number(size) + QStringLiteral("\nIMG数：2"));

    mainWindow.selectImg(1);
    // Unlike the list row, the document path and the path line keep the folder part.
    EXPECT_EQ(mainWindow.document().imgPath(), QStringLiteral("sprite/角色.img"));
    EXPECT_EQ(text("pathLine"), QStringLiteral("\"sprite/角色.img\"于\"newNPK.npk\"中"));
}

TEST_F(MainWindowLists, VersionTwoFrameRows) {
    open({{"a.img", FramesV2()}});
    mainWindow.selectImg(0);
    ASSERT_EQ(mainWindow.frameList().itemCount(), 2);
    // The columns are frame number, format, base position, size and frame area. The commas inside
    // the positions are full-width ones.
    EXPECT_EQ(Row(mainWindow.frameList(), 0),
              (QStringList{"0", "ARGB8888", QStringLiteral("(-5，12)"), QStringLiteral("30×40"),
                           QStringLiteral("100×120")}));
    // A link row names its target in the format column.
    EXPECT_EQ(mainWindow.frameList().itemText(1, 1), QStringLiteral("指向帧号3"));
    // The first row is selected and is the selection mark.
    EXPECT_EQ(mainWindow.frameList().getSelectionMark(), 0);
    EXPECT_EQ(mainWindow.frameList().selectedRows(), QList<int>{0});
    EXPECT_EQ(text("imgInfo"), QStringLiteral("版本:2\n帧数:2\n"));
    EXPECT_EQ(text("statusSaved"), QStringLiteral("IMG已保存"));
    EXPECT_EQ(text("statusImg"), QStringLiteral("IMG:0"));
    // The status tells the frame that is selected and drawn.
    EXPECT_EQ(text("statusFrame"), QStringLiteral("PIC:0"));
    // Version 2 has no colours to choose from, so the last status field reads as invalid instead
    // of unselected.
    EXPECT_EQ(text("statusItem"), QStringLiteral("CLR:无效"));
    EXPECT_TRUE(mainWindow.colorList().isHidden());
    EXPECT_EQ(mainWindow.colorList().itemCount(), 0);
}

TEST_F(MainWindowLists, VersionFourColourRows) {
    open({{"a.img", Loaded(vantor::test::sampleV4Img())}});
    mainWindow.selectImg(0);
    EXPECT_FALSE(mainWindow.colorList().isHidden());
    EXPECT_TRUE(mainWindow.textureList().isHidden());
    EXPECT_TRUE(mainWindow.paletteBox().isHidden());
    EXPECT_EQ(mainWindow.colorList().columnTitle(1), QStringLiteral("RGBA数据"));
    ASSERT_EQ(mainWindow.colorList().itemCount(), 3);
    // The column is in RGBA order, so in FA800780 red is FA, green 80, blue 07 and the final 80 is
    // alpha.
    EXPECT_EQ(Row(mainWindow.colorList(), 2), (QStringList{"#2", "FA800780"}));
    EXPECT_EQ(mainWindow.frameList().itemText(0, 1), QStringLiteral("索引颜色"));
    EXPECT_EQ(text("imgInfo"), QStringLiteral("版本:4\n帧数:2\n调色板颜色项:3\n"));
    // The handler is called directly with the row number, as a click on row 1 would do.
    mainWindow.onColorListClick(1);
    EXPECT_EQ(text("statusItem"), QStringLiteral("CLR:1"));
}

TEST_F(MainWindowLists, VersionFiveTextureRowsAndTextureColumn) {
    open({{"a.img", Loaded(vantor::test::sampleV5Img())}});
    mainWindow.selectImg(0);
    ASSERT_EQ(mainWindow.frameList().columnCount(), 6);
    EXPECT_EQ(mainWindow.frameList().columnTitle(5), QStringLiteral("使用DDS状态"));
    EXPECT_EQ(mainWindow.frameList().columnWidth(5), 400);
    // The last column gives the frame's area in texture 0 with exclusive right and bottom edges:
    // (1, 0) to (3, 2) is 3 - 1 = 2 wide and 2 - 0 = 2 high, matching the 2×2 size column.
    EXPECT_EQ(Row(mainWindow.frameList(), 0),
              (QStringList{"0", "DXT5", QStringLiteral("(-3，5)"), QStringLiteral("2×2"),
                           QStringLiteral("10×12"), QStringLiteral("DDS0:(1，0)-(3，2)")}));
    EXPECT_FALSE(mainWindow.textureList().isHidden());
    EXPECT_TRUE(mainWindow.colorList().isHidden());
    EXPECT_EQ(Row(mainWindow.textureList(), 0), (QStringList{"#0", "DXT5", QStringLiteral("4×4")}));
    // The colour line is printed for version 5 even when the palette is empty.
    EXPECT_EQ(text("imgInfo"), QStringLiteral("版本:5\n帧数:2\nDDS大图个数:1\n调色板颜色项:0\n"));
    EXPECT_EQ(text("statusItem"), QStringLiteral("DDS:未选"));
    // For version 5 the last status field counts textures instead of colours, and clicking a
    // texture also switches the canvas to show it.
    mainWindow.onTextureListClick(0);
    EXPECT_EQ(text("statusItem"), QStringLiteral("DDS:0"));
    EXPECT_EQ(mainWindow.view().content(), ViewOptions::Content::kTexture);
}

TEST_F(MainWindowLists, VersionSixSchemes) {
    open({{"a.img", SchemesV6()}});
    mainWindow.selectImg(0);
    EXPECT_FALSE(mainWindow.paletteBox().isHidden());
    ASSERT_EQ(mainWindow.paletteBox().count(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(mainWindow.paletteBox().itemText(p),
                  QStringLiteral("调色板方案") + QString::number(p));
    EXPECT_EQ(mainWindow.paletteChoice(), 0);
    EXPECT_EQ(mainWindow.colorList().itemCount(), 2);
    EXPECT_EQ(text("imgInfo"),
              QStringLiteral("版本:6\n帧数:1\n调色板方案数:3\n当前方案颜色项:2\n"));

    // Qt sends activated() for a user's choice but not for an index set in code, so the handler is
    // called by hand after the index is in place.
    mainWindow.paletteBox().setCurrentIndex(2);
    mainWindow.onPaletteBoxChanged();
    ASSERT_EQ(mainWindow.colorList().itemCount(), 3);
    // Built as Argb(0x80, 0xAB, 0xCD, 0xEF), the colour is shown with its alpha moved to the end.
    EXPECT_EQ(Row(mainWindow.colorList(), 2), (QStringList{"#2", "ABCDEF80"}));
}

TEST_F(MainWindowLists, AnEntryThatDoesNotParseLeavesAnEmptyImg) {
    NpkPack pack;
    pack.create();
    pack.insertBytes(0, ByteStream::fromText("not an IMG"), "bad.img");
    mainWindow.document().openArchive(std::move(pack), QStringLiteral("bad.npk"), false);
    mainWindow.updateImgList();
    mainWindow.selectImg(0);
    // A failed parse raises no message. The entry still counts as selected and sets the path, but
    // the current IMG has version 0 and no frames.
    EXPECT_TRUE(platform.Messages().empty());
    EXPECT_EQ(mainWindow.frameList().itemCount(), 0);
    EXPECT_EQ(mainWindow.document().imgPath(), QStringLiteral("bad.img"));
    EXPECT_EQ(text("imgInfo"), QStringLiteral("版本:0\n帧数:0\n"));
}

}  // namespace
}  // namespace vantor::ui
