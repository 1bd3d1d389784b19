// The colour table: the grid as drawn, selection and its marks on the canvas, the sliders of each
// mode (a drag previews, the release is one step), adding and replacing colours, import and
// export of .act and .cid files and their refusals.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "codecs/palette_files.h"
#include "containers/img_editing.h"
#include "scripted_platform.h"
#include "test_support/named_child.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/canvas/canvas_controller.h"
#include "ui/dialogs/colour_table_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui_test_support.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

using test::Loaded;
using test::RecordedMessage;
using test::ScriptedPlatform;

const Palette kColours = {Argb(255, 255, 0, 0), Argb(255, 100, 20, 30), Argb(128, 250, 128, 7),
                          Argb(0, 0, 0, 0)};

ImgFile FourColours() {
    const std::vector<std::uint8_t> indices = {0, 1, 2, 3};
    return Loaded(vantor::test::ImgBuilder(4).palette(kColours).plainFrame(
        vantor::test::samplePlainFrame(kArgb1555, 2, 2), vantor::test::zlibBytes(indices)));
}

// A double click's second press, as the window system sends it.
void DoubleClick(QWidget* widget, QPoint at) {
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), widget->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

QColor At(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

class ColourTable : public ::testing::Test {
  protected:
    void SetUp() override {
        platform.WatchStatusBar(mainWindow.statusBar());
        mainWindow.document().openArchive(
            test::ArchiveOf({{"four.img", FourColours()},
                             {"v6.img", Loaded(vantor::test::sampleV6Img())},
                             {"v2.img", Loaded(vantor::test::sampleV2Img())}}),
            QStringLiteral("x.npk"), false);
        table = mainWindow.findChild<ColourTableDialog*>();
        ASSERT_NE(table, nullptr);
    }
    const Palette& Colours() const { return mainWindow.document().currentImg().palettes[0]; }
    int Steps() { return mainWindow.document().history().stack().index(); }
    // A click on the middle of cell k.
    void ClickCell(int k) { test::click(&table->grid(), {k % 16 * 20 + 10, k / 16 * 20 + 10}); }
    QImage Shown() const { return table->grid().grab().toImage(); }

    vantor::test::TempDir dir;
    ScriptedPlatform platform;
    MainWindow mainWindow{platform,
                          EditorSettings{QString::fromStdString(dir.file("out")), QString()}};
    ColourTableDialog* table = nullptr;
};

TEST_F(ColourTable, GridShowsColoursChecksMarksAndTheAddCell) {
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTable));
    ASSERT_TRUE(table->isVisible());
    EXPECT_TRUE(mainWindow.view().colourTableActive());
    EXPECT_FALSE(mainWindow.colorList().isEnabled());
    ClickCell(0);
    ClickCell(2);
    EXPECT_EQ(mainWindow.view().colourTableMarks(), (std::vector<bool>{true, false, true, false}));
    // What the index display marks.
    EXPECT_EQ(mainWindow.canvas().takeSnapshot().selectedColors,
              mainWindow.view().colourTableMarks());

    const QImage grid = Shown();
    ASSERT_EQ(grid.size(), QSize(320, 320));
    EXPECT_EQ(At(grid, 0, 0), QColor(0, 0, 0));        // cell border
    EXPECT_EQ(At(grid, 10, 10), QColor(255, 0, 0));    // opaque colour 0
    EXPECT_EQ(At(grid, 1, 8), QColor(255, 255, 255));  // selected: white, then black frame
    EXPECT_EQ(At(grid, 2, 8), QColor(0, 0, 0));
    EXPECT_EQ(At(grid, 21, 8), QColor(100, 20, 30));  // colour 1, not selected: no frame
    // Colour 2 (alpha 128) over the check pattern: grey and white squares show through.
    EXPECT_NE(At(grid, 46, 6), At(grid, 51, 6));
    // Colour 3 is empty: the bare pattern, grey where row and column parity agree.
    EXPECT_EQ(At(grid, 66, 6), QColor(127, 127, 127));
    EXPECT_EQ(At(grid, 71, 6), QColor(255, 255, 255));
    // The add-colour cell right after the last colour, then empty white cells.
    EXPECT_EQ(At(grid, 82, 3), QColor(255, 102, 255));
    EXPECT_EQ(At(grid, 90, 10), QColor(255, 255, 153));
    EXPECT_EQ(At(grid, 110, 10), QColor(255, 255, 255));

    // The menu's commands; the marks follow.
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTableInvert));
    EXPECT_EQ(mainWindow.view().colourTableMarks(), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(At(Shown(), 21, 1), QColor(255, 255, 255));
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTableSelectAll));
    EXPECT_EQ(mainWindow.view().colourTableMarks(), std::vector<bool>(4, true));
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTableSelectNone));
    EXPECT_EQ(mainWindow.view().colourTableMarks(), std::vector<bool>(4, false));
    EXPECT_EQ(At(Shown(), 1, 8), QColor(255, 0, 0));
    EXPECT_EQ(Steps(), 0);  // selecting is no edit

    test::click(&Named<QPushButton>(*table, "hide"), {5, 5});
    EXPECT_FALSE(table->isVisible());
    EXPECT_FALSE(mainWindow.view().colourTableActive());
    EXPECT_TRUE(mainWindow.colorList().isEnabled());
    EXPECT_EQ(mainWindow.canvas().takeSnapshot().selectedColors, std::vector<bool>(4, false));
}

