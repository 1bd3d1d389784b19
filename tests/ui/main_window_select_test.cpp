// MainWindow: selecting and confirming IMGs, the arrow-key throttle, the origin steps and the
// pop-up menus.

#include <new>

#include <QAction>
#include <QLineEdit>
#include <QMenu>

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

const RecordedMessage kSaveQuestion{QStringLiteral("这个IMG已经被你改动了喵，要保存喵？"),
                                    QStringLiteral("提示喵"), MessageButtons::kYesNo, false};
const RecordedMessage kSaved{QStringLiteral("IMG已保存完毕喵！"), QStringLiteral("提示喵！"),
                             MessageButtons::kOk, false};

class VantorDlgSelect : public ::testing::Test {
  protected:
    void SetUp() override {
        dlg.Document().OpenArchive(
            test::ArchiveOf({{"a.img", Loaded(vantor::test::sampleV2Img())},
                             {"b.img", Loaded(vantor::test::sampleV4Img())}}),
            QStringLiteral("ab.npk"), false);
        dlg.UpdateImgList();
        dlg.SelectImg(0);
    }
    // Edits the current IMG as a frame command would.
    void EditCurrentImg() {
        ASSERT_TRUE(dlg.Document().EditCurrentImg(
            QStringLiteral("删除贴图"), [](ImgFile& img) { return removeFrame(img, 1); }));
    }
    std::uint32_t StoredFrames(std::uint32_t entry) const {
        ImgFile img;
        EXPECT_TRUE(dlg.Document().npk().loadEntryImg(entry, img));
        return img.frameCount;
    }
    QString Status(const char* id) const { return dlg.findChild<QLineEdit*>(id)->text(); }

    ScriptedPlatform platform;
    MainWindow dlg{platform, EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
};

TEST_F(VantorDlgSelect, YesToTheSaveQuestionConfirmsBeforeSwitching) {
    EditCurrentImg();
    EXPECT_EQ(Status("statusSaved"), QStringLiteral("IMG未保存"));
    platform.AnswerMessage(MessageResult::kYes);
    dlg.SelectImg(1);
    EXPECT_EQ(platform.Messages(), (std::vector<RecordedMessage>{kSaveQuestion, kSaved}));
    EXPECT_EQ(StoredFrames(0), 1u);  // the edit reached entry 0
    EXPECT_FALSE(dlg.Document().imgModified());
    EXPECT_EQ(dlg.Document().selectedImg(), 1);
    EXPECT_EQ(dlg.ImgList().GetSelectionMark(), 1);
    EXPECT_EQ(dlg.Document().currentImg().version, 4u);
    EXPECT_EQ(Status("statusSaved"), QStringLiteral("IMG已保存"));
    EXPECT_EQ(Status("statusImg"), QStringLiteral("IMG:1"));
}

TEST_F(VantorDlgSelect, NoToTheSaveQuestionDiscardsTheChange) {
    EditCurrentImg();
    platform.AnswerMessage(MessageResult::kNo);
    dlg.SelectImg(1);
    EXPECT_EQ(platform.Messages(), std::vector<RecordedMessage>{kSaveQuestion});
    EXPECT_EQ(StoredFrames(0), 2u);
    EXPECT_FALSE(dlg.Document().imgModified());
    EXPECT_EQ(Status("statusSaved"), QStringLiteral("IMG已保存"));
    EXPECT_EQ(dlg.Document().currentImg().version, 4u);

    // Unchanged: no question at all. A click beside the rows only refreshes the status.
    dlg.SelectImg(-1);
    EXPECT_EQ(platform.Messages().size(), 1u);
    EXPECT_EQ(dlg.Document().selectedImg(), -1);
    EXPECT_EQ(Status("statusImg"), QStringLiteral("IMG:未选"));
    EXPECT_EQ(dlg.Document().currentImg().version, 4u);
}

TEST_F(VantorDlgSelect, ConfirmImgWritesTheSelectedEntryBack) {
    EditCurrentImg();
    dlg.ConfirmImg();
    EXPECT_EQ(platform.Messages(), std::vector<RecordedMessage>{kSaved});
    EXPECT_EQ(StoredFrames(0), 1u);
    EXPECT_EQ(StoredFrames(1), 2u);
    EXPECT_FALSE(dlg.Document().imgModified());
    EXPECT_EQ(dlg.FrameList().ItemCount(), 1);
    EXPECT_EQ(dlg.ImgList().ItemCount(), 2);
    EXPECT_EQ(dlg.ImgList().GetSelectionMark(), 0);

    // Without a selected IMG nothing happens.
    ASSERT_TRUE(dlg.Document().EditCurrentImg(QStringLiteral("删除贴图"),
                                              [](ImgFile& img) { return removeFrame(img, 0); }));
    dlg.Document().SetSelectedImg(-1);
    platform.ClearMessages();
    dlg.ConfirmImg();
    EXPECT_TRUE(platform.Messages().empty());
    EXPECT_TRUE(dlg.Document().imgModified());
}

TEST_F(VantorDlgSelect, ConfirmCommandAndItsMenuItemRunTheSameHandler) {
    EditCurrentImg();
    EXPECT_TRUE(dlg.TriggerCommand(kCmdConfirmImg));
    EXPECT_EQ(StoredFrames(0), 1u);
    ASSERT_TRUE(dlg.Document().EditCurrentImg(QStringLiteral("删除贴图"),
                                              [](ImgFile& img) { return removeFrame(img, 0); }));
    const std::unique_ptr<QMenu> menu = dlg.BuildPopup(kPopupConfirm);
    FindAction(*menu, kCmdConfirmImg)->trigger();
    EXPECT_EQ(StoredFrames(0), 0u);
    EXPECT_EQ(platform.Messages(), (std::vector<RecordedMessage>{kSaved, kSaved}));
}

TEST_F(VantorDlgSelect, ArrowKeysAreThrottled) {
    dlg.OnFrameListKey(1);
    dlg.OnFrameListKey(0);  // inside the throttle: no step yet
    EXPECT_EQ(dlg.Context().selection().frame(), 1);
    EXPECT_EQ(dlg.KeyThrottle(), 5);
    ASSERT_TRUE(test::PumpUntil([&] { return dlg.KeyThrottle() == 0; }));
    dlg.OnFrameListKey(0);
    EXPECT_EQ(dlg.Context().selection().frame(), 0);

    ASSERT_TRUE(test::PumpUntil([&] { return dlg.KeyThrottle() == 0; }));
    dlg.OnImgListKey(1);
    EXPECT_EQ(dlg.Document().selectedImg(), 1);
    EXPECT_EQ(dlg.KeyThrottle(), 10);
    dlg.OnImgListKey(0);
    EXPECT_EQ(dlg.Document().selectedImg(), 1);
    // The key that came inside the window is handled once the window closes.
    ASSERT_TRUE(test::PumpUntil([&] { return dlg.Document().selectedImg() == 0; }));
}

TEST_F(VantorDlgSelect, ArrowKeyInTheImgListAsksFirstAndKeepsTheNewRow) {
    EditCurrentImg();
    platform.AnswerMessage(MessageResult::kYes);
    dlg.OnImgListKey(1);  // confirming refills the list
    EXPECT_EQ(platform.Messages(), (std::vector<RecordedMessage>{kSaveQuestion, kSaved}));
    EXPECT_EQ(StoredFrames(0), 1u);
    EXPECT_EQ(dlg.Document().selectedImg(), 1);
    EXPECT_EQ(dlg.ImgList().GetSelectionMark(), 1);
    EXPECT_EQ(dlg.ImgList().SelectedRows(), QList<int>{1});
}

TEST_F(VantorDlgSelect, ACommandThatRunsOutOfMemoryIsReported) {
    dlg.Actions().SetHandler(kCmdAbout, [] { throw std::bad_alloc(); });
    EXPECT_TRUE(dlg.TriggerCommand(kCmdAbout));
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<QString>{QStringLiteral("内存不足，操作未能完成喵！")});
}

