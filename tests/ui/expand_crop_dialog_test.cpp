// ExpandCropDialog: its fields and modes, every expand/crop/trim/re-frame mode on one frame and on
// all frames as one undoable step with the picture kept where it was on screen, the refusals, the
// busy flag and a worker result dropped over a newer document.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "context_fixture.h"
#include "scripted_platform.h"
#include "test_support/frame_building.h"
#include "test_support/named_child.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/expand_commands.h"
#include "ui/context/selection.h"
#include "ui/dialogs/expand_crop_dialog.h"
#include "ui/document/editor_document.h"
#include "ui/workers/progress_dialog.h"
#include "ui_test_support.h"

using vantor::test::Named;

namespace vantor::ui {
namespace {

using test::ScriptedPlatform;

std::vector<std::uint8_t> BytesOf(const ImgFile& img) {
    ByteStream bytes;
    EXPECT_TRUE(serialize(img, bytes));
    const auto b = bytes.bytes();
    return {b.begin(), b.end()};
}

// A w × h picture, opaque (each pixel its own colour) where `visible` says so.
PixelMatrix picture(std::uint32_t w, std::uint32_t h,
                    const std::function<bool(std::uint32_t, std::uint32_t)>& visible) {
    return vantor::test::pictureOf(w, h, [&](std::uint32_t y, std::uint32_t x) {
        return visible(y, x) ? Argb(255, static_cast<std::uint8_t>(10 * x + 1),
                                    static_cast<std::uint8_t>(10 * y + 1), 7)
                             : Argb();
    });
}

// Frame 0: 10 × 10 at (5, 5), visible in rows 2..6 and columns 3..7; frame 1: 4 × 4 at
// (10, 10), all visible; frame 2: a link to frame 0; frame 3: 10 × 10 at (0, 0) whose only
// visible pixels form a vertical line.
ImgFile Sprites() {
    ImgFile img;
    createImg(img, 2);
    vantor::test::appendPicture(
        img, picture(10, 10, [](auto y, auto x) { return y >= 2 && y <= 6 && x >= 3 && x <= 7; }),
        5, 5);
    vantor::test::appendPicture(img, picture(4, 4, [](auto, auto) { return true; }), 10, 10);
    vantor::test::appendLink(img, 0);
    vantor::test::appendPicture(
        img, picture(10, 10, [](auto y, auto x) { return x == 4 && y > 2; }), 0, 0);
    return img;
}

// Frames 0 and 1 of Sprites(): nothing that cannot be trimmed.
ImgFile TwoSprites() {
    ImgFile img = Sprites();
    removeFrame(img, 3);
    removeFrame(img, 2);
    return img;
}

// Frame i of `after` shows at every point of its box what frame i of `before` showed there,
// and nothing where it showed nothing.
void ExpectPictureKept(const ImgFile& before, const ImgFile& after, int i) {
    PixelMatrix old, now;
    ASSERT_TRUE(framePixels(before, i, 0, old));
    ASSERT_TRUE(framePixels(after, i, 0, now));
    const FrameInfo& o = before.frames[static_cast<std::size_t>(i)];
    const FrameInfo& n = after.frames[static_cast<std::size_t>(i)];
    ASSERT_EQ(now.width(), n.width);
    ASSERT_EQ(now.height(), n.height);
    int wrong = 0;
    for (std::uint32_t y = 0; y < now.height(); ++y) {
        for (std::uint32_t x = 0; x < now.width(); ++x) {
            const std::int64_t ox = std::int64_t{n.baseX} + x - o.baseX;
            const std::int64_t oy = std::int64_t{n.baseY} + y - o.baseY;
            const bool inside = ox >= 0 && oy >= 0 && ox < old.width() && oy < old.height();
            const Argb want =
                inside ? old.at(static_cast<std::uint32_t>(oy), static_cast<std::uint32_t>(ox))
                       : Argb();
            if (now.at(y, x) != want) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << "frame " << i;
}

struct Box {
    std::int32_t x, y;
    std::uint32_t w, h;
    bool operator==(const Box&) const = default;
};

Box BoxOf(const ImgFile& img, int i) {
    const FrameInfo& f = img.frames[static_cast<std::size_t>(i)];
    return {f.baseX, f.baseY, f.width, f.height};
}

class ExpandCropDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerExpandCommands(editor.context);
        editor.document.openArchive(
            test::ArchiveOf({{"sprites.img", Sprites()},
                             {"two.img", TwoSprites()},
                             {"v6.img", test::Loaded(vantor::test::sampleV6Img())}}),
            QStringLiteral("x.npk"), false);
        dialog = editor.shell.window.findChild<ExpandCropDialog*>();
        ASSERT_NE(dialog, nullptr);
    }
    // Selects IMG `img` and frame `frame`, opens the dialog and sets mode and inputs.
    void open(int img, int frame, int mode, const QStringList& inputs = {}) {
        if (editor.document.selectedImg() != img) selectImg(img);
        editor.selection.set(Selection::List::kFrame, {frame, {}});
        ASSERT_TRUE(editor.actions.trigger(kCmdExpandFrames));
        dialog->selectMode(mode);
        const char* const ids[] = {"left", "top", "right", "bottom"};
        for (int k = 0; k < inputs.size(); ++k)
            Named<QLineEdit>(*dialog, ids[k]).setText(inputs[k]);
    }
    // Makes entry `img` the current IMG; an unconfirmed change is dropped.
    void selectImg(int img) {
        if (editor.document.imgModified()) editor.document.discardImgChanges();
        editor.document.loadImg(img);
        editor.selection.selectOnly(Selection::List::kImg, img);
    }
    QString Field(const char* id) const { return Named<QLineEdit>(*dialog, id).text(); }
    void WaitForWorkers() {
        ASSERT_TRUE(test::PumpUntil([this] { return editor.workers.running() == 0; }));
        ASSERT_TRUE(test::PumpUntil([this] { return !editor.busy.expand; }));
    }

    test::EditorFixture editor{EditorSettings{QStringLiteral("/out"), QString()}};
    ScriptedPlatform& platform = editor.platform;
    ExpandCropDialog* dialog = nullptr;
};

TEST_F(ExpandCropDialogTest, OpeningFillsTheFieldsAndEachModeItsInputs) {
    // Without a selected frame nothing opens.
    editor.selection.setMark(Selection::List::kFrame, -1);
    ASSERT_TRUE(editor.actions.trigger(kCmdExpandFrames));
    EXPECT_FALSE(dialog->isVisible());

    open(0, 0, kExpandFrame);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->modeList().count(), 6);
    EXPECT_EQ(dialog->modeList().itemText(4), QStringLiteral("根据坐标扩充/裁切所有帧"));
    const std::pair<const char*, const char*> fields[] = {
        {"baseX", "5"},     {"baseY", "5"},      {"cornerX", "14"},   {"cornerY", "14"},
        {"width", "10"},    {"height", "10"},    {"allLeft", "0"},    {"allTop", "0"},
        {"allRight", "14"}, {"allBottom", "14"}, {"spanWidth", "15"}, {"spanHeight", "15"},
        {"left", "0"},      {"bottom", "0"},
    };
    for (const auto& [id, text] : fields)
        EXPECT_EQ(Field(id), QString::fromUtf8(text)) << id;

