// MainWindow: the one question about unsaved work before the document is replaced or closed.

#include <algorithm>

#include <QStatusBar>

#include <gtest/gtest.h>

#include "containers/img_editing.h"
#include "document_files.h"
#include "scripted_platform.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/dialogs/new_document_dialog.h"
#include "ui/main_window/main_window.h"

namespace vantor::ui {
namespace {

using test::Loaded;
using test::Q;
using test::RecordedMessage;
using test::ScriptedPlatform;

// Messages are compared with this as a whole, so the same text with other buttons or another
// caption does not count as the question.
const RecordedMessage kGuardQuestion{QStringLiteral("当前的修改还没有保存喵，要先保存喵？"),
                                     QStringLiteral("提示喵"), MessageButtons::kSaveDiscardCancel,
                                     false};

// The ways of replacing or closing the document, each after its own questions and choices.
enum class Path { kNew, kOpen, kDrop, kExit, kEscape };

// Runs each test along every path. doc.npk starts with one IMG of two frames and the edit removes
// one, so the frame count on disk tells whether a save took place: 2 means no, 1 means yes.
class UnsavedWorkGuard : public ::testing::TestWithParam<Path> {
  protected:
    void SetUp() override {
        platform.WatchStatusBar(mainWindow.statusBar());
        test::WriteArchive(dir.file("doc.npk"), {{"a.img", Loaded(vantor::test::sampleV2Img())}});
        test::WriteArchive(dir.file("other.npk"), {{"x.img", Loaded(vantor::test::sampleV4Img())},
                                                   {"y.img", Loaded(vantor::test::sampleV4Img())}});
        // Scripted answers have to be queued before the step that asks for them.
        platform.AnswerOpenFile(Q(dir.file("doc.npk")));
        mainWindow.triggerCommand(kCmdOpen);
        mainWindow.show();  // closing a shown window is what Exit and Escape end in
        // Drops what opening reported, so that the tests see only the messages of the replacement.
        platform.ClearMessages();
    }
    void editCurrentImg() {
        ASSERT_TRUE(mainWindow.document().editCurrentImg(
            QStringLiteral("删除贴图"), [](ImgFile& img) { return removeFrame(img, 1); }));
    }
    // Replaces or closes the document along path `p`, answering the guard with `answer`.
    void Replace(Path p, std::optional<MessageResult> answer) {
        const QString other = Q(dir.file("other.npk"));
        switch (p) {
            case Path::kNew:
                // The command only opens the dialog; the guard asks once OK is pressed, so its
                // answer can be queued in between.
                mainWindow.triggerCommand(kCmdNew);
                if (answer) platform.AnswerMessage(*answer);
                mainWindow.newDocumentDialog().onOk();
                return;
            case Path::kOpen:
                platform.AnswerOpenFile(other);
                if (answer) platform.AnswerMessage(*answer);
                mainWindow.triggerCommand(kCmdOpen);
                return;
            case Path::kDrop:
                // Dropping a file asks a question of its own first, so this answer has to be
                // queued ahead of the guard's.
                platform.AnswerMessage(MessageResult::kOk);
                if (answer) platform.AnswerMessage(*answer);
                mainWindow.onDropFiles({other});
                return;
            case Path::kExit:
                if (answer) platform.AnswerMessage(*answer);
                mainWindow.triggerCommand(kCmdExit);
                return;
            case Path::kEscape:
                if (answer) platform.AnswerMessage(*answer);
                test::PressKey(&mainWindow, Qt::Key_Escape);
                return;
        }
    }
    // Whether the document went: closed or replaced by another one.
    bool Replaced() const {
        return !mainWindow.isVisible() || mainWindow.document().npkPath() != Q(dir.file("doc.npk"));
    }
    // Reads the archive from disk again, so changes held only in memory do not show.
    std::uint32_t StoredFrames() const {
        ImgFile img;
        EXPECT_TRUE(test::ReadArchive(dir.file("doc.npk")).loadEntryImg(0, img));
        return img.frameCount;
    }
    bool Asked() const {
        for (const RecordedMessage& m : platform.Messages())
            if (m == kGuardQuestion) return true;
        return false;
    }

