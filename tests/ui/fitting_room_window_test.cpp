// FittingRoomWindow: loading a type's part archives, the item and palette lists, the frames, the
// preview, the hand-over to the main window and the ordering of loads and draws, driven through
// the tool's handlers with a scripted person.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include "avatar/avatar_compose.h"
#include "codecs/png_file.h"
#include "containers/img_editing.h"
#include "context_fixture.h"
#include "document_files.h"
#include "scripted_platform.h"
#include "test_support/avatar_archives.h"
#include "test_support/named_child.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/tool_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/tools/fitting_room_window.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

using test::Q;
using test::RecordedMessage;
using test::ScriptedPlatform;
using vantor::test::avatarLayerImg;
using vantor::test::writeAvatarArchive;

// Expected caption of the load and folder messages. The hand-over and about messages are checked
// against an empty caption instead.
const QString kCaption = QStringLiteral("提示喵");

// Reads the box by index, so a comparison with a QStringList covers order and length as well as
// the texts.
QStringList Texts(const QComboBox& box) {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts += box.itemText(i);
    return texts;
}

// Keeps the order of the layers, so index 0 is the topmost one. Tests below rely on that when they
// pick a layer by position.
std::vector<std::string> EntryNames(const std::vector<AvatarLayer>& layers) {
    std::vector<std::string> names;
    for (const AvatarLayer& l : layers)
        names.push_back(l.entryName);
    return names;
}

