// MainWindow: selecting and confirming IMGs, the arrow-key throttle, the origin steps and the
// pop-up menus.

#include <new>

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <QStatusBar>

#include <gtest/gtest.h>

#include "containers/img_editing.h"
#include "scripted_platform.h"
#include "ui/actions/command_ids.h"
#include "ui/actions/menu_layout.h"
#include "ui/main_window/main_window.h"
#include "ui_test_support.h"

namespace vantor::ui {
namespace {

using test::Loaded;
using test::RecordedMessage;
using test::ScriptedPlatform;

// Exercises how the main window moves between IMGs and guards unsaved edits, and how it handles
// keys, origin steps and pop-up menus. An edit changes the document's current IMG in memory and
// reaches the archive entry once it is confirmed, either by command or by answering yes when
// another IMG is selected. The tests therefore compare three things: the messages recorded by the
// scripted platform, the state of the document, and the entry as reloaded from the archive.
// Answers to questions have to be queued before the call that asks them.
const RecordedMessage kSaveQuestion{QStringLiteral("这个IMG已经被你改动了喵，要保存喵？"),
                                    QStringLiteral("提示喵"), MessageButtons::kYesNo, false};
// In the status bar.
const RecordedMessage kSaved{QStringLiteral("IMG已保存完毕喵！"), QString(), MessageButtons::kOk,
                             false, true};

class MainWindowSelect : public ::testing::Test {
  protected:
    // The saved notice goes to the status bar, so the bar has to be watched for it to appear among
    // the recorded messages in its proper order.
    MainWindowSelect() { platform.WatchStatusBar(mainWindow.statusBar()); }
    // Every test starts with entry 0, a version 2 IMG of two frames, selected and unmodified;
    // entry 1 is version 4, so the version number tells which of them is current.
    void SetUp() override {
        mainWindow.document().openArchive(
            test::ArchiveOf({{"a.img", Loaded(vantor::test::sampleV2Img())},
                             {"b.img", Loaded(vantor::test::sampleV4Img())}}),
            QStringLiteral("ab.npk"), false);
        mainWindow.updateImgList();
        mainWindow.selectImg(0);
    }
    // Edits the current IMG as a frame command would.
    void editCurrentImg() {
        // Removing frame 1 leaves one frame in memory while the entry keeps two until a confirm. A
        // failing ASSERT in a helper leaves just the helper, not the calling test.
        ASSERT_TRUE(mainWindow.document().editCurrentImg(
            QStringLiteral("删除贴图"), [](ImgFile& img) { return removeFrame(img, 1); }));
    }
    std::uint32_t StoredFrames(std::uint32_t entry) const {
        ImgFile img;
        // Loads the entry into a fresh ImgFile, so the result shows what was written to the
        // archive and not what the current IMG holds. EXPECT is used because ASSERT cannot be used
        // in a function that returns a value.
        EXPECT_TRUE(mainWindow.document().npk().loadEntryImg(entry, img));
        return img.frameCount;
    }
    QString Status(const char* id) const { return mainWindow.findChild<QLineEdit*>(id)->text(); }

