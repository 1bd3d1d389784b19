// Commands given outputs that would destroy their input, another output of the same run or an
// existing file, damaged DDS files and FIFOs as inputs: each is refused with exit status 1,
// naming the file, and every file stays as it was.

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codecs/dds.h"
#include "codecs/png_file.h"
#include "containers/npk_pack.h"
#include "test_support/anim_img.h"
#include "test_support/img_builder.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using test::runCli;

const std::string kCli = VANTOR_CLI;

TEST(CliHostileOutputs, NothingIsWrittenOverAnInputAnotherOutputOrAnExistingFile) {
    if (!test::canMakeSymlinks()) GTEST_SKIP() << "no symbolic links for this user";
    const test::TempDir dir;
    NpkPack pack;
    pack.create();
    pack.insertBytes(0, test::animImg().stream(), "walk.img");
    const std::string victim = dir.file("victim.npk");
    ASSERT_TRUE(saveFile(pack, victim));
    const std::string img = dir.file("keep.img");
    ASSERT_TRUE(test::animImg().stream().saveToFile(img));
    PixelMatrix picture;
    picture.allocate(8, 8);
    const std::string png = dir.file("p.png");
    ASSERT_TRUE(writePng(picture, png));
    DdsImage dds;
    encodeDxt5(picture, dds);
    ByteStream ddsBytes;
    writeDds(dds, ddsBytes);
    const std::string ddsFile = dir.file("t.dds");
    ASSERT_TRUE(ddsBytes.saveToFile(ddsFile));
    std::filesystem::create_symlink(victim, dir.file("link.gif"));
    std::filesystem::create_directory(dir.file("sub"));
    // Damaged textures: cut inside the header, and cut short of the blocks of its picture.
    const std::string cutHeader = dir.file("cut-header.dds");
    ByteStream::fromBytes(ddsBytes.bytes().first(100)).saveToFile(cutHeader);
    const std::string cutData = dir.file("cut-data.dds");
    ByteStream::fromBytes(ddsBytes.bytes().first(ddsBytes.length() - 8)).saveToFile(cutData);

    const std::vector<std::string> files = {victim, img, png, ddsFile};
    std::vector<std::string> before;
    for (const std::string& f : files)
        before.push_back(test::readWhole(f));

    const struct {
        std::vector<std::string> args;
        std::string named;  // the file the message names
    } cases[] = {
        {{"new", "npk", victim}, victim},
        {{"new", "v4", img}, img},
        {{"new", "mpl", dir.file("link.gif")}, dir.file("link.gif")},
        {{"export-sheet", victim, "--entry", "0", "--out", victim}, victim},
        {{"export-sheet", victim, "--entry", "0", "--out", dir.file("sub/../victim.npk")},
         dir.file("sub/../victim.npk")},
        {{"export-sheet", victim, "--entry", "0", "--out", dir.file("s.json")}, dir.file("s.json")},
        {{"export-sheet", victim, "--entry", "0", "--out", dir.file("victim.png")},
         dir.file("victim.json")},
        {{"export-anim", victim, "--entry", "0", "--out", dir.file("link.gif")},
         dir.file("link.gif")},
        {{"dds2png", ddsFile, ddsFile}, ddsFile},
        {{"png2dds", png, png}, png},
        {{"dds2png", cutHeader, dir.file("x.png")}, cutHeader},
        {{"dds2png", cutData, dir.file("x.png")}, cutData},
    };
    // "victim.png"'s atlas would be "victim.json": made an input here by a link to the archive.
    std::filesystem::create_symlink(victim, dir.file("victim.json"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const auto r = runCli(kCli, c.args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        for (std::size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(test::readWhole(files[i]), before[i]) << files[i];
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("s.json")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.png")));

    // --force replaces an existing file on purpose.
    const auto r = runCli(kCli, {"new", "npk", victim, "--force"});
    ASSERT_EQ(r.status, 0) << r.err;
    NpkPack fresh;
    ASSERT_TRUE(openFile(fresh, victim));
    EXPECT_EQ(fresh.count(), 0u);
}

// An archive cut inside its second entry: the second and third entries are damaged. Whatever
// is extracted, they are named on stderr and never written as if whole; the status is 1.
TEST(CliHostileInputs, EntriesCutByTheArchivesEndAreDamagedNotWritten) {
    const test::TempDir dir;
    NpkPack pack;
    pack.create();
    for (const char* name : {"a.img", "b.img", "c.img"})
        pack.insertBytes(pack.count(), test::animImg().stream(), name);
    ByteStream whole;
    ASSERT_TRUE(pack.save(whole));
    const std::string cut = dir.file("cut.npk");
    const std::uint64_t inB = pack.entry(1).offset + pack.entry(1).length / 2;
    ASSERT_TRUE(ByteStream::fromBytes(whole.bytes().first(inB)).saveToFile(cut));
    for (const char* what : {"img", "png"}) {
        SCOPED_TRACE(what);
        const std::string out = dir.file(std::string("out-") + what);
        const auto r = runCli(kCli, {"extract", cut, "--what", what, "--out", out});
        EXPECT_EQ(r.status, 1) << r.err;
        for (const char* name : {"entry 1 (b.img)", "entry 2 (c.img)"})
            EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("a.img"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("passed over"), std::string::npos) << r.err;
        for (const auto& e : std::filesystem::recursive_directory_iterator(out)) {
            const std::string p = e.path().string();
            EXPECT_EQ(p.find("b.img"), std::string::npos) << p;
            EXPECT_EQ(p.find("c.img"), std::string::npos) << p;
        }
    }
    EXPECT_TRUE(std::filesystem::exists(dir.file("out-img/(NPK)cut.npk/a.img")));
}

// Frames that claim far more pixels than their stored bytes could inflate to (20 frames of
// 8192 × 8192, a strip of 67,108,864 × 1, with a few bytes each, and an uncompressed
// 8192 × 8192 frame with none) are damaged: refused at once and named, instead of drawing
// gigabytes of empty picture.
TEST(CliHostileInputs, FramesLargerThanTheirBytesCanHoldAreDamaged) {
    const test::TempDir dir;
    test::ImgBuilder huge(2);
    const std::vector<std::uint8_t> tiny = test::zlibBytes(std::vector<std::uint8_t>(16, 0));
    for (int i = 0; i < 20; ++i)
        huge.plainFrame(test::samplePlainFrame(kArgb8888, 8192, 8192), tiny);
    huge.plainFrame(test::samplePlainFrame(kArgb8888, 67108864, 1), tiny);
    FrameInfo stored = test::samplePlainFrame(kArgb8888, 8192, 8192);
    stored.compression = kCompressionNone;
    huge.plainFrame(stored, {});
    NpkPack pack;
    pack.create();
    pack.insertBytes(0, huge.stream(), "huge.img");
    const std::string npk = dir.file("huge.npk");
    ASSERT_TRUE(saveFile(pack, npk));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"extract", npk, "--out", dir.file("out")},
          {"export-sheet", npk, "--entry", "0", "--out", dir.file("s.png")},
          {"export-anim", npk, "--entry", "0", "--out", dir.file("a.gif")}}) {
#ifdef _WIN32
        const auto r = runCli(kCli, args);  // Windows has no timeout program
#else
        std::vector<std::string> timed = {"20", kCli};
        timed.insert(timed.end(), args.begin(), args.end());
        const auto r = runCli("timeout", timed);
#endif
        EXPECT_EQ(r.status, 1) << args[0] << ": " << r.err;
    }
    const auto r = runCli(kCli, {"extract", npk, "--out", dir.file("out2")});
    EXPECT_NE(r.err.find("frame 20"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("frame 21"), std::string::npos) << r.err;
}

// A texture cut whole a hundred times (records of a few hundred bytes claiming 25 GiB of
// pictures): every command that would decode them all refuses the IMG, naming why.
TEST(CliHostileInputs, ATextureCutWholeManyTimesIsRefused) {
    const test::TempDir dir;
    const test::ImgBuilder cuts = test::textureCutWholeImg(100);
    NpkPack pack;
    pack.create();
    pack.insertBytes(0, cuts.stream(), "cuts.img");
    const std::string npk = dir.file("cuts.npk");
    ASSERT_TRUE(saveFile(pack, npk));
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"extract", npk, "--out", dir.file("out")}, "far more pixels than its bytes hold"},
        {{"convert", npk, "--entry", "0", "--to", "2"}, "far more pixels than its bytes hold"},
        {{"export-anim", npk, "--entry", "0", "--out", dir.file("a.gif")},
         "common canvas (8192 x 8192) has more than the 4194304 pixels"},
        {{"export-sheet", npk, "--entry", "0", "--out", dir.file("s.png")}, "would be too large"},

    };
    for (const auto& c : cases) {
        const auto r = runCli(kCli, c.args);
        EXPECT_EQ(r.status, 1) << c.args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args[0] << ": " << r.err;
    }
}

