// NpkDictionaryWindow: listing, querying and editing npkdict.txt and opening a listed archive,
// driven through the tool's handlers with a scripted person.

#include <filesystem>
#include <fstream>

#include <QLineEdit>
#include <QProgressBar>

#include <QStatusBar>

#include <gtest/gtest.h>

#include "context_fixture.h"
#include "document_files.h"
#include "scripted_platform.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/tool_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/tools/npk_dictionary_window.h"
#include "ui/widgets/row_list.h"

namespace vantor::ui {
namespace {

using test::Loaded;
using test::Q;
using vantor::test::readWhole;

// The three-line example: an entry, a line without a comma, an entry with a third field.
using RowList = std::vector<std::pair<QString, QString>>;

// Covers the dictionary tool, which lists, searches and edits a text file of archive names with
// notes and opens a listed archive. The fixture writes a small dictionary and one archive to a
// temporary folder, opens the tool through its command and waits for the first read to end.
// Reading runs in the background, so Settle has to follow a successful update, query or edit
// before rows or counts are compared. The tests check both the rows shown and the raw bytes of the
// file, and a derived fixture runs the tool inside a real main window to open archives.
const std::string kExample = "a.NPK,w1\r\nno comma\r\nb.NPK,c1,old\r\n";

class NpkDictionaryWindowTest : public ::testing::Test {
  protected:
    // The files have to exist before Show, because opening the tool starts the first read. The
    // commands are registered before that too, or the trigger would find no handler in the editor
    // context.
    void SetUp() override {
        std::filesystem::create_directories(dir.file("out"));
        std::filesystem::create_directories(dir.file("game"));
        // Binary mode keeps \r\n exactly as written on every platform. The temporary stream is
        // closed at the end of the statement, so the content is on disk before the tool reads it.
        std::ofstream(dir.file("out/npkdict.txt"), std::ios::binary) << kExample;
        test::WriteArchive(dir.file("game/a.NPK"),
                           {{"first.img", Loaded(vantor::test::sampleV2Img())},
                            {"second.img", Loaded(vantor::test::sampleV2Img())}});
        registerToolCommands(editor.context);
        Show();
    }
    // The pointer to the tool is fetched after the trigger, which creates the window. The first
    // read is awaited here, so tests begin with a filled list.
    void Show() {
        Context().actions().trigger(kCmdNpkDictionary);
        tool = toolWindow<NpkDictionaryWindow>(Context());
        ASSERT_NE(tool, nullptr);
        Settle();
    }
    void Settle() {
        // Pumps events until the reader has finished, so that its results can reach the window.
        ASSERT_TRUE(test::PumpUntil([&] { return !tool->reading(); }));
    }
    RowList Rows() const {
        RowList rows;
        for (int r = 0; r < tool->list().itemCount(); ++r)
            rows.emplace_back(tool->list().itemText(r, 0), tool->list().itemText(r, 1));
        return rows;
    }
    // Sets both the mark and the selection, as a click would; the tests for a missing choice clear
    // the mark alone.
    void Choose(int row) {
        tool->list().setSelectionMark(row);
        tool->list().selectRow(row, true);
    }
    // Returns raw bytes, so code page and line ends are compared along with the text.
    std::string Saved() const { return readWhole(dir.file("out/npkdict.txt")); }

    // Virtual so that SetUp opens the tool in the context of the derived fixture's window. This
    // works because GoogleTest calls SetUp after the whole object is constructed; a call from the
    // base constructor would still reach this version.
    virtual EditorContext& Context() { return editor.context; }

    vantor::test::TempDir dir;
    // Its settings are built from paths in dir, so dir has to be declared first.
    test::EditorFixture editor{EditorSettings{Q(dir.file("out")), Q(dir.file("game"))}};
    test::ScriptedPlatform& platform = editor.platform;
    NpkDictionaryWindow* tool = nullptr;
};

// The tool hands the chosen archive to the window, which opens it.
class NpkDictionaryInWindow : public NpkDictionaryWindowTest {
  protected:
    // Messages sent to the window's status bar are recorded only once it is watched, and the
    // notice after opening an archive is expected among them.
    NpkDictionaryInWindow() { editor.platform.WatchStatusBar(window.statusBar()); }
    EditorContext& Context() override { return window.context(); }