TEST_F(ColourTable, EachModeShiftsTheSelectedColourFromTheSnapshot) {
    const struct Case {
        const char* name;
        int mode, colour, slider, position;  // slider 1, 2 or 3
        Argb expected;
    } cases[] = {
        {"hue +180 on red gives cyan", 0, 0, 1, 100, Argb(255, 0, 255, 255)},
        {"hue -180 gives the same", 0, 0, 1, -100, Argb(255, 0, 255, 255)},
        // Grey as far as the conversions' truncations allow.
        {"saturation -100 gives grey", 0, 1, 2, -100, Argb(255, 100, 99, 99)},
        {"red +50: half the way up", 1, 1, 1, 50, Argb(255, 177, 20, 30)},
        {"red -50: half the way down", 1, 1, 1, -50, Argb(255, 50, 20, 30)},
        {"blue +100", 1, 2, 3, 100, Argb(128, 250, 128, 255)},
        {"alpha +100: opaque", 2, 2, 2, 100, Argb(255, 250, 128, 7)},
        {"alpha -100: transparent", 2, 2, 2, -100, Argb(0, 250, 128, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTable));
        table->chooseMode(c.mode);
        ClickCell(c.colour);
        const int before = Steps();
        // A key or a click beside the handle moves the slider without a drag: applied at once.
        const QString number = QString::number(c.slider);
        table->findChild<QSlider*>(QStringLiteral("slider") + number)->setValue(c.position);
        EXPECT_EQ(Colours()[static_cast<std::size_t>(c.colour)], c.expected);
        EXPECT_EQ(Steps(), before + 1);
        EXPECT_EQ(table->findChild<QLineEdit*>(QStringLiteral("field") + number)->text(),
                  QString::number(c.position));
        mainWindow.undo();
        EXPECT_EQ(Colours(), kColours);
    }
    // The alpha mode uses the middle slider only.
    table->chooseMode(2);
    EXPECT_FALSE(Named<QSlider>(*table, "slider1").isEnabled());
    EXPECT_EQ(Named<QLabel>(*table, "title2").text(), QStringLiteral("α"));
    table->chooseMode(1);
    EXPECT_EQ(Named<QLabel>(*table, "title1").text(), QStringLiteral("R"));
}

