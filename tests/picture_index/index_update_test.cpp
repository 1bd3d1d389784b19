// Keeping a folder's picture index up to date: only what changed is read, damaged archives are
// listed and passed over, a stopped update resumes, and a damaged index file is rebuilt.

#include "picture_index/index_update.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <span>
#include <thread>

#include "io/native_path.h"
#include "picture_index/picture_index.h"
#include "picture_index/picture_search.h"
#include "pixels/picture_signature.h"
#include "test_support/picture_archives.h"
#include "test_support/sprite_pictures.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

// Each test gets its own folder of six archives, five readable and one damaged, and an empty index
// in a second folder. The readable ones hold three pictures each, which is where the totals of 15
// below come from.
class IndexUpdate : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(nativePath(games_.file("sub/深")));
        for (int k = 0; k < 5; ++k)
            write(name(k), k);
        std::ofstream(nativePath(games_.file("sub/damaged.NPK"))) << "not an archive";
        std::ofstream(nativePath(games_.file("readme.txt"))) << "not looked at";
        std::string error;
        ASSERT_TRUE(index_.open(indexFile(), error)) << error;
    }
    static std::string name(int k) {
        return k == 4 ? "sub/深/角色.npk" : "a" + std::to_string(k) + ".npk";
    }
    // Archive `name` holding two IMGs of sprites seeded from `seed`.
    void write(const std::string& name, int seed) {
        // Seeds ten apart keep the archives' pictures distinct: archive 4 holds the sprites 40, 41
        // and 42, the last one alone in its second IMG.
        const auto s = static_cast<std::uint32_t>(seed * 10);
        // A failed assertion here returns from this helper only, not from the test that called it.
        ASSERT_TRUE(test::writePictureArchive(
            games_.file(name), 2,
            {{test::spritePicture(s), test::spritePicture(s + 1)}, {test::spritePicture(s + 2)}}));
    }
    std::string indexFile() const { return cache_.file("index.sqlite"); }
    IndexSummary update(std::stop_token stop = {}, const IndexProgress& progress = {}) {
        return updatePictureIndex(games_.path(), index_, 3, stop, progress);
    }

    // Members are destroyed in reverse order, so the index goes before the folder that holds its
    // file.
    test::TempDir games_, cache_;
    PictureIndex index_;
};

TEST_F(IndexUpdate, ReadsOnlyWhatIsNewOrChangedAndForgetsWhatIsGone) {
    IndexStep last;
    IndexSummary s = update({}, [&](const IndexStep& at) {
        EXPECT_GE(at.bytesDone, last.bytesDone);
        // The callback runs once for each archive, the damaged one included, so the count climbs
        // by one to 6; readme.txt is in no count.
        EXPECT_EQ(at.archivesDone, last.archivesDone + 1);
        last = at;
    });
    EXPECT_EQ(s.read, 5u);
    EXPECT_EQ(s.unchanged, 0u);
    EXPECT_EQ(s.failed, 1u);
    EXPECT_EQ(s.pictures, 15u);
    EXPECT_EQ(last.bytesDone, last.bytes);
    EXPECT_EQ(last.archivesDone, 6u);
    EXPECT_EQ(last.archives, 6u);
    ASSERT_EQ(s.failures.size(), 1u);
    EXPECT_EQ(s.failures[0].first, "sub/damaged.NPK");
    EXPECT_FALSE(s.failures[0].second.empty());
    EXPECT_EQ(index_.pictureCount(), 15u);

    // Nothing changed: nothing is read, the damaged archive is still listed.
    s = update();
    EXPECT_EQ(s.read, 0u);
    EXPECT_EQ(s.unchanged, 5u);
    EXPECT_EQ(s.failed, 1u);
    EXPECT_EQ(s.failures.size(), 1u);

    // One archive rewritten with other pictures (another size), one gone, one new.
    write("a1.npk", 7);
    std::filesystem::remove(nativePath(games_.file("a2.npk")));
    write("new.npk", 8);
    s = update();
    EXPECT_EQ(s.read, 2u);
    EXPECT_EQ(s.unchanged, 3u);
    EXPECT_EQ(s.removed, 1u);
    // Five archives of three pictures again, so this total would not show old pictures left in
    // place of new ones; the searches below do.
    EXPECT_EQ(index_.pictureCount(), 15u);

    PictureCatalog catalog;
    ASSERT_TRUE(catalog.load(index_));
    // Only an exact match counts. A merely similar sprite within the distance gives "(none)", so
    // it cannot pass for a stored picture.
    const auto first = [&](std::uint32_t seed) {
        const std::vector<PictureMatch> m =
            findPicture(index_, catalog, test::spritePicture(seed), kDefaultMaxDistance, 10);
        return m.empty() || !m[0].exact ? std::string("(none)") : m[0].archive;
    };
    EXPECT_EQ(first(70), "a1.npk");
    EXPECT_EQ(first(80), "new.npk");
    EXPECT_EQ(first(10), "(none)");  // a1's old pictures
    EXPECT_EQ(first(20), "(none)");  // a2's
    EXPECT_EQ(first(42), "sub/深/角色.npk");
}

