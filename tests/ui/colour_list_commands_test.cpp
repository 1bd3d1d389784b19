// The colour list's commands and ColourInsertDialog: inserting, replacing and removing colours,
// importing and exporting .act and .cid files, adding a colour scheme, the screen pick and the
// colour chooser, each change one undoable step, and the refusals that change nothing.

#include <algorithm>
#include <fstream>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "codecs/palette_files.h"
#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "scripted_platform.h"
#include "test_support/named_child.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/dialogs/colour_insert_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui_test_support.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

using test::Loaded;
using test::ScriptedPlatform;
using vantor::test::kSampleV4Palette;
using vantor::test::kSampleV6Palettes;

// Colour i has red i mod 256 and fixed green 7 and blue 9, so up to 256 colours are all different.
// Greys(257) still has 257 entries, but the cast wraps and entry 256 equals entry 0.
Palette Greys(std::size_t n) {
    Palette p;
    for (std::size_t i = 0; i < n; ++i)
        p.push_back(Argb(255, static_cast<std::uint8_t>(i), 7, 9));
    return p;
}

// Binary mode keeps Windows from turning a byte 10 into 13 10. The bare .act table below holds a
// 10 at offset 30 and would grow from 768 to 769 bytes without it. The stream is a temporary, so
// the file is flushed and closed when the statement ends, before a command reads it.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The values are the positions of the entries in the archive that SetUp opens, and Load passes
// them straight to loadImg. A new entry must take the same place in both lists.
enum Entry { kV4, kV6, kFull, kOpaque };

// Each test gets its own window, folder and scripted platform. The usual course is Load, Mark,
// then triggerCommand; for insert and replace this only opens the dialog, and perform() makes the
// change. The tests then read the palette, the undo stack and the messages the platform collected.
class ColourListCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        platform.WatchStatusBar(mainWindow.statusBar());
        mainWindow.document().openArchive(
            test::ArchiveOf({{"v4.img", Loaded(vantor::test::sampleV4Img())},
                             {"v6.img", Loaded(vantor::test::sampleV6Img())},
                             {"full.img", Loaded(vantor::test::ImgBuilder(4).palette(Greys(256)))},
                             {"opaque.img",
                              Loaded(vantor::test::ImgBuilder(4).palette(Palette{
                                  Argb(255, 1, 2, 3), Argb(255, 4, 5, 6), Argb(255, 7, 8, 9)}))}}),
            QStringLiteral("x.npk"), false);
        dialog = mainWindow.findChild<ColourInsertDialog*>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // dialog without checking it again.
        ASSERT_NE(dialog, nullptr);
    }
    // A fresh start on an entry: no unconfirmed change, no steps.
    void Load(Entry entry) {
        // The order matters: an edit left by the previous case is dropped before another entry is
        // loaded, and the stack is cleared last, so a test counts its steps from zero.
        mainWindow.document().discardImgChanges();
        mainWindow.document().loadImg(entry);
        stack().clear();
    }
    // The mark and the selected rows are separate states of the list, so both are set. The old
    // selection is cleared first, or an earlier row would stay selected beside the new one. Row -1
    // leaves nothing marked and nothing selected.
    void Mark(int row) {
        mainWindow.colorList().clearSelection();
        mainWindow.colorList().setSelectionMark(row);
        if (row >= 0) mainWindow.colorList().selectRow(row, true);
    }
    // Returns a reference into the current image, not a copy. A test that compares before and
    // after has to copy the palette first. at() throws when there is no palette k.
    const Palette& PaletteNow(std::size_t k = 0) const {
        return mainWindow.document().currentImg().palettes.at(k);
    }
    // Takes text, not numbers, so that a test can enter what a person might type, such as "+2",
    // "3x" or "-1".
    void Fields(const char* a, const char* r, const char* g, const char* b) {
        Named<QLineEdit>(*dialog, "alpha").setText(QString::fromUtf8(a));
        Named<QLineEdit>(*dialog, "red").setText(QString::fromUtf8(r));
        Named<QLineEdit>(*dialog, "green").setText(QString::fromUtf8(g));
        Named<QLineEdit>(*dialog, "blue").setText(QString::fromUtf8(b));
    }
    QUndoStack& stack() { return mainWindow.document().history().stack(); }

    // The order of the members is needed: mainWindow is built from platform and out.path(), so
    // both come before it. Destruction runs the other way, so the window is gone before the folder
    // is removed.
    vantor::test::TempDir out;
    ScriptedPlatform platform;
    MainWindow mainWindow{platform, EditorSettings{QString::fromStdString(out.path()), QString()}};
    // Borrowed: the dialog is found among the window's children in SetUp and is not deleted here.
    ColourInsertDialog* dialog = nullptr;
};

