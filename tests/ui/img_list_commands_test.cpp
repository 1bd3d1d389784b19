// The IMG list's commands: every entry edit through its menu item and dialog, one undoable
// step each; the refusals; conversion, merge and sort on their workers; the keys and the
// pop-ups; and the archive the editor saves against the one vantor-cli writes.

#include <filesystem>
#include <fstream>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QUndoStack>

#include <QStatusBar>

#include <gtest/gtest.h>

#include "containers/img_conversion.h"
#include "containers/img_editing.h"
#include "document_files.h"
#include "scripted_platform.h"
#include "settings/text_encoding.h"
#include "test_support/named_child.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/commands/compound_step.h"
#include "ui/commands/img_list_commands.h"
#include "ui/dialogs/convert_version_dialog.h"
#include "ui/dialogs/insert_img_dialog.h"
#include "ui/dialogs/rename_img_dialog.h"
#include "ui/document/move_entry.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/text_helpers.h"
#include "ui/workers/progress_dialog.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

using test::Loaded;
using test::Q;
using test::ScriptedPlatform;

// Copying by iterator range keeps zero bytes, so the strings can be compared with each other and
// with whole files.
std::string bytes(const ByteStream& s) {
    return std::string(s.bytes().begin(), s.bytes().end());
}

// Saves the whole pack to memory. Comparing two results therefore covers names, order and content
// at once, which the tests use to prove that nothing else changed.
std::string ArchiveBytes(const NpkPack& pack) {
    ByteStream s;
    pack.save(s);
    return bytes(s);
}

// A key pressed on the list.
void PressKeys(QWidget& list, const QKeySequence& keys) {
    // Takes the first chord of the sequence. sendEvent delivers before it returns, so an answer to
    // a question the key raises must be queued beforehand.
    const QKeyCombination k = keys[0];
    QKeyEvent press(QEvent::KeyPress, k.key(), k.keyboardModifiers());
    QCoreApplication::sendEvent(&list, &press);
}

// A version-2 IMG whose frames hold `colours` distinct colours.
ImgFile V2WithColours(int colours) {
    // The frame is one row with a pixel for each colour. The low byte of the number goes into red
    // and the high byte into green, so colour 299 becomes red 43, green 1. That keeps colours
    // distinct up to 65536, and 300 of them exceed a 256-colour palette.
    ImgFile img;
    createImg(img, 2);
    PixelMatrix m;
    m.allocate(static_cast<std::uint32_t>(colours), 1);
    for (int v = 0; v < colours; ++v)
        m.push(Argb(255, static_cast<std::uint8_t>(v & 255), static_cast<std::uint8_t>(v >> 8), 7));
    FrameInfo info;
    ByteStream data;
    // makeFrame fills the frame's record and its data from the pixels; both then go into the IMG
    // together.
    makeFrame(img, m, info, data);
    appendFrame(img, info, data);
    return img;
}

const std::vector<std::pair<std::string, ImgFile>>& SixEntries() {
    // Built once and shared, so tests must treat it as the fixed starting state. The tests address
    // entries by position: 0 is version 2, 1 and 5 are version 4, 2 is version 6, 3 is version 5,
    // and 4 is version 2 with too many colours for one palette.
    static const std::vector<std::pair<std::string, ImgFile>> entries = {
        {"sprite/a.img", Loaded(vantor::test::sampleV2Img())},
        {"sprite/b.img", Loaded(vantor::test::sampleV4Img())},
        {"sprite/coat0000.img", Loaded(vantor::test::sampleV6Img())},
        {"sprite/d.img", Loaded(vantor::test::sampleV5Img())},
        {"sprite/many.img", V2WithColours(300)},
        {"sprite/f.img", Loaded(vantor::test::sampleV4Img())},
    };
    return entries;
}

// Public: the case tables' lambdas drive the fixture.
class ImgListCommandsTest : public ::testing::Test {
  public:
    // Writes the input files into the temporary folder and ends with six.npk open, so each test
    // starts from those six entries.
    void SetUp() override {
        // Successes in the status bar count among the messages.
        platform.WatchStatusBar(mainWindow.statusBar());
        test::WriteArchive(dir.file("six.npk"), SixEntries());
        test::WriteArchive(dir.file("plan.mpl"),
                           {{"sprite/character/swordman/equipment/avatar/coat/sm_coat0000a.img",
                             Loaded(vantor::test::sampleV2Img())},
                            {"sprite/character/swordman/equipment/avatar/skin/sm_body0000.img",
                             Loaded(vantor::test::sampleV4Img())},
                            {"sprite/character/swordman/equipment/avatar/hair/sm_hair0000a.img",
                             Loaded(vantor::test::sampleV2Img())}});
        test::WriteImg(dir.file("extra.img"), Loaded(vantor::test::sampleV5Img()));
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(dir.file("bad.img")) << "not an IMG";
        open("six.npk");
    }
    void open(const char* file) {
        // Read before the command runs, because unsaved work brings up one more question. An
        // answer queued without that question would stay unused and fail a later ScriptDone check.
        const bool ask = mainWindow.document().hasUnsavedWork();
        platform.AnswerOpenFile(Q(dir.file(file)));
        if (ask) platform.AnswerMessage(MessageResult::kNo);
        // A failed ASSERT in this helper ends the helper and not the test that called it.
        ASSERT_TRUE(mainWindow.triggerCommand(kCmdOpen));
    }
    // Sets both notions of selection to the same row: the document's current entry, which the
    // single-entry commands use, and the list's selected rows, which the commands for several rows
    // use.
    void Select(int row) {
        mainWindow.selectImg(row);
        mainWindow.imgList().clearSelection();
        mainWindow.imgList().selectRow(row, true);
    }
    // Changes the list's rows and leaves the current entry to Select. Cases that need the two to
    // differ call Select first and this afterwards.
    void SelectRows(std::initializer_list<int> rows) {
        mainWindow.imgList().clearSelection();
        for (const int r : rows)
            mainWindow.imgList().selectRow(r, true);
    }
    // Names as stored in the archive, in GBK bytes and with their folders, unlike the texts that
    // Rows reads from the list.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : mainWindow.document().npk().entries())
            names.push_back(e.name);
        return names;
    }
    QStringList Rows() {
        QStringList rows;
        for (int r = 0; r < mainWindow.imgList().itemCount(); ++r)
            rows += mainWindow.imgList().itemText(r, 0);
        return rows;
    }
    std::string EntryOf(const std::string& name) const {
        for (std::uint32_t k = 0; k < mainWindow.document().npk().count(); ++k)
            if (mainWindow.document().npk().entry(k).name == name)
                return bytes(mainWindow.document().npk().entryBytes(k));
        // An empty result stands for "no such entry"; callers use it to skip entries that a
        // command deleted.
        return {};
    }
    void WaitForWorkers() {
        // Conversion, merge and sort finish later on a worker, so the event loop must run until
        // none is left. The extra round of events afterwards handles what was still queued. A
        // timeout fails here but does not stop the calling test.
        ASSERT_TRUE(test::PumpUntil([this] { return mainWindow.workers().running() == 0; }));
        QCoreApplication::processEvents();
    }

    // The order matters at the end of a test: members are destroyed in reverse, so the window goes
    // before the platform it refers to, and the temporary folder goes last.
    vantor::test::TempDir dir;
    ScriptedPlatform platform;
    MainWindow mainWindow{platform, EditorSettings{QString(), QString()}};
};

