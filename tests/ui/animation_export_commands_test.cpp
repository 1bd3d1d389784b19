// The frame list's GIF, WebP and sprite-sheet exports.

#include <QComboBox>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "codecs/png_file.h"
#include "document_files.h"
#include "scripted_platform.h"
#include "test_support/anim_decode.h"
#include "test_support/anim_img.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/animation_export_commands.h"
#include "ui/dialogs/frame_export_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui_test_support.h"

namespace vantor::ui {
namespace {

using test::Loaded;
using test::Q;
using test::ScriptedPlatform;

// Opens an archive of three IMGs that the tests pick by row: 0 is walk.img with four frames, 1 is
// v6.img with two colour schemes, 2 is empty.img without frames. Exports land in the temporary
// folder, not beside the archive's own path.
class AnimationExportCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        ImgFile empty;
        ASSERT_TRUE(createImg(empty, 2));
        mainWindow.document().openArchive(
            test::ArchiveOf({{"walk.img", Loaded(vantor::test::animImg())},
                             {"v6.img", Loaded(vantor::test::sampleV6Img())},
                             {"empty.img", empty}}),
            QStringLiteral("/somewhere/c.NPK"), false);
    }
    // Opens the dialog of `id`, lets `adjust` change it, confirms and waits for the worker.
    void Export(int id, const std::function<void(FrameExportDialog&)>& adjust = {}) {
        // Clearing here leaves only the messages of this export, so callers can compare the whole
        // list. A fatal check in this helper or in `adjust` ends just that function; the calling
        // test goes on.
        platform.ClearMessages();
        ASSERT_TRUE(mainWindow.triggerCommand(id));
        FrameExportDialog* dialog = animationExportDialog(mainWindow.context());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        if (adjust) adjust(*dialog);
        dialog->accept();
        // The export goes on after accept() returns. Files and messages may be read only once this
        // flag is down.
        ASSERT_TRUE(test::PumpUntil([this] { return !mainWindow.busy().extract.load(); }));
    }
    std::string Out(const std::string& rest) const { return out.path() + "/" + rest; }
    std::vector<std::uint8_t> bytes(const std::string& rest) const {
        const std::string text = vantor::test::readWhole(Out(rest));
        return {text.begin(), text.end()};
    }

    // The order of these three members matters: the window's initialiser reads out.path() and
    // takes `platform`, so both must be built before it, and they are destroyed after it.
    vantor::test::TempDir out;
    ScriptedPlatform platform;
    MainWindow mainWindow{platform, EditorSettings{QString::fromStdString(out.path()), QString()}};
};

TEST_F(AnimationExportCommands, ExportsGoIntoTheImgFolderAndSayWhere) {
    mainWindow.selectImg(0);
    mainWindow.frameList().setSelectionMark(0);
    Export(kCmdExportGif, [](FrameExportDialog& d) {
        EXPECT_EQ(d.first().value(), 0);
        EXPECT_EQ(d.last().value(), 3);  // one frame selected: all of them
        EXPECT_FALSE(d.scheme().isEnabled());
        // 20 frames a second makes each frame last 1000 / 20 = 50 ms, the delay expected of all
        // four frames below.
        d.fps().setValue(20);
    });
    // The path is made of the archive's file name, the IMG's name and the exported range. Both
    // ends of the range count: 0-3 is four frames.
    const std::string gifPath = "(NPK)c.NPK/(IMG)walk.img/帧号0-3.gif";
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<QString>{QStringLiteral("已保存为") +
                                   QString::fromStdString(Out(gifPath)) + QStringLiteral("。")});
    const vantor::test::DecodedAnimation gif = vantor::test::decodeGif(bytes(gifPath));
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.frames.size(), 4u);
    EXPECT_EQ(gif.delaysMs, (std::vector<int>{50, 50, 50, 50}));
    EXPECT_EQ(gif.width, static_cast<int>(vantor::test::kAnimWidth));

    // Several frames selected: their span.
    mainWindow.frameList().selectRow(0, false);
    // Row 0 is taken out of the selection, and rows 1 and 2 leave the span 1-2, hence two frames
    // in the file.
    mainWindow.frameList().selectRow(1, true);
    mainWindow.frameList().selectRow(2, true);
    Export(kCmdExportWebp, [](FrameExportDialog& d) {
        EXPECT_EQ(d.first().value(), 1);
        EXPECT_EQ(d.last().value(), 2);
    });
    const vantor::test::DecodedAnimation webp =
        vantor::test::decodeWebp(bytes("(NPK)c.NPK/(IMG)walk.img/帧号1-2.webp"));
    ASSERT_TRUE(webp.ok);
    EXPECT_EQ(webp.frames.size(), 2u);

    // The list still has rows 1 and 2 selected, so the full range is set by hand here.
    Export(kCmdExportSheet, [](FrameExportDialog& d) {
        d.first().setValue(0);
        d.last().setValue(3);
        d.columns().setValue(2);
    });
    PixelMatrix sheet;
    ASSERT_TRUE(readPng(Out("(NPK)c.NPK/(IMG)walk.img/帧号0-3.png"), sheet));
    EXPECT_EQ(sheet.width(), 10u);
    const std::string json = vantor::test::readWhole(Out("(NPK)c.NPK/(IMG)walk.img/帧号0-3.json"));
    // The atlas refers to its picture by bare file name, without the folder, so the two files can
    // be moved together.
    EXPECT_NE(json.find("\"image\":\"帧号0-3.png\""), std::string::npos) << json;
}