    // Must be declared before the window, which receives it on construction and is destroyed
    // before it.
    ScriptedPlatform platform;
    MainWindow mainWindow{platform,
                          EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
};

TEST_F(MainWindowSelect, YesToTheSaveQuestionConfirmsBeforeSwitching) {
    editCurrentImg();
    EXPECT_EQ(Status("statusSaved"), QStringLiteral("IMG未保存"));
    platform.AnswerMessage(MessageResult::kYes);
    mainWindow.selectImg(1);
    // The order matters: the question comes first, then the save, and the switch follows.
    // Confirming after the switch would write to the wrong entry.
    EXPECT_EQ(platform.Messages(), (std::vector<RecordedMessage>{kSaveQuestion, kSaved}));
    EXPECT_EQ(StoredFrames(0), 1u);  // the edit reached entry 0
    EXPECT_FALSE(mainWindow.document().imgModified());
    EXPECT_EQ(mainWindow.document().selectedImg(), 1);
    EXPECT_EQ(mainWindow.imgList().getSelectionMark(), 1);
    EXPECT_EQ(mainWindow.document().currentImg().version, 4u);
    EXPECT_EQ(Status("statusSaved"), QStringLiteral("IMG已保存"));
    EXPECT_EQ(Status("statusImg"), QStringLiteral("IMG:1"));
}

TEST_F(MainWindowSelect, NoToTheSaveQuestionDiscardsTheChange) {
    editCurrentImg();
    platform.AnswerMessage(MessageResult::kNo);
    mainWindow.selectImg(1);
    EXPECT_EQ(platform.Messages(), std::vector<RecordedMessage>{kSaveQuestion});
    // The entry still has both frames: the edit lived in the current IMG alone and went away when
    // b.img replaced it.
    EXPECT_EQ(StoredFrames(0), 2u);
    EXPECT_FALSE(mainWindow.document().imgModified());
    EXPECT_EQ(Status("statusSaved"), QStringLiteral("IMG已保存"));
    EXPECT_EQ(mainWindow.document().currentImg().version, 4u);

    // Unchanged: no question at all. A click beside the rows only refreshes the status.
    mainWindow.selectImg(-1);
    EXPECT_EQ(platform.Messages().size(), 1u);
    EXPECT_EQ(mainWindow.document().selectedImg(), -1);
    EXPECT_EQ(Status("statusImg"), QStringLiteral("IMG:未选"));
    // Deselecting clears the index but keeps the last IMG loaded, so the current IMG is still
    // version 4 while the status says that none is selected.
    EXPECT_EQ(mainWindow.document().currentImg().version, 4u);
}

TEST_F(MainWindowSelect, ConfirmImgWritesTheSelectedEntryBack) {
    editCurrentImg();
    mainWindow.confirmImg();
    EXPECT_EQ(platform.Messages(), std::vector<RecordedMessage>{kSaved});
    EXPECT_EQ(StoredFrames(0), 1u);
    // The neighbouring entry keeps its two frames, so the confirm touched the selected one alone.
    EXPECT_EQ(StoredFrames(1), 2u);
    EXPECT_FALSE(mainWindow.document().imgModified());
    // Confirming refills both lists from the new state and puts the mark back on the confirmed
    // row.
    EXPECT_EQ(mainWindow.frameList().itemCount(), 1);
    EXPECT_EQ(mainWindow.imgList().itemCount(), 2);
    EXPECT_EQ(mainWindow.imgList().getSelectionMark(), 0);

    // Without a selected IMG nothing happens.
    ASSERT_TRUE(mainWindow.document().editCurrentImg(
        QStringLiteral("删除贴图"), [](ImgFile& img) { return removeFrame(img, 0); }));
    // Set on the document directly, since selectImg(-1) would first ask about the unsaved edit.
    // With no index there is no entry to write to, so the confirm stays silent and the IMG remains
    // modified.
    mainWindow.document().setSelectedImg(-1);
    platform.ClearMessages();
    mainWindow.confirmImg();
    EXPECT_TRUE(platform.Messages().empty());
    EXPECT_TRUE(mainWindow.document().imgModified());
}

TEST_F(MainWindowSelect, ConfirmCommandAndItsMenuItemRunTheSameHandler) {
    editCurrentImg();
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdConfirmImg));
    EXPECT_EQ(StoredFrames(0), 1u);
    // A second edit is needed so that the menu item has something new to write: the stored count
    // goes from 2 to 1 through the command and from 1 to 0 through the menu.
    ASSERT_TRUE(mainWindow.document().editCurrentImg(
        QStringLiteral("删除贴图"), [](ImgFile& img) { return removeFrame(img, 0); }));
    // The caller owns the menu, and it has to outlive the trigger, because the action belongs to
    // it.
    const std::unique_ptr<QMenu> menu = mainWindow.buildPopup(kPopupConfirm);
    findAction(*menu, kCmdConfirmImg)->trigger();
    EXPECT_EQ(StoredFrames(0), 0u);
    EXPECT_EQ(platform.Messages(), (std::vector<RecordedMessage>{kSaved, kSaved}));
}

TEST_F(MainWindowSelect, ArrowKeysAreThrottled) {
    mainWindow.onFrameListKey(1);
    mainWindow.onFrameListKey(0);  // inside the throttle: no step yet
    EXPECT_EQ(mainWindow.context().selection().frame(), 1);
    // An accepted key in the frame list sets the throttle to 5; the second key arrived before it
    // ran down, so the frame is still 1.
    EXPECT_EQ(mainWindow.keyThrottle(), 5);
    // The throttle falls while events are processed, so the test pumps the event loop instead of
    // just waiting.
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.keyThrottle() == 0; }));
    mainWindow.onFrameListKey(0);
    EXPECT_EQ(mainWindow.context().selection().frame(), 0);

    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.keyThrottle() == 0; }));
    mainWindow.onImgListKey(1);
    EXPECT_EQ(mainWindow.document().selectedImg(), 1);
    // The window is twice as long for the IMG list as for the frame list, where it is 5.
    EXPECT_EQ(mainWindow.keyThrottle(), 10);
    mainWindow.onImgListKey(0);
    EXPECT_EQ(mainWindow.document().selectedImg(), 1);
    // The key that came inside the window is handled once the window closes.
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.document().selectedImg() == 0; }));
}