// Each command as a person runs it, what the archive holds after it, the messages, and that
// the whole command undoes and redoes as one step, byte for byte.
TEST_F(ImgListCommandsTest, EveryEntryEditIsOneUndoableStep) {
    // One row of the table: `run` performs the command, and the rest is the state expected once it
    // returns. A `selectedAfter` of -1 means that no entry is current.
    struct Case {
        const char* name;
        std::function<void(ImgListCommandsTest&)> run;
        std::vector<std::string> names;  // the entry names afterwards
        std::vector<QString> messages;
        int selectedAfter;
    };
    const std::vector<std::string> six = {"sprite/a.img", "sprite/b.img",    "sprite/coat0000.img",
                                          "sprite/d.img", "sprite/many.img", "sprite/f.img"};
    // Gives a braced list the type of the `names` field, so the table's rows can spell out names
    // inline beside rows that copy `six`.
    auto with = [](std::vector<std::string> names) { return names; };
    const Case cases[] = {
        {"insert an empty IMG after the selected one",
         [](ImgListCommandsTest& t) {
             t.Select(1);
             t.mainWindow.triggerCommand(kCmdInsertImg);
             InsertImgDialog& d = t.mainWindow.imgCommands().insertImgDialog();
             // The dialog proposes this name when it opens; the case then overwrites it.
             EXPECT_EQ(Named<QLineEdit>(d, "name").text(), QStringLiteral("newIMG.img"));
             d.click(InsertImgDialog::Place::kAfter);
             Named<QComboBox>(d, "version").setCurrentIndex(1);
             // The character typed here is stored as the GBK bytes D0 C2, which is what the
             // expected name spells out. Inserting after entry 1 puts the new entry at index 2 and
             // leaves the selection at 1.
             Named<QLineEdit>(d, "name").setText(QStringLiteral("x/新.img"));
             d.onOk();
             EXPECT_FALSE(d.isVisible());
         },
         with({"sprite/a.img", "sprite/b.img", "x/\xD0\xC2.img", "sprite/coat0000.img",
               "sprite/d.img", "sprite/many.img", "sprite/f.img"}),
         {QStringLiteral("插入完毕！")},
         1},
        {"insert a file at a number past the end appends",
         [](ImgListCommandsTest& t) {
             t.Select(0);
             t.mainWindow.triggerCommand(kCmdInsertImg);
             InsertImgDialog& d = t.mainWindow.imgCommands().insertImgDialog();
             d.click(InsertImgDialog::Source::kFile);
             // The answer is queued first because browsing asks for the file at once. The chosen
             // file's name then becomes the proposed entry name.
             t.platform.AnswerOpenFile(Q(t.dir.file("extra.img")));
             d.onBrowse();
             EXPECT_EQ(Named<QLineEdit>(d, "name").text(), QStringLiteral("extra.img"));
             d.click(InsertImgDialog::Place::kAt);
             // With six entries, 999 is past the end and is not refused: the new entry lands at
             // index 6.
             Named<QLineEdit>(d, "number").setText(QStringLiteral("999"));
             d.onOk();
         },
         with({"sprite/a.img", "sprite/b.img", "sprite/coat0000.img", "sprite/d.img",
               "sprite/many.img", "sprite/f.img", "extra.img"}),
         {QStringLiteral("插入完毕！")},
         0},
        {"delete entry 4 selects entry 3",
         [](ImgListCommandsTest& t) {
             // After a deletion the selection moves to the index before it, so 4 gives 3. In the
             // next case 0 gives -1, which is no selection.
             t.Select(4);
             t.mainWindow.triggerCommand(kCmdDeleteImg);
         },
         with({"sprite/a.img", "sprite/b.img", "sprite/coat0000.img", "sprite/d.img",
               "sprite/f.img"}),
         {QStringLiteral("删除完毕！")},
         3},
        {"delete entry 0 leaves none selected",
         [](ImgListCommandsTest& t) {
             t.Select(0);
             t.mainWindow.triggerCommand(kCmdDeleteImg);
         },
         with({"sprite/b.img", "sprite/coat0000.img", "sprite/d.img", "sprite/many.img",
               "sprite/f.img"}),
         {QStringLiteral("删除完毕！")},
         -1},
        {"replace from a file",
         [](ImgListCommandsTest& t) {
             t.Select(2);
             // Replacing changes the content and keeps the entry's name, so the expected names are
             // the original six although the file is called extra.img.
             t.platform.AnswerOpenFile(Q(t.dir.file("extra.img")));
             t.mainWindow.triggerCommand(kCmdReplaceImg);
         },
         six,
         {QStringLiteral("替换完毕！")},
         2},
        {"rename through the dialog",
         [](ImgListCommandsTest& t) {
             t.Select(0);
             t.mainWindow.triggerCommand(kCmdRenameImg);
             RenameImgDialog& d = t.mainWindow.imgCommands().renameImgDialog();
             EXPECT_EQ(d.currentName().text(), QStringLiteral("sprite/a.img"));
             d.newName().setText(QStringLiteral("sprite/x/b2.img"));
             d.onOk();
             // The list shows the part after the last slash, while the document's path keeps the
             // folders.
             EXPECT_EQ(t.mainWindow.imgList().itemText(0, 0), QStringLiteral("b2.img"));
             EXPECT_EQ(t.mainWindow.document().imgPath(), QStringLiteral("sprite/x/b2.img"));
             // Renaming touches the archive's entry and not the IMG's content, so the current IMG
             // must not count as edited.
             EXPECT_FALSE(t.mainWindow.document().imgModified());
         },
         with({"sprite/x/b2.img", "sprite/b.img", "sprite/coat0000.img", "sprite/d.img",
               "sprite/many.img", "sprite/f.img"}),
         {},
         0},
        {"move entry 3 up",
         [](ImgListCommandsTest& t) {
             // The selection follows the moved entry from 3 to 2, so repeating the command would
             // keep moving the same IMG.
             t.Select(3);
             t.mainWindow.triggerCommand(kCmdMoveImgUp);
         },
         with({"sprite/a.img", "sprite/b.img", "sprite/d.img", "sprite/coat0000.img",
               "sprite/many.img", "sprite/f.img"}),
         {},
         2},
        {"move entry 0 down",
         [](ImgListCommandsTest& t) {
             t.Select(0);
             t.mainWindow.triggerCommand(kCmdMoveImgDown);
         },
         with({"sprite/b.img", "sprite/a.img", "sprite/coat0000.img", "sprite/d.img",
               "sprite/many.img", "sprite/f.img"}),
         {},
         1},
        {"blank out the selected entry",
         [](ImgListCommandsTest& t) {
             t.Select(0);
             t.mainWindow.triggerCommand(kCmdBlankImg);
         },
         six,
         {QStringLiteral("已隐藏该IMG内所有贴图！")},
         0},
        {"delete the selected rows 1, 3 and 4",
         [](ImgListCommandsTest& t) {
             t.Select(0);
             // Entry 0 is current and survives, yet the case expects no selection afterwards:
             // deleting by rows clears it, whatever rows are left.
             t.SelectRows({1, 3, 4});
             t.mainWindow.triggerCommand(kCmdDeleteSelectedImgs);
         },
         with({"sprite/a.img", "sprite/coat0000.img", "sprite/f.img"}),
         {QStringLiteral("全部删除完毕！")},
         -1},
        {"blank out the selected rows",
         [](ImgListCommandsTest& t) {
             // The current entry, 5, is outside the blanked rows. No index shifts, so it must stay
             // selected.
             t.Select(5);
             t.SelectRows({0, 1, 3});
             t.mainWindow.triggerCommand(kCmdBlankSelectedImgs);
         },
         six,
         {QStringLiteral("全部隐藏完毕！")},
         5},
        {"the Delete key asks once for the selected rows",
         [](ImgListCommandsTest& t) {
             t.Select(0);
             t.SelectRows({2, 5});
             // One answer for two rows: a second question would find nothing queued. The question
             // gives the number of rows, here 2.
             t.platform.AnswerMessage(MessageResult::kYes);
             PressKeys(t.mainWindow.imgList(), QKeySequence(Qt::Key_Delete));
         },
         with({"sprite/a.img", "sprite/b.img", "sprite/d.img", "sprite/many.img"}),
         {QStringLiteral("删除选定的2个IMG喵？"), QStringLiteral("全部删除完毕！")},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the file on disk again, so the edits of one case cannot reach the
        // next.
        open("six.npk");
        const std::string before = ArchiveBytes(mainWindow.document().npk());
        // Taken after opening, so the comparison below counts the steps of this command alone.
        const int steps = mainWindow.document().history().count();
        platform.ClearMessages();
        c.run(*this);
        // Holds when each queued answer was used, so a question that failed to appear is noticed
        // as well.
        EXPECT_TRUE(platform.ScriptDone());
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(platform.MessageTexts(), c.messages);
        EXPECT_EQ(mainWindow.document().selectedImg(), c.selectedAfter);
        EXPECT_EQ(mainWindow.document().history().count(), steps + 1);
        QStringList rows;
        // The expected row is derived from the stored name: GBK is turned into UTF-8 and the
        // folders are dropped, so "x/\xD0\xC2.img" must show as "新.img".
        for (const auto& n : c.names)
            rows += fileNamePart(QString::fromStdString(gbkToUtf8(n)));
        EXPECT_EQ(Rows(), rows);
        // Untouched entries keep their bytes.
        for (const auto& [name, img] : SixEntries()) {
            // These two entries are changed by the replace, rename or blank cases, so they are
            // left out for all cases.
            if (name == "sprite/a.img" || name == "sprite/coat0000.img") continue;
            const std::string now = EntryOf(name);
            // Deleted entries have no bytes to compare, and blanking rows 0, 1 and 3 changes other
            // entries on purpose. The std::string makes this a comparison of text; two plain
            // character pointers would compare addresses.
            if (now.empty() || c.name == std::string("blank out the selected rows")) continue;
            ByteStream original;
            serialize(img, original);
            EXPECT_TRUE(now == bytes(original)) << name;
        }
        const std::string after = ArchiveBytes(mainWindow.document().npk());
        // Without this check a command that did nothing would pass the undo and redo comparisons
        // below.
        EXPECT_TRUE(after != before);
        // Undone and redone, the current IMG is still the selected entry's content.
        const auto currentIsSelected = [this] {
            if (mainWindow.document().selectedImg() < 0) return true;
            ByteStream current;
            serialize(mainWindow.document().currentImg(), current);
            return bytes(current) ==
                   bytes(mainWindow.document().npk().entryBytes(
                       static_cast<std::uint32_t>(mainWindow.document().selectedImg())));
        };
        EXPECT_TRUE(currentIsSelected());
        // A single undo must bring back the exact bytes, even for commands that changed several
        // rows.
        mainWindow.triggerCommand(kCmdUndo);
        EXPECT_TRUE(ArchiveBytes(mainWindow.document().npk()) == before);
        EXPECT_TRUE(currentIsSelected());
        mainWindow.triggerCommand(kCmdRedo);
        EXPECT_TRUE(ArchiveBytes(mainWindow.document().npk()) == after);
        EXPECT_TRUE(currentIsSelected());
    }
}

TEST_F(ImgListCommandsTest, BlankingKeepsFramesAndBasePoints) {
    Select(0);
    ImgFile before;
    // Parsed out of the archive before the edit, as a separate object, so blanking cannot alter
    // the values compared below.
    mainWindow.document().npk().loadEntryImg(0, before);
    mainWindow.triggerCommand(kCmdBlankImg);
    ImgFile after;
    ASSERT_TRUE(mainWindow.document().npk().loadEntryImg(0, after));
    ASSERT_EQ(after.frames.size(), before.frames.size());
    // A blanked frame shrinks to 1 by 1 but stays in place. Frame numbers and base points
    // therefore still hold for whatever refers to them.
    for (std::size_t i = 0; i < after.frames.size(); ++i) {
        EXPECT_EQ(after.frames[i].width, 1u);
        EXPECT_EQ(after.frames[i].height, 1u);
        EXPECT_EQ(after.frames[i].baseX, before.frames[i].baseX);
        EXPECT_EQ(after.frames[i].baseY, before.frames[i].baseY);
    }
}

// Bad input: the message, and the archive and the history as they were.
TEST_F(ImgListCommandsTest, RefusalsChangeNothing) {
    // No expected names or selection here: comparing the whole archive before and after covers
    // them. Cases that do not call Select work on the entry that opening the archive leaves
    // selected.
    const struct {
        const char* name;
        std::function<void(ImgListCommandsTest&)> run;
        std::vector<QString> messages;
    } cases[] = {
        {"insert a file that is no IMG",
         [](ImgListCommandsTest& t) {
             t.mainWindow.triggerCommand(kCmdInsertImg);
             InsertImgDialog& d = t.mainWindow.imgCommands().insertImgDialog();
             d.click(InsertImgDialog::Source::kFile);
             // The path is typed and not browsed for, so the file is first judged when the dialog
             // is confirmed. The dialog must then stay open for another try.
             Named<QLineEdit>(d, "path").setText(Q(t.dir.file("bad.img")));
             d.onOk();
             EXPECT_TRUE(d.isVisible());
         },
         {QStringLiteral("插入失败！")}},
        {"insert under a name GBK cannot hold",
         [](ImgListCommandsTest& t) {
             t.mainWindow.triggerCommand(kCmdInsertImg);
             InsertImgDialog& d = t.mainWindow.imgCommands().insertImgDialog();
             d.click(InsertImgDialog::Source::kEmpty);
             // The emoji has no GBK encoding, and entry names are stored in GBK, so the name is
             // refused before anything is inserted.
             Named<QLineEdit>(d, "name").setText(QStringLiteral("a😀.img"));
             d.onOk();
         },
         {QStringLiteral("名字里有GBK无法表示的字符喵！")}},
        {"insert under a name that exists",
         [](ImgListCommandsTest& t) {
             t.mainWindow.triggerCommand(kCmdInsertImg);
             InsertImgDialog& d = t.mainWindow.imgCommands().insertImgDialog();
             d.click(InsertImgDialog::Source::kEmpty);
             // Names must be unique in the archive; the comparison is with the full name, folder
             // included.
             Named<QLineEdit>(d, "name").setText(QStringLiteral("sprite/b.img"));
             d.onOk();
         },
         {QStringLiteral("已经有名为sprite/b.img的IMG了喵！")}},
        {"rename to another entry's name",
         [](ImgListCommandsTest& t) {
             t.mainWindow.triggerCommand(kCmdRenameImg);
             t.mainWindow.imgCommands().renameImgDialog().newName().setText(
                 QStringLiteral("sprite/f.img"));
             t.mainWindow.imgCommands().renameImgDialog().onOk();
             // A refused name leaves the dialog open, so the user can correct it.
             EXPECT_TRUE(t.mainWindow.imgCommands().renameImgDialog().isVisible());
         },
         {QStringLiteral("已经有名为sprite/f.img的IMG了喵！")}},
        {"rename to an empty name",
         [](ImgListCommandsTest& t) {
             t.mainWindow.triggerCommand(kCmdRenameImg);
             t.mainWindow.imgCommands().renameImgDialog().newName().clear();
             t.mainWindow.imgCommands().renameImgDialog().onOk();
         },
         {QStringLiteral("IMG的名字不能为空喵！")}},
        {"replace from a file that is no IMG",
         [](ImgListCommandsTest& t) {
             t.platform.AnswerOpenFile(Q(t.dir.file("bad.img")));
             t.mainWindow.triggerCommand(kCmdReplaceImg);
         },
         {QStringLiteral("替换失败！")}},
        {"move the first entry up",
         [](ImgListCommandsTest& t) { t.mainWindow.triggerCommand(kCmdMoveImgUp); },
         {}},
        {"move the last entry down",
         [](ImgListCommandsTest& t) {
             t.Select(5);
             t.mainWindow.triggerCommand(kCmdMoveImgDown);
         },
         {}},
        {"convert 300 colours to version 4, reduction declined",
         [](ImgListCommandsTest& t) {
             t.Select(4);
             t.mainWindow.triggerCommand(kCmdConvertImg);
             // The dialog already proposes version 4 for a version-2 entry, so the case confirms
             // without choosing.
             EXPECT_EQ(t.mainWindow.imgCommands().convertDialog().version(), 4u);
             // Queued before confirming, because the colour question comes while the conversion
             // runs. Declining leaves 300 colours for a palette of 256, which ends in the overflow
             // message and not in a partly converted entry.
             t.platform.AnswerMessage(MessageResult::kNo);
             t.mainWindow.imgCommands().convertDialog().onOk();
             t.WaitForWorkers();
         },
         {QStringLiteral("颜色超过256种，要减少颜色喵？"),
          QStringLiteral("转换失败，颜色表溢出！")}},
        {"the Delete key answered No",
         [](ImgListCommandsTest& t) {
             // The question counts one row, the one selected on opening; "No" must leave it in the
             // archive.
             t.platform.AnswerMessage(MessageResult::kNo);
             PressKeys(t.mainWindow.imgList(), QKeySequence(Qt::Key_Delete));
         },
         {QStringLiteral("删除选定的1个IMG喵？")}},
        {"nothing selected",
         [](ImgListCommandsTest& t) {
             // Each of these commands needs a current entry. Without one it must return silently;
             // no file answer is queued, so extract and replace have nothing to work with if they
             // ask.
             t.mainWindow.document().setSelectedImg(-1);
             for (const int id :
                  {kCmdExtractImg, kCmdDeleteImg, kCmdReplaceImg, kCmdRenameImg, kCmdMoveImgUp,
                   kCmdMoveImgDown, kCmdBlankImg, kCmdConvertImg, kCmdCompareWithImg})
                 t.mainWindow.triggerCommand(id);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open("six.npk");
        const std::string before = ArchiveBytes(mainWindow.document().npk());
        platform.ClearMessages();
        c.run(*this);
        EXPECT_TRUE(platform.ScriptDone());
        EXPECT_EQ(platform.MessageTexts(), c.messages);
        EXPECT_TRUE(ArchiveBytes(mainWindow.document().npk()) == before);
        // Opening starts a new history, so the count can be compared with 0 directly. A refused
        // command must not leave even an empty step behind.
        EXPECT_EQ(mainWindow.document().history().count(), 0);
    }
}

TEST_F(ImgListCommandsTest, ConversionOnTheWorker) {
    // The version dialog offers every version but the entry's own, with its default checked.
    const struct {
        // Reads as entry, its own version, and the version proposed. Entry 0 is version 2 and gets
        // 4 proposed; the others get 2.
        int entry;
        std::uint32_t disabled;
        std::uint32_t checked;
    } opens[] = {{0, 2, 4}, {1, 4, 2}, {2, 6, 2}, {3, 5, 2}};
    ConvertVersionDialog& d = mainWindow.imgCommands().convertDialog();
    for (const auto& o : opens) {
        Select(o.entry);
        mainWindow.triggerCommand(kCmdConvertImg);
        for (const std::uint32_t version : ConvertVersionDialog::kVersions)
            EXPECT_EQ(d.choice(version)->isEnabled(), version != o.disabled) << o.entry;
        EXPECT_EQ(d.version(), o.checked);
        // Closes the dialog without converting, so the next round opens it on an unchanged
        // archive.
        d.onCancel();
    }

    // Version 2 to 5 replaces the entry and reloads it as the current IMG.
    Select(0);
    mainWindow.triggerCommand(kCmdConvertImg);
    d.click(5);
    d.onOk();
    EXPECT_FALSE(d.isVisible());
    // The dialog closes at once, while the entry is replaced later, so the result can be checked
    // only after waiting.
    WaitForWorkers();
    EXPECT_EQ(platform.MessageTexts().back(), QStringLiteral("转换完毕！"));
    EXPECT_EQ(mainWindow.document().currentImg().version, 5u);
    EXPECT_FALSE(mainWindow.busy().convert);

    // A version-6 entry with two colour schemes becomes two IMGs named after the scheme; the
    // progress dialog tells the scheme until the message is dismissed.
    Select(2);
    mainWindow.triggerCommand(kCmdConvertImg);
    d.click(2);
    // Keeps the closing message open, which freezes the moment between the finished work and its
    // dismissal. The progress texts and the busy flag can then be checked without racing the
    // worker.
    platform.HoldNotices(true);
    // Earlier messages must go, or the wait below could be met by the previous conversion's
    // notice.
    platform.ClearMessages();
    d.onOk();
    ASSERT_TRUE(test::PumpUntil(
        [this] { return !platform.Messages().empty() && platform.Messages().back().notice; }));
    EXPECT_EQ(mainWindow.progress().titleText(), QStringLiteral("转换中"));
    // The text still names the second of two schemes, and the bar stands at its full 1000, because
    // the dialog stays until the notice is dismissed.
    EXPECT_EQ(mainWindow.progress().stepText(), QStringLiteral("正在处理第2个调色方案,总2个"));
    EXPECT_EQ(mainWindow.progress().barValue(), 1000);
    EXPECT_TRUE(mainWindow.busy().convert);
    // Meanwhile other edits of the list are refused, and a second conversion too.
    const std::string during = ArchiveBytes(mainWindow.document().npk());
    mainWindow.triggerCommand(kCmdDeleteImg);
    mainWindow.triggerCommand(kCmdMoveImgDown);
    mainWindow.triggerCommand(kCmdConvertImg);
    // Confirming while the first conversion is busy. The four calls here give three messages: one
    // for each of the two edits and a single one for the second conversion.
    d.onOk();
    const std::vector<QString> texts = platform.MessageTexts();
    // The first message is the held notice itself, so the comparison starts behind it.
    EXPECT_EQ(std::vector<QString>(texts.begin() + 1, texts.end()),
              (std::vector<QString>{QStringLiteral("IMG列表正在后台处理中，请稍后再修改喵！"),
                                    QStringLiteral("IMG列表正在后台处理中，请稍后再修改喵！"),
                                    QStringLiteral("上一个转换操作进行中。")}));
    EXPECT_TRUE(ArchiveBytes(mainWindow.document().npk()) == during);
    // Lets the conversion end. The wait must come after this, since the conversion stays busy
    // while its notice is held.
    platform.DismissNotices();
    WaitForWorkers();
    EXPECT_FALSE(mainWindow.busy().convert);
    // The first scheme keeps the entry's place and name. The second follows directly after it with
    // the number in the name counted up, from coat0000 to coat0001, and later entries move down by
    // one.
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"sprite/a.img", "sprite/b.img", "sprite/coat0000.img",
                                        "sprite/coat0001.img", "sprite/d.img", "sprite/many.img",
                                        "sprite/f.img"}));
    ImgFile split;
    ASSERT_TRUE(mainWindow.document().npk().loadEntryImg(3, split));
    EXPECT_EQ(split.version, 2u);
    // The split is one step.
    mainWindow.triggerCommand(kCmdUndo);
    EXPECT_EQ(mainWindow.document().npk().count(), 6u);
    // The second undo takes back the earlier conversion of entry 0 to version 5, so the archive
    // must equal a freshly built one.
    mainWindow.triggerCommand(kCmdUndo);
    EXPECT_TRUE(ArchiveBytes(mainWindow.document().npk()) ==
                ArchiveBytes(test::ArchiveOf(SixEntries())));
}