TEST_F(ColourListCommands, InsertReplaceAndRemoveAtTheEndsAndInTheMiddleAreOneStepEach) {
    const Argb x(200, 1, 2, 3);
    const Argb c0 = kSampleV4Palette[0], c1 = kSampleV4Palette[1], c2 = kSampleV4Palette[2];
    enum Op { kInsert, kReplace, kDelete };
    // position stays null for replace and remove, and is read only in the insert branch. markAfter
    // is the new colour after an insert, the same row after a replace, and the row before after a
    // removal: 2 gives 1, and 0 gives -1, nothing marked. recoloured follows from the sample's
    // pixels, which are colours 0, 2, 1, 2: colours 0 and 1 are used once, colour 2 twice.
    const struct Case {
        const char* name;
        Op op;
        int mark;
        const char* position;  // the radio button checked in insert mode
        Palette expected;
        int markAfter;
        int recoloured = 0;  // pixels of a removed colour, which take the nearest one left
    } cases[] = {
        {"insert before the first", kInsert, 0, "before", {x, c0, c1, c2}, 0},
        {"insert before the middle", kInsert, 1, "before", {c0, x, c1, c2}, 1},
        {"insert after the last appends", kInsert, 2, "after", {c0, c1, c2, x}, 3},
        {"list end appends with a colour selected", kInsert, 0, "atEnd", {c0, c1, c2, x}, 3},
        {"before with nothing selected appends", kInsert, -1, "before", {c0, c1, c2, x}, 3},
        {"replace the first", kReplace, 0, nullptr, {x, c1, c2}, 0},
        {"replace the middle", kReplace, 1, nullptr, {c0, x, c2}, 1},
        {"replace the last", kReplace, 2, nullptr, {c0, c1, x}, 2},
        {"remove the first", kDelete, 0, nullptr, {c1, c2}, -1, 1},
        {"remove the middle", kDelete, 1, nullptr, {c0, c2}, 0, 1},
        {"remove the last", kDelete, 2, nullptr, {c0, c1}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(kV4);
        Mark(c.mark);
        stack().clear();
        // The messages are compared below as a whole list, so those of the previous case have to
        // go.
        platform.ClearMessages();
        QString message, step;
        if (c.op == kDelete) {
            ASSERT_TRUE(mainWindow.triggerCommand(kCmdDeleteColor));
            message = QStringLiteral("删除颜色完毕！");
            step = QStringLiteral("删除颜色");
        } else {
            ASSERT_TRUE(
                mainWindow.triggerCommand(c.op == kInsert ? kCmdAddColor : kCmdReplaceColor));
            // The command has changed nothing yet; the palette is edited by perform() further
            // down.
            ASSERT_TRUE(dialog->isVisible());
            if (c.op == kInsert) {
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("插入颜色"));
                EXPECT_EQ(Named<QLineEdit>(*dialog, "alpha").text(), QStringLiteral("255"));
                EXPECT_TRUE(Named<QRadioButton>(*dialog, "after").isEnabled());
                Named<QRadioButton>(*dialog, c.position).setChecked(true);
            } else {
                // The fields start from the selected colour; the positions are fixed.
                const Argb now = kSampleV4Palette[static_cast<std::size_t>(c.mark)];
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("替换颜色"));
                EXPECT_EQ(Named<QLineEdit>(*dialog, "alpha").text().toInt(), now.alpha);
                EXPECT_EQ(Named<QLineEdit>(*dialog, "green").text().toInt(), now.green);
                EXPECT_FALSE(Named<QRadioButton>(*dialog, "atEnd").isEnabled());
            }
            // All four texts must be read as numbers despite the leading space, the plus sign and
            // the trailing letter: 200, 1, 2, 3, which is the colour x in the expected palettes.
            Fields(" 200", "1", "+2", "3x");
            ASSERT_TRUE(dialog->perform());
            EXPECT_FALSE(dialog->isVisible());
            message = c.op == kInsert ? QStringLiteral("插入颜色完毕！")
                                      : QStringLiteral("替换颜色完毕！");
            step = c.op == kInsert ? QStringLiteral("插入颜色") : QStringLiteral("替换颜色");
        }
        // A removal that touches pixels says two things in this order: that it is done, then how
        // many pixels changed colour. Removing colour 2 reports 2 pixels. Inserting and replacing
        // give the first message alone.
        std::vector<QString> said{message};
        if (c.recoloured > 0)
            said.push_back(QStringLiteral("%1个像素用过这个颜色，已改用最接近的颜色；其余画面不变")
                               .arg(c.recoloured));
        EXPECT_EQ(platform.MessageTexts(), said);
        EXPECT_EQ(PaletteNow(), c.expected);
        EXPECT_TRUE(mainWindow.document().imgModified());
        EXPECT_EQ(mainWindow.colorList().itemCount(), static_cast<int>(c.expected.size()));
        EXPECT_EQ(mainWindow.colorList().getSelectionMark(), c.markAfter);
        // The status tells the colour that is marked now.
        EXPECT_EQ(mainWindow.findChild<QLineEdit*>("statusItem")->text(),
                  c.markAfter < 0 ? QStringLiteral("CLR:未选")
                                  : QStringLiteral("CLR:") + QString::number(c.markAfter));
        // Exactly one step, so a single undo must bring back the whole sample palette and a single
        // redo the whole result.
        ASSERT_EQ(stack().count(), 1);
        EXPECT_EQ(stack().undoText(), step);
        mainWindow.undo();
        EXPECT_EQ(PaletteNow(), kSampleV4Palette);
        mainWindow.redo();
        EXPECT_EQ(PaletteNow(), c.expected);
    }
}

