// NewDocumentDialog: the six kinds of new document.

#include <QComboBox>

#include <gtest/gtest.h>

#include "scripted_platform.h"
#include "ui/actions/command_ids.h"
#include "ui/dialogs/new_document_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui_test_support.h"

namespace vantor::ui {
namespace {

using Kind = NewDocumentDialog::Kind;

using test::ScriptedPlatform;

// Runs the new-document dialog against a main window that already holds an archive. A command
// opens the dialog, clickKind chooses a kind and onOk replaces the document, after which the tests
// look at the paths, the mode, the archive, the lists and the current IMG. Cancelling has to leave
// the old document in place. Replacing an archive with unsaved changes asks first, so the answer
// must be queued before onOk.
class NewDocumentDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A document to replace.
        mainWindow.document().openArchive(
            test::ArchiveOf({{"old.img", test::Loaded(vantor::test::sampleV4Img())}}),
            QStringLiteral("/somewhere/old.npk"), false);
        mainWindow.updateImgList();
        mainWindow.selectImg(0);
    }

    ScriptedPlatform platform;
    MainWindow mainWindow{platform,
                          EditorSettings{QStringLiteral("/out"), QStringLiteral("/game")}};
    // Bound to the dialog that the window hands out, so it has to be declared after the window.
    NewDocumentDialog& dialog = mainWindow.newDocumentDialog();
};

