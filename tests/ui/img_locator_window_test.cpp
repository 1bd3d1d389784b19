// ImgLocatorWindow: the search, the hit list, the CSV file and opening a hit, driven through the
// tool's handlers with a scripted person.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <QStatusBar>

#include <gtest/gtest.h>

#include "containers/img_editing.h"
#include "context_fixture.h"
#include "document_files.h"
#include "lookup/archive_fixture.h"
#include "lookup/locator_csv.h"
#include "scripted_platform.h"
#include "test_support/named_child.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/tool_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/tools/img_locator_window.h"
#include "ui/widgets/row_list.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

using test::Loaded;
using test::Q;
using test::RecordedMessage;
using test::ScriptedPlatform;

// Stands alone as the end message when no archive was damaged; otherwise the message only begins
// with it and the damaged archives follow.
const QString kDone = QStringLiteral("查询完毕了喵！");

// Builds a small folder of archives on disk and opens the tool on it through its menu command, so
// that each test starts with an idle tool and drives it by the handlers its buttons use.
class ImgLocatorWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.file("packs/sub"));
        std::filesystem::create_directories(dir.file("empty"));
        const ImgFile v2 = Loaded(vantor::test::sampleV2Img());
        const ImgFile v4 = Loaded(vantor::test::sampleV4Img());
        // Two entries differ only in the case of one letter and carry different versions, so a
        // search or an open that ignored case would show in the version column. The order matters
        // too: later tests expect `Body.img` at index 1 and `hat.img` at index 2.
        test::WriteArchive(dir.file("packs/a.npk"), {{"sprite/character/body.img", v2},
                                                     {"sprite/character/Body.img", v4},
                                                     {"sprite/hat.img", v2}});
        // The upper-case extension is deliberate: hits from this archive are expected, so the
        // search has to accept `.NPK` as well as `.npk`.
        test::WriteArchive(dir.file("packs/b.NPK"), {{"x.img", v4}, {"y/body.img", v2}});
        // Holds a name that matches "body" but lies one folder down, so a search that went into
        // subfolders would list one row too many.
        test::WriteArchive(dir.file("packs/sub/c.npk"), {{"body.img", v2}});
        std::ofstream(dir.file("packs/broken.npk"), std::ios::binary) << "NeoplePack_Bill\0junk";
        registerToolCommands(editor.context);
        // Set before the tool is made, because a new tool fills its keyword box from this file. It
        // also keeps the keywords saved by the tests inside the temporary folder.
        Context().settings().profilePath = Q(dir.file("profile.ini"));
        Context().actions().trigger(kCmdImgLocator);
        tool = toolWindow<ImgLocatorWindow>(Context());
        ASSERT_NE(tool, nullptr);
    }
    // Searches `folder` for `keyword` and waits for the end.
    void Search(const std::string& folder, const QString& keyword) {
        tool->folderEdit().setText(Q(folder));
        tool->keywordBox().setCurrentText(keyword);
        tool->startSearch();
        // The search finishes through the event loop, so the loop has to be pumped here. A failed
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(test::PumpUntil([&] { return !tool->searching(); }));
    }
    // Column texts of every row, joined by '|'.
    std::vector<QString> Rows() const {
        std::vector<QString> rows;
        vantor::ui::RowList& list = tool->list();
        for (int r = 0; r < list.itemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list.columnCount(); ++c)
                cells += list.itemText(r, c);
            // A row reads, for example, `a.npk|sprite/hat.img|2|<dir>/packs/a.npk`, the same form
            // that `Row()` builds for the expected side.
            rows.push_back(cells.join(u'|'));
        }
        return rows;
    }
    // Builds the expected text of one hit: archive name, entry, version, full path. The path is
    // made by putting `packs/` before the name, so it suits only archives directly in that folder.
    // It is filled in last, so a percent sign in the temporary path cannot be taken for a
    // placeholder.
    QString Row(const char* npk, const char* entry, int version) const {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(QString::fromUtf8(npk), QString::fromUtf8(entry))
            .arg(version)
            .arg(Q(dir.file(std::string("packs/") + npk)));
    }
    // The list keeps the selected rows and the selection mark as separate state, so both are set
    // to the same row. The row counts in the order shown, which changes after a sort.
    void Choose(int row) {
        tool->list().selectRow(row, true);
        tool->list().setSelectionMark(row);
    }

    // Lets a derived fixture run the same `SetUp()` against another context. gtest calls `SetUp()`
    // after construction, so the override is already in effect there.
    virtual EditorContext& Context() { return editor.context; }

    // Must stay the first member: the initializer of `editor` asks it for paths, and being
    // destroyed last it keeps the folder in place while the editor still exists.
    vantor::test::TempDir dir;
    test::EditorFixture editor{EditorSettings{Q(dir.file("out")), Q(dir.file("packs"))}};
    ScriptedPlatform& platform = editor.platform;
    // Not owned here; `SetUp()` looks it up in the context after the command has made the window.
    ImgLocatorWindow* tool = nullptr;
};