TEST_F(ColourListCommands, RemovingAColourKeepsThePictureUnlessTheSettingsSayOtherwise) {
    // The sample's pixels are colours 0, 2, 1, 2; colour 0's nearest is colour 1.
    const Palette& p = kSampleV4Palette;
    // With keep on, the pixel of colour 0 moves to colour 1 and the others keep their look, so the
    // picture reads p[1], p[2], p[1], p[2]. With keep off, the stored bytes must be the same as
    // before the removal.
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        mainWindow.settings().workspace.keepReferences = keep;
        Load(kV4);
        ByteStream storedBefore;
        ASSERT_TRUE(frameBytes(mainWindow.document().currentImg(), 0, storedBefore));
        Mark(0);
        ASSERT_TRUE(mainWindow.triggerCommand(kCmdDeleteColor));
        PixelMatrix shown;
        // This must succeed in both runs, although with keep off the stored 2s point past the two
        // colours that are left.
        ASSERT_TRUE(framePixels(mainWindow.document().currentImg(), 0, 0, shown));
        ByteStream storedAfter;
        ASSERT_TRUE(frameBytes(mainWindow.document().currentImg(), 0, storedAfter));
        if (keep) {
            EXPECT_TRUE(
                std::ranges::equal(shown.pixels(), std::vector<Argb>{p[1], p[2], p[1], p[2]}));
        } else {
            // The stored positions stay: every pixel now names the colour after its own.
            EXPECT_TRUE(std::ranges::equal(storedAfter.bytes(), storedBefore.bytes()));
        }
    }
}

TEST_F(ColourListCommands, CommandsWithoutASelectedColourDoNothing) {
    Load(kV4);
    Mark(-1);
    // triggerCommand returns true although nothing happens: its result tells that the command was
    // handled, not that something changed. Adding a colour differs, as it appends when nothing is
    // selected.
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdDeleteColor));
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdReplaceColor));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(PaletteNow(), kSampleV4Palette);
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(ColourListCommands, BadFieldsAndAFullPaletteAreRefusedWithTheDialogLeftOpen) {
    const QString range = QStringLiteral("颜色的每个分量都必须是0到255之间的数喵！");
    const QString full = QStringLiteral("调色板已有256种颜色，不能再插入颜色了喵！");
    const struct Case {
        const char* name;
        Entry entry;
        int command;
        const char* fields[4];
        QString message;
    } cases[] = {
        {"alpha 300", kV4, kCmdAddColor, {"300", "0", "0", "0"}, range},
        {"red -1", kV4, kCmdReplaceColor, {"255", "-1", "0", "0"}, range},
        {"blue 256", kV4, kCmdAddColor, {"0", "0", "0", "256"}, range},
        {"a 257th colour", kFull, kCmdAddColor, {"255", "1", "1", "1"}, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.entry);
        // A copy, because PaletteNow returns a reference to the palette that the command might
        // change.
        const Palette before = PaletteNow();
        // Needed for the replace case too: without a selected colour its dialog would not open.
        Mark(0);
        stack().clear();
        platform.ClearMessages();
        ASSERT_TRUE(mainWindow.triggerCommand(c.command));
        Fields(c.fields[0], c.fields[1], c.fields[2], c.fields[3]);
        EXPECT_FALSE(dialog->perform());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{c.message});
        EXPECT_EQ(PaletteNow(), before);
        EXPECT_EQ(stack().count(), 0);
        // A refusal leaves the dialog open, so it is closed by hand before the next case opens it
        // again.
        dialog->hide();
    }
    // Replacing a colour of a full palette is fine.
    Load(kFull);
    // The last colour a full palette can have. Replacing it leaves the count at 256, so the limit
    // on inserting does not apply.
    Mark(255);
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdReplaceColor));
    Fields("255", "9", "9", "9");
    EXPECT_TRUE(dialog->perform());
    EXPECT_EQ(PaletteNow()[255], Argb(255, 9, 9, 9));
}