TEST_F(NewDocumentDialogTest, EveryKindCreatesItsDocument) {
    const struct {
        Kind kind;
        std::uint32_t version;  // 0: no IMG
        const char* npkPath;
        const char* imgPath;
        bool mixPlan;
    } cases[] = {
        // The IMG of the replaced document is not shown on as if it were part of the new one.
        {Kind::kNpk, 0, "newNPK.npk", "newIMG.img", false},
        {Kind::kMixPlan, 0, "new_mix_plan.mpl", "newIMG.img", true},
        {Kind::kImgV2, 2, "newNPK.npk", "newV2.img", false},
        {Kind::kImgV4, 4, "newNPK.npk", "newV4.img", false},
        {Kind::kImgV5, 5, "newNPK.npk", "newV5.img", false},
        {Kind::kImgV6, 6, "newNPK.npk", "newV6.img", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // A document of the other kind, with an IMG path of its own, to replace.
        mainWindow.document().openArchive(
            test::ArchiveOf({{"old.img", test::Loaded(vantor::test::sampleV4Img())}}),
            QStringLiteral("/somewhere/old.npk"), !c.mixPlan);
        // Makes sure the old path differs from all the expected ones, so finding a new name later
        // proves that it was replaced.
        ASSERT_EQ(mainWindow.document().imgPath(), QStringLiteral("old.img"));
        ASSERT_TRUE(mainWindow.triggerCommand(kCmdNew));
        EXPECT_TRUE(dialog.isVisible());
        // The kind chosen in the previous round is still the last one clicked, so from the second
        // kind on this would fail if opening did not reset the choice.
        EXPECT_EQ(dialog.selectedKind(), Kind::kNpk);  // every opening starts at NPK
        dialog.clickKind(c.kind);
        dialog.onOk();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(mainWindow.document().npkPath(), QString::fromUtf8(c.npkPath));
        EXPECT_EQ(mainWindow.document().imgPath(), QString::fromUtf8(c.imgPath));
        EXPECT_EQ(mainWindow.document().mixPlanMode(), c.mixPlan);
        EXPECT_TRUE(mainWindow.document().documentOpen());
        // The index is 0 even for kinds that create an archive without entries, so an index of 0
        // does not promise that entry 0 exists.
        EXPECT_EQ(mainWindow.document().selectedImg(), 0);
        if (c.version == 0) {
            EXPECT_EQ(mainWindow.document().npk().count(), 0u);
            EXPECT_EQ(mainWindow.imgList().itemCount(), 0);
            // The checks below read entry 0, which an empty archive does not have.
            continue;
        }
        ASSERT_EQ(mainWindow.document().npk().count(), 1u);
        EXPECT_EQ(mainWindow.imgList().getSelectionMark(), 0);
        // The entry is called new.img for all four versions; the version appears in the document's
        // IMG path, such as newV4.img, and not in the archive.
        EXPECT_EQ(mainWindow.document().npk().entry(0).name, "new.img");
        EXPECT_EQ(mainWindow.imgList().itemText(0, 0), QStringLiteral("new.img"));
        EXPECT_EQ(mainWindow.document().currentImg().version, c.version);
        EXPECT_EQ(mainWindow.frameList().itemCount(), 0);
        ImgFile stored;
        // The entry is parsed again from the archive, because the current IMG is a separate copy
        // that may already differ from it.
        ASSERT_TRUE(mainWindow.document().npk().loadEntryImg(0, stored));
        EXPECT_EQ(stored.version, c.version);
        if (c.version == 2) {
            // With no frames in it, a version 2 entry takes 32 bytes.
            EXPECT_EQ(mainWindow.document().npk().entry(0).length, 32u);
        }
        if (c.version == 6) {
            // The scheme is added after the append: the archive's copy has none yet.
            EXPECT_EQ(mainWindow.document().currentImg().palettes.size(), 1u);
            EXPECT_TRUE(mainWindow.document().currentImg().palettes[0].empty());
            EXPECT_TRUE(stored.palettes.empty());
            // The box is filled from the current IMG and so shows the one empty scheme that the
            // archive's copy lacks.
            ASSERT_EQ(mainWindow.paletteBox().count(), 1);
            EXPECT_EQ(mainWindow.paletteBox().itemText(0), QStringLiteral("调色板方案0"));
            EXPECT_EQ(mainWindow.paletteChoice(), 0);
        }
    }
    EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(NewDocumentDialogTest, DescriptionsFollowTheChosenKind) {
    mainWindow.triggerCommand(kCmdNew);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("新建"));
    // Nothing has been clicked yet, so this is the text for the kind that is chosen on opening.
    EXPECT_EQ(
        dialog.description(),
        QStringLiteral("新建一个NPK文件。\n"
                       "新建一个不含有任何IMG的NPK文件，您需要自行添加所需要的外部IMG文件。"));
    // Just the first and last parts of each text are compared, so the wording between them can
    // change without breaking the test. The line breaks at the ends are part of the match.
    const struct {
        Kind kind;
        const char* first;
        const char* last;
    } cases[] = {
        {Kind::kMixPlan, "新建一个拼合方案。\n",
         "您可以像IMG那样调整每个图层的信息，然后通过浏览来确定最后拼合的效果。\n"},
        {Kind::kImgV2, "新建一个版本号为2的IMG文件。\n",
         "您即将建立一个V2的IMG文件，您需要自行添加贴图文件。"},
        {Kind::kImgV4, "新建一个版本号为4的IMG文件。\n", "我们建议您使用索引方式添加贴图。"},
        {Kind::kImgV5, "新建一个版本号为5的IMG文件。\n",
         "本作支持将PNG贴图转化为DDS但会严重失真，应慎用。\n"
         "您即将建立一个V5的IMG文件，您需要自行添加DDS贴图，并通过设置引用DDS标号以及范围来创建普通"
         "的帧贴图"
         "。"},
        {Kind::kImgV6, "新建一个版本号为6的IMG文件。\n",
         "使用V6可以制作与一个V4相同形状但不同颜色款式的IMG。\n"
         "您即将建立一个V6的IMG文件，您需要自行添加颜色方案，并可以像V4那样操作它，但鉴于效率问题，"
         "您不能使用"
         "添加贴图功能。"},
    };
    for (const auto& c : cases) {
        // The description changes on the click itself, before anything is confirmed.
        dialog.clickKind(c.kind);
        EXPECT_EQ(dialog.selectedKind(), c.kind);
        EXPECT_TRUE(dialog.description().startsWith(QString::fromUtf8(c.first)))
            << static_cast<int>(c.kind);
        EXPECT_TRUE(dialog.description().endsWith(QString::fromUtf8(c.last)))
            << static_cast<int>(c.kind);
    }
    dialog.onCancel();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(mainWindow.document().npkPath(),
              QStringLiteral("/somewhere/old.npk"));  // nothing created
}

TEST_F(NewDocumentDialogTest, ConfirmingTwiceMakesAFreshArchiveEachTime) {
    mainWindow.triggerCommand(kCmdNew);
    dialog.clickKind(Kind::kImgV2);
    dialog.onOk();
    // The extra entry goes in at position 1, behind new.img. It leaves the archive with two
    // entries and marked as modified, which is what makes the next onOk ask.
    ASSERT_TRUE(mainWindow.document().insertEntries(
        1, {{mainWindow.document().currentImg(), "added.img"}}, QStringLiteral("插入IMG")));
    EXPECT_TRUE(mainWindow.document().npkModified());
    platform.AnswerMessage(MessageResult::kNo);  // the guard: discard
    // The dialog keeps version 2 as its kind, so it can be confirmed again without being reopened.
    dialog.onOk();
    // One entry shows that a new archive was started: adding to the old one would have given
    // three.
    EXPECT_EQ(mainWindow.document().npk().count(), 1u);
    EXPECT_FALSE(mainWindow.document().npkModified());
}

}  // namespace
}  // namespace vantor::ui