TEST_F(ImgListCommandsTest, ASplitTakesNoNameAnotherEntryHas) {
    // Scheme 1 of "coat0000.img" would be "coat0001.img", which entry 3 is now called.
    ASSERT_TRUE(mainWindow.document().renameEntry(3, "sprite/coat0001.img"));
    ConvertVersionDialog& d = mainWindow.imgCommands().convertDialog();
    Select(2);
    mainWindow.triggerCommand(kCmdConvertImg);
    d.click(2);
    d.onOk();
    WaitForWorkers();
    // The new entry gets " (2)" ahead of the extension and still lands right behind its source.
    // The entry that had the name first keeps it and moves from index 3 to 4.
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"sprite/a.img", "sprite/b.img", "sprite/coat0000.img",
                                        "sprite/coat0001 (2).img", "sprite/coat0001.img",
                                        "sprite/many.img", "sprite/f.img"}));
}

TEST_F(ImgListCommandsTest, ConversionReducesColoursWhenAskedAndEncodesAtTheSettingsQuality) {
    ConvertVersionDialog& d = mainWindow.imgCommands().convertDialog();
    // 300 colours to version 6: Yes reduces them to one palette, in one undoable step.
    Select(4);
    // The 300-colour entry cannot fit a palette as it is, so this run takes the other answer to
    // the question that the refusal test declines.
    mainWindow.triggerCommand(kCmdConvertImg);
    d.click(6);
    platform.ClearMessages();
    platform.AnswerMessage(MessageResult::kYes);
    d.onOk();
    WaitForWorkers();
    EXPECT_EQ(platform.MessageTexts(),
              (std::vector<QString>{QStringLiteral("颜色超过256种，要减少颜色喵？"),
                                    QStringLiteral("转换完毕！")}));
    EXPECT_EQ(platform.Messages().front().buttons, MessageButtons::kYesNo);
    ImgFile reduced;
    ASSERT_TRUE(mainWindow.document().npk().loadEntryImg(4, reduced));
    EXPECT_EQ(reduced.version, 6u);
    ASSERT_EQ(reduced.palettes.size(), 1u);
    // The reduction may end below the limit, so the test asks for at most 256 colours and not for
    // an exact number.
    EXPECT_LE(reduced.palettes[0].size(), 256u);
    EXPECT_EQ(mainWindow.document().currentImg().version, 6u);
    // One undo must take back the colour reduction together with the conversion.
    mainWindow.triggerCommand(kCmdUndo);
    EXPECT_TRUE(ArchiveBytes(mainWindow.document().npk()) ==
                ArchiveBytes(test::ArchiveOf(SixEntries())));

    // Version 5 takes the quality of the settings, read when the conversion starts.
    mainWindow.settings().dxt5Quality = Dxt5Quality::kHigh;
    Select(0);
    mainWindow.triggerCommand(kCmdConvertImg);
    d.click(5);
    d.onOk();
    // Changed after the conversion has started and before it is waited for. If the worker read the
    // settings later, it could encode at the fast quality and the bytes would differ from those
    // expected below.
    mainWindow.settings().dxt5Quality = Dxt5Quality::kFast;
    WaitForWorkers();
    // The expected entry comes from calling the conversion directly on the same source with the
    // high quality, without window or worker.
    ImgFile expected;
    ASSERT_EQ(convertImgDetailed(SixEntries()[0].second, expected, 5, 0,
                                 ConversionOptions{.dxt5Quality = Dxt5Quality::kHigh}),
              ConversionResult::kDone);
    ByteStream expectedBytes;
    serialize(expected, expectedBytes);
    EXPECT_EQ(EntryOf("sprite/a.img"), bytes(expectedBytes));
}