// A FIFO given where a file is read would block its reader until some writer comes: every
// command refuses it at once, naming it (`timeout` ends a hang with 124).
#ifndef _WIN32
// Named pipes in the file system are POSIX's.
TEST(CliHostileInputs, AFifoIsRefusedAtOnce) {
    const test::TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    NpkPack pack;
    pack.create();
    pack.insertBytes(0, test::animImg().stream(), "walk.img");
    const std::string npk = dir.file("a.npk");
    ASSERT_TRUE(saveFile(pack, npk));
    const std::vector<std::vector<std::string>> commands = {
        {"list", fifo},
        {"info", fifo},
        {"extract", fifo, "--out", dir.file("x")},
        {"resave", fifo, "--out", dir.file("y")},
        {"dds2png", fifo, dir.file("z.png")},
        {"png2dds", fifo, dir.file("z.dds")},
        {"add", npk, fifo},
    };
    for (const auto& args : commands) {
        std::vector<std::string> timed = {"10", kCli};
        timed.insert(timed.end(), args.begin(), args.end());
        const auto r = runCli("timeout", timed);
        EXPECT_EQ(r.status, 1) << args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(fifo), std::string::npos) << r.err;
    }
    NpkPack kept;
    ASSERT_TRUE(openFile(kept, npk));
    EXPECT_EQ(kept.count(), 1u);
}
#endif

}  // namespace
}  // namespace vantor