TEST_F(ColourTable, ADragPreviewsAndItsReleaseIsOneStep) {
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTable));
    table->chooseMode(1);
    ClickCell(1);
    QSlider& red = Named<QSlider>(*table, "slider1");
    red.setSliderDown(true);
    for (int p = 1; p <= 50; ++p)
        red.setValue(p);
    // While dragging: the grid shows the result, the document is untouched.
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(Colours(), kColours);
    EXPECT_EQ(At(Shown(), 30, 10), QColor(177, 20, 30));
    EXPECT_EQ(Named<QLineEdit>(*table, "field1").text(), QStringLiteral("50"));
    red.setSliderDown(false);  // the release
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Colours()[1], Argb(255, 177, 20, 30));
    EXPECT_EQ(mainWindow.colorList().itemCount(), 4);

    // A second release with another slider applies all three positions to the snapshot.
    QSlider& green = Named<QSlider>(*table, "slider2");
    green.setSliderDown(true);
    green.setValue(-50);
    green.setSliderDown(false);
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(Colours()[1], Argb(255, 177, 10, 30));

    mainWindow.undo();
    EXPECT_EQ(Colours()[1], Argb(255, 177, 20, 30));
    // Undo gives the sliders a new start: the palette as it now is.
    EXPECT_EQ(red.value(), 0);
    EXPECT_EQ(table->table().snapshot(), Colours());
    mainWindow.redo();
    EXPECT_EQ(Colours()[1], Argb(255, 177, 10, 30));

    // A click in the grid puts the sliders back to 0 and keeps what the releases did.
    ClickCell(0);
    EXPECT_EQ(green.value(), 0);
    green.setValue(-100);
    EXPECT_EQ(Colours()[1], Argb(255, 177, 0, 30));
    EXPECT_EQ(Colours()[0], Argb(255, 255, 0, 0));
}

TEST_F(ColourTable, AddColourCellAndDoubleClickUseTheColourChooser) {
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTable));
    platform.AnswerColor(QColor(1, 2, 3));
    ClickCell(4);
    ASSERT_EQ(Colours().size(), 5u);
    EXPECT_EQ(Colours()[4], Argb(255, 1, 2, 3));
    EXPECT_EQ(At(Shown(), 110, 10), QColor(255, 255, 153));  // the add cell moved on

    platform.AnswerColor(QColor(9, 8, 7));
    DoubleClick(&table->grid(), {50, 10});
    EXPECT_EQ(Colours()[2], Argb(128, 9, 8, 7));  // alpha kept
    platform.AnswerColor(std::nullopt);           // cancelled: nothing
    ClickCell(5);
    EXPECT_EQ(Colours().size(), 5u);
    EXPECT_EQ(Steps(), 2);
    mainWindow.undo();
    mainWindow.undo();
    EXPECT_EQ(Colours(), kColours);
    EXPECT_TRUE(platform.ScriptDone());
}