    vantor::test::TempDir dir;
    // Has to be declared before `mainWindow`, which is constructed with it and destroyed first.
    ScriptedPlatform platform;
    MainWindow mainWindow{platform,
                          EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
};

TEST_P(UnsavedWorkGuard, CancelKeepsEverything) {
    editCurrentImg();
    Replace(GetParam(), MessageResult::kCancel);
    EXPECT_TRUE(Asked());
    EXPECT_FALSE(Replaced());
    EXPECT_TRUE(mainWindow.document().imgModified());
    // The edit survives in memory (one frame) while the file still has two.
    EXPECT_EQ(mainWindow.document().currentImg().frameCount, 1u);
    EXPECT_EQ(StoredFrames(), 2u);
}

TEST_P(UnsavedWorkGuard, DiscardGoesOnWithoutSaving) {
    editCurrentImg();
    Replace(GetParam(), MessageResult::kNo);
    EXPECT_TRUE(Asked());
    EXPECT_TRUE(Replaced());
    EXPECT_EQ(StoredFrames(), 2u);
}

TEST_P(UnsavedWorkGuard, SaveConfirmsAndWritesTheArchiveFirst) {
    editCurrentImg();
    Replace(GetParam(), MessageResult::kYes);
    EXPECT_TRUE(Replaced());
    EXPECT_EQ(StoredFrames(), 1u);
    const std::vector<QString> texts = platform.MessageTexts();
    const auto at = std::find(texts.begin(), texts.end(), kGuardQuestion.text);
    ASSERT_NE(at, texts.end());
    // Guards the reads of at[1] and at[2]. Their order matters as well: the IMG has to be
    // confirmed into the archive before the archive is written, or the file would keep two frames.
    ASSERT_GE(texts.end() - at, 3);
    EXPECT_EQ(at[1], QStringLiteral("IMG已保存完毕喵！"));
    EXPECT_EQ(at[2], QStringLiteral("NPK保存完毕喵！"));
}

TEST_P(UnsavedWorkGuard, ConfirmedButUnsavedArchiveChangesCount) {
    editCurrentImg();
    // Moves the edit into the archive in memory, so the guard has to look at unsaved archive
    // changes and not just at the IMG.
    mainWindow.confirmImg();
    EXPECT_TRUE(mainWindow.document().npkModified());
    Replace(GetParam(), MessageResult::kYes);
    EXPECT_TRUE(Replaced());
    EXPECT_EQ(StoredFrames(), 1u);
}

TEST_P(UnsavedWorkGuard, NothingUnsavedAsksNothing) {
    Replace(GetParam(), std::nullopt);
    EXPECT_FALSE(Asked());
    EXPECT_TRUE(Replaced());
}

TEST_P(UnsavedWorkGuard, AFailedSaveKeepsTheDocument) {
    // Passes a copy, because openArchive replaces the document that the reference belongs to. The
    // folder does not exist, so the later save has to fail.
    mainWindow.document().openArchive(NpkPack(mainWindow.document().npk()),
                                      Q(dir.file("no/such/folder/doc.npk")), false);
    editCurrentImg();
    Replace(GetParam(), MessageResult::kYes);
    EXPECT_EQ(platform.MessageTexts().back(), QStringLiteral("NPK保存失败喵！\n") +
                                                  Q(dir.file("no/such/folder/doc.npk")) +
                                                  QStringLiteral("\nNo such file or directory"));
    EXPECT_TRUE(mainWindow.isVisible());
    // Replaced() is no use here, as it compares with doc.npk, which this document's path no longer
    // is.
    EXPECT_EQ(mainWindow.document().npkPath(), Q(dir.file("no/such/folder/doc.npk")));
    // The IMG was confirmed before the write failed, so the edit now counts as an unsaved archive
    // change.
    EXPECT_TRUE(mainWindow.document().npkModified());
}

// Six tests along five paths make 30 runs. A new Path needs an entry here as well as a case in
// Replace().
INSTANTIATE_TEST_SUITE_P(EveryPath, UnsavedWorkGuard,
                         ::testing::Values(Path::kNew, Path::kOpen, Path::kDrop, Path::kExit,
                                           Path::kEscape));

}  // namespace
}  // namespace vantor::ui
