/*
 * Searches folders of small generated archives for entries whose names contain a keyword, and
 * checks the hits, the progress values and how the search ended. The run helper collects
 * everything the two callbacks of searchImgs deliver, in order, so a test can compare whole
 * sequences. One fixture mixes archives with things that must be passed over; the other holds
 * enough entries to watch progress and to stop the search midway. Progress counts in thousandths,
 * from 0 to 1000 for a search that finishes.
 */
#include "lookup/img_locator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "lookup/archive_fixture.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

// 角色.img and 丄.img in code page 936; the second byte of 丄 is the byte of 'A'.
const std::string kRoleGbk = "\xBD\xC7\xC9\xAB.img";
const std::string kTrailAGbk = "\x81\x41.img";

// What one search reported, each list in the order of the calls.
struct Search {
    std::vector<ImgHit> hits;
    std::vector<std::uint32_t> progress;
    LocatorResult result = LocatorResult::kFinished;
};

// The stop source is taken by value, but copies share one stop state, so a request made through
// the caller's copy is seen here. The default is a new source that nobody stops.
Search run(const std::string& folder, std::string_view keyword, std::stop_source stop = {}) {
    Search s;
    s.result = searchImgs(folder, keyword, stop.get_token(),
                          {[&](const ImgHit& h) { s.hits.push_back(h); },
                           [&](std::uint32_t p) { s.progress.push_back(p); }});
    return s;
}

// A folder as the game has it: archives ending in ".NPK" or ".npk", and things to pass over.
class LocatorFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The upper-case ending checks that case does not matter there. "what?.img" is the entry
        // that would wrongly turn up if a character the code page lacks became '?'.
        ASSERT_TRUE(test::writeArchive(a_, {{"sprite/body.img", 2},
                                            {"sprite/Body.img", 4},
                                            {kRoleGbk, 5},
                                            {"readme.txt", 0},
                                            {kTrailAGbk, 2},
                                            {"A.img", 6},
                                            {"what?.img", 2}}));
        ASSERT_TRUE(test::writeArchive(b_, {{"x/body2.img", 6}}));
        // The entries called body.img from here on are bait: a search for "body" would report them
        // if it went into subfolders or took other file endings.
        std::filesystem::create_directory(dir_.file("sub"));
        ASSERT_TRUE(test::writeArchive(dir_.file("sub/c.npk"), {{"body.img", 2}}));
        // A folder with an archive's ending: the name alone must not qualify it.
        std::filesystem::create_directory(dir_.file("folder.npk"));
        std::ofstream(dir_.file("bad.npk")) << "not an archive";
        std::ofstream(dir_.file("body.img")) << "a loose file";
        ASSERT_TRUE(test::writeArchive(dir_.file("d.npk.bak"), {{"body.img", 2}}));
    }

    // The fields are archive name, entry name, version and full path. The archive name keeps its
    // case from the disk.
    ImgHit hitA(const std::string& name, std::uint32_t version) const {
        return {"a.NPK", name, version, a_};
    }

    // Must stay declared before the two paths: members are initialised in order of declaration,
    // and both paths are built from this folder.
    test::TempDir dir_;
    // As the locator joins the folder and a name: with the system's separator.
    const std::string a_ = test::systemForm(dir_.file("a.NPK"));
    const std::string b_ = test::systemForm(dir_.file("b.npk"));
};

TEST_F(LocatorFolder, ListsTheArchivesOfTheFolderOnly) {
    // "bad.npk" is listed although its content is no archive, so the listing does not go by
    // content.
    EXPECT_EQ(listNpkFiles(dir_.path()), (std::vector<std::string>{"a.NPK", "b.npk", "bad.npk"}));
    EXPECT_TRUE(listNpkFiles(dir_.file("missing")).empty());
}

TEST_F(LocatorFolder, FindsEntriesByCaseSensitiveSubstring) {
    const ImgHit body2{"b.npk", "x/body2.img", 6, b_};
    struct Case {
        std::string keyword;
        std::vector<ImgHit> expected;
    } cases[] = {
        {"body", {hitA("sprite/body.img", 2), body2}},
        {"Body", {hitA("sprite/Body.img", 4)}},
        {"角色", {hitA(kRoleGbk, 5)}},
        {".txt", {hitA("readme.txt", 0)}},
        // Never inside a double-byte character.
        {"A", {hitA("A.img", 6)}},
        // A character the names cannot hold finds nothing (it is not read as '?').
        {"✓", {}},
        {"nothing", {}},
        {"",
         {hitA("sprite/body.img", 2), hitA("sprite/Body.img", 4), hitA(kRoleGbk, 5),
          hitA("readme.txt", 0), hitA(kTrailAGbk, 2), hitA("A.img", 6), hitA("what?.img", 2),
          body2}},
    };
    // The folder also holds "bad.npk", so each of these searches shows that an unreadable archive
    // adds no hit, does not end the search with an error and does not keep progress from reaching
    // 1000.
    for (const auto& c : cases) {
        const Search s = run(dir_.path(), c.keyword);
        EXPECT_EQ(s.result, LocatorResult::kFinished);
        EXPECT_EQ(s.hits, c.expected) << c.keyword;
        EXPECT_EQ(s.progress.back(), 1000u);
    }
}