TEST_F(ColourListCommands, AScreenPickFillsTheColourAndLeavesTheAlphaAlone) {
    Load(kV4);
    Mark(1);
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdAddColor));
    // Different from the 255 that insert mode starts with, so a pick that overwrote the alpha
    // would be noticed.
    Named<QLineEdit>(*dialog, "alpha").setText(QStringLiteral("200"));
    platform.SetScreenPixel(QColor(11, 22, 33));
    dialog->startPick();
    EXPECT_TRUE(dialog->picking());
    // A pick fills the fields but does not end picking; hiding the dialog does. The fields are
    // read after hide and show, so they must outlast both.
    dialog->pickAt(QPoint(345, 67));
    dialog->hide();  // Escape while picking lets the mouse go
    EXPECT_FALSE(dialog->picking());
    dialog->show();
    EXPECT_EQ(Named<QLineEdit>(*dialog, "red").text(), QStringLiteral("11"));
    EXPECT_EQ(Named<QLineEdit>(*dialog, "green").text(), QStringLiteral("22"));
    EXPECT_EQ(Named<QLineEdit>(*dialog, "blue").text(), QStringLiteral("33"));
    EXPECT_EQ(Named<QLineEdit>(*dialog, "alpha").text(), QStringLiteral("200"));
    EXPECT_TRUE(dialog->pickLabel().text().contains(QStringLiteral("345,67")));
    // The preview shows the picked colour.
    const QImage preview = dialog->preview().pixmap().toImage();
    // QColor built from a QRgb ignores the alpha, so the preview is compared by red, green and
    // blue alone although the alpha field says 200.
    EXPECT_EQ(QColor(preview.pixel(10, 10)), QColor(11, 22, 33));
    ASSERT_TRUE(dialog->perform());
    // No position button was touched, so finding the colour at index 1 also shows that inserting
    // starts out as "before" the marked colour 1.
    EXPECT_EQ(PaletteNow()[1], Argb(200, 11, 22, 33));
}

TEST_F(ColourListCommands, TheColourChooserStartsFromTheFieldsAndCancelKeepsThem) {
    Load(kV4);
    Mark(2);
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdReplaceColor));
    // The answer is given in advance, since onBrowse asks the platform for a colour and goes on
    // with the reply at once.
    platform.AnswerColor(QColor(9, 8, 7));
    dialog->onBrowse();
    EXPECT_EQ(Named<QLineEdit>(*dialog, "red").text(), QStringLiteral("9"));
    EXPECT_EQ(Named<QLineEdit>(*dialog, "blue").text(), QStringLiteral("7"));
    // 128 is the alpha of the sample's colour 2. The chooser's answer changes red, green and blue
    // and leaves it alone.
    EXPECT_EQ(Named<QLineEdit>(*dialog, "alpha").text(), QStringLiteral("128"));
    // Replace mode: the right half still shows the colour as it is.
    const QImage preview = dialog->preview().pixmap().toImage();
    EXPECT_EQ(QColor(preview.pixel(10, 10)), QColor(9, 8, 7));
    EXPECT_EQ(QColor(preview.pixel(100, 10)), QColor(250, 128, 7));
    // No value stands for a cancelled chooser: the fields keep 9, 8, 7 from the first answer, and
    // perform() uses them.
    platform.AnswerColor(std::nullopt);
    dialog->onBrowse();
    EXPECT_EQ(Named<QLineEdit>(*dialog, "green").text(), QStringLiteral("8"));
    ASSERT_TRUE(dialog->perform());
    EXPECT_EQ(PaletteNow()[2], Argb(128, 9, 8, 7));
}