TEST_F(ImgListCommandsTest, SelectionCompareAndExtraction) {
    mainWindow.triggerCommand(kCmdSelectAllImgs);
    EXPECT_EQ(mainWindow.imgList().selectedRows().size(), 6);
    SelectRows({1, 4});
    mainWindow.triggerCommand(kCmdInvertImgSelection);
    // Inverting rows 1 and 4 among six leaves 0, 2, 3 and 5.
    EXPECT_EQ(mainWindow.imgList().selectedRows(), (QList<int>{0, 2, 3, 5}));

    Select(1);
    platform.ClearMessages();
    mainWindow.triggerCommand(kCmdCompareWithImg);
    // Entry 1 is version 4, which identifies the IMG that was taken. Setting it changes nothing in
    // the archive, so no step is recorded.
    EXPECT_EQ(mainWindow.document().compareImg().version, 4u);
    EXPECT_EQ(platform.Messages().back().text,
              QStringLiteral("已经将此IMG作为对比IMG了喵！\n通过“IMG对比模式”查看喵！"));
    EXPECT_EQ(mainWindow.document().history().count(), 0);

    // One entry: a save dialog proposing the safe file name; the bytes as stored.
    platform.AnswerSaveFile(Q(dir.file("one.img")));
    mainWindow.triggerCommand(kCmdExtractImg);
    // The slash of the entry name would mean a folder in a file name, so it becomes an underscore.
    EXPECT_EQ(platform.FileDialogs().back().proposedName, QStringLiteral("sprite_b.img"));
    EXPECT_TRUE(vantor::test::readWhole(dir.file("one.img")) ==
                bytes(mainWindow.document().npk().entryBytes(1)));
    EXPECT_EQ(platform.MessageTexts().back(),
              QStringLiteral("保存完毕！已保存为") + Q(dir.file("one.img")) + QStringLiteral("。"));
    // A failure names the file and the system's reason.
    platform.AnswerSaveFile(Q(dir.file("no/such/folder/one.img")));
    mainWindow.triggerCommand(kCmdExtractImg);
    EXPECT_EQ(platform.MessageTexts().back(),
              QStringLiteral("保存失败！\n") + Q(dir.file("no/such/folder/one.img")) +
                  QStringLiteral("\n无法写入：No such file or directory"));

    // All selected: into the archive's folder under the output folder.
    mainWindow.settings().outputFolder = Q(dir.file("out"));
    SelectRows({0, 3});
    mainWindow.triggerCommand(kCmdExtractSelectedImgs);
    // The folder name is "(NPK)" followed by the archive's file name. It does not exist yet, so
    // the command has to create it.
    const std::string folder = dir.file("out") + "/(NPK)six.npk/";
    EXPECT_EQ(platform.MessageTexts().back(),
              QStringLiteral("全部提取完毕！已保存到") + Q(folder) + QStringLiteral("了喵！"));
    EXPECT_TRUE(vantor::test::readWhole(folder + "sprite_a.img") ==
                bytes(mainWindow.document().npk().entryBytes(0)));
    EXPECT_TRUE(vantor::test::readWhole(folder + "sprite_d.img") ==
                bytes(mainWindow.document().npk().entryBytes(3)));
    // Entry 1 is not among the selected rows and must not be written.
    EXPECT_FALSE(std::filesystem::exists(folder + "sprite_b.img"));
}

