// MainWindow: Open, dropped files, Save, Save as, About and the help page.

#include <filesystem>
#include <fstream>

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

#include <gtest/gtest.h>

#include "containers/img_editing.h"
#include "document_files.h"
#include "io/archive_lock.h"
#include "scripted_platform.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/main_window/main_window.h"
#include "vantor_version.h"

namespace vantor::ui {
namespace {

using test::Loaded;
using test::Q;
using test::RecordedMessage;
using test::ScriptedPlatform;

// The text alone is filled in: no title, an OK button, and the last field left at its default.
// Failures and the About box are expected in this form.
RecordedMessage Plain(const char* text) {
    return {QString::fromUtf8(text), QString(), MessageButtons::kOk, false};
}
// A success shown in the status bar.
RecordedMessage Status(const char* text) {
    // The fifth field is what sets this apart from Plain, so expecting Status also states where
    // the text appeared, not just what it said.
    return {QString::fromUtf8(text), QString(), MessageButtons::kOk, false, true};
}
// This question has OK and Cancel buttons, so drop tests script kOk or kCancel, while the save and
// guard questions take kYes or kNo.
RecordedMessage DropQuestion(const QString& text) {
    return {text, QStringLiteral("拖曳提示喵"), MessageButtons::kOkCancel, false};
}

// Gives each test its own temporary folder, scripted platform and main window. Tests queue the
// answers first, then trigger a command or a drop, and afterwards look at the recorded messages,
// the document and the files on disk.
class FileCommands : public ::testing::Test {
  protected:
    // The body runs after all members are constructed, so the window's status bar already exists
    // here. Without this hookup the Status messages would have no source.
    FileCommands() { platform.WatchStatusBar(mainWindow.statusBar()); }
    void SetUp() override {
        // Entry order matters: entry 0 is the V2 image with two frames, and later tests rely on
        // that version and frame count after opening.
        test::WriteArchive(dir.file("two.npk"),
                           {{"sprite/a.img", Loaded(vantor::test::sampleV2Img())},
                            {"sprite/b.img", Loaded(vantor::test::sampleV4Img())}});
        test::WriteArchive(dir.file("layers.MPL"),
                           {{"l0.img", Loaded(vantor::test::sampleV2Img())}});
        test::WriteArchive(dir.file("empty.NPK"), {});
        // The underscores in this name are significant: on import they turn into the slashes of
        // the entry name.
        test::WriteImg(dir.file("sprite_character_swordman_coat0000.img"),
                       Loaded(vantor::test::sampleV6Img()));
        test::WriteImg(dir.file("extra.IMG"), Loaded(vantor::test::sampleV5Img()));
        // Right extension, wrong content: these get past the choice by name and fail in the
        // reading. Each stream is a temporary that closes at the end of its statement, so the text
        // is on disk before a test starts.
        std::ofstream(dir.file("bad.npk")) << "not an archive";
        std::ofstream(dir.file("bad.img")) << "not an IMG";
        std::ofstream(dir.file("notes.txt")) << "text";
    }
    QString Path(const char* name) const { return Q(dir.file(name)); }
    // The answer is queued before the command because the dialog asks for it while the command
    // runs. The assertion covers only that the command was handled, not that the file could be
    // read, so failing opens go through here too.
    void open(const QString& path) {
        platform.AnswerOpenFile(path);
        ASSERT_TRUE(mainWindow.triggerCommand(kCmdOpen));
    }
    // Reads column 0, which shows just the last part of an entry name: "sprite/a.img" is listed as
    // "a.img".
    QStringList Rows() {
        QStringList rows;
        for (int r = 0; r < mainWindow.imgList().itemCount(); ++r)
            rows += mainWindow.imgList().itemText(r, 0);
        return rows;
    }

