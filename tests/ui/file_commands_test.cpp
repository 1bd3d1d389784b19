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

RecordedMessage Plain(const char* text) {
    return {QString::fromUtf8(text), QString(), MessageButtons::kOk, false};
}
RecordedMessage DropQuestion(const QString& text) {
    return {text, QStringLiteral("拖曳提示喵"), MessageButtons::kOkCancel, false};
}

class FileCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        test::WriteArchive(dir.file("two.npk"),
                           {{"sprite/a.img", Loaded(vantor::test::sampleV2Img())},
                            {"sprite/b.img", Loaded(vantor::test::sampleV4Img())}});
        test::WriteArchive(dir.file("layers.MPL"),
                           {{"l0.img", Loaded(vantor::test::sampleV2Img())}});
        test::WriteArchive(dir.file("empty.NPK"), {});
        test::WriteImg(dir.file("sprite_character_swordman_coat0000.img"),
                       Loaded(vantor::test::sampleV6Img()));
        test::WriteImg(dir.file("extra.IMG"), Loaded(vantor::test::sampleV5Img()));
        std::ofstream(dir.file("bad.npk")) << "not an archive";
        std::ofstream(dir.file("bad.img")) << "not an IMG";
        std::ofstream(dir.file("notes.txt")) << "text";
    }
    QString Path(const char* name) const { return Q(dir.file(name)); }
    void Open(const QString& path) {
        platform.AnswerOpenFile(path);
        ASSERT_TRUE(dlg.TriggerCommand(kCmdOpen));
    }
    QStringList Rows() {
        QStringList rows;
        for (int r = 0; r < dlg.ImgList().ItemCount(); ++r)
            rows += dlg.ImgList().ItemText(r, 0);
        return rows;
    }

    vantor::test::TempDir dir;
    ScriptedPlatform platform;
    MainWindow dlg{platform, EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
};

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
        if (dlg.Document().documentOpen()) {
            // Discarded at the guard's question, the change is dropped.
            ASSERT_TRUE(dlg.Document().EditCurrentImg(
                QStringLiteral("删除贴图"), [](ImgFile& img) { return removeFrame(img, 0); }));
            platform.AnswerMessage(MessageResult::kNo);
        }
        dlg.View().setMixDisplay(true);
        dlg.TriggerCommand(kCmdOpen);
        EXPECT_EQ(platform.Messages().back(), Plain("读取完毕！"));
        EXPECT_EQ(dlg.Document().npkPath(), Path(c.file));
        EXPECT_TRUE(dlg.Document().documentOpen());
        EXPECT_EQ(dlg.Document().mixPlanMode(), c.mixPlan);
        EXPECT_FALSE(dlg.Document().imgModified());
        EXPECT_FALSE(dlg.View().mixDisplay());
        EXPECT_EQ(dlg.Document().selectedImg(), c.selected);
        EXPECT_EQ(Rows(), c.rows);
        if (c.selected == 0) {
            // Entry 0 is the current IMG, so a confirm writes back what the lists show.
            EXPECT_EQ(dlg.ImgList().GetSelectionMark(), 0);
            EXPECT_EQ(dlg.Document().currentImg().version, 2u);
            EXPECT_EQ(dlg.FrameList().ItemCount(), 2);
        }
        platform.ClearMessages();
    }
}

TEST_F(FileCommands, OpeningAnImgFileMakesItTheOnlyEntryOfANewArchive) {
    const QString path = Path("sprite_character_swordman_coat0000.img");
    Open(path);
    EXPECT_EQ(platform.Messages(), std::vector<RecordedMessage>{Plain("读取完毕！")});
    ASSERT_EQ(dlg.Document().npk().count(), 1u);
    EXPECT_EQ(dlg.Document().npk().entry(0).name, "sprite/character/swordman/coat0000.img");
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("coat0000.img")});
    EXPECT_EQ(dlg.Document().imgPath(), path);
    EXPECT_EQ(dlg.Document().npkPath(), QStringLiteral("newNPK.npk"));
    EXPECT_EQ(dlg.findChild<QLineEdit*>("pathLine")->text(),
              u'"' + path + QStringLiteral("\"于\"newNPK.npk\"中"));
    EXPECT_EQ(dlg.Document().currentImg().version, 6u);
    EXPECT_FALSE(dlg.PaletteBox().isHidden());
    EXPECT_EQ(dlg.Document().selectedImg(), 0);
    EXPECT_EQ(dlg.ImgList().GetSelectionMark(), 0);
    EXPECT_TRUE(dlg.Document().documentOpen());
    EXPECT_FALSE(dlg.Document().mixPlanMode());
}

