// The extraction commands of the frame and texture lists.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "codecs/png_file.h"
#include "containers/extraction.h"
#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "scripted_platform.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"
#include "ui/actions/command_ids.h"
#include "ui/commands/extraction_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/workers/progress_dialog.h"
#include "ui_test_support.h"

namespace vantor::ui {
namespace {

namespace fs = std::filesystem;
using test::Loaded;
using test::RecordedMessage;
using test::ScriptedPlatform;

// Every regular file below `dir` with its bytes, by path relative to it.
std::map<std::string, std::string> FilesUnder(const std::string& dir) {
    // Keys are relative to `dir`, so two folder trees written to different places compare equal
    // when their names and bytes agree.
    std::map<std::string, std::string> out;
    // The iterator would throw on a missing folder, so a folder that was never made counts as
    // holding no files. A path below a regular file, such as blocked/inside, also lands here.
    if (!fs::exists(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            out[fs::relative(e.path(), dir).string()] = vantor::test::readWhole(e.path().string());
    return out;
}

// Drops the bytes, for checks where only the set of written paths matters.
std::set<std::string> NamesOf(const std::map<std::string, std::string>& files) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : files)
        names.insert(name);
    return names;
}

// The sizes have to be compared as well as the pixels: a 2 × 8 and a 4 × 4 picture of one colour
// have the same 16 pixels in a row and would otherwise pass as equal.
bool SamePicture(const PixelMatrix& a, const PixelMatrix& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::ranges::equal(a.pixels(), b.pixels());
}

// Fixture around a whole main window whose output folder is a temporary directory. Tests select
// rows, trigger a command by its id, then compare the files under `out` and the messages recorded
// by `platform`.
class ExtractionCommands : public ::testing::Test {
  protected:
    // The archive c.NPK of one IMG of each version.
    void SetUp() override {
        // The pack is built in memory and `archive` is handed over as its path; its last part
        // gives the (NPK)c.NPK folder in the expected paths. The path is read from the member, so
        // a test can change `archive` and call SetUp again.
        mainWindow.document().openArchive(
            test::ArchiveOf({{"sprite/a/v2.img", Loaded(vantor::test::sampleV2Img())},
                             {"sprite/a/v4.img", Loaded(vantor::test::sampleV4Img())},
                             {"v5.img", Loaded(vantor::test::sampleV5Img())},
                             {"v6.img", Loaded(vantor::test::sampleV6Img())}}),
            QString::fromStdString(archive), false);
    }
    // Frame and texture rows count within one IMG, so the IMG is chosen first. A mark of -1 means
    // no selected row, which is what the texture list gets unless a test names one.
    void Select(int img, int frame, int texture = -1) {
        mainWindow.selectImg(img);
        mainWindow.frameList().setSelectionMark(frame);
        mainWindow.textureList().setSelectionMark(texture);
    }
    // Runs an "extract all" command and waits for the worker to finish.
    void RunAll(int id) {
        // Clearing first means that whatever is recorded afterwards belongs to this run. The
        // command returns while the worker may still be busy, so events are pumped until the
        // extract flag drops; files and messages are complete only then.
        platform.ClearMessages();
        ASSERT_TRUE(mainWindow.triggerCommand(id));
        ASSERT_TRUE(test::PumpUntil([this] { return !mainWindow.busy().extract.load(); }));
    }
    std::string Out(const std::string& rest) const { return out.path() + "/" + rest; }