// The tool hands the chosen hit to the window, which opens its archive.
class ImgLocatorInWindow : public ImgLocatorWindowTest {
  protected:
    // The members are built before this body runs, so the status bar already exists.
    ImgLocatorInWindow() { editor.platform.WatchStatusBar(mainWindow.statusBar()); }
    EditorContext& Context() override { return mainWindow.context(); }

    // Uses the platform and settings of the base fixture, which is built before this member and
    // destroyed after it.
    MainWindow mainWindow{editor.platform, editor.settings};
};

TEST_F(ImgLocatorWindowTest, ListsTheHitsOfTheFolderAlone) {
    EXPECT_EQ(tool->folderEdit().text(), Q(dir.file("packs")));  // the game folder at creation
    EXPECT_FALSE(Named<QPushButton>(*tool, "stop").isEnabled());
    struct Case {
        QString keyword;
        std::vector<QString> rows;
    } cases[] = {
        {QStringLiteral("body"),  // case-sensitive; sub/ is not searched
         {Row("a.npk", "sprite/character/body.img", 2), Row("b.NPK", "y/body.img", 2)}},
        {QStringLiteral("Body"), {Row("a.npk", "sprite/character/Body.img", 4)}},
        {QString(),  // every entry
         {Row("a.npk", "sprite/character/body.img", 2),
          Row("a.npk", "sprite/character/Body.img", 4), Row("a.npk", "sprite/hat.img", 2),
          Row("b.NPK", "x.img", 4), Row("b.NPK", "y/body.img", 2)}},
        {QStringLiteral("nothing"), {}},
    };
    for (const Case& c : cases) {
        // Without this, the messages of earlier cases would add up and the count of exactly one
        // below would fail from the second case on.
        platform.ClearMessages();
        Search(dir.file("packs"), c.keyword);
        EXPECT_EQ(Rows(), c.rows) << c.keyword.toStdString();
        // The damaged archive is skipped and named; the search went on past it.
        ASSERT_EQ(platform.Messages().size(), 1u);
        const RecordedMessage& m = platform.Messages()[0];
        EXPECT_TRUE(m.notice);
        EXPECT_EQ(m.caption, QStringLiteral("提示喵"));
        EXPECT_TRUE(m.text.startsWith(kDone));
        EXPECT_TRUE(m.text.endsWith(QStringLiteral("broken.npk"))) << m.text.toStdString();
        // The bar has to stand at 1000 after each search, the one without hits included.
        EXPECT_EQ(tool->progress().value(), 1000);
        for (const char* control : {"start", "browse", "folder", "keyword"})
            EXPECT_TRUE(Named(*tool, control).isEnabled()) << control;
        EXPECT_FALSE(Named<QPushButton>(*tool, "stop").isEnabled());
    }
}

TEST_F(ImgLocatorWindowTest, AFolderWithoutArchivesEndsAtOnceWithAnEmptyList) {
    // Fills the list with five rows first, so that the empty list after the second search proves
    // the old hits were cleared.
    Search(dir.file("packs"), QString());
    Search(dir.file("empty"), QString());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(platform.Messages().back(),
              (RecordedMessage{kDone, QStringLiteral("提示喵"), MessageButtons::kOk, true}));
    // Nothing to write, nothing to open.
    tool->writeCsv();
    tool->openChosen();
    const std::vector<QString> texts = platform.MessageTexts();
    // Each refused call adds one message, so the last two belong to the export and the open, in
    // that order.
    EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("并没有记录喵！"));
    EXPECT_EQ(texts.back(), QStringLiteral("选择一个NPK喵！"));
    // The output folder is not made by the fixture, so its absence shows that a refused export
    // creates nothing.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out")));
}