TEST_F(IndexUpdate, AStoppedUpdateKeepsWhatItReadAndTheNextResumes) {
    std::stop_source stop;
    // Stop once the first archive is done: the others are not stored.
    IndexSummary s = update(stop.get_token(), [&](const IndexStep&) { stop.request_stop(); });
    EXPECT_TRUE(s.stopped);
    // A damaged archive counts as done too, so a full pass would give 6; anything from 1 to 5
    // shows that the stop took effect midway.
    const std::uint64_t first = s.read + s.failed;
    EXPECT_GE(first, 1u);
    EXPECT_LT(first, 6u);

    // A new index object on the same file, as after the program was closed.
    PictureIndex again;
    std::string error;
    ASSERT_TRUE(again.open(indexFile(), error)) << error;
    s = updatePictureIndex(games_.path(), again, 3, {}, {});
    EXPECT_FALSE(s.stopped);
    EXPECT_EQ(s.read + s.failed, 6 - first);
    EXPECT_EQ(again.pictureCount(), 15u);
}

TEST_F(IndexUpdate, AnIndexFileThatIsDamagedOrOfAnotherKindIsMadeAnew) {
    ASSERT_EQ(update().read, 5u);
    // Lets go of the index opened by SetUp before its file is overwritten.
    index_ = PictureIndex();
    // The first junk is nothing like a database. The second is the start of SQLite's own file
    // header cut short, so a check of the opening letters alone would accept it.
    for (const std::string& junk : {std::string(5000, 'x'), std::string("SQLite format 3")}) {
        std::ofstream(nativePath(indexFile()), std::ios::binary | std::ios::trunc) << junk;
        PictureIndex fresh;
        std::string error;
        ASSERT_TRUE(fresh.open(indexFile(), error)) << error;
        EXPECT_EQ(fresh.archives().size(), 0u);
        EXPECT_EQ(updatePictureIndex(games_.path(), fresh, 2, {}, {}).read, 5u);
    }
}

TEST(PictureIndexFile, AnIndexAnotherProgramWritesIsWaitedForNotMadeAnew) {
    test::TempDir dir;
    const std::string file = dir.file("index.sqlite");
    PictureIndex writer;
    std::string error;
    ASSERT_TRUE(writer.open(file, error)) << error;
    const IndexedPicture picture{{0, 0, false, 8, 8}, signPicture(test::spritePicture(1))};
    ASSERT_TRUE(writer.storeArchive("a.npk", 10, 20, std::vector<std::string>{"a.img"},
                                    std::span(&picture, 1)));
    // Set once the batch exists, so the main thread opens the index while the lock is held and not
    // before.
    std::atomic<bool> holding{false};
    {
        std::jthread other([&] {
            const PictureIndex::Batch batch(writer);  // holds the write lock a while
            holding = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
        while (!holding)
            std::this_thread::yield();
        PictureIndex reader;
        ASSERT_TRUE(reader.open(file, error)) << error;
        EXPECT_EQ(reader.archives().count("a.npk"), 1u);
    }
    // Programs opening one new index at once all get the same file, made once: what each
    // stores is there afterwards.
    const std::string fresh = dir.file("fresh.sqlite");
    {
        // The jthreads join when the vector is destroyed, so the block ends only after all six
        // have stored their archive.
        std::vector<std::jthread> programs;
        for (int k = 0; k < 6; ++k) {
            // k is copied because the loop changes it while the threads run; fresh and picture are
            // captured by reference and outlive the block.
            programs.emplace_back([&, k] {
                PictureIndex index;
                std::string why;
                EXPECT_TRUE(index.open(fresh, why)) << why;
                EXPECT_TRUE(index.storeArchive(std::to_string(k) + ".npk", 1, 1,
                                               std::vector<std::string>{"a.img"},
                                               std::span(&picture, 1)));
            });
        }
    }
    PictureIndex after;
    ASSERT_TRUE(after.open(fresh, error)) << error;
    // The names 0.npk to 5.npk differ, so a count below 6 would point to one opening having
    // replaced a file that another had already written to.
    EXPECT_EQ(after.archives().size(), 6u);
}

TEST(PictureIndexFile, OnePerFolderInTheUsersCacheFolder) {
    // A trailing slash and a detour through .. must lead to the same index, or one folder would be
    // read twice into two files. A sibling folder needs its own.
    const std::string a = pictureIndexPath("/games/dnf/ImagePacks2");
    EXPECT_EQ(a, pictureIndexPath("/games/dnf/ImagePacks2/"));
    EXPECT_EQ(a, pictureIndexPath("/games/dnf/x/../ImagePacks2"));
    EXPECT_NE(a, pictureIndexPath("/games/dnf/ImagePacks"));
    EXPECT_EQ(nativePath(a).parent_path().filename(), "vantor");
}

}  // namespace
}  // namespace vantor