// A resource folder with the archives of two types. Swordman (type 1): coats 12 (layers a, c),
// 13 and a marked 14, a version-6 cap, two skins of 3 frames, a damaged hair archive; the other
// parts are missing. Fighter (type 3): one coat and a skin.
class FittingRoomWindowTest : public ::testing::Test {
  protected:
    // A failed ASSERT in here is fatal, and googletest then skips the test body, so no test runs
    // on a half-written folder or a null tool.
    void SetUp() override {
        const std::string packs = dir.file("packs");
        std::filesystem::create_directories(packs);
        ImgFile cap;
        loadImg(vantor::test::sampleV6Img().stream(), cap);
        setFrameParameter(cap, 0, kBasePoint, 40, 30);
        ASSERT_TRUE(writeAvatarArchive(packs, 1, 1, {{"sprite/sm_cap0005a.img", cap}}));
        ASSERT_TRUE(writeAvatarArchive(
            packs, 1, 5,
            {{"sprite/sm_coat0012a.img", avatarLayerImg(Argb(128, 200, 0, 0), 30, 40, 10, 20)},
             {"sprite/sm_coat0012c.img", avatarLayerImg(Argb(200, 0, 200, 0), 30, 10, 15, 25)},
             {"sprite/sm_coat0013a.img", avatarLayerImg(Argb(255, 0, 0, 200), 20, 20, 30, 30)},
             {"sprite/(tn)sm_coat0014b.img", avatarLayerImg(Argb(99, 9, 9, 9), 8, 8, 0, 0)}}));
        ASSERT_TRUE(writeAvatarArchive(
            packs, 1, 9,
            {{"sprite/sm_body0000.img", avatarLayerImg(Argb(255, 250, 220, 180), 60, 120, 5, 5)},
             {"sprite/sm_body0001.img", avatarLayerImg(Argb(255, 90, 60, 40), 60, 120, 5, 5)}}));
        // Plain text under a real archive name gives a file that exists but cannot be read, unlike
        // the parts with no file at all. The temporary stream closes at the end of the statement,
        // so the content is on disk before a load. Because of this file a completed load of type 1
        // leaves one message behind, which is why several tests clear the messages after Load(1).
        std::ofstream(packs + "/" + avatarArchiveName(1, 2), std::ios::binary) << "not an archive";
        ASSERT_TRUE(writeAvatarArchive(
            packs, 3, 5,
            {{"sprite/ft_coat0001a.img", avatarLayerImg(Argb(255, 1, 100, 1), 10, 10, 50, 50)}}));
        ASSERT_TRUE(writeAvatarArchive(
            packs, 3, 9,
            {{"sprite/ft_body0000.img", avatarLayerImg(Argb(255, 200, 180, 160), 40, 90, 8, 8)}}));

        // The commands are registered on the fixture's own context, but the trigger on the next
        // line goes through Context(). In FittingRoomInWindow that is the main window's context,
        // where the command must already exist; if it does not, the null check below ends the
        // test. The virtual call reaches the override because SetUp runs after construction is
        // complete.
        registerToolCommands(editor.context);
        Context().actions().trigger(kCmdFittingRoom);
        tool = toolWindow<FittingRoomWindow>(Context());
        ASSERT_NE(tool, nullptr);
    }
    // Pumps events until the tool reports idle. The ASSERT returns from this helper only: after a
    // failed wait the calling test is marked as failed but carries on with its next line.
    void Settle() {
        ASSERT_TRUE(test::PumpUntil([&] { return tool->idle(); }));
    }
    // Goes through the same handler as the type box and waits for the result. Messages raised by
    // the load stay recorded until a test clears them.
    void Load(int type) {
        tool->chooseType(type);
        Settle();
    }
    // The preview the core composes for what the tool chose, the archives read afresh.
    PixelMatrix ExpectedPreview(int type) {
        // Rebuilds the choice from what the boxes show, not from the tool's own layers, so a tool
        // that draws a stale choice differs from this picture. Parts count from 1 and the arrays
        // from 0, so the coat, part 5, goes to slot 4. An archive that does not open leaves its
        // slot as constructed.
        AvatarChoice choice;
        for (int part = 1; part <= kAvatarPartCount; ++part) {
            NpkPack pack;
            if (openFile(pack, dir.file("packs/" + avatarArchiveName(type, part))))
                choice.archives[part - 1] = std::make_shared<const NpkPack>(std::move(pack));
            // "无" stands for no item, so the label slot is left unset and the text is not looked
            // up as an item name.
            const QString label = tool->itemLabel(part);
            if (label != QStringLiteral("无")) choice.labels[part - 1] = label.toStdString();
            // For an item without V6 palettes the box holds the single entry "非V6", so the index
            // passed on is 0.
            choice.palettes[part - 1] = tool->paletteBox(part).currentIndex();
        }
        PixelMatrix canvas;
        composeAvatar(collectAvatarLayers(choice), tool->frame(), canvas, 1);
        return canvas;
    }
    // The sizes must be compared first. std::equal gets no end for the second range and reads as
    // many pixels as the shown picture has; the short-circuit keeps it from running past a smaller
    // expected picture.
    bool PreviewIs(const PixelMatrix& expected) {
        const PixelMatrix& shown = tool->preview();
        return shown.width() == expected.width() && shown.height() == expected.height() &&
               std::equal(shown.pixels().begin(), shown.pixels().end(), expected.pixels().begin());
    }

    // Lets a derived fixture run the same set-up and helpers against another context.
    virtual EditorContext& Context() { return editor.context; }

    // Has to be declared before the editor, whose initializer calls dir.file(). Members are
    // destroyed in reverse order, so the folder also outlives the editor that points into it.
    vantor::test::TempDir dir;
    test::EditorFixture editor{EditorSettings{Q(dir.file("out")), Q(dir.file("packs"))}};
    ScriptedPlatform& platform = editor.platform;
    // Borrowed: SetUp looks it up after the command has opened the window, and the fixture never
    // deletes it.
    FittingRoomWindow* tool = nullptr;
};

// The hand-over fills the window's lists.
class FittingRoomInWindow : public FittingRoomWindowTest {
  protected:
    // The main window is declared further down but is already constructed when this body runs, as
    // members are initialized before the constructor body. The platform comes from the base
    // fixture and is ready even earlier.
    FittingRoomInWindow() { platform.WatchStatusBar(mainWindow.statusBar()); }
    EditorContext& Context() override { return mainWindow.context(); }

    // Shares the platform and settings of the base fixture, so answers scripted through platform
    // also reach dialogs opened by this window.
    MainWindow mainWindow{editor.platform, editor.settings};
};