TEST_F(ImgListCommandsTest, MixPlanSortAndMergeOnWorkers) {
    // Outside a mix plan both are greyed and do nothing.
    auto menu = mainWindow.buildPopup(kPopupImgList);
    EXPECT_FALSE(findAction(*menu, kCmdMerge)->isEnabled());
    EXPECT_FALSE(findAction(*menu, kCmdSortByAvatarNames)->isEnabled());
    EXPECT_TRUE(findAction(*menu, kCmdDeleteImg)->isEnabled());

    open("plan.mpl");
    // Built again after opening the plan, so that the enabled state is read from a menu made for
    // the new document.
    menu = mainWindow.buildPopup(kPopupImgList);
    EXPECT_TRUE(findAction(*menu, kCmdMerge)->isEnabled());
    const std::vector<std::string> names = Names();
    mainWindow.triggerCommand(kCmdSortByAvatarNames);
    WaitForWorkers();
    // The plan lists coat, skin, hair. Sorting puts the skin first and keeps the coat ahead of the
    // hair, so the old indices come out as 1, 0, 2.
    EXPECT_EQ(Names(), (std::vector<std::string>{names[1], names[0], names[2]}));
    EXPECT_EQ(mainWindow.document().history().count(), 1);

    mainWindow.triggerCommand(kCmdMerge);
    WaitForWorkers();
    // Merging appends its result at index 3 and keeps the three layers, so one undo has a single
    // entry to remove.
    ASSERT_EQ(mainWindow.document().npk().count(), 4u);
    EXPECT_EQ(mainWindow.document().npk().entry(3).name, "mixed.img");
    EXPECT_EQ(Rows().back(), QStringLiteral("mixed.img"));
    mainWindow.triggerCommand(kCmdUndo);
    EXPECT_EQ(mainWindow.document().npk().count(), 3u);
}