TEST_F(FileCommands, AFailedOpenKeepsTheOpenDocument) {
    Open(Path("two.npk"));
    platform.ClearMessages();
    for (const char* file : {"bad.npk", "bad.img", "missing.npk"}) {
        Open(Path(file));
        EXPECT_EQ(platform.Messages().back(), Plain("读取失败！")) << file;
    }
    // A .PNG ends in 'G' and is taken for an IMG.
    Open(Path("notes.PNG"));
    EXPECT_EQ(platform.Messages().back(), Plain("读取失败！"));
    EXPECT_EQ(dlg.Document().npk().count(), 2u);
    EXPECT_EQ(dlg.Document().npkPath(), Path("two.npk"));
    EXPECT_EQ(dlg.Document().currentImg().version, 2u);
    EXPECT_EQ(Rows().size(), 2);

    // Another last character does nothing; a cancelled dialog neither.
    platform.ClearMessages();
    Open(Path("notes.txt"));
    platform.AnswerOpenFile(std::nullopt);
    dlg.TriggerCommand(kCmdOpen);
    EXPECT_TRUE(platform.Messages().empty());
    ASSERT_EQ(platform.FileDialogs().size(), 7u);
    EXPECT_EQ(platform.FileDialogs()[0].filter,
              QStringLiteral("资源文件(*.NPK,*.IMG,*.MPL)|*.NPK;*.IMG;*.MPL|NPK文件(*.NPK)|*.NPK|"
                             "IMG文件(*.IMG)|*.IMG|拼合方案(*.MPL)|*.MPL||"));
}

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
        ScriptedPlatform fresh;
        MainWindow window{fresh, EditorSettings{}};
        const QString path = Path(c.file);
        fresh.AnswerMessage(c.answerOk ? MessageResult::kOk : MessageResult::kCancel);
        window.OnDropFiles({path, Path("extra.IMG")});
        std::vector<RecordedMessage> expected{
            DropQuestion(QStringLiteral("打开") + path + QStringLiteral("喵？"))};
        if (c.result) expected.push_back(Plain(c.result));
        EXPECT_EQ(fresh.Messages(), expected);
        EXPECT_EQ(window.Document().npkPath(), c.npkPath);
        EXPECT_EQ(window.Document().mixPlanMode(), c.mixPlan);
        EXPECT_EQ(window.Document().documentOpen(),
                  c.result && QByteArray(c.result) == "读取完毕喵！");
    }
}

TEST_F(FileCommands, DropsThatDoNothing) {
    // Only ".NPK"/".npk" spellings count: a.Npk, and a first path of another kind, do nothing.
    std::filesystem::copy_file(dir.file("two.npk"), dir.file("a.Npk"));
    dlg.OnDropFiles({Path("a.Npk")});
    dlg.OnDropFiles({Path("notes.txt"), Path("extra.IMG")});
    dlg.OnDropFiles({});
    EXPECT_TRUE(platform.Messages().empty());
    EXPECT_FALSE(dlg.Document().documentOpen());
}

TEST_F(FileCommands, ADropEventAsksAfterTheDropHasEnded) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Path("two.npk"))});
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dlg, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    platform.AnswerMessage(MessageResult::kOk);
    QCoreApplication::sendEvent(&dlg, &drop);
    EXPECT_TRUE(platform.Messages().empty());
    ASSERT_TRUE(test::PumpUntil([this] { return platform.Messages().size() == 2; }));
    EXPECT_EQ(platform.Messages().back(), Plain("读取完毕喵！"));
    EXPECT_EQ(dlg.Document().npkPath(), Path("two.npk"));
}