TEST_F(ColourListCommands, ActAndCidRoundTripsThroughTheExtractionFolder) {
    const struct Case {
        const char* name;
        Entry entry;
        int exportId, importId;
        QString file, readMessage;
        Palette expected;  // read back after the palette was emptied in between
    } cases[] = {
        // No transparent colour: the table says so, and colour 0 comes back as it was.
        {"act, no transparent colour",
         kOpaque,
         kCmdExportAct,
         kCmdImportAct,
         QStringLiteral("Palette0.ACT"),
         QStringLiteral("读取完毕喵！"),
         {Argb(255, 1, 2, 3), Argb(255, 4, 5, 6), Argb(255, 7, 8, 9)}},
        // The table has no alpha: the transparent colour is emptied, the others opaque.
        {"act, one transparent colour",
         kV4,
         kCmdExportAct,
         kCmdImportAct,
         QStringLiteral("Palette0.ACT"),
         QStringLiteral("读取完毕喵！"),
         {Argb(255, 10, 20, 30), Argb(), Argb(255, 250, 128, 7)}},
        {"cid keeps alpha", kV4, kCmdExportCid, kCmdImportCid, QStringLiteral("Palette0.CID"),
         QStringLiteral("读取调色板完毕喵！"), kSampleV4Palette},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.entry);
        // Exports go to a folder named after the archive and the entry, and Palette0 carries the
        // scheme's number. The choice below knows two entries only; a case with another entry
        // needs its folder name added.
        const QString path =
            QString::fromStdString(out.path()) + QStringLiteral("/(NPK)x.npk/") +
            (c.entry == kV4 ? QStringLiteral("(IMG)v4.img/") : QStringLiteral("(IMG)opaque.img/")) +
            c.file;
        platform.ClearMessages();
        ASSERT_TRUE(mainWindow.triggerCommand(c.exportId));
        EXPECT_EQ(platform.MessageTexts(),
                  std::vector<QString>{QStringLiteral("已保存为") + path + QStringLiteral("。")});
        EXPECT_EQ(stack().count(), 0);  // an export changes nothing
        EXPECT_FALSE(mainWindow.document().imgModified());

        // Empty the palette, then read the file back as one step.
        ASSERT_TRUE(mainWindow.document().editCurrentImg(QStringLiteral("清空"), [](ImgFile& img) {
            // Removing index 0 moves the others down, so the loop ends when the palette is empty.
            // What is read back afterwards can then come only from the file.
            while (!img.palettes[0].empty())
                removeColor(img, 0, 0);
            return true;
        }));
        // Drops the step that emptied the palette. The import is then the only step, and undoing
        // it must lead to the empty palette, not to the sample.
        stack().clear();
        platform.ClearMessages();
        platform.AnswerOpenFile(path);
        ASSERT_TRUE(mainWindow.triggerCommand(c.importId));
        EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{c.readMessage});
        EXPECT_EQ(PaletteNow(), c.expected);
        EXPECT_EQ(mainWindow.colorList().itemCount(), static_cast<int>(c.expected.size()));
        ASSERT_EQ(stack().count(), 1);
        mainWindow.undo();
        EXPECT_TRUE(PaletteNow().empty());
        mainWindow.redo();
        EXPECT_EQ(PaletteNow(), c.expected);
    }
    // Looks at the last file dialog of the loop, so it relies on the .cid case being the last in
    // the table.
    EXPECT_EQ(platform.FileDialogs().back().filter, QStringLiteral("V4调色板(*.cid)|*.cid||"));

    // A bare table of 768 bytes gives 256 opaque colours.
    std::vector<std::uint8_t> bare(768, 0);
    // Three bytes a colour, of which only the first, red, is set: colour 255 has its red at byte
    // 765 and reads as (255, 255, 0, 0).
    for (std::size_t i = 0; i < 256; ++i)
        bare[3 * i] = static_cast<std::uint8_t>(i);
    WriteFile(out.file("bare.act"), bare);
    Load(kV4);
    platform.AnswerOpenFile(QString::fromStdString(out.file("bare.act")));
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdImportAct));
    // The sample's three colours were still there, so a count of 256 and not 259 shows that an
    // import replaces the palette.
    ASSERT_EQ(PaletteNow().size(), 256u);
    EXPECT_EQ(PaletteNow()[255], Argb(255, 255, 0, 0));
}