    // Declaration order counts: the window keeps using the platform passed to it, so the platform
    // must be constructed before it and destroyed after it. The folder comes first and so outlives
    // both.
    vantor::test::TempDir dir;
    ScriptedPlatform platform;
    MainWindow mainWindow{platform,
                          EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
};

// All three rows run in one window, so the second and third open replace a document that is
// already there. An empty archive leaves nothing selected, hence -1.
TEST_F(FileCommands, OpenDecidesTheKindByTheLastCharacter) {
    const struct {
        const char* file;
        bool mixPlan;
        int selected;
        QStringList rows;
    } cases[] = {
        {"two.npk", false, 0, {QStringLiteral("a.img"), QStringLiteral("b.img")}},
        {"layers.MPL", true, 0, {QStringLiteral("l0.img")}},
        {"empty.NPK", false, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        platform.AnswerOpenFile(Path(c.file));
        // False in the first pass. Later passes leave an edit pending on purpose, so opening must
        // first get past the unsaved-work question, answered here with No.
        if (mainWindow.document().documentOpen()) {
            // Discarded at the guard's question, the change is dropped.
            ASSERT_TRUE(mainWindow.document().editCurrentImg(
                QStringLiteral("删除贴图"), [](ImgFile& img) { return removeFrame(img, 0); }));
            platform.AnswerMessage(MessageResult::kNo);
        }
        // Switched on beforehand so that finding it off afterwards shows that opening resets it,
        // also for a mix plan.
        mainWindow.view().setMixDisplay(true);
        // The report comes once the archive shows behind it.
        QStringList rowsAtReport;
        // The hook overwrites the rows at each message, so after the guard's question the value
        // that remains is the one taken at the final report.
        platform.OnMessage([&](const RecordedMessage&) { rowsAtReport = Rows(); });
        mainWindow.triggerCommand(kCmdOpen);
        // The hook refers to a variable of this loop pass and must be removed before that variable
        // goes out of scope.
        platform.OnMessage({});
        // Looks at the last message because from the second pass on the guard's question comes
        // before it.
        EXPECT_EQ(platform.Messages().back(), Status("读取完毕！"));
        EXPECT_EQ(rowsAtReport, c.rows);
        EXPECT_EQ(mainWindow.document().npkPath(), Path(c.file));
        EXPECT_TRUE(mainWindow.document().documentOpen());
        EXPECT_EQ(mainWindow.document().mixPlanMode(), c.mixPlan);
        EXPECT_FALSE(mainWindow.document().imgModified());
        EXPECT_FALSE(mainWindow.view().mixDisplay());
        EXPECT_EQ(mainWindow.document().selectedImg(), c.selected);
        EXPECT_EQ(Rows(), c.rows);
        if (c.selected == 0) {
            // Entry 0 is the current IMG, so a confirm writes back what the lists show.
            EXPECT_EQ(mainWindow.imgList().getSelectionMark(), 0);
            EXPECT_EQ(mainWindow.document().currentImg().version, 2u);
            EXPECT_EQ(mainWindow.frameList().itemCount(), 2);
        }
        // Keeps this pass's report from being mistaken for the next one's.
        platform.ClearMessages();
    }
}

// An IMG has no archive of its own, so the document gets two paths: the IMG's real path and a
// placeholder archive name.
TEST_F(FileCommands, OpeningAnImgFileMakesItTheOnlyEntryOfANewArchive) {
    const QString path = Path("sprite_character_swordman_coat0000.img");
    open(path);
    EXPECT_EQ(platform.Messages(), std::vector<RecordedMessage>{Status("读取完毕！")});
    ASSERT_EQ(mainWindow.document().npk().count(), 1u);
    // "sprite_character_swordman_coat0000.img" becomes "sprite/character/swordman/coat0000.img",
    // and the list then shows "coat0000.img".
    EXPECT_EQ(mainWindow.document().npk().entry(0).name, "sprite/character/swordman/coat0000.img");
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("coat0000.img")});
    EXPECT_EQ(mainWindow.document().imgPath(), path);
    EXPECT_EQ(mainWindow.document().npkPath(), QStringLiteral("newNPK.npk"));
    // The line reads "<img path>"于"newNPK.npk"中, with both names in quotation marks.
    EXPECT_EQ(mainWindow.findChild<QLineEdit*>("pathLine")->text(),
              u'"' + path + QStringLiteral("\"于\"newNPK.npk\"中"));
    EXPECT_EQ(mainWindow.document().currentImg().version, 6u);
    // isHidden tells whether the box itself was hidden. isVisible would not do, as it stays false
    // for a child while its window has not been shown.
    EXPECT_FALSE(mainWindow.paletteBox().isHidden());
    EXPECT_EQ(mainWindow.document().selectedImg(), 0);
    EXPECT_EQ(mainWindow.imgList().getSelectionMark(), 0);
    EXPECT_TRUE(mainWindow.document().documentOpen());
    EXPECT_FALSE(mainWindow.document().mixPlanMode());
}

TEST_F(FileCommands, AFailedOpenKeepsTheOpenDocument) {
    open(Path("two.npk"));
    platform.ClearMessages();
    // Three different causes with one message: archive content that is not an archive, IMG content
    // that is not an IMG, and a path where no file exists.
    for (const char* file : {"bad.npk", "bad.img", "missing.npk"}) {
        open(Path(file));
        EXPECT_EQ(platform.Messages().back(), Plain("读取失败！")) << file;
    }
    // A .PNG ends in 'G' and is taken for an IMG.
    open(Path("notes.PNG"));
    // No such file was created, so being taken for an IMG ends in the same read failure instead of
    // silence.
    EXPECT_EQ(platform.Messages().back(), Plain("读取失败！"));
    // After four failures the archive, its path, the current IMG and the list must all still
    // belong to two.npk.
    EXPECT_EQ(mainWindow.document().npk().count(), 2u);
    EXPECT_EQ(mainWindow.document().npkPath(), Path("two.npk"));
    EXPECT_EQ(mainWindow.document().currentImg().version, 2u);
    EXPECT_EQ(Rows().size(), 2);

    // Another last character does nothing; a cancelled dialog neither.
    platform.ClearMessages();
    // The dialog is still shown and answered here; the choice is dropped afterwards without a
    // message.
    open(Path("notes.txt"));
    platform.AnswerOpenFile(std::nullopt);
    mainWindow.triggerCommand(kCmdOpen);
    EXPECT_TRUE(platform.Messages().empty());
    // One dialog for two.npk, three in the loop, one for the PNG, one for the text file and one
    // cancelled make 7. Clearing the messages does not clear this record.
    ASSERT_EQ(platform.FileDialogs().size(), 7u);
    // Descriptions and patterns alternate between single bars, several patterns are joined by
    // semicolons, and a double bar ends the text.
    EXPECT_EQ(platform.FileDialogs()[0].filter,
              QStringLiteral("资源文件(*.NPK,*.IMG,*.MPL)|*.NPK;*.IMG;*.MPL|NPK文件(*.NPK)|*.NPK|"
                             "IMG文件(*.IMG)|*.IMG|拼合方案(*.MPL)|*.MPL||"));
}

// Here nothing is open when the file is dropped, so an IMG starts a new archive instead of being
// appended to one.
TEST_F(FileCommands, DroppingAFileOpensIt) {
    const struct {
        const char* file;
        bool answerOk;
        const char* result;  // nullptr: no message after the question
        QString npkPath;
        bool mixPlan;
    } cases[] = {
        {"two.npk", true, "读取完毕喵！", Path("two.npk"), false},
        {"layers.MPL", true, "读取完毕喵！", Path("layers.MPL"), true},
        {"bad.npk", true, "读取失败喵！", QStringLiteral("newNPK.npk"), false},
        {"two.npk", false, nullptr, QStringLiteral("newNPK.npk"), false},
        {"bad.img", true, "读取失败喵！", QStringLiteral("newNPK.npk"), false},
        {"sprite_character_swordman_coat0000.img", true, "读取完毕喵！",
         QStringLiteral("newNPK.npk"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new platform and window per row, so that no document or message from an earlier row
        // can change the outcome.
        ScriptedPlatform fresh;
        MainWindow window{fresh, EditorSettings{}};
        fresh.WatchStatusBar(window.statusBar());
        const QString path = Path(c.file);
        fresh.AnswerMessage(c.answerOk ? MessageResult::kOk : MessageResult::kCancel);
        // The second path is a readable IMG, yet the first alone decides: the question names it
        // and extra.IMG is left out.
        window.onDropFiles({path, Path("extra.IMG")});
        std::vector<RecordedMessage> expected{
            DropQuestion(QStringLiteral("打开") + path + QStringLiteral("喵？"))};
        // Null stands for the cancelled row, where the question must be the sole message.
        if (c.result) {
            const bool read = QByteArray(c.result) == "读取完毕喵！";
            expected.push_back(read ? Status(c.result) : Plain(c.result));
        }
        EXPECT_EQ(fresh.Messages(), expected);
        // Four rows expect "newNPK.npk", whether the IMG was opened, the read failed or the drop
        // was cancelled. The path therefore cannot tell these apart; the documentOpen check below
        // does.
        EXPECT_EQ(window.document().npkPath(), c.npkPath);
        EXPECT_EQ(window.document().mixPlanMode(), c.mixPlan);
        EXPECT_EQ(window.document().documentOpen(),
                  c.result && QByteArray(c.result) == "读取完毕喵！");
    }
}

TEST_F(FileCommands, DropsThatDoNothing) {
    // Only ".NPK"/".npk" spellings count: a.Npk, and a first path of another kind, do nothing.
    std::filesystem::copy_file(dir.file("two.npk"), dir.file("a.Npk"));
    // The content is a valid archive, so the mixed-case extension is the one reason for ignoring
    // it.
    mainWindow.onDropFiles({Path("a.Npk")});
    // A usable IMG in second place does not rescue a list that starts with a text file.
    mainWindow.onDropFiles({Path("notes.txt"), Path("extra.IMG")});
    mainWindow.onDropFiles({});
    EXPECT_TRUE(platform.Messages().empty());
    EXPECT_FALSE(mainWindow.document().documentOpen());
}

TEST_F(FileCommands, ADropEventAsksAfterTheDropHasEnded) {
    // The events point to this object without owning it, so it has to live until both have been
    // delivered.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Path("two.npk"))});
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&mainWindow, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Queued before the drop is sent, so the answer is ready whenever the delayed question comes.
    platform.AnswerMessage(MessageResult::kOk);
    QCoreApplication::sendEvent(&mainWindow, &drop);
    // sendEvent returns after the handler has run, so an empty list here shows that the question
    // was not asked inside the handler.
    EXPECT_TRUE(platform.Messages().empty());
    // Running the event loop lets the postponed work happen. Two messages are awaited: the
    // question and the report.
    ASSERT_TRUE(test::PumpUntil([this] { return platform.Messages().size() == 2; }));
    EXPECT_EQ(platform.Messages().back(), Status("读取完毕喵！"));
    EXPECT_EQ(mainWindow.document().npkPath(), Path("two.npk"));
}

TEST_F(FileCommands, DroppingImgFilesOnAnOpenArchiveAppendsThem) {
    // With an archive open, dropped IMG files are added to it rather than replacing it.
    open(Path("two.npk"));
    platform.ClearMessages();

    // One file: its own question; an unreadable one is refused.
    platform.AnswerMessage(MessageResult::kOk);
    mainWindow.onDropFiles({Path("bad.img")});
    EXPECT_EQ(platform.Messages().back(), Plain("插入失败喵！"));
    EXPECT_EQ(mainWindow.document().npk().count(), 2u);
    // A refused insert must not mark the archive as changed, or the user would be asked to save
    // nothing.
    EXPECT_FALSE(mainWindow.document().npkModified());

    platform.ClearMessages();
    platform.AnswerMessage(MessageResult::kOk);
    const QString one = Path("sprite_character_swordman_coat0000.img");
    mainWindow.onDropFiles({one});
    EXPECT_EQ(platform.Messages(),
              (std::vector<RecordedMessage>{
                  DropQuestion(QStringLiteral("将") + one + QStringLiteral("添加至IMG列表喵？")),
                  Status("插入完毕喵！")}));
    // The new entry goes after the existing two, at index 2, and its underscores turn into slashes
    // just as when the file is opened.
    ASSERT_EQ(mainWindow.document().npk().count(), 3u);
    EXPECT_EQ(mainWindow.document().npk().entry(2).name, "sprite/character/swordman/coat0000.img");
    EXPECT_TRUE(mainWindow.document().npkModified());

    // Several: unreadable and non-IMG files skipped, one report at the end.
    platform.ClearMessages();
    // One answer is enough for four paths, since a group is asked about once.
    platform.AnswerMessage(MessageResult::kOk);
    mainWindow.onDropFiles({Path("extra.IMG"), Path("notes.txt"), Path("bad.img"), one});
    EXPECT_EQ(platform.Messages(), (std::vector<RecordedMessage>{
                                       DropQuestion(QStringLiteral("将这些文件添加至IMG列表喵？")),
                                       Status("插入完毕喵！")}));
    // Two of the four files can be read, so 3 entries become 5. They keep the order of the drop,
    // and the second coat0000.img is added although that name is already in the list.
    EXPECT_EQ(mainWindow.document().npk().count(), 5u);
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("a.img"), QStringLiteral("b.img"),
                                   QStringLiteral("coat0000.img"), QStringLiteral("extra.IMG"),
                                   QStringLiteral("coat0000.img")}));