TEST_F(FittingRoomWindowTest, ATypeListsTheItemsOfEveryPartAndDrawsTheFirstOfEach) {
    EXPECT_EQ(tool->folderEdit().text(), Q(dir.file("packs")));
    EXPECT_EQ(tool->typeBox().count(), 14);
    EXPECT_EQ(tool->actionBox().count(), 11);
    for (const char* control :
         {"hide", "progress", "folder", "browse", "previous", "next", "type", "item1", "item9",
          "palette1", "palette9", "handOver", "about", "action", "zoom", "save", "play", "picture"})
        EXPECT_NE(tool->findChild<QWidget*>(QLatin1String(control)), nullptr) << control;

    Load(1);
    // One entry per item, not per layer: sm_coat0012a and sm_coat0012c fold into sm_coat0012. The
    // "(tn)" mark stays in the label.
    EXPECT_EQ(Texts(tool->itemBox(5)),
              (QStringList{"无", "sm_coat0012", "sm_coat0013", "(tn)sm_coat0014"}));
    EXPECT_EQ(Texts(tool->itemBox(1)), (QStringList{"无", "sm_cap0005"}));
    EXPECT_EQ(Texts(tool->itemBox(9)), (QStringList{"无", "sm_body0000", "sm_body0001"}));
    // The damaged part 2 ends up with the same list as the parts whose archives are missing.
    for (const int part : {2, 3, 4, 6, 7, 8})
        EXPECT_EQ(Texts(tool->itemBox(part)), QStringList{"无"}) << part;
    // Index 0 is "无", so the first real item is at 1 and is chosen without any action by the user.
    EXPECT_EQ(tool->itemBox(5).currentIndex(), 1);
    EXPECT_EQ(tool->itemLabel(5), QStringLiteral("sm_coat0012"));
    // Palettes follow the chosen item of every part.
    EXPECT_EQ(Texts(tool->paletteBox(1)), (QStringList{"P0", "P1"}));
    EXPECT_TRUE(tool->paletteBox(1).isEnabled());
    EXPECT_EQ(Texts(tool->paletteBox(5)), QStringList{"非V6"});
    EXPECT_FALSE(tool->paletteBox(5).isEnabled());
    EXPECT_EQ(tool->progress().value(), 1000);
    // The damaged archive is named; the missing ones are not an error.
    const RecordedMessage damaged{QStringLiteral("这些NPK文件读取失败，已跳过：\r\n") +
                                      QString::fromStdString(avatarArchiveName(1, 2)),
                                  kCaption, MessageButtons::kOk, false};
    // Comparing the whole list also proves that none of the missing archives produced a message of
    // its own.
    EXPECT_EQ(platform.Messages(), std::vector<RecordedMessage>{damaged});

    // Top layer first: coat c (2300), cap a (2100), coat a (1800), then the skin.
    EXPECT_EQ(EntryNames(tool->layers()),
              (std::vector<std::string>{"sprite/sm_coat0012c.img", "sprite/sm_cap0005a.img",
                                        "sprite/sm_coat0012a.img", "sprite/sm_body0000.img"}));
    EXPECT_TRUE(PreviewIs(ExpectedPreview(1)));
    EXPECT_EQ(tool->previewView().size(), QSize(220, 220));
}

TEST_F(FittingRoomWindowTest, TypesWithoutArchivesShowNothingButTheBackground) {
    Load(0);  // "未选择": no archive is even looked for
    EXPECT_TRUE(platform.Messages().empty());
    for (int part = 1; part <= kAvatarPartCount; ++part)
        EXPECT_EQ(Texts(tool->itemBox(part)), QStringList{"无"}) << part;
    EXPECT_TRUE(tool->layers().empty());
    // Without this check the loop below would pass on an empty preview, having compared nothing.
    ASSERT_EQ(tool->preview().pixels().size(), 220u * 220u);
    // ASSERT stops at the first wrong pixel; EXPECT could print up to 48,400 failures for one
    // wrong background.
    for (const Argb p : tool->preview().pixels())
        ASSERT_EQ(p, kAvatarBackground);

    Load(4);  // a type with no archive in the folder: the folder is probably wrong
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<QString>{
                  QStringLiteral("资源文件夹里没有这个类型的装扮NPK喵，请检查文件夹喵！")});
    EXPECT_TRUE(tool->layers().empty());
}