    // Declaration order matters here: `mainWindow` is initialised from `platform` and the path of
    // `out`, so both must be declared before it. They are also destroyed after it.
    vantor::test::TempDir out;
    std::string archive = "/somewhere/c.NPK";
    ScriptedPlatform platform;
    MainWindow mainWindow{platform, EditorSettings{QString::fromStdString(out.path()), QString()}};
};

// Each row selects an IMG, frame, texture and palette scheme, triggers one command and expects
// exactly one file or none. Scheme 1 on the version 6 IMG adds a (CID)Palette1 folder to the path,
// while scheme 0 adds nothing.
TEST_F(ExtractionCommands, SingleExtractionsWriteTheFileOfTheSelectedRowAndSayWhere) {
    const struct Case {
        const char* name;
        int img, frame, texture, scheme, id;
        const char* file;  // below the output folder; "" when nothing happens
    } cases[] = {
        {"frame picture", 0, 0, -1, 0, kCmdExtractFramePng, "(NPK)c.NPK/(IMG)v2.img/帧号0.PNG"},
        {"a link frame gives its target's picture", 0, 1, -1, 0, kCmdExtractFramePng,
         "(NPK)c.NPK/(IMG)v2.img/帧号1.PNG"},
        {"version 6 with scheme 1", 3, 0, -1, 1, kCmdExtractFramePng,
         "(NPK)c.NPK/(IMG)v6.img/(CID)Palette1/帧号0.PNG"},
        {"index data", 1, 0, -1, 0, kCmdExtractFramePid, "(NPK)c.NPK/(IMG)v4.img/帧号0.PID"},
        {"texture picture", 2, 0, 0, 0, kCmdExtractTexturePng,
         "(NPK)c.NPK/(IMG)v5.img/DDS贴图0.PNG"},
        {"texture file", 2, 0, 0, 0, kCmdExtractTextureDds, "(NPK)c.NPK/(IMG)v5.img/DDS贴图0.dds"},
        {"no selected frame", 0, -1, -1, 0, kCmdExtractFramePng, ""},
        {"no selected texture", 2, 0, -1, 0, kCmdExtractTextureDds, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the previous case has to go, because the check below compares the complete
        // set of files under the output folder.
        fs::remove_all(Out("(NPK)c.NPK"));
        platform.ClearMessages();
        Select(c.img, c.frame, c.texture);
        // Set after Select, since the scheme applies to the IMG just chosen. Scheme 0 leaves the
        // box as Select left it.
        if (c.scheme != 0) mainWindow.paletteBox().setCurrentIndex(c.scheme);
        ASSERT_TRUE(mainWindow.triggerCommand(c.id));
        // With nothing selected the command still counts as triggered, but it must neither write a
        // file nor show a message.
        if (*c.file == '\0') {
            EXPECT_TRUE(platform.Messages().empty());
            EXPECT_TRUE(FilesUnder(out.path()).empty());
            continue;
        }
        EXPECT_EQ(NamesOf(FilesUnder(out.path())), std::set<std::string>{c.file});
        // The message carries the full path of the file. Its last field is false, unlike the
        // message that ends an "extract all", where it is true.
        const std::vector<RecordedMessage> said = {
            {QStringLiteral("已保存为") + QString::fromStdString(Out(c.file)) +
                 QStringLiteral("。"),
             QStringLiteral("提示喵"), MessageButtons::kOk, false}};
        EXPECT_EQ(platform.Messages(), said);
    }

    // The link frame's file shows the picture of the frame it leads to.
    Select(0, 1);
    // Frame 1 is the link and frame 0 its target, so the PNG written for frame 1 is read back and
    // compared with the decoded pixels of frame 0.
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdExtractFramePng));
    PixelMatrix target, written;
    ASSERT_TRUE(framePixels(mainWindow.document().currentImg(), 0, 0, target));
    ASSERT_TRUE(readPng(Out("(NPK)c.NPK/(IMG)v2.img/帧号1.PNG"), written));
    EXPECT_TRUE(SamePicture(written, target));
}

TEST_F(ExtractionCommands, AFileThatCannotBeWrittenIsReportedAsAFailure) {
    // create_directories turns the target name itself into a folder with a child x, so the picture
    // cannot be put there. The message then gives the full path first, and the reason with the
    // path relative to the output folder.
    fs::create_directories(Out("(NPK)c.NPK/(IMG)v2.img/帧号0.PNG/x"));  // a folder in its way
    Select(0, 0);
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdExtractFramePng));
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<QString>{
                  QStringLiteral("提取失败喵：") +
                  QString::fromStdString(Out("(NPK)c.NPK/(IMG)v2.img/帧号0.PNG")) +
                  QStringLiteral("\n目标位置不是普通文件：(NPK)c.NPK/(IMG)v2.img/帧号0.PNG")});

    // An output folder that cannot be made: every file of an "extract all" fails, and the
    // message counts them and names them with the reason.
    const std::string blocked = out.file("blocked");
    // `blocked` is a regular file, so no folder can be made below it and the system answers
    // ENOTDIR.
    ASSERT_TRUE(ByteStream::fromText("a file").saveToFile(blocked));
    mainWindow.settings().outputFolder = QString::fromStdString(blocked + "/inside");
    RunAll(kCmdExtractAllFramePngs);
    // Has to be computed after the output folder was changed, because it is built from the current
    // settings. It ends with a separator, which is why file names are appended to it directly
    // below.
    const std::string folder = imgFolder(extractionPlaceOf(mainWindow.context()));
    // The system's own text for ENOTDIR is asked for instead of being spelled out, as its wording
    // depends on the platform.
    const QString reason = QStringLiteral("：输出文件夹无法打开或创建（") +
                           QString::fromStdString(std::generic_category().message(ENOTDIR)) +
                           QStringLiteral("）");
    // IMG 0 is still selected and has two frames, one of them a link. Both are counted as failed
    // and listed in frame order, with 0 files written.
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<QString>{
                  QStringLiteral("已写出0个文件到文件夹") + QString::fromStdString(folder) +
                  QStringLiteral("里。\n2个文件提取失败喵：\n") + QString::fromStdString(folder) +
                  QStringLiteral("帧号0.PNG") + reason + u'\n' + QString::fromStdString(folder) +
                  QStringLiteral("帧号1.PNG") + reason});
    EXPECT_TRUE(FilesUnder(blocked + "/inside").empty());
}