    // Cancel adds nothing.
    platform.AnswerMessage(MessageResult::kCancel);
    mainWindow.onDropFiles({one, one});
    EXPECT_EQ(mainWindow.document().npk().count(), 5u);
}

TEST_F(FileCommands, SaveWritesTheArchiveAfterTheConfirmQuestion) {
    open(Path("two.npk"));
    // Takes the current IMG from two frames to one, but only as a pending edit: imgModified is set
    // and the archive entry is still the old one.
    ASSERT_TRUE(mainWindow.document().editCurrentImg(
        QStringLiteral("删除贴图"), [](ImgFile& img) { return removeFrame(img, 1); }));
    platform.ClearMessages();

    // No: the archive is written without the change, which stays pending.
    platform.AnswerMessage(MessageResult::kNo);
    mainWindow.triggerCommand(kCmdSave);
    EXPECT_TRUE(mainWindow.document().imgModified());
    EXPECT_EQ(platform.Messages().back(), Status("NPK保存完毕喵！"));
    ImgFile stored;
    // Read back from disk, because the document's own state would not show what was written. Two
    // frames means the pending removal stayed out of the file.
    ASSERT_TRUE(test::ReadArchive(dir.file("two.npk")).loadEntryImg(0, stored));
    EXPECT_EQ(stored.frameCount, 2u);

    // The title names the archive and marks it while a change is pending.
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("two.npk[*] — Vantor"));
    EXPECT_TRUE(mainWindow.isWindowModified());