TEST_F(MainWindowSelect, ArrowKeyInTheImgListAsksFirstAndKeepsTheNewRow) {
    editCurrentImg();
    platform.AnswerMessage(MessageResult::kYes);
    mainWindow.onImgListKey(1);  // confirming refills the list
    EXPECT_EQ(platform.Messages(), (std::vector<RecordedMessage>{kSaveQuestion, kSaved}));
    EXPECT_EQ(StoredFrames(0), 1u);
    EXPECT_EQ(mainWindow.document().selectedImg(), 1);
    // Confirming entry 0 refills the list and restores its mark to row 0, so the new row has to be
    // marked and selected after that. Both are checked because the mark and the selection are
    // separate states of the list.
    EXPECT_EQ(mainWindow.imgList().getSelectionMark(), 1);
    EXPECT_EQ(mainWindow.imgList().selectedRows(), QList<int>{1});
}

TEST_F(MainWindowSelect, ACommandThatRunsOutOfMemoryIsReported) {
    mainWindow.actionTable().setHandler(kCmdAbout, [] { throw std::bad_alloc(); });
    // The exception is caught inside triggerCommand and turned into a message. The result is still
    // true, as the command had a handler and was run.
    EXPECT_TRUE(mainWindow.triggerCommand(kCmdAbout));
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<QString>{QStringLiteral("内存不足，操作未能完成喵！")});
}

TEST_F(MainWindowSelect, OriginStepsMoveTheOrigin) {
    // The first argument picks the axis, false for X and true for Y; the second is the step. The
    // two steps of -1 on Y add up to -2, and the edit field follows the view.
    mainWindow.onOriginStep(false, 1);
    mainWindow.onOriginStep(true, -1);
    mainWindow.onOriginStep(true, -1);
    EXPECT_EQ(mainWindow.view().originX(), 1);
    EXPECT_EQ(mainWindow.view().originY(), -2);
    EXPECT_EQ(mainWindow.findChild<QLineEdit*>("originY")->text(), QStringLiteral("-2"));
}