    MainWindow window{editor.platform, editor.settings};
};

TEST_F(NpkDictionaryWindowTest, ListsAndQueriesTheThreeLineExample) {
    // The line without a comma gives no row, and the third field of b.NPK is left out of the note
    // column.
    const RowList both = {{QStringLiteral("a.NPK"), QStringLiteral("w1")},
                          {QStringLiteral("b.NPK"), QStringLiteral("c1")}};
    EXPECT_EQ(Rows(), both);
    EXPECT_EQ(tool->countEdit().text(), QStringLiteral("共录入2条"));
    EXPECT_EQ(tool->progress().value(), 1000);
    struct Case {
        QString keyword;
        RowList rows;
    } cases[] = {
        {QStringLiteral("c1"), {both[1]}},  // through the note
        {QStringLiteral("A.NPK"), {}},      // case-sensitive
        {QString(), both},
    };
    for (const Case& c : cases) {
        tool->keywordEdit().setText(c.keyword);
        tool->query();
        Settle();
        EXPECT_EQ(Rows(), c.rows) << c.keyword.toStdString();
    }
    // The query leaves the count of the last update alone.
    std::ofstream(dir.file("out/npkdict.txt"), std::ios::binary | std::ios::app) << "c.NPK,x\r\n";
    tool->query();
    Settle();
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(tool->countEdit().text(), QStringLiteral("共录入2条"));
    EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(NpkDictionaryWindowTest, AddChangeAndRemoveSaveTheFileInCodePage936WithCrLf) {
    tool->fileNameEdit().setText(QStringLiteral("角色.NPK"));
    tool->noteEdit().setText(QStringLiteral("资源"));
    tool->addEntry();
    Settle();
    // The two characters of the name become BD C7 and C9 AB in the file, and the new line goes at
    // the end with its own CrLf.
    EXPECT_EQ(Saved(), kExample + "\xBD\xC7\xC9\xAB.NPK,\xD7\xCA\xD4\xB4\r\n");
    // The file now has four lines, but the one without a comma is not counted.
    EXPECT_EQ(tool->countEdit().text(), QStringLiteral("共录入3条"));

    // Choosing b.NPK fills the edits with its whole note, the ignored field included.
    Choose(1);
    EXPECT_EQ(tool->fileNameEdit().text(), QStringLiteral("b.NPK"));
    EXPECT_EQ(tool->noteEdit().text(), QStringLiteral("c1,old"));
    tool->noteEdit().setText(QStringLiteral("c2"));
    tool->changeEntry();
    Settle();
    // The edited line is replaced as a whole, so ",old" goes with the former note, while the line
    // that has no row is kept unchanged.
    EXPECT_EQ(Saved(),
              "a.NPK,w1\r\nno comma\r\nb.NPK,c2\r\n\xBD\xC7\xC9\xAB.NPK,\xD7\xCA\xD4\xB4\r\n");

    Choose(0);
    // The tool asks before removing. The prompt quotes the line as it stands in the file, and
    // after a cancel the entry is still there to be asked about again.
    platform.AnswerMessage(MessageResult::kCancel);
    tool->removeEntry();
    EXPECT_EQ(platform.MessageTexts().back(), QStringLiteral("删除a.NPK,w1喵？"));
    platform.AnswerMessage(MessageResult::kOk);
    tool->removeEntry();
    Settle();
    EXPECT_EQ(Saved(), "no comma\r\nb.NPK,c2\r\n\xBD\xC7\xC9\xAB.NPK,\xD7\xCA\xD4\xB4\r\n");
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(NpkDictionaryWindowTest, BadInputIsRefusedAndChangesNothing) {
    struct Case {
        QString fileName, note, message;
    } cases[] = {
        {QString(), QStringLiteral("n"), QStringLiteral("请填写NPK文件名喵！")},
        {QStringLiteral("a,b.NPK"), QStringLiteral("n"),
         QStringLiteral("NPK文件名里不能有逗号喵！")},
        {QStringLiteral("😀.NPK"), QStringLiteral("n"),
         QStringLiteral("有辞典文件无法保存的字符喵！")},
    };
    // A comma in the name would move the split between name and note, and the emoji has no code in
    // page 936. Refusals come at once, without a read, so there is no Settle here.
    for (const Case& c : cases) {
        tool->fileNameEdit().setText(c.fileName);
        tool->noteEdit().setText(c.note);
        tool->addEntry();
        EXPECT_EQ(platform.MessageTexts().back(), c.message);
    }
    // Change and remove need a chosen row.
    tool->list().setSelectionMark(-1);
    tool->changeEntry();
    tool->removeEntry();
    EXPECT_EQ(platform.MessageTexts().back(), QStringLiteral("选择一条记录喵！"));
    // A line changed in the editor meanwhile is not overwritten.
    Choose(0);
    // Row 0 was read as "a.NPK,w1" but the file now says "a.NPK,edited". The tool finds that the
    // line no longer matches and refuses to save, instead of writing its outdated copy over the
    // new text.
    std::ofstream(dir.file("out/npkdict.txt"), std::ios::binary) << "a.NPK,edited\r\n";
    tool->fileNameEdit().setText(QStringLiteral("a.NPK"));
    tool->changeEntry();
    EXPECT_EQ(platform.MessageTexts().back(),
              QStringLiteral("辞典保存失败喵！\r\n确认你没有使用Excel打开它，"
                             "或先更新显示列表再试！\r\n") +
                  Q(dir.file("out/npkdict.txt")));
    EXPECT_EQ(Saved(), "a.NPK,edited\r\n");
}

TEST_F(NpkDictionaryWindowTest, AnUnreadableDictionaryIsReported) {
    std::filesystem::remove(dir.file("out/npkdict.txt"));
    // A folder with the dictionary's name cannot be opened as a file, which makes the read fail
    // without relying on file permissions.
    std::filesystem::create_directory(dir.file("out/npkdict.txt"));
    tool->updateList();
    Settle();
    EXPECT_EQ(platform.MessageTexts().back(),
              QStringLiteral("无法打开辞典！\r\n确认你没有使用Excel打开它！"));
    EXPECT_EQ(Rows().size(), 2u);  // the list stays as it was
}

TEST_F(NpkDictionaryWindowTest, AMissingDictionaryIsCreatedEmpty) {
    vantor::test::TempDir other;
    // The output folder "new/out" does not exist yet, so the tool has to create the folders as
    // well as the file. A separate editor is needed because the fixture's own folder already has a
    // dictionary.
    test::EditorFixture editorElsewhere{
        EditorSettings{Q(other.file("new/out")), Q(dir.file("game"))}};
    registerToolCommands(editorElsewhere.context);
    editorElsewhere.actions.trigger(kCmdNpkDictionary);
    NpkDictionaryWindow* fresh = toolWindow<NpkDictionaryWindow>(editorElsewhere.context);
    ASSERT_TRUE(test::PumpUntil([&] { return !fresh->reading(); }));
    EXPECT_EQ(readWhole(other.file("new/out/npkdict.txt")), "");
    EXPECT_EQ(fresh->list().itemCount(), 0);
    EXPECT_EQ(fresh->countEdit().text(), QStringLiteral("共录入0条"));
}

TEST_F(NpkDictionaryInWindow, OpensTheChosenArchiveFromTheResourceFolder) {
    // With no chosen row the tool gives the same answer as for an archive that is absent from the
    // folder, hence two equal messages below.
    tool->list().setSelectionMark(-1);
    tool->openChosen();
    Choose(1);  // b.NPK is not in the folder
    tool->openChosen();
    EXPECT_EQ(platform.MessageTexts(),
              (std::vector<QString>(2, QStringLiteral("资源文件夹中不存在选定文件喵！"))));
    // A refused opening leaves the window without a document.
    EXPECT_FALSE(window.document().documentOpen());
    Choose(0);
    platform.ClearMessages();
    tool->openChosen();
    EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{QStringLiteral("读取完毕！")});
    EXPECT_EQ(window.document().npkPath(), Q(dir.file("game/a.NPK")));
    // Opening also selects the first IMG, so the window is ready for use straight away.
    EXPECT_EQ(window.document().selectedImg(), 0);
    EXPECT_EQ(window.document().npk().count(), 2u);
}

TEST_F(NpkDictionaryWindowTest, EditFileHandsTheDictionaryToTheSystemEditor) {
    tool->editFile();
    // The request goes through the platform interface, so the test checks the path passed on and
    // starts no editor.
    EXPECT_EQ(platform.OpenedDocuments(), std::vector<QString>{Q(dir.file("out/npkdict.txt"))});
}

}  // namespace
}  // namespace vantor::ui