    const char* const inputs[] = {"left", "top", "right", "bottom"};
    const struct Mode {
        int mode;
        const char* firstLabel;  // of L
        const char* lastLabel;   // of B
        QStringList values;      // empty: emptied and disabled
    } modes[] = {
        {kCropFrame, "左边裁切px", "下边裁切px", {"0", "0", "0", "0"}},
        {kTrimFrame, "左边裁切px", "下边裁切px", {}},
        {kReframeFrame, "左上X坐标", "右下Y坐标", {"5", "5", "14", "14"}},
        {kTrimAllFrames, "左上X坐标", "右下Y坐标", {}},
        {kReframeAllFrames, "左上X坐标", "右下Y坐标", {"0", "0", "14", "14"}},
        {kExpandFrame, "向左扩充px", "向下扩充px", {"0", "0", "0", "0"}},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.mode);
        dialog->selectMode(m.mode);
        EXPECT_EQ(Named<QLabel>(*dialog, "leftLabel").text(), QString::fromUtf8(m.firstLabel));
        EXPECT_EQ(Named<QLabel>(*dialog, "bottomLabel").text(), QString::fromUtf8(m.lastLabel));
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Named<QLineEdit>(*dialog, inputs[k]).isEnabled(), !m.values.isEmpty());
            EXPECT_EQ(Named<QLineEdit>(*dialog, inputs[k]).text(),
                      m.values.isEmpty() ? QString() : m.values[k]);
        }
    }

    // A link frame shows its own record; an IMG of links only keeps the box's start values.
    ImgFile links;
    createImg(links, 2);
    vantor::test::appendLink(links, 0);
    editor.document.openArchive(test::ArchiveOf({{"links.img", links}}), QStringLiteral("l.npk"),
                                false);
    open(0, 0, kExpandFrame);
    EXPECT_EQ(Field("cornerX"), QStringLiteral("-1"));
    EXPECT_EQ(Field("width"), QStringLiteral("0"));
    EXPECT_EQ(Field("allLeft"), QStringLiteral("10000"));
    EXPECT_EQ(Field("allBottom"), QStringLiteral("-10000"));
    EXPECT_EQ(Field("spanWidth"), QStringLiteral("-19999"));
    EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(ExpandCropDialogTest, EachSingleFrameModeIsOneStepThatKeepsThePictureInPlace) {
    const struct Case {
        int mode;
        int frame;
        QStringList inputs;
        Box box;
        const char* message;
    } cases[] = {
        {kExpandFrame, 0, {"2", "3", "0", "1"}, {3, 2, 12, 14}, "扩充完毕了喵！"},
        {kCropFrame, 0, {"0", "0", "0", "0"}, {5, 5, 10, 10}, "裁切完毕了喵！"},
        {kCropFrame, 0, {"4", "0", "5", "0"}, {9, 5, 1, 10}, "裁切完毕了喵！"},
        {kCropFrame, 0, {"1", "2", "3", "4"}, {6, 7, 6, 4}, "裁切完毕了喵！"},
        {kTrimFrame, 0, {}, {8, 7, 5, 5}, "修整完毕了喵！"},
        {kReframeFrame, 1, {"0", "0", "19", "19"}, {0, 0, 20, 20}, "处理完毕了喵！"},
        {kReframeFrame, 1, {"11", "9", "12", "15"}, {11, 9, 2, 7}, "处理完毕了喵！"},
        // A rectangle that does not meet the frame: all of it empty.
        {kReframeFrame, 1, {"30", "-40", "34", "-35"}, {30, -40, 5, 6}, "处理完毕了喵！"},
        // The link's picture with the link's own record; the link becomes a plain frame.
        {kTrimFrame, 2, {}, {3, 2, 5, 5}, "修整完毕了喵！"},
        {kExpandFrame, 2, {"1", "0", "0", "0"}, {-1, 0, 11, 10}, "扩充完毕了喵！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.box.x << "," << c.box.y);
        const ImgFile before = editor.document.currentImg();
        const std::vector<std::uint8_t> beforeBytes = BytesOf(before);
        const int steps = editor.document.history().stack().index();
        open(0, c.frame, c.mode, c.inputs);
        platform.ClearMessages();
        ASSERT_TRUE(dialog->perform());
        EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{QString::fromUtf8(c.message)});
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(editor.document.imgModified());
        EXPECT_EQ(editor.selection.frame(), c.frame);
        EXPECT_EQ(editor.document.history().stack().index(), steps + 1);
        ASSERT_EQ(editor.document.currentImg().frames.size(), before.frames.size());
        EXPECT_EQ(BoxOf(editor.document.currentImg(), c.frame), c.box);
        EXPECT_NE(editor.document.currentImg().frames[static_cast<std::size_t>(c.frame)].format,
                  kLink);
        ExpectPictureKept(before, editor.document.currentImg(), c.frame);
        for (int i = 0; i < 4; ++i)
            if (i != c.frame) {
                EXPECT_EQ(BoxOf(editor.document.currentImg(), i), BoxOf(before, i)) << i;
            }
        const std::vector<std::uint8_t> afterBytes = BytesOf(editor.document.currentImg());
        editor.document.history().stack().undo();
        EXPECT_TRUE(BytesOf(editor.document.currentImg()) == beforeBytes);
        editor.document.history().stack().redo();
        EXPECT_TRUE(BytesOf(editor.document.currentImg()) == afterBytes);
        editor.document.history().stack().undo();
    }
}