TEST_F(FittingRoomWindowTest, ArchivesAreFoundWhateverTheCaseOfTheirNames) {
    for (const int part : {5, 9}) {
        const std::string name = avatarArchiveName(3, part);
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Renaming, not copying, matters: on a case-sensitive file system the original spelling no
        // longer exists, so only a lookup that ignores case can find the archive.
        std::filesystem::rename(dir.file("packs/" + name), dir.file("packs/" + lower));
    }
    Load(3);
    EXPECT_TRUE(platform.Messages().empty());
    EXPECT_EQ(Texts(tool->itemBox(5)), (QStringList{"无", "ft_coat0001"}));
    EXPECT_EQ(Texts(tool->itemBox(9)), (QStringList{"无", "ft_body0000"}));
    // One coat layer and one skin layer. ExpectedPreview builds its paths with the original
    // spelling, so it is no substitute for this count after the rename.
    EXPECT_EQ(tool->layers().size(), 2u);
}

TEST_F(FittingRoomWindowTest, ItemAndPaletteChangesRedrawTheChoice) {
    Load(1);
    // The list is "无", 12, 13, (tn)14, so index 2 is coat 13. Both boxes change before the single
    // Settle, so the result has to reflect the two changes together.
    tool->itemBox(5).setCurrentIndex(2);  // coat 13: one layer
    tool->itemBox(9).setCurrentIndex(2);  // the other skin
    Settle();
    EXPECT_EQ(EntryNames(tool->layers()),
              (std::vector<std::string>{"sprite/sm_cap0005a.img", "sprite/sm_coat0013a.img",
                                        "sprite/sm_body0001.img"}));
    EXPECT_TRUE(PreviewIs(ExpectedPreview(1)));

    // The marked item has only a b layer; "无" takes the part away.
    tool->itemBox(5).setCurrentIndex(3);
    Settle();
    // The order is cap, coat, skin, which puts the coat at index 1.
    EXPECT_EQ(EntryNames(tool->layers())[1], "sprite/(tn)sm_coat0014b.img");
    tool->itemBox(5).setCurrentIndex(0);
    Settle();
    EXPECT_EQ(tool->layers().size(), 2u);

    // Copied by value so that the redraw for the new palette cannot change it.
    const PixelMatrix before = tool->preview();
    tool->paletteBox(1).setCurrentIndex(1);
    Settle();
    // With the coat taken away, the cap is the top layer and the skin the other one.
    EXPECT_EQ(tool->layers()[0].palette, 1);
    EXPECT_TRUE(PreviewIs(ExpectedPreview(1)));
    // ExpectedPreview takes the palette from the same box, so the check above would also pass if
    // the palette had no effect on the drawing. This one shows that it reaches the pixels.
    EXPECT_FALSE(PreviewIs(before));
}

