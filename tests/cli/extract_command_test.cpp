/*
 * Runs the extract subcommand on archives built in temporary folders and compares the files
 * written, the report, the warnings and the exit status with what is expected. One helper writes a
 * sample archive whose entry order fixes the indices used in the tests. Two others turn an output
 * folder into a set of relative paths or a map from path to bytes, so that whole trees compare in
 * one step. Most tests are tables whose rows hold only what differs, while the loop below them
 * completes the command line. Status 1 stands for a run that failed or skipped something, status 2
 * for a command line that cannot be run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "containers/npk_pack.h"
#include "settings/text_encoding.h"
#include "test_support/img_builder.h"
#include "test_support/run_cli.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using test::runCli;

const std::string kCli = VANTOR_CLI;

// 地下城/角色.img and sprite/帧号.img in GBK, as the game stores names.
const std::string kGbkName1 = "\xB5\xD8\xCF\xC2\xB3\xC7/\xBD\xC7\xC9\xAB.img";
const std::string kGbkName2 = "sprite/\xD6\xA1\xBA\xC5.img";

// An archive with a sample IMG of every version and one entry that is not an IMG.
std::string writeSampleArchive(const test::TempDir& dir) {
    // Callers depend on this order: 0 is 地下城/角色.img (version 2), 1 is sprite/帧号.img (version 4), 2
    // is v5.img, 3 is a/v6.img and 4 is sound/hit.ogg.
    NpkPack pack;
    pack.create();
    const std::pair<std::string, test::ImgBuilder> samples[] = {{kGbkName1, test::sampleV2Img()},
                                                                {kGbkName2, test::sampleV4Img()},
                                                                {"v5.img", test::sampleV5Img()},
                                                                {"a/v6.img", test::sampleV6Img()}};
    // Inserting at count() appends, so the array order becomes the entry order.
    for (const auto& [name, img] : samples)
        pack.insertBytes(pack.count(), img.stream(), name);
    pack.insertBytes(pack.count(), ByteStream::fromText("OggS...."), "sound/hit.ogg");
    const std::string path = dir.file("sample.npk");
    // EXPECT_TRUE and not ASSERT_TRUE, because the latter returns without a value and does not
    // compile in a function that returns a string.
    EXPECT_TRUE(saveFile(pack, path));
    return path;
}

// The regular files below `dir`, relative to it.
std::set<std::string> filesUnder(const std::string& dir) {
    std::set<std::string> out;
    // A run that wrote nothing may not have made the folder at all. The iterator would throw on a
    // missing folder, so this case is answered with an empty set.
    if (!fs::exists(nativePath(dir))) return out;
    for (const auto& e : fs::recursive_directory_iterator(nativePath(dir))) {
        // Folders are left out, so a stray empty folder does not show in the result; a test that
        // cares must look for it by itself.
        if (e.is_regular_file()) out.insert(test::relativeName(e.path(), dir));
    }
    return out;
}

TEST(CliExtract, WritesTheEditorsTreeForEveryKindOfExtraction) {
    test::TempDir dir;
    const std::string npk = writeSampleArchive(dir);
    // Without options, every IMG gives PNG files, and version 6 gets a folder for its colour
    // scheme, 0 unless --palette says otherwise. PID files come only from the version 4 and 6
    // entries, textures only from version 5. The last row names entry 1 twice, which must still
    // give one file, and takes the entry that is not an IMG, since --what img copies stored bytes.
    const struct {
        std::vector<std::string> args;
        std::set<std::string> files;
    } cases[] = {
        {{},
         {"(NPK)sample.npk/(IMG)角色.img/帧号0.PNG", "(NPK)sample.npk/(IMG)角色.img/帧号1.PNG",
          "(NPK)sample.npk/(IMG)帧号.img/帧号0.PNG", "(NPK)sample.npk/(IMG)帧号.img/帧号1.PNG",
          "(NPK)sample.npk/(IMG)v5.img/帧号0.PNG", "(NPK)sample.npk/(IMG)v5.img/帧号1.PNG",
          "(NPK)sample.npk/(IMG)v6.img/(CID)Palette0/帧号0.PNG"}},
        {{"--palette", "1", "--entry", "3"},
         {"(NPK)sample.npk/(IMG)v6.img/(CID)Palette1/帧号0.PNG"}},
        {{"--what", "pid"},
         {"(NPK)sample.npk/(IMG)帧号.img/帧号0.PID", "(NPK)sample.npk/(IMG)v6.img/帧号0.PID"}},
        {{"--what", "texture-png", "--png-compression", "small"},
         {"(NPK)sample.npk/(IMG)v5.img/DDS贴图0.PNG"}},
        {{"--what", "dds"}, {"(NPK)sample.npk/(IMG)v5.img/DDS贴图0.dds"}},
        {{"--what", "img", "--entry", "v5.img", "--entry", "1", "--entry", "sound/hit.ogg",
          "--entry", "1"},
         {"(NPK)sample.npk/sprite_帧号.img", "(NPK)sample.npk/v5.img",
          "(NPK)sample.npk/sound_hit.ogg"}},
    };
    for (const auto& c : cases) {
        // A new folder for each row, so that files of an earlier row cannot pass for files of this
        // one.
        test::TempDir out;
        std::vector<std::string> args = {"extract", npk, "--out", out.file("x")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = runCli(kCli, args);
        ASSERT_EQ(r.status, 0) << r.err;
        // Equality of sets catches surplus files as well as missing ones.
        EXPECT_EQ(filesUnder(out.file("x")), c.files) << r.out;
    }

    // The extracted entry is the stored bytes; the report names the folders and the count.
    test::TempDir out;
    const auto r =
        runCli(kCli, {"extract", npk, "--out", out.path(), "--entry", "地下城/角色.img"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, out.path() + "/(NPK)sample.npk/(IMG)角色.img/: 2 files written\n" +
                         "2 files written\n");
    // The folder still holds the two files of the run before, yet the total must count this run
    // alone: 2 + 2 + 2 + 1 = 7.
    const auto all = runCli(kCli, {"extract", npk, "--out", out.path()});
    EXPECT_NE(all.err.find("entry 4 (sound/hit.ogg) is not an IMG file, passed over"),
              std::string::npos)
        << all.err;
    EXPECT_NE(all.out.find("/(IMG)v6.img/(CID)Palette0/: 1 files written\n"), std::string::npos)
        << all.out;
    // The newline in front of the 7 keeps a total such as 17 from matching.
    EXPECT_NE(all.out.find("\n7 files written\n"), std::string::npos) << all.out;
}

// Every regular file below `dir` with its bytes.
std::map<std::string, std::string> filesWithBytes(const std::string& dir) {
    // Keys are relative paths, so maps taken from different output folders can be compared too.
    std::map<std::string, std::string> out;
    for (const std::string& file : filesUnder(dir))
        out[file] = test::readWhole(dir + "/" + file);
    return out;
}

// Keeps the result independent of scheduling: names that clash must be settled by entry order, not
// by which thread finishes first.
TEST(CliExtract, AnyNumberOfThreadsGivesTheSameFilesAndReport) {
    // Every version, an entry that is not an IMG, and entries whose files would share a folder
    // or a name: "(IMG)角色.img" (png), "(IMG)v6.img" (pid), "a_v6.img" (img).
    test::TempDir dir;
    NpkPack pack;
    pack.create();
    test::ByteWriter pixel;
    pixel.pixel8888(Argb(255, 1, 99, 7));
    // Its single pixel has a colour of its own, so files from this IMG can be told from those of
    // the sample that shares their name.
    test::ImgBuilder other(2);
    other.plainFrame(test::samplePlainFrame(kArgb8888, 1, 1), test::zlibBytes(pixel.bytes()))
        .linkFrame(0);
    // Frame folders use only the last part of a name, so entries 0 and 5 clash, as do 3 and 4.
    // Stored entries use the whole name with "/" turned into "_", so there entry 3 (a/v6.img)
    // clashes with entry 6 (a_v6.img).
    const std::pair<std::string, test::ImgBuilder> samples[] = {
        {kGbkName1, test::sampleV2Img()},
        {kGbkName2, test::sampleV4Img()},
        {"v5.img", test::sampleV5Img()},
        {"a/v6.img", test::sampleV6Img()},
        {"b/v6.img", test::sampleV4Img()},
        {"\xB8\xFC/\xBD\xC7\xC9\xAB.img", other},
        {"a_v6.img", other}};
    for (const auto& [name, img] : samples)
        pack.insertBytes(pack.count(), img.stream(), name);
    pack.insertBytes(pack.count(), ByteStream::fromText("OggS...."), "sound/hit.ogg");
    const std::string npk = dir.file("mixed.npk");
    ASSERT_TRUE(saveFile(pack, npk));

    const std::string out = dir.file("x");
    for (const char* what : {"png", "pid", "texture-png", "dds", "img"}) {
        test::CliResult one;
        std::map<std::string, std::string> oneFiles;
        for (const char* jobs : {"1", "4"}) {
            // The same output path is emptied and used again, because the report contains that
            // path and would differ between two folders.
            fs::remove_all(out);
            const auto r = runCli(kCli, {"extract", npk, "--out", out, "--what", what, "-j", jobs});
            ASSERT_EQ(r.status, 0) << what << " " << r.err;
            // The run with one thread comes first and is kept as the reference for the run with
            // four.
            if (std::string(jobs) == "1") {
                one = r;
                oneFiles = filesWithBytes(out);
                continue;
            }
            EXPECT_EQ(r.out, one.out) << what;
            EXPECT_EQ(r.err, one.err) << what;  // no progress bar when stderr is not a terminal
            EXPECT_EQ(filesWithBytes(out), oneFiles) << what;
        }
        // Two empty trees would compare equal, so the reference must hold at least one file.
        EXPECT_FALSE(oneFiles.empty()) << what;
    }
    // The later entry of one folder goes to a folder of its own, whatever the threads; the
    // warning names both entries and the count is the files that exist.
    fs::remove_all(out);
    // Extracted alone, entry 5 has no rival and gets the plain folder name. Its frame is kept to
    // recognise the same picture later under the changed name.
    ASSERT_EQ(runCli(kCli, {"extract", npk, "--out", out, "--jobs", "1", "--entry", "5"}).status,
              0);
    const std::string later = test::readWhole(out + "/(NPK)mixed.npk/(IMG)角色.img/帧号1.PNG");
    fs::remove_all(out);
    const auto r = runCli(kCli, {"extract", npk, "--out", out, "-j", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Checking both folders shows that entry 5 moved aside and that entry 0 kept its place.
    EXPECT_EQ(test::readWhole(out + "/(NPK)mixed.npk/(IMG)角色 (2).img/帧号1.PNG"), later);
    EXPECT_NE(test::readWhole(out + "/(NPK)mixed.npk/(IMG)角色.img/帧号1.PNG"), later);
    EXPECT_NE(r.err.find("vantor-cli: warning: entry 0 (地下城/角色.img) and entry 5 (更/角色.img) "
                         "both map to (NPK)mixed.npk/(IMG)角色.img; the second goes to "
                         "(NPK)mixed.npk/(IMG)角色 (2).img\n"),
              std::string::npos)
        << r.err;
    // If two entries had written to one path, the reported total would be higher than the number
    // of files found.
    EXPECT_NE(r.out.find("\n" + std::to_string(filesUnder(out).size()) + " files written\n"),
              std::string::npos)
        << r.out;
    // This run writes into the tree of the one before, whose files lie in (IMG) folders and do not
    // touch a_v6.img. The number goes in front of the extension: a_v6 (2).img.
    const auto img = runCli(kCli, {"extract", npk, "--out", out, "--what", "img", "-j", "2"});
    EXPECT_TRUE(fs::is_regular_file(out + "/(NPK)mixed.npk/a_v6 (2).img")) << img.err;
    EXPECT_NE(img.err.find("entry 3 (a/v6.img) and entry 6 (a_v6.img) both map to "
                           "(NPK)mixed.npk/a_v6.img; the second goes to (NPK)mixed.npk/a_v6 "
                           "(2).img"),
              std::string::npos)
        << img.err;
}

TEST(CliExtract, ALinkBelowTheOutputFolderIsReportedAndNothingOutsideChanges) {
    // Making symbolic links can need a special right, on Windows for instance, so the test is
    // skipped there and does not fail.
    if (!test::canMakeSymlinks()) GTEST_SKIP() << "no symbolic links for this user";
    test::TempDir dir;
    const std::string npk = writeSampleArchive(dir);
    const std::string tree = "(NPK)sample.npk/";
    // A link in place of one file costs only that file, and the report names the frame. A link in
    // place of a folder costs all files of the entry, and the report gives their number. The rows
    // with -j 2 hold the threaded path to the same messages.
    const struct {
        std::vector<std::string> args;
        std::string linkAt;  // below the output folder
        bool toFolder;
        std::string entry;  // the entry the report names
    } cases[] = {
        {{}, tree + "(IMG)角色.img/帧号0.PNG", false, "entry 0 (地下城/角色.img): frame 0"},
        {{}, tree + "(IMG)帧号.img", true, "entry 1 (sprite/帧号.img): 2 files"},
        {{"--what", "texture-png"}, tree + "(IMG)v5.img", true, "entry 2 (v5.img): 1 file"},
        {{"--what", "img"}, tree + "v5.img", false, "entry 2 (v5.img): file"},
        {{"-j", "2"}, tree + "(IMG)v6.img/(CID)Palette0", true, "entry 3 (a/v6.img): 1 file"},
        {{"-j", "2", "--what", "pid"},
         tree + "(IMG)帧号.img/帧号0.PID",
         false,
         "entry 1 (sprite/帧号.img): frame 0"},
        {{"-j", "2"}, "(NPK)sample.npk", true, "entry 2 (v5.img): 2 files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linkAt);
        test::TempDir run;
        const std::string out = run.file("out");
        // Makes the whole path and then removes its last, still empty part, so that the parents
        // exist and the name is free for the link.
        fs::create_directories(out + "/" + c.linkAt);
        fs::remove(out + "/" + c.linkAt);
        // The targets lie beside the output folder, within the same temporary folder, so a write
        // that followed the link would show up there.
        fs::create_directories(run.file("outside/folder"));
        ASSERT_TRUE(ByteStream::fromText("keep").saveToFile(run.file("outside/file")));
        fs::create_symlink(run.file(c.toFolder ? "outside/folder" : "outside/file"),
                           out + "/" + c.linkAt);
        std::vector<std::string> args = {"extract", npk, "--out", out};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = runCli(kCli, args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(
            r.err.find(c.entry + " skipped: a symbolic link is in the way at " + c.linkAt + "\n"),
            std::string::npos)
            << r.err;
        // Only the file made above may be listed; a frame written through a linked folder would
        // appear as folder/ and its name.
        EXPECT_EQ(filesUnder(run.file("outside")), std::set<std::string>{"file"});
        EXPECT_EQ(test::readWhole(run.file("outside/file")), "keep");
    }
}

TEST(CliExtract, EverySkippedFileIsNamedWithItsReasonAndTheStatusIsOne) {
    if (!test::canMakeSymlinks()) GTEST_SKIP() << "no symbolic links for this user";
    test::TempDir dir;
    const std::string npk = writeSampleArchive(dir);
    NpkPack pack;
    pack.create();
    // 300 letters exceed the usual limit of 255 for one path component, while the archive itself
    // can still be saved.
    pack.insertBytes(0, test::sampleV2Img().stream(), std::string(300, 'n') + ".img");
    const std::string longName = dir.file("long.npk");
    ASSERT_TRUE(saveFile(pack, longName));
    fs::create_directory_symlink(dir.file("missing"), dir.file("dangling"));
    // The files an entry loses for one reason share one message: both frames under the long name
    // give a single "2 files skipped" line. Colour schemes count from 0, so an IMG with 2 of them
    // accepts 0 and 1.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{npk, "--out", dir.file("o1"), "--entry", "3", "--palette", "7"},
         npk + ": entry 3 (a/v6.img): 1 file skipped: colour scheme 7 out of range (the IMG has "
               "2)\n"},
        {{longName, "--out", dir.file("o2")},
         ": 2 files skipped: name too long for the file system: (NPK)long.npk/(IMG)nnn"},
        {{npk, "--out", dir.file("dangling")},
         dir.file("dangling") + ": the output folder is a link to a missing folder\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"extract"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = runCli(kCli, args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // No folder is made for the refused colour scheme.
    EXPECT_FALSE(fs::exists(dir.file("o1/(NPK)sample.npk/(IMG)v6.img")));
    // Extracting into the dangling link must not create the folder it points to.
    EXPECT_FALSE(fs::exists(dir.file("missing")));
}

// A bare IMG is treated as an archive called newNPK.npk with one entry. The file name
// sprite_a_v6.img gives the entry name sprite/a/v6.img, which --entry expects, and writing the
// entry turns the slashes back into underscores.
TEST(CliExtract, AnImgFileLandsInTheNewArchiveFolder) {
    test::TempDir dir;
    const std::string img = dir.file("sprite_a_v6.img");
    ASSERT_TRUE(test::sampleV6Img().stream().saveToFile(img));
    const auto frames = runCli(kCli, {"extract", img, "--out", dir.file("o")});
    ASSERT_EQ(frames.status, 0) << frames.err;
    const auto entry = runCli(kCli, {"extract", img, "--out", dir.file("o"), "--what", "img",
                                     "--entry", "sprite/a/v6.img"});
    ASSERT_EQ(entry.status, 0) << entry.err;
    EXPECT_EQ(filesUnder(dir.file("o")),
              (std::set<std::string>{"(NPK)newNPK.npk/(IMG)sprite_a_v6.img/(CID)Palette0/帧号0.PNG",
                                     "(NPK)newNPK.npk/sprite_a_v6.img"}));
    ByteStream bytes;
    ASSERT_TRUE(bytes.loadFromFile(dir.file("o") + "/(NPK)newNPK.npk/sprite_a_v6.img"));
    // --what img must return the file byte for byte, not a version that was decoded and written
    // again.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.bytes().begin(), bytes.bytes().end()),
              test::sampleV6Img().build());
}

TEST(CliExtract, ErrorsNameTheFileAndWriteNothing) {
    test::TempDir dir;
    const std::string npk = writeSampleArchive(dir);
    ASSERT_TRUE(ByteStream::fromText("x").saveToFile(dir.file("plain")));
    // Entry 4 is refused here because it is asked for by number; a run over the whole archive only
    // passes over it with a note. Indices end at 4, so 9 is out of range.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{npk, "--entry", "9"}, 1, npk + ": entry 9 out of range"},
        {{npk, "--entry", "missing.img"}, 1, npk + ": no entry named \"missing.img\""},
        {{npk, "--entry", "4"}, 1, npk + ": entry 4 (sound/hit.ogg) is not an IMG file"},
        {{dir.file("none.npk")}, 1, dir.file("none.npk") + ": cannot open file"},
        {{dir.file("plain")}, 1, "not an NPK archive, mix plan or IMG file"},
        {{npk, "--what", "gif"}, 2, "--what"},
        {{npk, "--palette", "-1"}, 2, "--palette"},
        {{npk, "-j", "0"}, 2, "--jobs"},
        {{npk, "--jobs", "-2"}, 2, "--jobs"},
    };
    for (const auto& c : cases) {
        test::TempDir out;
        std::vector<std::string> args = {"extract"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Comes after the row's own options, so each row can begin with its input file.
        args.insert(args.end(), {"--out", out.file("x")});
        const auto r = runCli(kCli, args);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Only failures with status 1 are held to a single line; a refused command line may print
        // more.
        if (c.status == 1) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
        EXPECT_TRUE(filesUnder(out.file("x")).empty()) << c.message;
    }

    // An output folder that cannot be made.
    const auto r = runCli(kCli, {"extract", npk, "--out", dir.file("plain") + "/x"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot open or create the output folder"), std::string::npos) << r.err;
    // Without --out the profile's output folder is taken; without one of those, nothing runs.
    const auto none = runCli(kCli, {"--profile", dir.file("none.ini"), "extract", npk});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("no --out given, and " + dir.file("none.ini")), std::string::npos)
        << none.err;
}

// The first line of the profile is the output folder. It is stored as GBK, so using its bytes
// unconverted would create a folder under another name and leave the expected one empty.
TEST(CliExtract, WithoutAnOutputFolderTheProfilesIsTaken) {
    test::TempDir dir;
    const std::string npk = writeSampleArchive(dir);
    // profile.ini is GBK: the folder's name must come back as UTF-8.
    ASSERT_TRUE(ByteStream::fromText(utf8ToGbk(dir.file("编辑器输出")) + "\r\n/game\r\n")
                    .saveToFile(dir.file("p.ini")));
    // --profile stands before the subcommand, as an option of the program and not of extract.
    const auto r = runCli(kCli, {"--profile", dir.file("p.ini"), "extract", npk, "--entry", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(filesUnder(dir.file("编辑器输出")).empty());
}

}  // namespace
}  // namespace vantor