TEST_F(ExpandCropDialogTest, BadInputIsRefusedWithItsMessageAndChangesNothing) {
    const struct Case {
        int img;
        int frame;
        int mode;
        QStringList inputs;
        const char* message;
    } cases[] = {
        {0, 0, kExpandFrame, {"0", "-1", "0", "0"}, "扩充距离不能为负喵！"},
        {0, 0, kCropFrame, {"0", "0", "-2", "0"}, "裁切距离不能为负喵！"},
        {0,
         0,
         kCropFrame,
         {"5", "0", "5", "0"},
         "如果就这样裁切，图片就会没掉喵！\n请重新调整裁切距离喵！"},
        {0,
         0,
         kCropFrame,
         {"0", "9", "0", "1"},
         "如果就这样裁切，图片就会没掉喵！\n请重新调整裁切距离喵！"},
        {0, 3, kTrimFrame, {}, "空帧无法进行修整喵！"},
        // Re-frames of width or height 0 or less.
        {0, 1, kReframeFrame, {"5", "5", "4", "9"}, "左上角坐标必须在右下角坐标的左上方喵！"},
        {0, 1, kReframeFrame, {"5", "5", "9", "3"}, "左上角坐标必须在右下角坐标的左上方喵！"},
        {0, 1, kReframeAllFrames, {"5", "5", "4", "9"}, "左上角坐标必须在右下角坐标的左上方喵！"},
        // Values that do not fit the fields, or a frame that would be too large.
        {0, 0, kExpandFrame, {"2147483648", "0", "0", "0"}, "输入的数值超出范围了喵！"},
        {0, 1, kReframeFrame, {"-2147483649", "0", "1", "1"}, "输入的数值超出范围了喵！"},
        {0, 0, kExpandFrame, {"2147483647", "0", "0", "0"}, "处理后的图片太大了，无法处理喵！"},
        // A version whose frames cannot be written back.
        {2, 0, kTrimFrame, {}, "这个版本的IMG不能扩充、裁切与修整喵！"},
        {2, 0, kTrimAllFrames, {}, "这个版本的IMG不能扩充、裁切与修整喵！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        open(c.img, c.frame, c.mode, c.inputs);
        const std::vector<std::uint8_t> before = BytesOf(editor.document.currentImg());
        const int steps = editor.document.history().stack().index();
        platform.ClearMessages();
        EXPECT_FALSE(dialog->perform());
        EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{QString::fromUtf8(c.message)});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(BytesOf(editor.document.currentImg()) == before);
        EXPECT_EQ(editor.document.history().stack().index(), steps);
        EXPECT_FALSE(editor.document.imgModified());
        EXPECT_FALSE(editor.busy.expand);
    }
}

