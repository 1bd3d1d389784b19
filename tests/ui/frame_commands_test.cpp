// Delete, blank out and the clipboard keys of the frame list; deleting a texture.

#include <array>

#include <QClipboard>
#include <QGuiApplication>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "scripted_platform.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/base_point_keys.h"
#include "ui/commands/frame_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/picture_image.h"
#include "ui/widgets/text_helpers.h"
#include "ui_test_support.h"

namespace vantor::ui {
namespace {

using test::Loaded;
using test::RecordedMessage;
using test::ScriptedPlatform;

// Two IMGs count as equal here when they serialise to the same bytes, so a single comparison
// covers all that would be written, including fields no test names. A failed serialisation is
// reported but does not stop the test.
std::vector<std::uint8_t> BytesOf(const ImgFile& img) {
    ByteStream bytes;
    EXPECT_TRUE(serialize(img, bytes));
    const auto b = bytes.bytes();
    // Copied out, because the stream that holds the bytes ends with this function.
    return {b.begin(), b.end()};
}

// A version-2 IMG of four 2 × 2 frames whose pixels tell them apart; frame 3 links to 1.
ImgFile FourFrames() {
    ImgFile img;
    createImg(img, 2);
    for (std::uint8_t f = 0; f < 3; ++f) {
        PixelMatrix picture;
        picture.allocate(2, 2);
        // Red is 40 × f, so frames 0, 1 and 2 hold 0, 40 and 80; the other channels are constant.
        for (Argb& c : picture.pixels())
            c = Argb(255, static_cast<std::uint8_t>(40 * f), 1, 2);
        FrameInfo info;
        ByteStream data;
        makeFrame(img, picture, info, data);
        // The base point doubles as the frame's identity: after a deletion, baseX tells which of
        // the three frames now sits at a given number.
        info.baseX = f;
        appendFrame(img, info, data);
    }
    FrameInfo link;
    link.format = kLink;
    link.linkTarget = 1;
    // The link gets an empty stream since it has no pixels of its own. Sitting last with target 1,
    // it changes its own number when any earlier frame goes, but its target only when frame 0
    // does.
    insertFrame(img, 3, link, ByteStream());
    return img;
}

PixelMatrix framePixelsOf(const ImgFile& img, int n) {
    PixelMatrix picture;
    // A failed read is only recorded as a test failure; the caller still gets the picture back,
    // possibly empty.
    EXPECT_TRUE(framePixels(img, n, 0, picture));
    return picture;
}

// Each test starts with its own window and archive. The IMG numbers used below follow the order in
// SetUp: 0 is version 2 with the four frames, 1 is version 5, 2 is version 4.
class FrameCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        // Watching starts before any command runs, so status bar texts are recorded in
        // platform.Messages() along with the message boxes.
        platform.WatchStatusBar(mainWindow.statusBar());
        mainWindow.document().openArchive(
            test::ArchiveOf({{"four.img", FourFrames()},
                             {"v5.img", Loaded(vantor::test::sampleV5Img())},
                             {"v4.img", Loaded(vantor::test::sampleV4Img())}}),
            QStringLiteral("x.npk"), false);
    }
    // Selected rows and the mark are separate states. The old selection is dropped first, then the
    // rows are added one by one, and the mark is set last so that selecting rows cannot leave it
    // elsewhere. A mark of -1 means none.
    void SelectRows(std::initializer_list<int> rows, int mark) {
        mainWindow.frameList().clearSelection();
        for (const int r : rows)
            mainWindow.frameList().selectRow(r, true);
        mainWindow.frameList().setSelectionMark(mark);
    }

    // Declared before the window, which is constructed with it, and therefore destroyed after it.
    ScriptedPlatform platform;
    MainWindow mainWindow{platform, EditorSettings{QStringLiteral("/out"), QString()}};
};