TEST(Locator, EntryNamesMatchOnCharacterBoundaries) {
    EXPECT_TRUE(entryNameMatches("anything", ""));
    // The literal is split because a hex escape takes all hex digits that follow: "\x41A" would be
    // a single escape. The keyword is found at the third byte, after the double-byte character; in
    // the next check the only 0x41 is a second byte, so nothing matches.
    EXPECT_TRUE(
        entryNameMatches("\x81\x41"
                         "A",
                         "A"));
    EXPECT_FALSE(entryNameMatches("\x81\x41", "A"));
    EXPECT_TRUE(entryNameMatches("\x81\x41", "\x81\x41"));
    EXPECT_FALSE(entryNameMatches("ab", "abc"));
    // Keywords arrive as UTF-8 and are compared as code page 936 bytes: these two characters go
    // from six bytes to four. No value, unlike an empty keyword, means that nothing can match.
    EXPECT_EQ(locatorKeyword("角色"), "\xBD\xC7\xC9\xAB");
    EXPECT_EQ(locatorKeyword("✓"), std::nullopt);
}

TEST(Locator, AFolderWithoutArchivesEndsAtOnce) {
    test::TempDir dir;
    std::ofstream(dir.file("notes.txt")) << "text";
    for (const std::string& folder : {dir.path(), dir.file("missing")}) {
        const Search s = run(folder, "");
        EXPECT_EQ(s.result, LocatorResult::kFinished);
        EXPECT_TRUE(s.hits.empty());
        // Both ends of the scale are reported even with nothing to scan, and a missing folder is
        // treated like an empty one.
        EXPECT_EQ(s.progress, (std::vector<std::uint32_t>{0, 1000}));
    }
}

// Two archives of 2000 entries.
class LargeFolder : public ::testing::Test {
  protected:
    // Runs anew for each test of the fixture. Both archives have the same entry names, so only the
    // archive name tells their hits apart.
    void SetUp() override {
        std::vector<std::pair<std::string, std::uint32_t>> entries;
        for (int i = 0; i < 2000; ++i)
            entries.emplace_back("sprite/" + std::to_string(i) + ".img", 2);
        ASSERT_TRUE(test::writeArchive(dir_.file("1.npk"), entries));
        ASSERT_TRUE(test::writeArchive(dir_.file("2.npk"), entries));
    }
    test::TempDir dir_;
};

TEST_F(LargeFolder, ProgressMovesSteadilyWhileEntriesAreRead) {
    const Search all = run(dir_.path(), "sprite/");
    EXPECT_EQ(all.hits.size(), 4000u);
    EXPECT_TRUE(std::is_sorted(all.progress.begin(), all.progress.end()));
    EXPECT_EQ(all.progress.front(), 0u);
    EXPECT_EQ(all.progress.back(), 1000u);
    // Each archive is worth 500 thousandths, so its 2000 entries move progress once in four.
    // Reporting after every entry would give far more than 1001 values.
    EXPECT_EQ(all.progress.size(), 1001u);  // every thousandth is shown on the way

    // Entries whose names do not match are never read: only the archives count.
    const Search none = run(dir_.path(), "no such name");
    EXPECT_EQ(none.progress, (std::vector<std::uint32_t>{0, 500, 1000}));
}

TEST_F(LargeFolder, AStopIsHonouredInsideAnArchiveAndBetweenArchives) {
    std::stop_source stop;
    std::uint32_t last = 0;
    const LocatorResult result = searchImgs(dir_.path(), "", stop.get_token(),
                                            {[](const ImgHit&) {},
                                             [&](std::uint32_t p) {
                                                 last = p;
                                                 // The request comes from inside the callback, at a
                                                 // known point of the search, so the result does not
                                                 // depend on timing. Going on for four more entries
                                                 // would report 101.
                                                 if (p >= 100) stop.request_stop();
                                             }});
    EXPECT_EQ(result, LocatorResult::kStopped);
    EXPECT_EQ(last, 100u);  // no entry was read after the request

    // A stop requested before the search scans nothing.
    std::stop_source early;
    early.request_stop();
    const Search s = run(dir_.path(), "", early);
    EXPECT_EQ(s.result, LocatorResult::kStopped);
    EXPECT_TRUE(s.hits.empty());
    // The starting 0 is still reported, but a stopped search does not jump to 1000 at its end.
    EXPECT_EQ(s.progress, std::vector<std::uint32_t>{0});
}

TEST_F(LargeFolder, HitsOfAStoppedArchiveUpToTheStopStand) {
    std::stop_source stop;
    Search s;
    s.result = searchImgs(dir_.path(), "", stop.get_token(),
                          {[&](const ImgHit& h) { s.hits.push_back(h); },
                           [&](std::uint32_t p) {
                               // A quarter of all 4000 entries is 1000, numbered 0 to 999, hence
                               // the last name below. The exact comparison needs 250 itself to be
                               // reported; if progress skipped it, the search would run to its
                               // end.
                               if (p == 250) stop.request_stop();  // half of the first archive
                           }});
    EXPECT_EQ(s.result, LocatorResult::kStopped);
    ASSERT_EQ(s.hits.size(), 1000u);
    EXPECT_EQ(s.hits.back().entryName, "sprite/999.img");
    EXPECT_EQ(s.hits.back().npkName, "1.npk");
}

}  // namespace
}  // namespace vantor