TEST_F(ExtractionCommands, AnExtractAllWithNothingToWriteDoesNotSaySaved) {
    Select(0, 0);  // version 2: no palette-indexed frames
    RunAll(kCmdExtractAllFramePids);
    EXPECT_TRUE(FilesUnder(out.path()).empty());
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<QString>{QStringLiteral("没有可以提取的文件喵，什么也没有写出。")});
}

TEST_F(ExtractionCommands, ExtractAllWritesWhatTheCliWritesForEveryVersion) {
    // The editor's "extract all" of each IMG against `vantor-cli extract` of the same entry.
    fs::create_directories(fs::path(out.path()) / "cli");
    // The editor and the command-line tool must work from the same path, since the archive's name
    // becomes part of the relative names compared below.
    const std::string npk = out.file("cli/c.NPK");
    // Copied now, while the document still holds the four sample IMGs; the calls below replace its
    // contents.
    NpkPack saved(mainWindow.document().npk());
    ASSERT_TRUE(saveFile(saved, npk));
    archive = npk;
    mainWindow.document().openArchive(test::ArchiveOf({}), QString::fromStdString(npk), false);
    // Runs the fixture's setup a second time, now with `archive` pointing at the saved file, so
    // that the editor's document carries the path the tool will read.
    SetUp();
    mainWindow.document().openArchive(vantor::NpkPack(mainWindow.document().npk()),
                                      QString::fromStdString(npk), false);
    const struct Case {
        int img;
        int scheme;
        int id;
        const char* what;
        std::size_t files;
    } cases[] = {
        {0, 0, kCmdExtractAllFramePngs, "png", 2},
        {1, 0, kCmdExtractAllFramePngs, "png", 2},
        {2, 0, kCmdExtractAllFramePngs, "png", 2},
        {3, 0, kCmdExtractAllFramePngs, "png", 1},
        {3, 1, kCmdExtractAllFramePngs, "png", 1},
        {1, 0, kCmdExtractAllFramePids, "pid", 1},
        {3, 0, kCmdExtractAllFramePids, "pid", 1},
        {2, 0, kCmdExtractAllTexturePngs, "texture-png", 1},
        {2, 0, kCmdExtractAllTextureDds, "dds", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.img) + " " + c.what + " scheme " + std::to_string(c.scheme));
        // New folders for every case keep one case's files out of the next comparison.
        vantor::test::TempDir editorOut, cliOut;
        mainWindow.settings().outputFolder = QString::fromStdString(editorOut.path());
        Select(c.img, 0);
        if (c.scheme != 0) mainWindow.paletteBox().setCurrentIndex(c.scheme);
        RunAll(c.id);
        const auto editorFiles = FilesUnder(editorOut.path());
        // Without this count, two empty results would compare equal and the case would pass with
        // nothing extracted.
        EXPECT_EQ(editorFiles.size(), c.files);
        const auto r = vantor::test::runCli(
            VANTOR_CLI, {"extract", npk, "--out", cliOut.path(), "--what", c.what, "--entry",
                         std::to_string(c.img), "--palette", std::to_string(c.scheme)});
        ASSERT_EQ(r.status, 0) << r.err;
        // Compares names and contents at once: each relative path must exist on both sides with
        // the same bytes.
        EXPECT_EQ(editorFiles, FilesUnder(cliOut.path()));
        // The completion message names the IMG folder.
        const QString folder =
            QString::fromStdString(imgFolder(extractionPlaceOf(mainWindow.context())));
        EXPECT_EQ(platform.Messages(),
                  (std::vector<RecordedMessage>{
                      {QStringLiteral("已保存到文件夹") + folder + QStringLiteral("里了。"),
                       QStringLiteral("提示喵"), MessageButtons::kOk, true}}));
    }
}