TEST_F(ImgListCommandsTest, MergeNamesTheLayerFramesItCouldNotHold) {
    // Layer 1's only frame links to itself: it reaches no picture.
    vantor::test::ImgBuilder selfLink(2);
    // The first frame added has index 0, so a link to 0 points at itself and following it would
    // never end at a picture.
    selfLink.linkFrame(0);
    test::WriteArchive(dir.file("broken.mpl"), {{"a.img", Loaded(vantor::test::sampleV2Img())},
                                                {"b.img", Loaded(selfLink)}});
    open("broken.mpl");
    platform.ClearMessages();
    mainWindow.triggerCommand(kCmdMerge);
    WaitForWorkers();
    ASSERT_EQ(mainWindow.document().npk().count(), 3u);  // merged all the same
    ASSERT_FALSE(platform.Messages().empty());
    // Layers and frames are counted from 0: b.img is entry 1 and so layer 1. The message gives the
    // number of failed frames, then frame, layer and reason for each, and says that an empty 1 by
    // 1 frame took its place.
    EXPECT_EQ(platform.Messages().back().text,
              QStringLiteral("拼合完成了喵，但有1个图层帧无法拼合，用1×1的空帧代替了喵：\n"
                             "第0帧，图层1：指向无效"));
}

TEST_F(ImgListCommandsTest, KeysRenameAndMove) {
    Select(2);
    // The selection follows the entry from 2 to 1, so F2 right afterwards opens the rename dialog
    // for the same IMG.
    PressKeys(mainWindow.imgList(), QKeySequence(Qt::CTRL | Qt::Key_Up));
    EXPECT_EQ(mainWindow.document().selectedImg(), 1);
    EXPECT_EQ(mainWindow.document().npk().entry(1).name, "sprite/coat0000.img");
    PressKeys(mainWindow.imgList(), QKeySequence(Qt::Key_F2));
    EXPECT_TRUE(mainWindow.imgCommands().renameImgDialog().isVisible());
    EXPECT_EQ(mainWindow.imgCommands().renameImgDialog().currentName().text(),
              QStringLiteral("sprite/coat0000.img"));
}