TEST_F(MainWindowSelect, PopupItemsAreGreyedForTheState) {
    // Item states are settled while a menu is built, so a new menu is built for each question and
    // dropped after the answer. An absent item is reported by EXPECT_NE; without that, the
    // returned false would pass for a greyed item.
    const auto enabledIn = [](MainWindow& window, int popup, int id) {
        const std::unique_ptr<QMenu> menu = window.buildPopup(popup);
        const QAction* action = findAction(*menu, id);
        EXPECT_NE(action, nullptr) << popup << " " << id;
        return action != nullptr && action->isEnabled();
    };
    const auto enabled = [&](int popup, int id) { return enabledIn(mainWindow, popup, id); };
    // An item whose command has no handler is greyed whatever the state.
    ASSERT_TRUE(enabled(kPopupMain, kCmdFittingRoom));
    mainWindow.actionTable().setHandler(kCmdFittingRoom, nullptr);
    EXPECT_FALSE(enabled(kPopupMain, kCmdFittingRoom));
    // Stand-ins for the commands still to come, so that the state rules show.
    for (const int id : {kCmdExpandFrames, kCmdFrameParameters, kCmdAddColorBlank})
        if (!mainWindow.actionTable().hasHandler(id))
            mainWindow.actionTable().setHandler(id, [] {});
    EXPECT_TRUE(enabled(kPopupMain, kCmdSave));
    EXPECT_FALSE(enabled(kPopupImgList, kCmdMerge));
    EXPECT_FALSE(enabled(kPopupImgList, kCmdSortByAvatarNames));
    // Merging needs mix plan mode, so the same archive is reopened with the last argument true. A
    // copy is passed because the source is the very archive being replaced.
    mainWindow.document().openArchive(NpkPack(mainWindow.document().npk()),
                                      QStringLiteral("ab.mpl"), true);
    EXPECT_TRUE(enabled(kPopupImgList, kCmdMerge));

    // Version 2, frame 1 (a link) is the selection mark.
    mainWindow.frameList().setSelectionMark(1);
    for (const int id :
         {kCmdExtractFramePid, kCmdExtractAllFramePids, kCmdFrameParameters, kCmdExpandFrames})
        EXPECT_FALSE(enabled(kPopupFrameList, id)) << id;
    // A link can still be extracted as PNG, although the commands above are greyed for it.
    EXPECT_TRUE(enabled(kPopupFrameList, kCmdExtractFramePng));
    // Row 0 is a real frame, so expanding and editing its parameters become available without
    // reselecting the IMG.
    mainWindow.frameList().setSelectionMark(0);
    EXPECT_TRUE(enabled(kPopupFrameList, kCmdExpandFrames));
    EXPECT_TRUE(enabled(kPopupFrameList, kCmdFrameParameters));

    mainWindow.selectImg(1);  // version 4
    EXPECT_TRUE(enabled(kPopupFrameList, kCmdExtractFramePid));
    // Version 4 allows colours to be added but no further palettes.
    EXPECT_FALSE(enabled(kPopupColorList, kCmdAddPalette));
    EXPECT_TRUE(enabled(kPopupColorBlank, kCmdAddColorBlank));
    EXPECT_FALSE(enabled(kPopupColorBlank, kCmdAddPaletteBlank));

    // Before any document is open.
    MainWindow fresh{platform, EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
    EXPECT_FALSE(enabledIn(fresh, kPopupMain, kCmdSave));
    for (const auto& [popup, id] : {std::pair{kPopupImgBlank, kCmdInsertImgBlank},
                                    {kPopupFrameBlank, kCmdAddFrameBlank},
                                    {kPopupTextureBlank, kCmdAddTextureBlank},
                                    {kPopupColorBlank, kCmdImportCidBlank}})
        EXPECT_FALSE(enabledIn(fresh, popup, id)) << id;

    // Check marks are also read at build time, so the switch has to be set before the menu is
    // made.
    mainWindow.view().setRelativeDisplay(true);
    const std::unique_ptr<QMenu> canvas = mainWindow.buildPopup(kPopupCanvas);
    EXPECT_TRUE(findAction(*canvas, kCmdRelativeDisplay)->isChecked());
    EXPECT_FALSE(findAction(*canvas, kCmdIndexDisplay)->isChecked());
}

}  // namespace
}  // namespace vantor::ui