TEST_F(ExtractionCommands, IndexDataSkipsLinkFramesButCountsThemAsSteps) {
    // Frames 0 to 2 hold index data, frame 3 links to 0 and frame 4 to 2. Three files are
    // expected, yet the progress must end at step 5 of 5 with the bar at its full 1000.
    vantor::test::ImgBuilder five(4);
    five.palette(vantor::test::kSampleV4Palette);
    for (int i = 0; i < 3; ++i)
        five.plainFrame(vantor::test::samplePlainFrame(kArgb1555, 2, 2),
                        vantor::test::zlibBytes(vantor::test::kSampleV4Indices));
    five.linkFrame(0).linkFrame(2);
    mainWindow.document().openArchive(test::ArchiveOf({{"five.img", Loaded(five)}}),
                                      QStringLiteral("c.NPK"), false);
    Select(0, 0);
    RunAll(kCmdExtractAllFramePids);
    EXPECT_EQ(NamesOf(FilesUnder(out.path())),
              (std::set<std::string>{"(NPK)c.NPK/(IMG)five.img/帧号0.PID",
                                     "(NPK)c.NPK/(IMG)five.img/帧号1.PID",
                                     "(NPK)c.NPK/(IMG)five.img/帧号2.PID"}));
    EXPECT_EQ(mainWindow.progress().stepText(), QStringLiteral("正在提取第5个,总5个"));
    EXPECT_EQ(mainWindow.progress().barValue(), 1000);
    EXPECT_FALSE(mainWindow.progress().isVisible());
}

TEST_F(ExtractionCommands, ASecondExtractionWhileOneRunsIsRefused) {
    Select(0, 0);
    // The completion message of the first run is kept open, and the extract flag stays set until
    // it is dismissed. The second command therefore meets a running extraction every time, however
    // quickly the files were written.
    platform.HoldNotices(true);
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdExtractAllFramePngs));
    ASSERT_TRUE(test::PumpUntil([this] { return platform.Messages().size() == 1; }));
    // A different command on purpose: the flag is shared, so extracting textures is refused while
    // a frame extraction is unfinished.
    ASSERT_TRUE(mainWindow.triggerCommand(kCmdExtractAllTextureDds));
    EXPECT_EQ(platform.Messages().back(),
              (RecordedMessage{QStringLiteral("上一个提取操作进行中。"), QStringLiteral("提示喵"),
                               MessageButtons::kOk, false}));
    platform.DismissNotices();
    ASSERT_TRUE(test::PumpUntil([this] { return !mainWindow.busy().extract.load(); }));
    EXPECT_FALSE(mainWindow.progress().isVisible());
}

TEST_F(ExtractionCommands, CancellingStopsPromptlyAndLeavesCompleteFilesOnly) {
    // 2,000 frames of 64 × 64 true colour.
    PixelMatrix picture;
    // The picture and its raw bytes are filled in the same loop, so `picture` is exactly what
    // every extracted PNG must decode to. The largest colour value is 63 * 4 = 252, which still
    // fits a byte.
    picture.allocate(64, 64);
    vantor::test::ByteWriter raw;
    for (std::uint32_t y = 0; y < 64; ++y) {
        for (std::uint32_t x = 0; x < 64; ++x) {
            picture.at(y, x) =
                Argb(255, static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 77);
            raw.pixel8888(picture.at(y, x));
        }
    }
    vantor::test::ImgBuilder builder(2);
    // Compressed once and reused for all 2,000 frames, which keeps the setup short while the
    // extraction still has 2,000 files to write.
    const std::vector<std::uint8_t> data = vantor::test::zlibBytes(raw.bytes());
    for (int i = 0; i < 2000; ++i)
        builder.plainFrame(vantor::test::samplePlainFrame(kArgb8888, 64, 64), data);
    const ImgFile img = Loaded(builder);
    mainWindow.document().openArchive(test::ArchiveOf({{"big.img", img}}),
                                      QStringLiteral("big.npk"), false);
    Select(0, 0);
    const std::string folder = imgFolder(extractionPlaceOf(mainWindow.context()));

    ASSERT_TRUE(mainWindow.triggerCommand(kCmdExtractAllFramePngs));
    QPushButton& cancel = mainWindow.progress().cancelButton();
    EXPECT_TRUE(cancel.isVisible());
    // The click has to come in the middle of the run. The bar ends at 1000, so at 50 some steps
    // are done and most are still ahead.
    ASSERT_TRUE(test::PumpUntil([&] { return mainWindow.progress().barValue() >= 50; }));
    const auto clicked = std::chrono::steady_clock::now();
    cancel.click();
    ASSERT_TRUE(test::PumpUntil([this] { return !platform.Messages().empty(); }));
    const auto stopped = std::chrono::steady_clock::now();
    ASSERT_TRUE(test::PumpUntil([this] { return !mainWindow.busy().extract.load(); }));
    // Shown, not asserted: the test above bounds the steps that finish after the click.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(stopped - clicked);
    RecordProperty("cancel_ms", static_cast<int>(ms.count()));
    std::printf("cancelled after %d ms\n", static_cast<int>(ms.count()));

    const auto files = FilesUnder(folder);
    // Both bounds are needed: zero files would mean that the cancel came before any work, and
    // 2,000 that it had no effect.
    EXPECT_GT(files.size(), 0u);
    EXPECT_LT(files.size(), 2000u);
    // The number in the message must equal the number of files found on disk, so steps that finish
    // after the click have to be counted too.
    EXPECT_EQ(platform.Messages().back().text,
              QStringLiteral("提取已取消喵，已写出") + QString::number(files.size()) +
                  QStringLiteral("个文件到文件夹") + QString::fromStdString(folder) +
                  QStringLiteral("里了。"));
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        PixelMatrix read;
        ASSERT_TRUE(readPng(folder + name, read));  // complete files, no temporaries
        EXPECT_TRUE(SamePicture(read, picture));
    }
    EXPECT_FALSE(cancel.isVisible());
}