TEST_F(ImgLocatorWindowTest, HeaderClicksSortAndTheCsvFollowsTheListOrder) {
    Search(dir.file("packs"), QString());
    tool->sortByColumn(2);  // versions, by number
    tool->sortByColumn(2);  // again: descending
    std::vector<QString> rows = Rows();
    // The five hits have versions 2, 4, 2, 4, 2; descending order puts the two 4s in rows 0 and 1.
    EXPECT_TRUE(rows[0].contains(QStringLiteral("|4|")) && rows[1].contains(QStringLiteral("|4|")));
    tool->sortByColumn(1);
    rows = Rows();
    // Field 1 of the joined row is the entry name. The comparison ignores case, so `body.img` and
    // `Body.img` count as equal and may stand in either order.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
        return QString::compare(a.section(u'|', 1, 1), b.section(u'|', 1, 1), Qt::CaseInsensitive) <
               0;
    }));

    tool->writeCsv();
    // The export ends through the event loop as well; the file may be read only once `exporting()`
    // is false.
    ASSERT_TRUE(test::PumpUntil([&] { return !tool->exporting(); }));
    std::vector<ImgHit> listed;
    for (int r = 0; r < tool->list().itemCount(); ++r)
        listed.push_back(*tool->hitAt(r));
    EXPECT_EQ(vantor::test::readWhole(dir.file("out/IMG查询结果.csv")), locatorCsvText(listed));
    EXPECT_EQ(
        platform.MessageTexts().back(),
        QStringLiteral("保存到") + Q(dir.file("out/IMG查询结果.csv")) + QStringLiteral("了喵！"));

    // An output folder that cannot be made: the file and the reason, never "保存到".
    Context().settings().outputFolder = Q(dir.file("out/IMG查询结果.csv"));
    // The output folder now names the CSV file written above. No folder can be made there, which
    // is why the file name appears twice in the expected path.
    tool->writeCsv();
    ASSERT_TRUE(test::PumpUntil([&] { return !tool->exporting(); }));
    EXPECT_EQ(platform.MessageTexts().back(), Q(dir.file("out/IMG查询结果.csv/IMG查询结果.csv")) +
                                                  QStringLiteral("保存失败喵！\nNot a directory"));
}

TEST_F(ImgLocatorInWindow, OpeningAHitShowsItsArchiveWithTheEntrySelected) {
    // Case-sensitive matching leaves a single hit, so row 0 is certain to be `Body.img`.
    Search(dir.file("packs"), QStringLiteral("Body"));
    Choose(0);
    platform.ClearMessages();
    tool->openChosen();
    EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{QStringLiteral("读取完毕！")});
    EXPECT_EQ(mainWindow.document().npkPath(), Q(dir.file("packs/a.npk")));
    EXPECT_TRUE(mainWindow.document().documentOpen());
    EXPECT_EQ(mainWindow.document().selectedImg(), 1);
    EXPECT_EQ(mainWindow.imgList().getSelectionMark(), 1);
    EXPECT_EQ(mainWindow.imgList().selectedRows(), QList<int>{1});
    // Version 4 tells `Body.img` from its version 2 neighbour `body.img`, so the right entry was
    // loaded and not merely marked.
    EXPECT_EQ(mainWindow.document().currentImg().version, 4u);
}

TEST_F(ImgLocatorInWindow, OpeningAHitAsksAboutUnsavedWorkFirst) {
    // The answer is scripted before the command runs, because the command asks for the file while
    // it is being handled.
    platform.AnswerOpenFile(Q(dir.file("packs/b.NPK")));
    mainWindow.triggerCommand(kCmdOpen);
    // Removing a frame leaves the open document with unsaved work, which is what brings up the
    // question later.
    ASSERT_TRUE(mainWindow.document().editCurrentImg(
        QStringLiteral("删除帧"), [](ImgFile& img) { return removeFrame(img, 0); }));
    Search(dir.file("packs"), QStringLiteral("hat"));
    Choose(0);
    const RecordedMessage question{QStringLiteral("当前的修改还没有保存喵，要先保存喵？"),
                                   QStringLiteral("提示喵"), MessageButtons::kSaveDiscardCancel,
                                   false};
    // Cancel keeps the document; discard lets the hit in.
    for (const MessageResult answer : {MessageResult::kCancel, MessageResult::kNo}) {
        platform.ClearMessages();
        platform.AnswerMessage(answer);
        tool->openChosen();
        ASSERT_FALSE(platform.Messages().empty());
        // Only the first message is compared, since the discard pass goes on to open the archive
        // and may report that too. Seeing the question again in the second pass shows that
        // cancelling kept the unsaved change.
        EXPECT_EQ(platform.Messages()[0], question);
    }
    EXPECT_EQ(mainWindow.document().npkPath(), Q(dir.file("packs/a.npk")));
    // `hat.img` is the third entry of `a.npk`, hence index 2, although it was row 0 in the hit
    // list.
    EXPECT_EQ(mainWindow.document().selectedImg(), 2);
    EXPECT_FALSE(mainWindow.document().imgModified());
}