TEST_F(FittingRoomWindowTest, FramesStepWithinTheSkinAndActionsJumpToTheirStart) {
    // Nothing loaded: the skin's frames are unknown.
    tool->nextFrame();
    // With no skin loaded, stepping and choosing an action are refused with different messages,
    // and the frame stays where it was.
    tool->chooseAction(5);
    EXPECT_EQ(platform.MessageTexts(),
              (std::vector<QString>{QStringLiteral("当前皮肤NPK文件未识别，因而无法识别帧数。"),
                                    QStringLiteral("当前皮肤NPK文件未识别，因而无法动作。")}));
    EXPECT_EQ(tool->frame(), 0);  // type 0 starts every action at 0
    platform.ClearMessages();

    Load(1);
    platform.ClearMessages();
    // Stepping back from frame 0 stays at 0 and does not wrap to the last frame.
    tool->previousFrame();
    Settle();
    EXPECT_EQ(tool->frame(), 0);
    // Valid frames are 0 to 2, so the steps go 0 to 1, 1 to 2, and the third stays at 2.
    for (const int expected : {1, 2, 2}) {  // the skin has 3 frames
        tool->nextFrame();
        Settle();
        EXPECT_EQ(tool->frame(), expected);
        EXPECT_TRUE(PreviewIs(ExpectedPreview(1)));
    }
    tool->previousFrame();
    Settle();
    EXPECT_EQ(tool->frame(), 1);

    Load(3);
    tool->chooseAction(5);  // "跳跃" starts at 48; the skin ends at frame 2
    Settle();
    EXPECT_EQ(tool->frame(), 2);
    EXPECT_TRUE(PreviewIs(ExpectedPreview(3)));
    EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(FittingRoomWindowTest, PlayingStepsThroughTheActionUntilStopped) {
    Load(1);
    tool->togglePlay();
    ASSERT_TRUE(tool->playing());
    EXPECT_EQ(Named<QPushButton>(*tool, "play").text(), QStringLiteral("停止"));
    // Waiting for a frame to appear, instead of counting ticks, keeps the test independent of the
    // playing speed.
    ASSERT_TRUE(test::PumpUntil([&] { return tool->frame() == 2; }));
    // Playing wraps from the last frame to the first, whereas nextFrame stops at the end. This
    // wait must come second: the frame is 0 before playing starts, so it would succeed at once if
    // it came first.
    ASSERT_TRUE(test::PumpUntil([&] { return tool->frame() == 0; }));  // round again
    tool->togglePlay();
    EXPECT_FALSE(tool->playing());
    // A draw may still be running when playing stops, so the frame is recorded only once the tool
    // is idle.
    Settle();
    const int stopped = tool->frame();
    QCoreApplication::processEvents();
    // The sleep blocks the event loop, so a timer that was still active could come due meanwhile;
    // the processEvents call after it would deliver that tick and move the frame.
    QThread::msleep(250);
    QCoreApplication::processEvents();
    EXPECT_EQ(tool->frame(), stopped);
}

TEST_F(FittingRoomWindowTest, TheZoomedPreviewIsShownAndSaved) {
    // This answer is queued for a save that must not open a dialog, so it is still there for the
    // real save further down. The count of one file dialog checked there confirms that the first
    // attempt opened none.
    platform.AnswerSaveFile(Q(dir.file("nothing.png")));
    tool->savePreview();  // nothing drawn yet: no dialog
    EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{QStringLiteral("还没有预览图喵！")});
    platform.ClearMessages();

    Load(1);
    platform.ClearMessages();
    // The view follows the zoom without a Settle: 220 * 3 = 660 on both sides.
    tool->setZoom(3);
    EXPECT_EQ(tool->previewView().size(), QSize(660, 660));
    const QImage shown = tool->previewView().pixmap().toImage();
    const Argb corner = tool->preview().at(6, 6);
    // Pixel (6, 6) becomes the block from 18 to 20 in both directions. The sample at (20, 19) lies
    // inside that block but off its corner, so an offset or smoothing in the scaling is more
    // likely to show. qRgb has full alpha, so the shown pixel has to be opaque.
    EXPECT_EQ(shown.pixel(6 * 3 + 2, 6 * 3 + 1), qRgb(corner.red, corner.green, corner.blue));

    tool->savePreview();
    ASSERT_EQ(platform.FileDialogs().size(), 1u);
    EXPECT_EQ(platform.FileDialogs()[0].defaultExtension, QStringLiteral("PNG"));
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<QString>{QStringLiteral("预览图已保存到") + Q(dir.file("nothing.png")) +
                                   QStringLiteral("了喵！")});
    PixelMatrix saved, expected;
    ASSERT_TRUE(readPng(dir.file("nothing.png"), saved));
    // The tool's preview stays unscaled whatever the zoom, so it is enlarged here before it is
    // compared with the saved file.
    scaleNearest(tool->preview(), 3, expected);
    ASSERT_EQ(saved.width(), 660u);
    EXPECT_TRUE(
        std::equal(saved.pixels().begin(), saved.pixels().end(), expected.pixels().begin()));

    // A file that cannot be written is named, with the reason.
    platform.ClearMessages();
    // Uses the PNG saved above as if it were a folder, so this step depends on the earlier save
    // having worked. The path fails with "Not a directory" whatever rights the test runs with,
    // which a read-only folder would not guarantee.
    platform.AnswerSaveFile(Q(dir.file("nothing.png/inside.png")));
    tool->savePreview();
    EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{QStringLiteral("预览图保存失败喵！\n") +
                                                            Q(dir.file("nothing.png/inside.png")) +
                                                            QStringLiteral("\nNot a directory")});
}