// The editor and vantor-cli agree: the same start and arguments give byte-identical archives.
TEST_F(ImgListCommandsTest, EditorAndCliWriteTheSameArchive) {
    const std::string extra = dir.file("extra.img");
    struct Case {
        const char* name;
        const char* archive;
        // Element 0 is the subcommand and element 1 a slot that the loop overwrites with the
        // archive's path. The loop also adds the output option at the end.
        std::vector<std::string> cli;  // after the subcommand's archive argument
        std::function<void(ImgListCommandsTest&)> edit;
    };
    // Builds the editor's side of a conversion case. The numbers are captured by value because the
    // returned function runs long after this call has ended. It waits for the worker, so the
    // caller can save at once.
    auto convert = [](int entry, std::uint32_t version) {
        return [entry, version](ImgListCommandsTest& t) {
            t.Select(entry);
            t.mainWindow.triggerCommand(kCmdConvertImg);
            t.mainWindow.imgCommands().convertDialog().click(version);
            t.mainWindow.imgCommands().convertDialog().onOk();
            t.WaitForWorkers();
        };
    };
    // Not const, because the loop completes each command line in place.
    std::vector<Case> cases = {
        {"insert",
         "six.npk",
         {"add", "", extra, "--at", "2", "--name", "x/y.img"},
         [](ImgListCommandsTest& t) {
             // Inserting after entry 1 is the same as position 2 on the command line, so both
             // sides must put the file at index 2.
             t.Select(1);
             t.mainWindow.triggerCommand(kCmdInsertImg);
             InsertImgDialog& d = t.mainWindow.imgCommands().insertImgDialog();
             d.click(InsertImgDialog::Source::kFile);
             Named<QLineEdit>(d, "path").setText(Q(t.dir.file("extra.img")));
             d.click(InsertImgDialog::Place::kAfter);
             Named<QLineEdit>(d, "name").setText(QStringLiteral("x/y.img"));
             d.onOk();
         }},
        {"delete",
         "six.npk",
         {"remove", "", "--entry", "3"},
         [](ImgListCommandsTest& t) {
             t.Select(3);
             t.mainWindow.triggerCommand(kCmdDeleteImg);
         }},
        {"replace",
         "six.npk",
         {"replace", "", extra, "--entry", "1"},
         [](ImgListCommandsTest& t) {
             t.Select(1);
             t.platform.AnswerOpenFile(Q(t.dir.file("extra.img")));
             t.mainWindow.triggerCommand(kCmdReplaceImg);
         }},
        {"rename",
         "six.npk",
         {"rename", "", "新/名.img", "--entry", "0"},
         [](ImgListCommandsTest& t) {
             t.Select(0);
             t.mainWindow.triggerCommand(kCmdRenameImg);
             t.mainWindow.imgCommands().renameImgDialog().newName().setText(
                 QStringLiteral("新/名.img"));
             t.mainWindow.imgCommands().renameImgDialog().onOk();
         }},
        {"move",
         "six.npk",
         {"move", "", "--entry", "4", "--to", "3"},
         [](ImgListCommandsTest& t) {
             // Moving up from 4 is one place, which is the command line's move to 3.
             t.Select(4);
             t.mainWindow.triggerCommand(kCmdMoveImgUp);
         }},
        {"blank",
         "six.npk",
         {"blank", "", "--entry", "1"},
         [](ImgListCommandsTest& t) {
             t.Select(1);
             t.mainWindow.triggerCommand(kCmdBlankImg);
         }},
        {"convert 2 to 4", "six.npk", {"convert", "", "--entry", "0", "--to", "4"}, convert(0, 4)},
        {"convert 2 to 5", "six.npk", {"convert", "", "--entry", "0", "--to", "5"}, convert(0, 5)},
        {"convert 2 to 6", "six.npk", {"convert", "", "--entry", "0", "--to", "6"}, convert(0, 6)},
        {"convert 4 to 2", "six.npk", {"convert", "", "--entry", "1", "--to", "2"}, convert(1, 2)},
        {"convert 4 to 5", "six.npk", {"convert", "", "--entry", "1", "--to", "5"}, convert(1, 5)},
        {"convert 4 to 6", "six.npk", {"convert", "", "--entry", "1", "--to", "6"}, convert(1, 6)},
        {"convert 5 to 2", "six.npk", {"convert", "", "--entry", "3", "--to", "2"}, convert(3, 2)},
        {"convert 5 to 4", "six.npk", {"convert", "", "--entry", "3", "--to", "4"}, convert(3, 4)},
        {"convert 5 to 6", "six.npk", {"convert", "", "--entry", "3", "--to", "6"}, convert(3, 6)},
        {"split 6 to 2", "six.npk", {"convert", "", "--entry", "2", "--to", "2"}, convert(2, 2)},
        {"split 6 to 4", "six.npk", {"convert", "", "--entry", "2", "--to", "4"}, convert(2, 4)},
        {"split 6 to 5", "six.npk", {"convert", "", "--entry", "2", "--to", "5"}, convert(2, 5)},
        {"merge",
         "plan.mpl",
         {"merge", ""},
         [](ImgListCommandsTest& t) {
             t.mainWindow.triggerCommand(kCmdMerge);
             t.WaitForWorkers();
         }},
        {"sort",
         "plan.mpl",
         {"sort-avatar", ""},
         [](ImgListCommandsTest& t) {
             t.mainWindow.triggerCommand(kCmdSortByAvatarNames);
             t.WaitForWorkers();
         }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cliOut = dir.file("cli-out");
        // Removes the previous case's output, so a run that writes nothing cannot be compared
        // against an old file. A missing file is no error here.
        std::filesystem::remove(cliOut);
        c.cli[1] = dir.file(c.archive);
        c.cli.push_back("--out");
        c.cli.push_back(cliOut);
        // The tool writes to a path of its own and the source stays as it was, so the editor opens
        // the same starting archive afterwards.
        const auto r = vantor::test::runCli(VANTOR_CLI, c.cli);
        ASSERT_EQ(r.status, 0) << r.err;

        open(c.archive);
        platform.ClearMessages();
        c.edit(*this);
        const std::string saved = dir.file("editor-out");
        // Saving asks about a current IMG with unconfirmed edits. The answer is queued only when
        // that question will come, and "No" keeps such edits out of the comparison.
        if (mainWindow.document().imgModified()) platform.AnswerMessage(MessageResult::kNo);
        platform.AnswerSaveFile(Q(saved));
        mainWindow.triggerCommand(kCmdSaveAs);
        EXPECT_TRUE(vantor::test::readWhole(saved) == vantor::test::readWhole(cliOut));
        // Rules out that both sides agree merely because neither changed the archive.
        EXPECT_TRUE(vantor::test::readWhole(saved) != vantor::test::readWhole(dir.file(c.archive)));
    }
}

// A compound step whose later part is refused undoes its earlier parts: nothing changes and
// nothing is recorded.
TEST_F(ImgListCommandsTest, ARefusedPartLeavesTheCompoundUndone) {
    EditorDocument& doc = mainWindow.document();
    const std::string before = ArchiveBytes(doc.npk());
    auto step = std::make_unique<CompoundStep>(doc, QStringLiteral("排序"));
    // A valid move that takes effect first, so the refusal of the next part has something to undo.
    step->add(std::make_unique<MoveEntry>(doc, 0, 3));
    // Position 99 does not exist among six entries, so this part is refused.
    step->add(std::make_unique<MoveEntry>(doc, 1, 99));
    // The step is handed over to the history, which reports the refusal by returning false.
    EXPECT_FALSE(doc.history().push(std::move(step)));
    EXPECT_TRUE(ArchiveBytes(doc.npk()) == before);
    EXPECT_EQ(doc.history().count(), 0);
}

TEST_F(ImgListCommandsTest, InsertDialogFollowsTheSelection) {
    InsertImgDialog& d = mainWindow.imgCommands().insertImgDialog();
    auto* name = &Named<QLineEdit>(d, "name");
    // `position` is the choice clicked, with kNone leaving the dialog's own choice, and `number`
    // is the text typed. `expectedIndex` is where the new entry must be found among seven.
    const struct {
        int selected;
        InsertImgDialog::Place position;
        const char* number;
        int expectedIndex;
    } cases[] = {
        {-1, InsertImgDialog::Place::kNone, "",
         6},  // nothing selected: the end, the first two greyed
        {5, InsertImgDialog::Place::kAfter, "", 6},   // after the last entry
        {2, InsertImgDialog::Place::kBefore, "", 2},  // before the selected one
        {2, InsertImgDialog::Place::kAt, " -1x", 6},  // -1 counts from the end: appended
        {2, InsertImgDialog::Place::kAt, "+1", 1},    // a sign and digits
        {2, InsertImgDialog::Place::kAt, "abc", 0},   // no digits read as 0
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(k);
        open("six.npk");
        // Set on the document directly, since Select works on a row of the list and -1 is none.
        mainWindow.document().setSelectedImg(c.selected);
        // A leftover from earlier use; opening the dialog must replace it with the default name.
        name->setText(QStringLiteral("old"));
        mainWindow.triggerCommand(kCmdInsertImg);
        EXPECT_EQ(name->text(), QStringLiteral("newIMG.img"));
        // Before and after have no meaning without a selected entry, so both buttons depend on it.
        EXPECT_EQ(Named<QRadioButton>(d, "before").isEnabled(), c.selected >= 0);
        EXPECT_EQ(Named<QRadioButton>(d, "after").isEnabled(), c.selected >= 0);
        if (c.selected < 0) {
            EXPECT_EQ(d.position(), InsertImgDialog::Place::kLast);
        }
        if (c.position != InsertImgDialog::Place::kNone) d.click(c.position);
        // Filled in for each case but decisive for kAt alone. Spaces in front and letters behind
        // are ignored, so " -1x" reads as -1 and gives index 6, the end of the six entries.
        Named<QLineEdit>(d, "number").setText(QString::fromUtf8(c.number));
        d.click(InsertImgDialog::Source::kEmpty);
        // Numbering the names by case makes the inserted entry easy to recognise, and k moves on
        // for the next trace.
        name->setText(QStringLiteral("n") + QString::number(k++) + QStringLiteral(".img"));
        d.onOk();
        // Stops the test if nothing was inserted, since an expected index of 6 would then lie
        // outside the archive.
        ASSERT_EQ(mainWindow.document().npk().count(), 7u);
        EXPECT_EQ(
            mainWindow.document().npk().entry(static_cast<std::uint32_t>(c.expectedIndex)).name,
            name->text().toStdString());
    }
}

TEST_F(ImgListCommandsTest, ConfirmThenExtractWritesTheConfirmedImg) {
    Select(1);
    // Changes the loaded IMG without confirming it, so at this point the archive still holds the
    // frame that was removed.
    ASSERT_TRUE(mainWindow.document().editCurrentImg(
        QStringLiteral("删除贴图"), [](ImgFile& img) { return removeFrame(img, 0); }));
    platform.ClearMessages();
    platform.AnswerSaveFile(Q(dir.file("confirmed.img")));
    mainWindow.triggerCommand(kCmdConfirmAndExtractImg);
    // The order of the messages shows the order of the work: the IMG is stored in the archive
    // first and extracted second. The other way round, the file would hold the old frames.
    EXPECT_EQ(platform.MessageTexts(),
              (std::vector<QString>{QStringLiteral("IMG已保存完毕喵！"),
                                    QStringLiteral("保存完毕！已保存为") +
                                        Q(dir.file("confirmed.img")) + QStringLiteral("。")}));
    ImgFile written;
    ASSERT_TRUE(loadImgFile(dir.file("confirmed.img"), written));
    // One frame is left in the file read back from disk, so the removal reached the archive before
    // the extraction.
    EXPECT_EQ(written.frames.size(), 1u);
}

}  // namespace
}  // namespace vantor::ui