    // Yes: confirmed first, then written.
    platform.AnswerMessage(MessageResult::kYes);
    mainWindow.triggerCommand(kCmdSave);
    EXPECT_FALSE(mainWindow.document().imgModified());
    EXPECT_FALSE(mainWindow.document().npkModified());
    EXPECT_FALSE(mainWindow.isWindowModified());
    ASSERT_TRUE(test::ReadArchive(dir.file("two.npk")).loadEntryImg(0, stored));
    EXPECT_EQ(stored.frameCount, 1u);

    // A file that cannot be created.
    mainWindow.document().openArchive(NpkPack(mainWindow.document().npk()),
                                      Path("no/such/folder/x.npk"), false);
    platform.ClearMessages();
    // No edit is pending any more, so no confirm question comes first and the failure is the
    // single message.
    mainWindow.triggerCommand(kCmdSave);
    // The message says where and why.
    const RecordedMessage failed{QStringLiteral("NPK保存失败喵！\n") +
                                     Path("no/such/folder/x.npk") +
                                     QStringLiteral("\nNo such file or directory"),
                                 QString(), MessageButtons::kOk, false};
    EXPECT_EQ(platform.Messages(), std::vector<RecordedMessage>{failed});
}

TEST_F(FileCommands, SaveRespectsOtherWritersOfTheFile) {
    const std::string path = dir.file("two.npk");
    open(Path("two.npk"));
    // An unsaved change is needed, so that an unchanged file and a modified mark afterwards both
    // mean something.
    ASSERT_TRUE(mainWindow.document().renameEntry(0, "renamed.img"));
    // The bytes on disk, still without the rename; the blocked save is compared with them.
    const std::string original = vantor::test::readWhole(path);

    // Another program holds the archive's lock: nothing is written, the work stays unsaved.
    {
        // The lock lives in this block alone, so the saves further down no longer meet it.
        vantor::ArchiveLock other;
        ASSERT_EQ(other.lock(path), vantor::ArchiveLock::Result::kLocked);
        platform.ClearMessages();
        mainWindow.triggerCommand(kCmdSave);
        EXPECT_EQ(
            platform.Messages(),
            std::vector<RecordedMessage>{Plain("另一个程序正在修改这个文件喵，请稍后再保存喵！")});
        EXPECT_EQ(vantor::test::readWhole(path), original);
        EXPECT_TRUE(mainWindow.document().npkModified());
    }

    // Another program replaced the file: it is kept, and "Save as" is offered.
    test::WriteArchive(dir.file("other.npk"), {{"x.img", Loaded(vantor::test::sampleV2Img())}});
    // Renaming over an existing path replaces it, so the archive the window opened is now a
    // different file under the same name.
    std::filesystem::rename(dir.file("other.npk"), path);
    const std::string theirs = vantor::test::readWhole(path);
    platform.ClearMessages();
    // Declining must end the save: no dialog follows and the other program's bytes stay.
    platform.AnswerMessage(MessageResult::kNo);
    mainWindow.triggerCommand(kCmdSave);
    EXPECT_EQ(vantor::test::readWhole(path), theirs);
    platform.AnswerMessage(MessageResult::kYes);
    platform.AnswerSaveFile(Path("mine.npk"));
    mainWindow.triggerCommand(kCmdSave);
    const RecordedMessage question{QStringLiteral("这个文件已被其他程序改动了喵，要另存为喵？"),
                                   QStringLiteral("提示喵"), MessageButtons::kYesNo, false};
    // The question appears twice, once for No and once for Yes. The success report belongs to the
    // second round, which wrote to the new path.
    EXPECT_EQ(platform.Messages(),
              (std::vector<RecordedMessage>{question, question, Status("NPK保存完毕喵！")}));
    EXPECT_EQ(vantor::test::readWhole(path), theirs);
    const NpkPack mine = test::ReadArchive(dir.file("mine.npk"));
    // mine.npk holds the window's two entries with the rename, while the replaced file holds a
    // single x.img, so neither side's work is lost.
    ASSERT_EQ(mine.count(), 2u);
    EXPECT_EQ(mine.entries()[0].name, "renamed.img");
    EXPECT_EQ(mainWindow.document().npkPath(), Path("mine.npk"));
    EXPECT_FALSE(mainWindow.document().npkModified());
}