TEST_F(FittingRoomInWindow, HandOverGivesTheMainWindowTheLayersBottomUp) {
    // Before any draw: an empty new archive.
    tool->handOver();
    EXPECT_TRUE(mainWindow.document().documentOpen());
    EXPECT_EQ(mainWindow.document().npk().count(), 0u);
    EXPECT_EQ(mainWindow.document().npkPath(), QStringLiteral("newNPK.npk"));
    platform.ClearMessages();

    Load(1);
    platform.ClearMessages();
    // Unsaved work is asked about first; cancelling keeps it.
    ASSERT_TRUE(mainWindow.document().insertEntries(
        0, {{avatarLayerImg(Argb(255, 1, 1, 1), 2, 2, 0, 0), "mine.img"}}, QStringLiteral("插入")));
    // Answers are scripted before the call that asks, since handOver shows its question while it
    // runs.
    platform.AnswerMessage(MessageResult::kCancel);
    tool->handOver();
    ASSERT_EQ(mainWindow.document().npk().count(), 1u);
    EXPECT_EQ(mainWindow.document().npk().entry(0).name, "mine.img");
    // Declining to save drops mine.img, and the hand-over goes on to replace the archive.
    platform.AnswerMessage(MessageResult::kNo);
    tool->handOver();
    // Only the last message is compared, because the question about unsaved work is recorded
    // before it.
    EXPECT_EQ(platform.Messages().back(),
              (RecordedMessage{QStringLiteral("已经将有效IMG都弄到Vantor里了喵！"), QString(),
                               MessageButtons::kOk, false, true}));

    std::vector<std::string> names;
    for (const NpkEntry& e : mainWindow.document().npk().entries())
        names.push_back(e.name);
    // The exact reverse of layers(): the archive starts with the skin at the bottom and ends with
    // coat c at the top.
    EXPECT_EQ(names,
              (std::vector<std::string>{"sprite/sm_body0000.img", "sprite/sm_coat0012a.img",
                                        "sprite/sm_cap0005a.img", "sprite/sm_coat0012c.img"}));
    // The layers exist in no file yet: unsaved work, whose first save asks where.
    EXPECT_TRUE(mainWindow.document().hasUnsavedWork());
    EXPECT_FALSE(mainWindow.document().hasFile());
    EXPECT_EQ(mainWindow.imgList().itemCount(), 4);
    for (std::uint32_t i = 0; i < mainWindow.document().npk().count(); ++i) {
        ImgFile img;
        ASSERT_TRUE(mainWindow.document().npk().loadEntryImg(i, img));
        // The archive runs bottom-up and layers() top-down, so entry 0 pairs with layer 3 and
        // entry 3 with layer 0. Reading the entries back from the archive checks that frames and
        // pixel data survive the writing, not just the names.
        const ImgFile& drawn = *tool->layers()[tool->layers().size() - 1 - i].img;
        EXPECT_EQ(img.frames, drawn.frames);
        EXPECT_TRUE(std::ranges::equal(img.frameData.bytes(), drawn.frameData.bytes()));
    }
}