// A step result with only its reason set; kNone stands for a file that was written.
ExtractionResult step(SkipReason reason) {
    return ExtractionResult{reason, {}, {}};
}

TEST(RunExtractionSteps, StopsHandingOutStepsOnceCancelled) {
    // One thread and several are both tried, since only with several can other steps be under way
    // when the flag is set.
    for (const unsigned threads : {1u, 4u}) {
        std::atomic<bool> cancel{false};
        std::atomic<int> ran{0};
        std::vector<std::uint32_t> progress;
        const ExtractionCounts counts = runExtractionSteps(
            1000, threads, cancel, std::stop_token(),
            [&](std::uint32_t i, DecodeCache&) {
                // The hundredth step to run sets the flag itself. Steps already handed to other
                // threads may still finish, so the limit below is 100 plus the number of threads:
                // 101 for one, 104 for four.
                if (++ran == 100) cancel = true;
                return step(i % 2 == 0 ? SkipReason::kNone : SkipReason::kNoData);
            },
            [&](std::uint32_t done) { progress.push_back(done); });
        EXPECT_LE(ran.load(), 100 + static_cast<int>(threads));
        // Even steps report a written file and odd ones kNoData, so the two counts together must
        // cover every step that ran, with none lost on cancelling.
        EXPECT_EQ(counts.written + counts.skipped, static_cast<std::uint32_t>(ran.load()));
        // Progress is reported once per finished step as 1, 2, 3 and so on, even with four
        // threads. The callback appends to a plain vector without a lock, so it depends on these
        // calls not overlapping.
        ASSERT_EQ(progress.size(), static_cast<std::size_t>(ran.load()));
        for (std::size_t i = 0; i < progress.size(); ++i)
            EXPECT_EQ(progress[i], i + 1);
    }
    // Files not written are counted and listed in step order; steps with nothing to write
    // are passed, not failed.
    std::atomic<bool> never{false};
    std::vector<StepFailure> failures;
    // Of the steps 0 to 6, the steps 0, 2, 4 and 6 are written, 1 and 3 have no data and 5 does
    // not apply, which gives the counts 4, 2 and 1. An empty progress callback is accepted.
    EXPECT_EQ(runExtractionSteps(
                  7, 3, never, std::stop_token(),
                  [](std::uint32_t i, DecodeCache&) {
                      return step(i == 3 || i == 1 ? SkipReason::kNoData
                                  : i == 5         ? SkipReason::kNotApplicable
                                                   : SkipReason::kNone);
                  },
                  {}, &failures),
              (ExtractionCounts{4, 2, 1}));
    ASSERT_EQ(failures.size(), 2u);
    // Three threads may finish in any order, but the list must still be sorted by step: 1 before
    // 3. Step 5 is missing from it because a step that does not apply is no failure.
    EXPECT_EQ(failures[0].step, 1u);
    EXPECT_EQ(failures[1].step, 3u);
    EXPECT_EQ(failures[1].why.reason, SkipReason::kNoData);
}

}  // namespace
}  // namespace vantor::ui