TEST_F(AnimationExportCommands, Version6SchemeAndFailuresAreReported) {
    mainWindow.selectImg(1);
    mainWindow.frameList().setSelectionMark(0);
    Export(kCmdExportWebp, [](FrameExportDialog& d) {
        // Unlike walk.img above, this IMG lets the user choose a scheme. The second one is picked
        // so that a result drawn with the first would show.
        ASSERT_TRUE(d.scheme().isEnabled());
        EXPECT_EQ(d.scheme().count(), 2);
        d.scheme().setCurrentIndex(1);
    });
    const vantor::test::DecodedAnimation webp =
        vantor::test::decodeWebp(bytes("(NPK)c.NPK/(IMG)v6.img/帧号0-0.webp"));
    ASSERT_TRUE(webp.ok);
    ASSERT_EQ(webp.frames.size(), 1u);
    const Argb second = vantor::test::kSampleV6Palettes[1][1];  // index 1 of scheme 1
    // Decoded pixels are four bytes each, with red in byte 0 and alpha in byte 3. Both are
    // compared exactly, so the palette colour has to survive the WebP round trip unchanged.
    EXPECT_EQ(webp.frames[0][0], second.red);
    EXPECT_EQ(webp.frames[0][3], second.alpha);

    // A file in the folder's way: the failure names it.
    std::filesystem::create_directories(Out("(NPK)c.NPK/(IMG)v6.img/帧号0-0.gif/x"));
    // The GIF's own path is now a folder with x inside it, so there is no regular file to replace
    // and the export must fail.
    Export(kCmdExportGif);
    ASSERT_EQ(platform.MessageTexts().size(), 1u);
    // The text holds the path twice: in full after the prefix, then relative to the output folder
    // inside the reason.
    EXPECT_EQ(platform.MessageTexts()[0],
              QStringLiteral("导出失败：") + Q(Out("(NPK)c.NPK/(IMG)v6.img/帧号0-0.gif")) +
                  QStringLiteral("：目标位置不是普通文件：(NPK)c.NPK/(IMG)v6.img/帧号0-0.gif"));

    // A sheet whose atlas cannot be written: the picture that was written is named too.
    std::filesystem::create_directories(Out("(NPK)c.NPK/(IMG)v6.img/帧号0-0.json/x"));
    platform.ClearMessages();
    // Only the .json path is blocked. The picture is written before the atlas fails, and both
    // outcomes share one message.
    Export(kCmdExportSheet);
    ASSERT_EQ(platform.MessageTexts().size(), 1u);
    EXPECT_EQ(platform.MessageTexts()[0],
              QStringLiteral("已保存为") + Q(Out("(NPK)c.NPK/(IMG)v6.img/帧号0-0.png")) +
                  QStringLiteral("。\n导出失败：") + Q(Out("(NPK)c.NPK/(IMG)v6.img/帧号0-0.json")) +
                  QStringLiteral("：目标位置不是普通文件：(NPK)c.NPK/(IMG)v6.img/帧号0-0.json"));

    // An IMG without frames: a message and no dialog.
    mainWindow.selectImg(2);
    platform.ClearMessages();
    animationExportDialog(mainWindow.context())->hide();
    // Export() can't be used here, since it insists on a visible dialog. The dialog left from the
    // last export was hidden just above, so the visibility check below tells whether this command
    // opened it.
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdExportSheet));
    EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{QStringLiteral("当前IMG没有帧喵！")});
    EXPECT_FALSE(animationExportDialog(mainWindow.context())->isVisible());
}

}  // namespace
}  // namespace vantor::ui