TEST_F(ColourListCommands, BadFilesAreRefusedWithTheirMessageAndChangeNothing) {
    WriteFile(out.file("magic.cid"), {'X', 'a', 'C', 'o', 'l', 'o', 'u', 'r', 0, 0, 0, 0});
    WriteFile(out.file("odd.act"), std::vector<std::uint8_t>(500, 1));
    // writeCid itself accepts 257 colours; the limit is kept when a file is imported. As writeCid
    // made both files, the count is what separates the refused one from the one that fits.
    ASSERT_TRUE(writeCid(Greys(257), out.file("257.cid")));
    ASSERT_TRUE(writeCid(Greys(256), out.file("256.cid")));
    // missing.cid is never written, so its path leads nowhere. The captions are compared as well,
    // because the one for magic.cid ends in an exclamation mark and the others do not.
    const struct Case {
        const char* file;
        int command;
        QString message, caption;
    } cases[] = {
        {"missing.cid", kCmdImportCid, QStringLiteral("无法读取文件喵！"),
         QStringLiteral("提示喵")},
        {"magic.cid", kCmdImportCidBlank, QStringLiteral("该调色板未能识别喵！"),
         QStringLiteral("提示喵！")},
        {"odd.act", kCmdImportAct, QStringLiteral("未识别的调色板文件喵！"),
         QStringLiteral("提示喵")},
        {"257.cid", kCmdImportCid, QStringLiteral("该调色板超过256种颜色，未能导入喵！"),
         QStringLiteral("提示喵")},
    };
    // Loaded once, not for each case: a refusal must leave the palette, the stack and the modified
    // flag as they were, so a change that slipped through would also show in the cases after it.
    Load(kV4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        platform.ClearMessages();
        platform.AnswerOpenFile(QString::fromStdString(out.file(c.file)));
        ASSERT_TRUE(mainWindow.triggerCommand(c.command));
        ASSERT_EQ(platform.Messages().size(), 1u);
        EXPECT_EQ(platform.Messages()[0].text, c.message);
        EXPECT_EQ(platform.Messages()[0].caption, c.caption);
        EXPECT_EQ(PaletteNow(), kSampleV4Palette);
        EXPECT_EQ(stack().count(), 0);
        EXPECT_FALSE(mainWindow.document().imgModified());
    }
    // A cancelled file dialog changes nothing either; 256 colours fit.
    platform.ClearMessages();
    platform.AnswerOpenFile(std::nullopt);
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdImportCid));
    EXPECT_TRUE(platform.Messages().empty());
    platform.AnswerOpenFile(QString::fromStdString(out.file("256.cid")));
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdImportCid));
    EXPECT_EQ(PaletteNow(), Greys(256));
}

