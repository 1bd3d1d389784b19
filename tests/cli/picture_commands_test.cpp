// vantor-cli index and find on a generated folder of a few hundred archives.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "codecs/png_file.h"
#include "io/native_path.h"
#include "picture_index/picture_search.h"
#include "test_support/picture_archives.h"
#include "test_support/run_cli.h"
#include "test_support/sprite_pictures.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

using test::runCli;
const std::string kCli = VANTOR_CLI;
constexpr int kArchives = 300;

// Pads the number to three digits by adding 1000 and dropping the leading 1: k = 7 gives "1007",
// then "007", so "pack007.npk". This holds for k from 0 to 999; k = 1000 would give "000" again
// and overwrite the first archive.
std::string packName(int k) {
    return "pack" + std::to_string(1000 + k).substr(1) + ".npk";
}

// Archive k holds one IMG with sprites 2k and 2k + 1; sprite 10 is also stored as DXT5 and as
// palette elsewhere; one archive is damaged.
class CliPictures : public ::testing::Test {
  protected:
    // Builds the game folder once for the whole suite, and the counts in the tests follow from it:
    // 300 numbered archives plus the DXT5 and the palette one make 302 that can be read, and
    // damaged.npk is the one that fails.
    static void SetUpTestSuite() {
        games_ = new test::TempDir;
        std::filesystem::create_directory(nativePath(games_->file("角色")));
        for (int k = 0; k < kArchives; ++k) {
            const auto s = static_cast<std::uint32_t>(2 * k);
            ASSERT_TRUE(
                test::writePictureArchive(games_->file(packName(k)), 2,
                                          {{test::spritePicture(s), test::spritePicture(s + 1)}}));
        }
        // This archive lies in a subfolder and the next has an upper-case extension, so the count
        // of 302 is reached only if indexing goes into folders and ignores the case of ".npk".
        ASSERT_TRUE(test::writePictureArchive(games_->file("角色/dxt.npk"), 5,
                                              {{test::spritePicture(10)}}));
        ASSERT_TRUE(
            test::writePictureArchive(games_->file("palette.NPK"), 4, {{test::spritePicture(10)}}));
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before a command opens the file.
        std::ofstream(nativePath(games_->file("damaged.npk"))) << "NeoplePack_Bill";
    }
    static void TearDownTestSuite() { delete games_; }

    // Writes into the test's own folder, not the indexed one, so the query picture is never among
    // the files searched. The check is an EXPECT because ASSERT macros need a function that
    // returns void.
    std::string png(std::uint32_t seed) const {
        const std::string path = work_.file("sprite" + std::to_string(seed) + ".png");
        EXPECT_TRUE(writePng(test::spritePicture(seed), path));
        return path;
    }
    // Commands of one test share this index file: the first fills it and later ones find it
    // filled.
    std::vector<std::string> with(std::vector<std::string> args) const {
        args.push_back("--index");
        args.push_back(work_.file("index.sqlite"));
        return args;
    }
    // The path as the program prints it, with the system's separators, for comparing with its
    // output.
    std::string archive(const std::string& name) const {
        return test::systemForm(games_->file(name));
    }

    // Shared by the tests, so a change one of them makes to this folder is still there for those
    // that run later.
    static test::TempDir* games_;
    // New for each test, since GoogleTest builds a fixture object per test; each therefore starts
    // without an index and has to read all 302 archives first.
    test::TempDir work_;
};
test::TempDir* CliPictures::games_ = nullptr;