TEST_F(FittingRoomWindowTest, ATypeChangeDuringALoadShowsOnlyTheNewerType) {
    // Looking at the final list alone would miss type 1 items that were listed briefly and then
    // replaced, so insertions into the model are recorded as they happen.
    QStringList listed;  // every item text the coat list ever held
    QObject::connect(tool->itemBox(5).model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) {
                         // rowsInserted reports an inclusive range, hence the <= on last.
                         for (int i = first; i <= last; ++i)
                             listed += tool->itemBox(5).itemText(i);
                     });
    // No events are pumped between the two calls, so the first load is still outstanding when the
    // second type is chosen. Its results must then be dropped, messages included.
    tool->chooseType(1);
    tool->chooseType(3);  // before the first load could report
    Settle();
    EXPECT_FALSE(listed.join(u'|').contains(QStringLiteral("sm_")));
    EXPECT_EQ(Texts(tool->itemBox(5)), (QStringList{"无", "ft_coat0001"}));
    EXPECT_EQ(EntryNames(tool->layers()),
              (std::vector<std::string>{"sprite/ft_coat0001a.img", "sprite/ft_body0000.img"}));
    EXPECT_TRUE(PreviewIs(ExpectedPreview(3)));
    EXPECT_TRUE(platform.Messages().empty());  // not even the damaged archive of type 1
}

TEST_F(FittingRoomWindowTest, ABurstOfItemChangesEndsWithTheLastChoiceDrawn) {
    Load(1);
    // Each change comes while the draw of the one before runs: all fold into one follow-up.
    for (const int item : {2, 3, 1, 0, 2, 1, 3, 2})
        tool->itemBox(5).setCurrentIndex(item);
    // The frame step joins the same burst, so the follow-up draw has to pick up both the last item
    // and frame 1.
    tool->nextFrame();
    // Checked before any events are pumped: the handlers return while drawing is still under way.
    EXPECT_FALSE(tool->idle());
    Settle();
    // The burst ends with index 2, which is coat 13; the choices in between must leave no trace in
    // the layers.
    EXPECT_EQ(tool->itemLabel(5), QStringLiteral("sm_coat0013"));
    EXPECT_EQ(EntryNames(tool->layers())[1], "sprite/sm_coat0013a.img");
    EXPECT_EQ(tool->frame(), 1);
    EXPECT_TRUE(PreviewIs(ExpectedPreview(1)));
}

TEST_F(FittingRoomWindowTest, BrowseAndAbout) {
    // The first answer is refused, so the configured folder stays in force. The load below
    // therefore still finds the type 1 archives and reports the damaged one as the second message.
    platform.AnswerFolder(QStringLiteral("/"));
    tool->browse();
    platform.AnswerFolder(Q(dir.file("elsewhere")));
    Load(1);
    tool->browse();  // a new folder resets the type without loading
    EXPECT_EQ(tool->folderEdit().text(), Q(dir.file("elsewhere")));
    EXPECT_EQ(tool->typeBox().currentIndex(), 0);
    // Checked without a Settle, so a load started by the folder change would still be seen here.
    EXPECT_FALSE(tool->loading());
    // Going back to type 0 this way leaves the coat list as it was, with "无" and the three coats
    // of type 1.
    EXPECT_EQ(Texts(tool->itemBox(5)).size(), 4);
    tool->about();
    const std::vector<RecordedMessage>& m = platform.Messages();
    // Has to be fatal, because the lines below index into the list up to m[2].
    ASSERT_EQ(m.size(), 3u);  // the refused folder, the damaged archive, the about text
    EXPECT_EQ(m[0], (RecordedMessage{QStringLiteral("并不是有效的文件夹喵！"), kCaption,
                                     MessageButtons::kOk, false}));
    EXPECT_EQ(m[2].text,
              QStringLiteral("只要指定文件夹即可以使用的纸娃娃系统。\r\n允许按照时装ID浏览"
                             "时装效果，也可以将浏览的时装添加到Vantor里进行编辑。"));
    EXPECT_EQ(m[2].caption, QString());
}

}  // namespace
}  // namespace vantor::ui