TEST_F(FileCommands, DroppingImgFilesOnAnOpenArchiveAppendsThem) {
    Open(Path("two.npk"));
    platform.ClearMessages();

    // One file: its own question; an unreadable one is refused.
    platform.AnswerMessage(MessageResult::kOk);
    dlg.OnDropFiles({Path("bad.img")});
    EXPECT_EQ(platform.Messages().back(), Plain("插入失败喵！"));
    EXPECT_EQ(dlg.Document().npk().count(), 2u);
    EXPECT_FALSE(dlg.Document().npkModified());

    platform.ClearMessages();
    platform.AnswerMessage(MessageResult::kOk);
    const QString one = Path("sprite_character_swordman_coat0000.img");
    dlg.OnDropFiles({one});
    EXPECT_EQ(platform.Messages(),
              (std::vector<RecordedMessage>{
                  DropQuestion(QStringLiteral("将") + one + QStringLiteral("添加至IMG列表喵？")),
                  Plain("插入完毕喵！")}));
    ASSERT_EQ(dlg.Document().npk().count(), 3u);
    EXPECT_EQ(dlg.Document().npk().entry(2).name, "sprite/character/swordman/coat0000.img");
    EXPECT_TRUE(dlg.Document().npkModified());

    // Several: unreadable and non-IMG files skipped, one report at the end.
    platform.ClearMessages();
    platform.AnswerMessage(MessageResult::kOk);
    dlg.OnDropFiles({Path("extra.IMG"), Path("notes.txt"), Path("bad.img"), one});
    EXPECT_EQ(platform.Messages(), (std::vector<RecordedMessage>{
                                       DropQuestion(QStringLiteral("将这些文件添加至IMG列表喵？")),
                                       Plain("插入完毕喵！")}));
    EXPECT_EQ(dlg.Document().npk().count(), 5u);
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("a.img"), QStringLiteral("b.img"),
                                   QStringLiteral("coat0000.img"), QStringLiteral("extra.IMG"),
                                   QStringLiteral("coat0000.img")}));

    // Cancel adds nothing.
    platform.AnswerMessage(MessageResult::kCancel);
    dlg.OnDropFiles({one, one});
    EXPECT_EQ(dlg.Document().npk().count(), 5u);
}

TEST_F(FileCommands, SaveWritesTheArchiveAfterTheConfirmQuestion) {
    Open(Path("two.npk"));
    ASSERT_TRUE(dlg.Document().EditCurrentImg(QStringLiteral("删除贴图"),
                                              [](ImgFile& img) { return removeFrame(img, 1); }));
    platform.ClearMessages();

    // No: the archive is written without the change, which stays pending.
    platform.AnswerMessage(MessageResult::kNo);
    dlg.TriggerCommand(kCmdSave);
    EXPECT_TRUE(dlg.Document().imgModified());
    EXPECT_EQ(platform.Messages().back(), Plain("NPK保存完毕喵！"));
    ImgFile stored;
    ASSERT_TRUE(test::ReadArchive(dir.file("two.npk")).loadEntryImg(0, stored));
    EXPECT_EQ(stored.frameCount, 2u);

    // Yes: confirmed first, then written.
    platform.AnswerMessage(MessageResult::kYes);
    dlg.TriggerCommand(kCmdSave);
    EXPECT_FALSE(dlg.Document().imgModified());
    EXPECT_FALSE(dlg.Document().npkModified());
    ASSERT_TRUE(test::ReadArchive(dir.file("two.npk")).loadEntryImg(0, stored));
    EXPECT_EQ(stored.frameCount, 1u);

    // A file that cannot be created.
    dlg.Document().OpenArchive(NpkPack(dlg.Document().npk()), Path("no/such/folder/x.npk"), false);
    platform.ClearMessages();
    dlg.TriggerCommand(kCmdSave);
    // The message says where and why.
    const RecordedMessage failed{QStringLiteral("NPK保存失败喵！\n") +
                                     Path("no/such/folder/x.npk") +
                                     QStringLiteral("\nNo such file or directory"),
                                 QString(), MessageButtons::kOk, false};
    EXPECT_EQ(platform.Messages(), std::vector<RecordedMessage>{failed});
}