// Sprite 10 is 2 × 5, so its original is frame 0 of pack005.npk, which has to come before the two
// copies. The damaged archive does not turn the status of find into 1, as it does for index.
TEST_F(CliPictures, FindNamesTheFrameFirstAndItsCopiesInOtherFormats) {
    const auto r = runCli(kCli, with({"find", games_->path(), png(10)}));
    ASSERT_EQ(r.status, 0) << r.err;
    // The first indexing says what it did, and names the damaged archive.
    EXPECT_NE(r.err.find("archives: 302 read, 0 unchanged, 1 failed"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(archive("damaged.npk") + ": cannot be indexed"), std::string::npos);
    std::istringstream rows(r.out);
    std::string first;
    std::getline(rows, first);
    EXPECT_EQ(first, archive(packName(5)) + "\tsprite/part0.img\t0\t0\t" +
                         std::to_string(test::spritePicture(10).width()) + "x" +
                         std::to_string(test::spritePicture(10).height()) + "\texact");
    EXPECT_NE(r.out.find(archive("角色/dxt.npk") + "\tsprite/part0.img\t0\t"), std::string::npos);
    EXPECT_NE(r.out.find(archive("palette.NPK") + "\tsprite/part0.img\t0\t"), std::string::npos);

    const auto j = runCli(kCli, with({"find", games_->path(), png(10), "--json"}));
    ASSERT_EQ(j.status, 0) << j.err;
    const auto found = nlohmann::json::parse(j.out);
    // The original and its two copies. An ASSERT, because the lines below use the first hit.
    ASSERT_GE(found["hits"].size(), 3u);
    const auto& hit = found["hits"][0];
    EXPECT_EQ(hit["archive"], archive(packName(5)));
    EXPECT_EQ(hit["entry"], "sprite/part0.img");
    EXPECT_EQ(hit["frame"], 0);
    EXPECT_EQ(hit["distance"], 0);
    EXPECT_EQ(hit["exact"], true);
    // The run above already filled the index, so nothing is read again.
    EXPECT_EQ(found["index"]["unchanged"], 302);
    for (const auto& h : found["hits"])
        EXPECT_LE(h["distance"].get<int>(), kDefaultMaxDistance);

    // Distance 0 keeps only what has the very same shape.
    const auto strict =
        runCli(kCli, with({"find", games_->path(), png(10), "--max-distance", "0", "--json"}));
    const auto strictHits = nlohmann::json::parse(strict.out);
    for (const auto& h : strictHits["hits"])
        EXPECT_EQ(h["distance"], 0);
}

// Only the modification time of pack007.npk moves, not its content, and that is enough to have it
// read again. Five seconds is more than the step of file systems that store times coarsely.
TEST_F(CliPictures, IndexingAgainReadsOnlyTheArchiveThatChanged) {
    auto r = runCli(kCli, with({"index", games_->path(), "--json"}));
    EXPECT_EQ(r.status, 1) << r.err;  // the damaged archive
    auto s = nlohmann::json::parse(r.out);
    EXPECT_EQ(s["read"], 302);
    EXPECT_EQ(s["failed"], 1);
    ASSERT_EQ(s["failures"].size(), 1u);
    EXPECT_EQ(s["failures"][0]["archive"], archive("damaged.npk"));

    const auto touched = nativePath(games_->file(packName(7)));
    std::filesystem::last_write_time(
        touched, std::filesystem::last_write_time(touched) + std::chrono::seconds(5));
    r = runCli(kCli, with({"index", games_->path()}));
    // Of the 302 good archives one was touched, which leaves 301 unchanged. The damaged one is
    // tried again and counts as failed, not as unchanged. For index this summary goes to stdout,
    // while find puts it on stderr.
    EXPECT_EQ(r.out,
              "archives: 1 read, 301 unchanged, 1 failed, 0 removed; 603 pictures indexed\n");
}

TEST_F(CliPictures, NothingMatchingIsStatusOneAndABadPictureIsNamed) {
    // The stored sprites end at 599, so this one has no match. The status comes from the empty
    // result, since the damaged archive alone leaves find at 0.
    const auto none = runCli(kCli, with({"find", games_->path(), png(99999)}));
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");

    std::ofstream(nativePath(work_.file("not.png"))) << "text";
    const auto bad = runCli(kCli, with({"find", games_->path(), work_.file("not.png")}));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("not.png: not a PNG picture"), std::string::npos) << bad.err;

    const auto folder = runCli(kCli, with({"index", work_.file("missing")}));
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("missing: not a folder"), std::string::npos) << folder.err;
    // A distance out of range is a usage error, hence 2 and not the 1 of a failed run.
    const auto usage = runCli(kCli, with({"find", games_->path(), png(1), "--max-distance", "65"}));
    EXPECT_EQ(usage.status, 2);
}

}  // namespace
}  // namespace vantor