// Runs each command once through the same sequence: set up selection and marks, trigger, compare
// messages, data, list and history, then undo, redo and undo again.
TEST_F(FrameCommands, EachEditIsOneStepThatUndoesAndRedoes) {
    const QString deleted = QStringLiteral("已将这个贴图删掉了喵！");
    const QString blanked = QStringLiteral("已将选定贴图隐藏！");
    const struct Case {
        const char* name;
        int img;
        // When empty, the command falls back on the mark, as the first case shows with mark 2 and
        // no rows.
        std::vector<int> rows;  // selected rows
        int mark;
        int texture;  // the texture list's mark
        int id;
        QString message, step;
        // Gets copies of the IMG from both sides of the edit, so a case can show what stayed as
        // well as what changed.
        std::function<void(const ImgFile& before, const ImgFile& after)> check;
        // In the deletion cases this is one less than the lowest deleted row: deleting 2 gives 1,
        // deleting 0, or 0 and 2, gives -1. Blanking leaves the mark where it was.
        int markAfter;   // of the list the command acts on
        QString note{};  // what the status bar says of the references kept
    } cases[] = {
        {"delete the marked frame",
         0,
         {},
         2,
         -1,
         kCmdDeleteFrame,
         deleted,
         QStringLiteral("删除贴图"),
         [](const ImgFile& b, const ImgFile& a) {
             // Frame 2 goes and the link moves from 3 to 2. Its target 1 lies before the gap and
             // keeps its number, so this case expects no note.
             ASSERT_EQ(a.frames.size(), 3u);
             EXPECT_EQ(a.frames[1].baseX, b.frames[1].baseX);
             EXPECT_EQ(a.frames[2].format, kLink);
         },
         1},
        {"delete frame 0: no mark afterwards",
         0,
         {0},
         0,
         -1,
         kCmdDeleteFrame,
         deleted,
         QStringLiteral("删除贴图"),
         [](const ImgFile&, const ImgFile& a) {
             // The former frame 1 is now number 0, so the link's target has to drop from 1 to 0,
             // and the note reports that one link was renumbered.
             ASSERT_EQ(a.frames.size(), 3u);
             EXPECT_EQ(a.frames[0].baseX, 1);
             EXPECT_EQ(a.frames[2].linkTarget, 0);  // still on the frame it showed
         },
         -1,
         QStringLiteral("1个链接帧仍显示原来的贴图，指向的帧号已随之改变")},
        {"delete several selected frames at once",
         0,
         {0, 2},
         2,
         -1,
         kCmdDeleteFrame,
         deleted,
         QStringLiteral("删除贴图"),
         [](const ImgFile&, const ImgFile& a) {
             // Frames 0 and 2 go together. Former frame 1 becomes 0 and the link, formerly 3,
             // becomes 1; only the deletion before the target counts, so it moves from 1 to 0.
             ASSERT_EQ(a.frames.size(), 2u);
             EXPECT_EQ(a.frames[0].baseX, 1);
             EXPECT_EQ(a.frames[1].format, kLink);
             EXPECT_EQ(a.frames[1].linkTarget, 0);
         },
         -1,
         QStringLiteral("1个链接帧仍显示原来的贴图，指向的帧号已随之改变")},
        {"blank out the selected frames",
         0,
         {1, 2},
         1,
         -1,
         kCmdBlankFrame,
         blanked,
         QStringLiteral("清空贴图数据"),
         [](const ImgFile& b, const ImgFile& a) {
             // Blanking replaces the picture by a single pixel but keeps the frame, so no number
             // shifts and the link needs no change.
             ASSERT_EQ(a.frames.size(), 4u);
             for (const int f : {1, 2}) {
                 EXPECT_EQ(a.frames[f].width, 1u);
                 EXPECT_EQ(a.frames[f].height, 1u);
                 EXPECT_EQ(a.frames[f].baseX, b.frames[f].baseX);  // base point stays
             }
             // The unselected frame keeps its size.
             EXPECT_EQ(a.frames[0].width, 2u);
         },
         1},
        {"blank out a texture reference of version 5",
         1,
         {0},
         0,
         -1,
         kCmdBlankFrame,
         blanked,
         QStringLiteral("清空贴图数据"),
         [](const ImgFile& b, const ImgFile& a) {
             // A version-5 frame shows a rectangle of a texture. Blanking keeps the reference and
             // narrows the rectangle to one pixel instead of touching the texture.
             EXPECT_EQ(a.frames[0].textureIndex, b.frames[0].textureIndex);
             EXPECT_EQ(a.frames[0].right - a.frames[0].left, 1);
         },
         0},
        {"delete a texture that a frame uses",
         1,
         {},
         -1,
         0,
         kCmdDeleteTexture,
         QStringLiteral("已将这个DDS贴图删掉了喵！"),
         QStringLiteral("删除DDS贴图"),
         [](const ImgFile&, const ImgFile& a) {
             EXPECT_TRUE(a.textures.empty());
             EXPECT_EQ(a.frames.size(), 2u);  // the frames stay as they are
         },
         -1,
         QStringLiteral("1个帧使用的DDS贴图已删除，它们现在什么也不显示")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mainWindow.selectImg(c.img);
        // Starts from nothing selected, so rows from the previous case cannot join this one.
        SelectRows({}, -1);
        for (const int r : c.rows)
            mainWindow.frameList().selectRow(r, true);
        mainWindow.frameList().setSelectionMark(c.mark);
        mainWindow.textureList().setSelectionMark(c.texture);
        // Cleared after the set-up, so that only what the command itself says is compared.
        platform.ClearMessages();
        const ImgFile before = mainWindow.document().currentImg();
        // Measured afresh for every case and compared with steps + 1, which does not depend on how
        // many steps came before.
        const int steps = mainWindow.document().history().stack().index();

        ASSERT_TRUE(mainWindow.triggerCommand(c.id));
        // Successes and notes go to the status bar.
        std::vector<RecordedMessage> said{{c.message, QString(), MessageButtons::kOk, false, true}};
        // The note follows the success message; the comparison below is exact, so an extra message
        // or another order fails.
        if (!c.note.isEmpty())
            said.push_back({c.note, QString(), MessageButtons::kOk, false, true});
        EXPECT_EQ(platform.Messages(), said);
        const ImgFile after = mainWindow.document().currentImg();
        c.check(before, after);
        EXPECT_TRUE(mainWindow.document().imgModified());
        // Only texture deletion moves the texture list's mark; the other commands act on the frame
        // list.
        vantor::ui::RowList& list =
            c.id == kCmdDeleteTexture ? mainWindow.textureList() : mainWindow.frameList();
        EXPECT_EQ(list.getSelectionMark(), c.markAfter);
        // The list must show as many rows as the IMG has frames, which proves it was refreshed
        // after the edit.
        EXPECT_EQ(mainWindow.frameList().itemCount(), static_cast<int>(after.frames.size()));
        EXPECT_EQ(mainWindow.document().history().stack().index(), steps + 1);
        EXPECT_EQ(mainWindow.document().history().stack().undoText(), c.step);

        // Undo must restore every byte and the row count; redo must arrive at the same bytes as
        // the command did.
        mainWindow.undo();
        EXPECT_EQ(BytesOf(mainWindow.document().currentImg()), BytesOf(before));
        EXPECT_EQ(mainWindow.frameList().itemCount(), static_cast<int>(before.frames.size()));
        mainWindow.redo();
        EXPECT_EQ(BytesOf(mainWindow.document().currentImg()), BytesOf(after));
        mainWindow.undo();
        // Leaves the IMG unmodified, since choosing another IMG with an edit pending brings up a
        // question.
        mainWindow.document().discardImgChanges();
    }
}

TEST_F(FrameCommands, WithoutASelectionNothingHappens) {
    mainWindow.selectImg(0);
    SelectRows({}, -1);
    mainWindow.textureList().setSelectionMark(-1);
    // triggerCommand still returns true: its result does not tell whether anything was edited.
    for (const int id : {kCmdDeleteFrame, kCmdBlankFrame, kCmdDeleteTexture})
        ASSERT_TRUE(mainWindow.triggerCommand(id));
    EXPECT_TRUE(platform.Messages().empty());
    // Uses count() rather than index(), so a step that was made and undone would show up too.
    EXPECT_EQ(mainWindow.document().history().count(), 0);
}

TEST_F(FrameCommands, CopyAndPasteRoundTripAFramesPixels) {
    mainWindow.selectImg(0);
    SelectRows({3}, 3);  // the link frame: its target's picture
    ASSERT_TRUE(copyFramePicture(mainWindow.context()));
    // Read before the paste, because afterwards number 1 belongs to the pasted frame.
    PixelMatrix target;
    ASSERT_TRUE(framePixels(mainWindow.document().currentImg(), 1, 0, target));

    SelectRows({0}, 0);
    ASSERT_TRUE(pasteFramePicture(mainWindow.context()));
    ASSERT_EQ(mainWindow.document().currentImg().frames.size(), 5u);
    // The paste goes in after marked frame 0, so the new frame is number 1 and takes the mark.
    EXPECT_EQ(mainWindow.frameList().getSelectionMark(), 1);
    PixelMatrix pasted;
    ASSERT_TRUE(framePixels(mainWindow.document().currentImg(), 1, 0, pasted));
    EXPECT_TRUE(std::ranges::equal(pasted.pixels(), target.pixels()));
    EXPECT_EQ(mainWindow.document().history().stack().undoText(), QStringLiteral("插入贴图"));
    mainWindow.undo();
    EXPECT_EQ(mainWindow.document().currentImg().frames.size(), 4u);
}

TEST_F(FrameCommands, PastingAndDeletingKeepLinksUnlessTheSettingsSayOtherwise) {
    // FourFrames: 0, 1, 2 plain, 3 a link to 1. A frame pasted after 0, then frame 0 deleted.
    const struct {
        bool keep;
        // With links kept, the paste moves frame 1 to 2 and the deletion moves it back, so the
        // target runs 1, 2, 1. Otherwise it stays 1 throughout. Both end at 1, hence the check
        // between the two edits.
        std::int32_t afterPaste, afterDelete;  // the link's target
        std::vector<QString> notes;
    } cases[] = {
        {true,
         2,
         1,
         {QStringLiteral("1个链接帧仍指向原来的贴图，指向的帧号已随之改变"),
          QStringLiteral("1个链接帧仍显示原来的贴图，指向的帧号已随之改变")}},
        {false, 1, 1, {}},  // the old numbering: the link shows whatever takes number 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keep);
        mainWindow.settings().workspace.keepReferences = c.keep;
        mainWindow.selectImg(0);
        SelectRows({1}, 1);
        ASSERT_TRUE(copyFramePicture(mainWindow.context()));
        platform.ClearMessages();
        SelectRows({0}, 0);
        ASSERT_TRUE(pasteFramePicture(mainWindow.context()));
        // The paste pushed the link from 3 to 4; the deletion below brings it back to 3.
        EXPECT_EQ(mainWindow.document().currentImg().frames[4].linkTarget, c.afterPaste);
        SelectRows({0}, 0);
        ASSERT_TRUE(mainWindow.triggerCommand(kCmdDeleteFrame));
        EXPECT_EQ(mainWindow.document().currentImg().frames[3].linkTarget, c.afterDelete);
        std::vector<QString> notes;
        // Success messages are recorded as well, so only texts that mention link frames are
        // compared.
        for (const QString& text : platform.MessageTexts())
            if (text.contains(QStringLiteral("链接帧"))) notes.push_back(text);
        EXPECT_EQ(notes, c.notes);
        mainWindow.document().discardImgChanges();
    }
}

TEST_F(FrameCommands, AFrameCopiedInTheEditorKeepsItsBasePointAndFrameArea) {
    mainWindow.selectImg(0);
    ASSERT_TRUE(mainWindow.document().editCurrentImg(QStringLiteral("设置"), [](ImgFile& img) {
        // Both values differ from what FourFrames sets, so finding them in the pasted frame shows
        // that they travelled with the copy.
        return setFrameParameter(img, 2, kBasePoint, 7, -3) &&
               setFrameParameter(img, 2, kFrameDomain, 30, 40);
    }));
    SelectRows({2}, 2);
    ASSERT_TRUE(copyFramePicture(mainWindow.context()));
    platform.AnswerMessage(MessageResult::kNo);  // leave the edit of IMG 0 unconfirmed
    mainWindow.selectImg(2);
    SelectRows({0}, 0);
    ASSERT_TRUE(pasteFramePicture(mainWindow.context()));
    FrameInfo pasted;
    ASSERT_TRUE(frameInfo(mainWindow.document().currentImg(), 1, pasted));
    EXPECT_EQ((std::array{pasted.baseX, pasted.baseY}), (std::array{7, -3}));
    EXPECT_EQ((std::array{pasted.frameWidth, pasted.frameHeight}), (std::array{30u, 40u}));
    // The picture size comes from the pixels, independent of the 30 × 40 frame area.
    EXPECT_EQ((std::array{pasted.width, pasted.height}), (std::array{2u, 2u}));

    // A picture from another program has no frame parameters: they start at zero, as before.
    QGuiApplication::clipboard()->setImage(
        imageOf(framePixelsOf(mainWindow.document().currentImg(), 1)));
    // The mark is on frame 1, pasted just now, so this one becomes frame 2.
    ASSERT_TRUE(pasteFramePicture(mainWindow.context()));
    ASSERT_TRUE(frameInfo(mainWindow.document().currentImg(), 2, pasted));
    EXPECT_EQ((std::array{pasted.baseX, pasted.baseY}), (std::array{0, 0}));
    EXPECT_EQ(pasted.frameWidth, 0u);
}

TEST_F(FrameCommands, EditsOfADamagedImgAreRefusedWithTheReason) {
    // An IMG whose last frame's data is cut short: edits could not keep its bytes.
    std::vector<std::uint8_t> cut = vantor::test::sampleV2Img().build();
    // Three bytes short is enough to leave the last frame's data incomplete while the IMG can
    // still be opened and listed.
    cut.resize(cut.size() - 3);
    NpkPack pack = test::ArchiveOf({{"four.img", FourFrames()}});
    // Inserted as raw bytes, so that the damage reaches the archive as it is.
    ASSERT_TRUE(pack.insertBytes(1, ByteStream::fromBytes(cut), "cut.img"));
    mainWindow.document().openArchive(std::move(pack), QStringLiteral("x.npk"), false);
    mainWindow.selectImg(1);
    const std::vector<std::uint8_t> before = BytesOf(mainWindow.document().currentImg());
    const QString why = damagedImgText(ImgDefect::kFrameDataCut);
    EXPECT_EQ(why, QStringLiteral("这个IMG已损坏（帧数据不完整），修改会丢失数据，无法修改喵！"));
    // Each command must give the reason exactly once and leave bytes and list alone.
    for (const int id : {kCmdDeleteFrame, kCmdBlankFrame, kCmdBlankImg}) {
        platform.ClearMessages();
        SelectRows({0}, 0);
        ASSERT_TRUE(mainWindow.triggerCommand(id));
        EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{why}) << id;
        EXPECT_EQ(BytesOf(mainWindow.document().currentImg()), before) << id;
        EXPECT_EQ(mainWindow.frameList().itemCount(),
                  static_cast<int>(mainWindow.document().currentImg().frames.size()));
    }
    // Alt+arrow on the canvas nudges base points outside any dialog: refused the same way.
    platform.ClearMessages();
    SelectRows({0}, 0);
    auto* keys = mainWindow.findChild<BasePointKeys*>();
    ASSERT_NE(keys, nullptr);
    // The false result reports that nothing was shifted.
    EXPECT_FALSE(keys->shift(1, 0, ShiftBasePoints::Clock::now()));
    EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{why});
    EXPECT_EQ(mainWindow.document().history().count(), 0);
    EXPECT_FALSE(mainWindow.document().hasUnsavedWork());
}

TEST_F(FrameCommands, APasteWhoseColoursDoNotFitThePaletteChangesNothing) {
    PixelMatrix many;
    many.allocate(300, 1);
    // Red wraps at 256, and green then becomes 1: pixels 0 and 256 share red 0 but differ in
    // green. That makes 300 distinct colours.
    for (std::uint32_t x = 0; x < 300; ++x)
        many.at(0, x) =
            Argb(255, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x / 256), 9);
    QGuiApplication::clipboard()->setImage(imageOf(many));
    mainWindow.selectImg(2);  // version 4: at most 256 colours
    const std::vector<std::uint8_t> before = BytesOf(mainWindow.document().currentImg());
    // Unlike triggerCommand, the paste function itself reports the refusal.
    EXPECT_FALSE(pasteFramePicture(mainWindow.context()));
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<QString>{QStringLiteral(
                  "颜色表溢出，确保插入的PNG所含颜色与该IMG调色板所含颜色总数小于256！")});
    EXPECT_EQ(BytesOf(mainWindow.document().currentImg()), before);
    EXPECT_EQ(mainWindow.document().history().count(), 0);
}

}  // namespace
}  // namespace vantor::ui