TEST_F(FileCommands, SaveRespectsOtherWritersOfTheFile) {
    const std::string path = dir.file("two.npk");
    Open(Path("two.npk"));
    ASSERT_TRUE(dlg.Document().RenameEntry(0, "renamed.img"));
    const std::string original = vantor::test::readWhole(path);

    // Another program holds the archive's lock: nothing is written, the work stays unsaved.
    {
        vantor::ArchiveLock other;
        ASSERT_EQ(other.lock(path), vantor::ArchiveLock::Result::kLocked);
        platform.ClearMessages();
        dlg.TriggerCommand(kCmdSave);
        EXPECT_EQ(
            platform.Messages(),
            std::vector<RecordedMessage>{Plain("另一个程序正在修改这个文件喵，请稍后再保存喵！")});
        EXPECT_EQ(vantor::test::readWhole(path), original);
        EXPECT_TRUE(dlg.Document().npkModified());
    }

    // Another program replaced the file: it is kept, and "Save as" is offered.
    test::WriteArchive(dir.file("other.npk"), {{"x.img", Loaded(vantor::test::sampleV2Img())}});
    std::filesystem::rename(dir.file("other.npk"), path);
    const std::string theirs = vantor::test::readWhole(path);
    platform.ClearMessages();
    platform.AnswerMessage(MessageResult::kNo);
    dlg.TriggerCommand(kCmdSave);
    EXPECT_EQ(vantor::test::readWhole(path), theirs);
    platform.AnswerMessage(MessageResult::kYes);
    platform.AnswerSaveFile(Path("mine.npk"));
    dlg.TriggerCommand(kCmdSave);
    const RecordedMessage question{QStringLiteral("这个文件已被其他程序改动了喵，要另存为喵？"),
                                   QStringLiteral("提示喵"), MessageButtons::kYesNo, false};
    EXPECT_EQ(platform.Messages(),
              (std::vector<RecordedMessage>{question, question, Plain("NPK保存完毕喵！")}));
    EXPECT_EQ(vantor::test::readWhole(path), theirs);
    const NpkPack mine = test::ReadArchive(dir.file("mine.npk"));
    ASSERT_EQ(mine.count(), 2u);
    EXPECT_EQ(mine.entries()[0].name, "renamed.img");
    EXPECT_EQ(dlg.Document().npkPath(), Path("mine.npk"));
    EXPECT_FALSE(dlg.Document().npkModified());
}

TEST_F(FileCommands, SaveAsOffersTheFilterOfTheDocumentKind) {
    Open(Path("layers.MPL"));
    platform.AnswerSaveFile(std::nullopt);
    dlg.TriggerCommand(kCmdSaveAs);
    Open(Path("two.npk"));
    ASSERT_TRUE(dlg.Document().RenameEntry(0, "renamed.img"));
    platform.AnswerSaveFile(Path("copy.npk"));
    dlg.TriggerCommand(kCmdSaveAs);
    platform.AnswerSaveFile(Path("no/such/folder/x.npk"));
    dlg.TriggerCommand(kCmdSaveAs);

    const auto& dialogs = platform.FileDialogs();
    ASSERT_EQ(dialogs.size(), 5u);  // open, save as, open, save as, save as
    EXPECT_EQ(dialogs[1].filter, QStringLiteral("拼合方案(*.MPL)|*.MPL||"));
    EXPECT_EQ(dialogs[1].defaultExtension, QStringLiteral("MPL"));
    EXPECT_EQ(dialogs[1].proposedName, QStringLiteral("layers.MPL"));
    EXPECT_EQ(dialogs[3].filter, QStringLiteral("NPK文件(*.NPK)|*.NPK||"));
    EXPECT_EQ(dialogs[3].defaultExtension, QStringLiteral("NPK"));
    EXPECT_EQ(dialogs[3].proposedName, QStringLiteral("two.npk"));
    // The success took the new path; the failure kept it.
    EXPECT_EQ(dlg.Document().npkPath(), Path("copy.npk"));
    EXPECT_EQ(test::ReadArchive(dir.file("copy.npk")).count(), 2u);
    EXPECT_FALSE(dlg.Document().npkModified());
    const std::vector<QString> texts = platform.MessageTexts();
    EXPECT_TRUE(texts.back().startsWith(QStringLiteral("NPK保存失败喵！\n")));
    EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("NPK保存完毕喵！"));
}