TEST_F(ColourTable, ImportsAndExportsPaletteFilesAndRefusesBadOnes) {
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTable));
    ClickCell(3);
    const std::string folder = dir.file("out") + "/(NPK)x.npk/(IMG)four.img/";
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTableExportCid));
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTableExportAct));
    EXPECT_EQ(
        platform.MessageTexts(),
        (std::vector<QString>{
            QStringLiteral("已保存为") + QString::fromStdString(folder + "Palette0.CID") + u'。',
            QStringLiteral("已保存为") + QString::fromStdString(folder + "Palette0.ACT") + u'。'}));
    Palette read;
    ASSERT_EQ(readCid(folder + "Palette0.CID", read), PaletteFileStatus::kOk);
    EXPECT_EQ(read, kColours);

    Palette other = {Argb(255, 1, 1, 1), Argb(7, 2, 2, 2)};
    ASSERT_TRUE(writeCid(other, dir.file("other.cid")));
    const std::vector<std::uint8_t> notATable(100, 0), wrongMagic = {'V', 'a', 'X', 'x', 0, 0};
    ASSERT_TRUE(ByteStream::fromBytes(notATable).saveToFile(dir.file("bad.act")));
    ASSERT_TRUE(ByteStream::fromBytes(wrongMagic).saveToFile(dir.file("bad.cid")));
    Palette many(300, Argb(255, 5, 5, 5));
    ASSERT_TRUE(writeCid(many, dir.file("many.cid")));
    const QString caption = QStringLiteral("提示喵");
    const struct Refusal {
        int id;
        std::string file;
        RecordedMessage message;
    } refusals[] = {
        {kCmdColorTableImportAct, "bad.act", {QStringLiteral("未识别的调色板文件喵！"), caption}},
        {kCmdColorTableImportCid, "missing.cid", {QStringLiteral("无法读取文件喵！"), caption}},
        {kCmdColorTableImportCid,
         "bad.cid",
         {QStringLiteral("该调色板未能识别喵！"), QStringLiteral("提示喵！")}},
        {kCmdColorTableImportCid,
         "many.cid",
         {QStringLiteral("该调色板超过256种颜色，未能导入喵！"), caption}},
    };
    for (const Refusal& r : refusals) {
        platform.ClearMessages();
        platform.AnswerOpenFile(QString::fromStdString(dir.file(r.file)));
        ASSERT_TRUE(mainWindow.triggerCommand(r.id));
        EXPECT_EQ(platform.Messages(), std::vector<RecordedMessage>{r.message}) << r.file;
        EXPECT_EQ(Colours(), kColours) << r.file;
        EXPECT_EQ(Steps(), 0) << r.file;
    }
    platform.AnswerOpenFile(std::nullopt);  // cancelled
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTableImportAct));
    EXPECT_EQ(Steps(), 0);

    // .act round trip: opaque colours, the transparent one emptied; the selection kept.
    platform.ClearMessages();
    platform.AnswerOpenFile(QString::fromStdString(folder + "Palette0.ACT"));
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTableImportAct));
    EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{QStringLiteral("读取完毕喵！")});
    EXPECT_EQ(Colours(), (Palette{Argb(255, 255, 0, 0), Argb(255, 100, 20, 30),
                                  Argb(255, 250, 128, 7), Argb()}));
    EXPECT_TRUE(table->table().isSelected(3));
    // .cid: every colour with its alpha; the selection cleared.
    platform.AnswerOpenFile(QString::fromStdString(dir.file("other.cid")));
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTableImportCid));
    EXPECT_EQ(Colours(), other);
    EXPECT_EQ(mainWindow.view().colourTableMarks(), std::vector<bool>(2, false));
    EXPECT_EQ(Steps(), 2);
    mainWindow.undo();
    mainWindow.undo();
    EXPECT_EQ(Colours(), kColours);
}

TEST_F(ColourTable, FollowsTheImgAndColourSchemeAndHidesForIMGsWithoutPalettes) {
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTable));
    ClickCell(1);
    mainWindow.selectImg(1);  // another IMG: its palette, nothing selected
    ASSERT_TRUE(table->isVisible());
    EXPECT_EQ(table->table().snapshot(), vantor::test::kSampleV6Palettes[0]);
    EXPECT_EQ(mainWindow.view().colourTableMarks(), std::vector<bool>(2, false));
    mainWindow.paletteBox().setCurrentIndex(1);
    emit mainWindow.paletteBox().activated(1);
    EXPECT_EQ(table->table().row(), 1);
    EXPECT_EQ(table->table().snapshot(), vantor::test::kSampleV6Palettes[1]);
    mainWindow.selectImg(2);  // version 2
    EXPECT_FALSE(table->isVisible());
    EXPECT_FALSE(mainWindow.view().colourTableActive());
    EXPECT_TRUE(mainWindow.colorList().isEnabled());
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdColorTable));
    EXPECT_FALSE(table->isVisible());
}

}  // namespace
}  // namespace vantor::ui