TEST_F(ColourListCommands, ColourSchemesOfAVersion6Img) {
    Load(kV6);
    ASSERT_EQ(mainWindow.paletteBox().count(), 2);
    // An edit of scheme 1 leaves the box on scheme 1.
    mainWindow.paletteBox().setCurrentIndex(1);
    // Called directly, so the test does not depend on which signal of the box is connected:
    // QComboBox sends activated only when a person chooses, not for setCurrentIndex.
    mainWindow.onPaletteBoxChanged();
    Mark(0);
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdDeleteColor));
    EXPECT_EQ(mainWindow.document().currentImg().palettes[0], kSampleV6Palettes[0]);
    EXPECT_EQ(PaletteNow(1), Palette{kSampleV6Palettes[1][1]});
    EXPECT_EQ(mainWindow.paletteChoice(), 1);
    EXPECT_EQ(mainWindow.colorList().itemCount(), 1);
    // Undo and redo of that edit keep scheme 1 in view too.
    mainWindow.undo();
    EXPECT_EQ(mainWindow.paletteChoice(), 1);
    EXPECT_EQ(mainWindow.colorList().itemCount(), 2);
    mainWindow.redo();
    EXPECT_EQ(mainWindow.paletteChoice(), 1);
    EXPECT_EQ(mainWindow.colorList().itemCount(), 1);

    // Export every scheme as .cid.
    platform.ClearMessages();
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdExportAllCids));
    const std::string folder = out.path() + "/(NPK)x.npk/(IMG)v6.img/";
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<QString>{QStringLiteral("已保存到") + QString::fromStdString(folder) +
                                   QStringLiteral("了喵。")});
    // Scheme 1 has one colour left after the edit above, so this also shows that the export writes
    // the palettes as they are now, with changes not yet confirmed.
    for (std::size_t k = 0; k < 2; ++k) {
        Palette read;
        ASSERT_EQ(readCid(folder + "Palette" + std::to_string(k) + ".CID", read),
                  PaletteFileStatus::kOk);
        EXPECT_EQ(read, PaletteNow(k));
    }

    // A new, empty scheme is chosen in the box at once.
    stack().clear();
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdAddPaletteBlank));
    ASSERT_EQ(mainWindow.document().currentImg().palettes.size(), 3u);
    EXPECT_TRUE(PaletteNow(2).empty());
    ASSERT_EQ(mainWindow.paletteBox().count(), 3);
    EXPECT_EQ(mainWindow.paletteBox().itemText(2), QStringLiteral("调色板方案2"));
    EXPECT_EQ(mainWindow.paletteChoice(), 2);
    EXPECT_EQ(mainWindow.colorList().itemCount(), 0);
    // The information box counts the colours of the scheme in view: none yet.
    EXPECT_TRUE(mainWindow.findChild<QPlainTextEdit*>("imgInfo")->toPlainText().endsWith(
        QStringLiteral("当前方案颜色项:0\n")));
    EXPECT_EQ(stack().undoText(), QStringLiteral("新建一个颜色方案"));
    // A colour inserted into it with nothing selected goes to its end.
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdAddColorBlank));
    Fields("255", "5", "6", "7");
    ASSERT_TRUE(dialog->perform());
    EXPECT_EQ(PaletteNow(2), Palette{Argb(255, 5, 6, 7)});
    mainWindow.undo();
    mainWindow.undo();
    EXPECT_EQ(mainWindow.document().currentImg().palettes.size(), 2u);
    // One redo restores the scheme alone; its colour was a step of its own and stays undone.
    mainWindow.redo();
    EXPECT_EQ(mainWindow.document().currentImg().palettes.size(), 3u);

    // A version-4 IMG has one palette: the scheme command changes nothing.
    Load(kV4);
    stack().clear();
    // Handled, hence true, but without effect: one palette and no step on the stack.
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdAddPalette));
    EXPECT_EQ(mainWindow.document().currentImg().palettes.size(), 1u);
    EXPECT_EQ(stack().count(), 0);
    // Another IMG shown, then this one again: it starts at scheme 0.
    Load(kV6);
    EXPECT_EQ(mainWindow.paletteChoice(), 0);
}

TEST_F(ColourListCommands, PopUpsGreyWhatDoesNotApply) {
    // The menu is built anew for each question, so it reflects the entry loaded at that moment. It
    // owns the action, which is therefore read before the lambda returns. An action that is not in
    // the menu counts as not enabled.
    const auto enabled = [this](int popup, int id) {
        const std::unique_ptr<QMenu> menu = mainWindow.buildPopup(popup);
        const QAction* action = findAction(*menu, id);
        return action != nullptr && action->isEnabled();
    };
    Load(kV4);
    for (const int id : {kCmdAddColor, kCmdDeleteColor, kCmdReplaceColor, kCmdImportCid,
                         kCmdExportCid, kCmdImportAct, kCmdExportAct})
        EXPECT_TRUE(enabled(kPopupColorList, id)) << id;
    // The scheme commands need an image with several palettes: grey for version 4, enabled for
    // version 6 below. The menu for the list's blank part has command ids of its own, so it is
    // checked separately.
    EXPECT_FALSE(enabled(kPopupColorList, kCmdExportAllCids));
    EXPECT_FALSE(enabled(kPopupColorList, kCmdAddPalette));
    EXPECT_TRUE(enabled(kPopupColorBlank, kCmdAddColorBlank));
    EXPECT_FALSE(enabled(kPopupColorBlank, kCmdAddPaletteBlank));
    Load(kV6);
    EXPECT_TRUE(enabled(kPopupColorList, kCmdExportAllCids));
    EXPECT_TRUE(enabled(kPopupColorList, kCmdAddPalette));
    EXPECT_TRUE(enabled(kPopupColorBlank, kCmdAddPaletteBlank));
}

}  // namespace
}  // namespace vantor::ui