TEST_F(FileCommands, SaveAsOffersTheFilterOfTheDocumentKind) {
    open(Path("layers.MPL"));
    // Cancelling still records the dialog, and that record is what the filter checks below need.
    platform.AnswerSaveFile(std::nullopt);
    mainWindow.triggerCommand(kCmdSaveAs);
    open(Path("two.npk"));
    ASSERT_TRUE(mainWindow.document().renameEntry(0, "renamed.img"));
    platform.AnswerSaveFile(Path("copy.npk"));
    mainWindow.triggerCommand(kCmdSaveAs);
    // This folder does not exist, so the last Save as fails after the one before it succeeded.
    platform.AnswerSaveFile(Path("no/such/folder/x.npk"));
    mainWindow.triggerCommand(kCmdSaveAs);

    const auto& dialogs = platform.FileDialogs();
    ASSERT_EQ(dialogs.size(), 5u);  // open, save as, open, save as, save as
    EXPECT_EQ(dialogs[1].filter, QStringLiteral("拼合方案(*.MPL)|*.MPL||"));
    EXPECT_EQ(dialogs[1].defaultExtension, QStringLiteral("MPL"));
    // Just the file name is proposed, without its folder.
    EXPECT_EQ(dialogs[1].proposedName, QStringLiteral("layers.MPL"));
    EXPECT_EQ(dialogs[3].filter, QStringLiteral("NPK文件(*.NPK)|*.NPK||"));
    EXPECT_EQ(dialogs[3].defaultExtension, QStringLiteral("NPK"));
    EXPECT_EQ(dialogs[3].proposedName, QStringLiteral("two.npk"));
    // The success took the new path; the failure kept it.
    EXPECT_EQ(mainWindow.document().npkPath(), Path("copy.npk"));
    EXPECT_EQ(test::ReadArchive(dir.file("copy.npk")).count(), 2u);
    EXPECT_FALSE(mainWindow.document().npkModified());
    // The failure came last and the success right before it. The failure is matched by its first
    // line, since the path and the reason follow.
    const std::vector<QString> texts = platform.MessageTexts();
    EXPECT_TRUE(texts.back().startsWith(QStringLiteral("NPK保存失败喵！\n")));
    EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("NPK保存完毕喵！"));
}