TEST_F(VantorDlgSelect, OriginStepsMoveTheOrigin) {
    dlg.OnOriginStep(false, 1);
    dlg.OnOriginStep(true, -1);
    dlg.OnOriginStep(true, -1);
    EXPECT_EQ(dlg.View().originX(), 1);
    EXPECT_EQ(dlg.View().originY(), -2);
    EXPECT_EQ(dlg.findChild<QLineEdit*>("originY")->text(), QStringLiteral("-2"));
}

TEST_F(VantorDlgSelect, PopupItemsAreGreyedForTheState) {
    const auto enabledIn = [](MainWindow& window, int popup, int id) {
        const std::unique_ptr<QMenu> menu = window.BuildPopup(popup);
        const QAction* action = FindAction(*menu, id);
        EXPECT_NE(action, nullptr) << popup << " " << id;
        return action != nullptr && action->isEnabled();
    };
    const auto enabled = [&](int popup, int id) { return enabledIn(dlg, popup, id); };
    // An item whose command has no handler is greyed whatever the state.
    ASSERT_TRUE(enabled(kPopupMain, kCmdFittingRoom));
    dlg.Actions().SetHandler(kCmdFittingRoom, nullptr);
    EXPECT_FALSE(enabled(kPopupMain, kCmdFittingRoom));
    // Stand-ins for the commands still to come, so that the state rules show.
    for (const int id : {kCmdExpandFrames, kCmdFrameParameters, kCmdAddColorBlank})
        if (!dlg.Actions().HasHandler(id)) dlg.Actions().SetHandler(id, [] {});
    EXPECT_TRUE(enabled(kPopupMain, kCmdSave));
    EXPECT_FALSE(enabled(kPopupImgList, kCmdMerge));
    EXPECT_FALSE(enabled(kPopupImgList, kCmdSortByAvatarNames));
    dlg.Document().OpenArchive(NpkPack(dlg.Document().npk()), QStringLiteral("ab.mpl"), true);
    EXPECT_TRUE(enabled(kPopupImgList, kCmdMerge));

    // Version 2, frame 1 (a link) is the selection mark.
    dlg.FrameList().SetSelectionMark(1);
    for (const int id :
         {kCmdExtractFramePid, kCmdExtractAllFramePids, kCmdFrameParameters, kCmdExpandFrames})
        EXPECT_FALSE(enabled(kPopupFrameList, id)) << id;
    EXPECT_TRUE(enabled(kPopupFrameList, kCmdExtractFramePng));
    dlg.FrameList().SetSelectionMark(0);
    EXPECT_TRUE(enabled(kPopupFrameList, kCmdExpandFrames));
    EXPECT_TRUE(enabled(kPopupFrameList, kCmdFrameParameters));

    dlg.SelectImg(1);  // version 4
    EXPECT_TRUE(enabled(kPopupFrameList, kCmdExtractFramePid));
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

    dlg.View().setRelativeDisplay(true);
    const std::unique_ptr<QMenu> canvas = dlg.BuildPopup(kPopupCanvas);
    EXPECT_TRUE(FindAction(*canvas, kCmdRelativeDisplay)->isChecked());
    EXPECT_FALSE(FindAction(*canvas, kCmdIndexDisplay)->isChecked());
}

}  // namespace
}  // namespace vantor::ui