TEST_F(FileCommands, ANewDocumentIsWrittenOnlyWhereThePersonPlacesIt) {
    // Nothing open: Save and Save as are greyed and write nothing.
    auto menu = dlg.BuildPopup(kPopupMain);
    EXPECT_FALSE(FindAction(*menu, kCmdSave)->isEnabled());
    EXPECT_FALSE(FindAction(*menu, kCmdSaveAs)->isEnabled());
    dlg.TriggerCommand(kCmdSave);
    dlg.TriggerCommand(kCmdSaveAs);
    EXPECT_TRUE(platform.FileDialogs().empty());
    EXPECT_TRUE(platform.Messages().empty());

    // A new archive has no file: its first Save asks where, proposing the new name.
    dlg.Document().NewArchive(false);
    ASSERT_TRUE(dlg.Document().InsertEntries(0, {{Loaded(vantor::test::sampleV2Img()), "a.img"}},
                                             QStringLiteral("插入IMG")));
    platform.AnswerSaveFile(std::nullopt);
    dlg.TriggerCommand(kCmdSave);
    ASSERT_EQ(platform.FileDialogs().size(), 1u);
    EXPECT_EQ(platform.FileDialogs()[0].proposedName, QStringLiteral("newNPK.npk"));
    EXPECT_TRUE(platform.Messages().empty());
    EXPECT_TRUE(dlg.Document().HasUnsavedWork());

    // The unsaved-work guard's "save" asks where too; once placed, Save writes there.
    platform.AnswerMessage(MessageResult::kYes);
    platform.AnswerSaveFile(Path("placed.npk"));
    EXPECT_TRUE(dlg.GuardUnsavedWork());
    EXPECT_EQ(dlg.Document().npkPath(), Path("placed.npk"));
    EXPECT_EQ(test::ReadArchive(dir.file("placed.npk")).count(), 1u);
    ASSERT_TRUE(dlg.Document().RenameEntry(0, "b.img"));
    dlg.TriggerCommand(kCmdSave);
    EXPECT_EQ(platform.FileDialogs().size(), 2u);
    EXPECT_EQ(test::ReadArchive(dir.file("placed.npk")).entry(0).name, "b.img");
    EXPECT_TRUE(platform.ScriptDone());
}

TEST_F(FileCommands, ADamagedArchiveIsNamedAndNotOpened) {
    Open(Path("two.npk"));
    // 60 bytes whose header claims 2^31 entries.
    ByteStream head;
    ASSERT_TRUE(head.loadFromFile(dir.file("two.npk")));
    ByteStream cut = ByteStream::fromBytes(head.bytes().first(60));
    cut.overwriteU32(16, 0x80000000u);
    ASSERT_TRUE(cut.saveToFile(dir.file("damaged.npk")));
    platform.ClearMessages();
    Open(Path("damaged.npk"));
    const RecordedMessage refused{QStringLiteral("读取失败！\n") + Path("damaged.npk") +
                                      QStringLiteral("\n文件已损坏：索引超出了文件末尾。"),
                                  QString(), MessageButtons::kOk, false};
    EXPECT_EQ(platform.Messages(), std::vector<RecordedMessage>{refused});
    EXPECT_EQ(dlg.Document().npkPath(), Path("two.npk"));
    EXPECT_EQ(dlg.Document().npk().count(), 2u);
}

TEST_F(FileCommands, HelpSaysWhenNothingCanShowIt) {
    platform.RefuseDocuments();
    dlg.TriggerCommand(kCmdWiki);
    ASSERT_EQ(platform.OpenedDocuments().size(), 1u);
    ASSERT_EQ(platform.Messages().size(), 1u);
    EXPECT_TRUE(platform.Messages()[0].text.startsWith(
        QStringLiteral("没有可以打开帮助页面的浏览器喵！帮助文件在：\n")));
    EXPECT_TRUE(platform.Messages()[0].text.endsWith(platform.OpenedDocuments()[0]));
}

TEST_F(FileCommands, AboutHelpAndTheGreyedTools) {
    dlg.TriggerCommand(kCmdAbout);
    // The About box names the program and its version.
    const std::string about = "Vantor " + std::string(vantor::kVersion);
    EXPECT_EQ(platform.Messages(), std::vector<RecordedMessage>{Plain(about.c_str())});
    dlg.TriggerCommand(kCmdWiki);
    ASSERT_EQ(platform.OpenedDocuments().size(), 1u);
    EXPECT_TRUE(platform.OpenedDocuments()[0].endsWith(QStringLiteral("help.html")));
    EXPECT_TRUE(QFileInfo(platform.OpenedDocuments()[0]).isFile());

    const auto menu = dlg.BuildPopup(kPopupMain);
    for (const int tool : {kCmdImgLocator, kCmdFittingRoom, kCmdNpkDictionary}) {
        const QAction* action = FindAction(*menu, tool);
        ASSERT_NE(action, nullptr) << tool;
        EXPECT_EQ(action->isEnabled(), dlg.Actions().HasHandler(tool)) << tool;
    }
    EXPECT_FALSE(FindAction(*menu, kCmdSave)->isEnabled());
    EXPECT_TRUE(FindAction(*menu, kCmdSettings)->isEnabled());
}

}  // namespace
}  // namespace vantor::ui