TEST_F(FileCommands, ANewDocumentIsWrittenOnlyWhereThePersonPlacesIt) {
    // Nothing open: Save and Save as are greyed and write nothing.
    auto menu = mainWindow.buildPopup(kPopupMain);
    EXPECT_FALSE(findAction(*menu, kCmdSave)->isEnabled());
    EXPECT_FALSE(findAction(*menu, kCmdSaveAs)->isEnabled());
    // Greying covers the menu; the commands must also do nothing when triggered by their ids.
    mainWindow.triggerCommand(kCmdSave);
    mainWindow.triggerCommand(kCmdSaveAs);
    EXPECT_TRUE(platform.FileDialogs().empty());
    EXPECT_TRUE(platform.Messages().empty());
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("Vantor.3.2)"));

    // A new archive has no file: its first Save asks where, proposing the new name.
    mainWindow.document().newArchive(false);
    // A pending insert gives the new archive something to lose, which the guard further down
    // depends on.
    ASSERT_TRUE(mainWindow.document().insertEntries(
        0, {{Loaded(vantor::test::sampleV2Img()), "a.img"}}, QStringLiteral("插入IMG")));
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("newNPK.npk[*] — Vantor"));
    EXPECT_TRUE(mainWindow.isWindowModified());
    platform.AnswerSaveFile(std::nullopt);
    mainWindow.triggerCommand(kCmdSave);
    ASSERT_EQ(platform.FileDialogs().size(), 1u);
    EXPECT_EQ(platform.FileDialogs()[0].proposedName, QStringLiteral("newNPK.npk"));
    // A cancelled dialog is neither success nor failure: no message, and the work still counts as
    // unsaved.
    EXPECT_TRUE(platform.Messages().empty());
    EXPECT_TRUE(mainWindow.document().hasUnsavedWork());

    // The unsaved-work guard's "save" asks where too; once placed, Save writes there.
    platform.AnswerMessage(MessageResult::kYes);
    platform.AnswerSaveFile(Path("placed.npk"));
    // True lets the caller go on. It takes both a Yes and a chosen path here, because the archive
    // has no file yet.
    EXPECT_TRUE(mainWindow.guardUnsavedWork());
    EXPECT_EQ(mainWindow.document().npkPath(), Path("placed.npk"));
    EXPECT_EQ(test::ReadArchive(dir.file("placed.npk")).count(), 1u);
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("placed.npk[*] — Vantor"));
    EXPECT_FALSE(mainWindow.isWindowModified());
    ASSERT_TRUE(mainWindow.document().renameEntry(0, "b.img"));
    EXPECT_TRUE(mainWindow.isWindowModified());
    mainWindow.triggerCommand(kCmdSave);
    // Still two dialogs, the cancelled one and the guard's: once the archive has a file, Save
    // writes there without asking.
    EXPECT_EQ(platform.FileDialogs().size(), 2u);
    EXPECT_EQ(test::ReadArchive(dir.file("placed.npk")).entry(0).name, "b.img");
    // No scripted answer may be left over, which would mean that an expected question never came.
    EXPECT_TRUE(platform.ScriptDone());
}