TEST_F(ImgLocatorWindowTest, AStopEndsTheSearchQuietlyAndKeepsTheHits) {
    std::filesystem::create_directories(dir.file("many"));
    std::vector<std::pair<std::string, std::uint32_t>> entries;
    for (int e = 0; e < 200; ++e)
        entries.emplace_back("e" + std::to_string(e) + ".img", 2);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(
            vantor::test::writeArchive(dir.file("many/" + std::to_string(i) + ".npk"), entries));
    tool->folderEdit().setText(Q(dir.file("many")));
    tool->keywordBox().setCurrentText(QString());
    tool->startSearch();
    EXPECT_TRUE(Named<QPushButton>(*tool, "stop").isEnabled());
    // Called before any events are pumped, while nearly all of the 100 × 200 = 20,000 entries are
    // still to be listed. The search is over only when `searching()` turns false, so the wait is
    // still needed.
    tool->stopSearch();
    ASSERT_TRUE(test::PumpUntil([&] { return !tool->searching(); }));
    EXPECT_LT(tool->list().itemCount(), 100 * 200);
    EXPECT_TRUE(platform.Messages().empty());
    EXPECT_TRUE(Named<QPushButton>(*tool, "start").isEnabled());
    EXPECT_FALSE(Named<QPushButton>(*tool, "stop").isEnabled());
}

TEST_F(ImgLocatorWindowTest, TheKeywordBoxRemembersTheLastTenKeywords) {
    vantor::test::TempDir settings;
    std::ofstream(settings.file("profile.ini"), std::ios::binary) << "/o\r\n/g\r\n";
    // The tool already exists, so this changes where the keywords are saved, not what the box was
    // filled with.
    Context().settings().profilePath = Q(settings.file("profile.ini"));
    // Eleven keywords, k0 to k10, are one more than the box keeps, so k0 drops out.
    for (int i = 0; i < 11; ++i)
        Search(dir.file("empty"), QStringLiteral("k%1").arg(i));
    // A repeated keyword moves to the front instead of being added twice: k3, k10, k9 and so on
    // down to k1, still ten in all.
    Search(dir.file("empty"), QStringLiteral("k3"));
    Search(dir.file("empty"), QString());  // not remembered
    QComboBox& box = tool->keywordBox();
    ASSERT_EQ(box.count(), 10);
    EXPECT_EQ(box.itemText(0), QStringLiteral("k3"));
    EXPECT_EQ(box.itemText(1), QStringLiteral("k10"));
    EXPECT_EQ(box.itemText(9), QStringLiteral("k1"));
    // Kept in profile.ini, after the folders, for the next tool.
    EXPECT_TRUE(vantor::test::readWhole(settings.file("profile.ini")).starts_with("/o\r\n/g\r\n["));
    test::EditorFixture second{EditorSettings{Q(dir.file("out")), Q(dir.file("packs"))}};
    // Has to come before the command, as the new tool reads its remembered keywords when it is
    // made.
    second.settings.profilePath = Q(settings.file("profile.ini"));
    registerToolCommands(second.context);
    second.actions.trigger(kCmdImgLocator);
    EXPECT_EQ(toolWindow<ImgLocatorWindow>(second.context)->keywordBox().itemText(0),
              QStringLiteral("k3"));
}

TEST_F(ImgLocatorWindowTest, TheMenuMakesTheToolOnceAndBrowseRefusesShortPaths) {
    // `SetUp()` has already triggered this command once, so the second time must bring back the
    // same window.
    Context().actions().trigger(kCmdImgLocator);
    EXPECT_EQ(toolWindow<ImgLocatorWindow>(Context()), tool);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_FALSE(tool->isModal());
    platform.AnswerFolder(QStringLiteral("/"));
    tool->browse();
    EXPECT_EQ(platform.MessageTexts().back(), QStringLiteral("并不是有效的文件夹喵！"));
    platform.AnswerFolder(Q(dir.file("empty")));
    tool->browse();
    EXPECT_EQ(tool->folderEdit().text(), Q(dir.file("empty")));
}

}  // namespace
}  // namespace vantor::ui