TEST_F(ExpandCropDialogTest, AllFramesRunOnTheWorkerAsOneStep) {
    // Re-frame all: every frame but the link becomes the rectangle. The message is held so
    // that the progress and the flag can be seen.
    const ImgFile before = editor.document.currentImg();
    const std::vector<std::uint8_t> beforeBytes = BytesOf(before);
    open(0, 1, kReframeAllFrames, {"-2", "-1", "15", "16"});
    platform.HoldNotices(true);
    platform.ClearMessages();
    ASSERT_TRUE(dialog->perform());
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(test::PumpUntil(
        [this] { return !platform.Messages().empty() && platform.Messages().back().notice; }));
    EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{QStringLiteral("处理完成了喵！")});
    EXPECT_EQ(editor.progress->titleText(), QStringLiteral("处理中"));
    EXPECT_EQ(editor.progress->stepText(), QStringLiteral("正在处理第4帧,总4帧"));
    EXPECT_EQ(editor.progress->barValue(), 1000);
    EXPECT_TRUE(editor.busy.expand);
    // The result has landed before its message: the selected frame is marked again.
    EXPECT_EQ(editor.selection.frame(), 1);
    // Meanwhile a second all-frames run is refused, by trim as by re-frame.
    open(0, 0, kTrimAllFrames);
    EXPECT_TRUE(dialog->perform());
    EXPECT_EQ(platform.MessageTexts().back(), QStringLiteral("上一个扩充/裁切操作进行中。"));
    platform.DismissNotices();
    WaitForWorkers();
    EXPECT_FALSE(editor.progress->isVisible());
    EXPECT_TRUE(editor.document.imgModified());
    for (const int i : {0, 1, 3}) {
        EXPECT_EQ(BoxOf(editor.document.currentImg(), i), (Box{-2, -1, 18, 18})) << i;
        ExpectPictureKept(before, editor.document.currentImg(), i);
    }
    EXPECT_EQ(editor.document.currentImg().frames[2].format, kLink);
    const std::vector<std::uint8_t> reframed = BytesOf(editor.document.currentImg());
    editor.document.history().stack().undo();
    EXPECT_TRUE(BytesOf(editor.document.currentImg()) == beforeBytes);
    editor.document.history().stack().redo();
    EXPECT_TRUE(BytesOf(editor.document.currentImg()) == reframed);
    editor.document.history().stack().undo();

    // Trim all: the empty frame is left as it is and reported; without one the short text.
    const struct Trim {
        int img;
        const char* message;
        std::vector<Box> boxes;
    } trims[] = {
        {0,
         "修整完成了喵！\n但是存在不能进行修整的空帧，请您自己去处理喵！",
         {{8, 7, 5, 5}, {10, 10, 4, 4}, BoxOf(before, 2), BoxOf(before, 3)}},
        {1, "修整完成了喵！", {{8, 7, 5, 5}, {10, 10, 4, 4}}},
    };
    platform.HoldNotices(false);
    for (const Trim& t : trims) {
        SCOPED_TRACE(t.img);
        open(t.img, 0, kTrimAllFrames);
        const ImgFile start = editor.document.currentImg();
        const int steps = editor.document.history().stack().index();
        platform.ClearMessages();
        ASSERT_TRUE(dialog->perform());
        WaitForWorkers();
        EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{QString::fromUtf8(t.message)});
        EXPECT_EQ(editor.progress->titleText(), QStringLiteral("修整中"));
        EXPECT_EQ(editor.document.history().stack().index(), steps + 1);
        for (std::size_t i = 0; i < t.boxes.size(); ++i) {
            EXPECT_EQ(BoxOf(editor.document.currentImg(), static_cast<int>(i)), t.boxes[i]) << i;
            if (start.frames[i].format != kLink)
                ExpectPictureKept(start, editor.document.currentImg(), static_cast<int>(i));
        }
        editor.document.history().stack().undo();
        EXPECT_TRUE(BytesOf(editor.document.currentImg()) == BytesOf(start));
    }
}

TEST_F(ExpandCropDialogTest, AResultForAnOlderStateIsDropped) {
    const std::function<void()> meanwhile[] = {
        // An edit of the current IMG.
        [this] {
            editor.document.editCurrentImg(QStringLiteral("删除贴图"),
                                           [](ImgFile& img) { return removeFrame(img, 3); });
        },
        // Another entry made current (no step: the revision does not move).
        [this] { selectImg(1); },
    };
    for (const auto& change : meanwhile) {
        selectImg(0);
        open(0, 0, kTrimAllFrames);
        platform.ClearMessages();
        ASSERT_TRUE(dialog->perform());
        // The result can only land once events run: the change comes first.
        change();
        const std::vector<std::uint8_t> changed = BytesOf(editor.document.currentImg());
        const int steps = editor.document.history().stack().index();
        WaitForWorkers();
        EXPECT_EQ(platform.MessageTexts().back(),
                  QStringLiteral("处理期间文档已经改动了喵，结果没有应用，请重新执行喵！"));
        EXPECT_TRUE(BytesOf(editor.document.currentImg()) == changed);
        EXPECT_EQ(editor.document.history().stack().index(), steps);
    }
}

}  // namespace
}  // namespace vantor::ui