TEST_F(FileCommands, ADamagedArchiveIsNamedAndNotOpened) {
    open(Path("two.npk"));
    // 60 bytes whose header claims 2^31 entries.
    ByteStream head;
    // Starts from a real archive so that the header is genuine and the damage is limited to the
    // length and the entry count.
    ASSERT_TRUE(head.loadFromFile(dir.file("two.npk")));
    ByteStream cut = ByteStream::fromBytes(head.bytes().first(60));
    // The entry count sits at byte 16. An index for 2^31 entries cannot fit in 60 bytes, and that
    // is the reason the message gives.
    cut.overwriteU32(16, 0x80000000u);
    ASSERT_TRUE(cut.saveToFile(dir.file("damaged.npk")));
    platform.ClearMessages();
    open(Path("damaged.npk"));
    // Unlike the bare failure for bad.npk, this message adds the path and the kind of damage.
    const RecordedMessage refused{QStringLiteral("读取失败！\n") + Path("damaged.npk") +
                                      QStringLiteral("\n文件已损坏：索引超出了文件末尾。"),
                                  QString(), MessageButtons::kOk, false};
    EXPECT_EQ(platform.Messages(), std::vector<RecordedMessage>{refused});
    EXPECT_EQ(mainWindow.document().npkPath(), Path("two.npk"));
    EXPECT_EQ(mainWindow.document().npk().count(), 2u);
}

TEST_F(FileCommands, HelpSaysWhenNothingCanShowIt) {
    // Set before the command, so that opening the help page is refused.
    platform.RefuseDocuments();
    mainWindow.triggerCommand(kCmdWiki);
    // The refused attempt is recorded too, which lets the path in the message be compared with the
    // one that was tried.
    ASSERT_EQ(platform.OpenedDocuments().size(), 1u);
    ASSERT_EQ(platform.Messages().size(), 1u);
    EXPECT_TRUE(platform.Messages()[0].text.startsWith(
        QStringLiteral("没有可以打开帮助页面的浏览器喵！帮助文件在：\n")));
    EXPECT_TRUE(platform.Messages()[0].text.endsWith(platform.OpenedDocuments()[0]));
}

TEST_F(FileCommands, AboutHelpAndTheGreyedTools) {
    mainWindow.triggerCommand(kCmdAbout);
    // The About box names the program and its version.
    const std::string about = "Vantor " + std::string(vantor::kVersion);
    EXPECT_EQ(platform.Messages(), std::vector<RecordedMessage>{Plain(about.c_str())});
    mainWindow.triggerCommand(kCmdWiki);
    ASSERT_EQ(platform.OpenedDocuments().size(), 1u);
    EXPECT_TRUE(platform.OpenedDocuments()[0].endsWith(QStringLiteral("help.html")));
    // The path must lead to a real file, so the help page has to be in place where the tests run.
    EXPECT_TRUE(QFileInfo(platform.OpenedDocuments()[0]).isFile());

    const auto menu = mainWindow.buildPopup(kPopupMain);
    // These tools are compared with the handler table instead of a fixed state, so the check holds
    // whether or not a tool has a handler.
    for (const int tool : {kCmdImgLocator, kCmdFittingRoom, kCmdNpkDictionary}) {
        const QAction* action = findAction(*menu, tool);
        // Stops here if the menu lacks the item, before the pointer is used.
        ASSERT_NE(action, nullptr) << tool;
        EXPECT_EQ(action->isEnabled(), mainWindow.actionTable().hasHandler(tool)) << tool;
    }
    // No document is open, so Save is greyed, while Settings does not depend on one.
    EXPECT_FALSE(findAction(*menu, kCmdSave)->isEnabled());
    EXPECT_TRUE(findAction(*menu, kCmdSettings)->isEnabled());
}

}  // namespace
}  // namespace vantor::ui
