// Recall and precision of finding a picture, measured on a generated folder: each sprite stored
// plain, as palette (version 4), as DXT5 textures (version 5), with colour schemes (version
// 6), recoloured, touched up and on a larger canvas, among hundreds of unrelated sprites.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "picture_index/index_update.h"
#include "picture_index/picture_index.h"
#include "picture_index/picture_search.h"
#include "test_support/picture_archives.h"
#include "test_support/sprite_pictures.h"
#include "test_support/temp_dir.h"

namespace vantor {
namespace {

constexpr std::uint32_t kTargets = 24;
constexpr std::uint32_t kUnrelated = 400;

// Where each kind of copy is stored; entry k of each holds target k.
const std::map<std::string, std::string> kCopies = {
    {"palette.npk", "version 4"},  {"dxt5.npk", "version 5"},
    {"schemes.npk", "version 6"},  {"recoloured.npk", "recoloured"},
    {"touched.npk", "touched up"}, {"canvas.npk", "larger canvas"},
};

// The folder, index and catalog are built once and shared by both tests, which only search them.
// gtest makes a new fixture object for each test, so they have to be static.
class PictureRecall : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new test::TempDir;
        // Makes one IMG for each target with a single picture in it, so a match's entry gives the
        // target and its number is 0.
        const auto each = [](auto change) {
            std::vector<std::vector<PixelMatrix>> imgs;
            for (std::uint32_t k = 0; k < kTargets; ++k)
                imgs.push_back({change(test::spritePicture(k))});
            return imgs;
        };
        const auto same = [](PixelMatrix p) { return p; };
        const auto write = [&](const std::string& name, std::uint32_t version, auto change) {
            ASSERT_TRUE(test::writePictureArchive(folder_->file(name), version, each(change)));
        };
        write("originals.npk", 2, same);
        write("palette.npk", 4, same);
        write("dxt5.npk", 5, same);
        write("schemes.npk", 6, same);
        write("recoloured.npk", 2, [](PixelMatrix p) { return test::recoloured(p, 8); });
        write("touched.npk", 2, [](PixelMatrix p) { return test::touchedUp(p); });
        write("canvas.npk", 2, [](PixelMatrix p) { return test::padded(p, 7, 3, 11, 20); });
        // The seeds 1000 to 1399 stay clear of the targets' 0 to 23. They are dealt out over ten
        // IMGs of 40 each: k = 13 lands in IMG 3 as its second picture.
        std::vector<std::vector<PixelMatrix>> others(10);
        for (std::uint32_t k = 0; k < kUnrelated; ++k)
            others[k % 10].push_back(test::spritePicture(1000 + k));
        ASSERT_TRUE(test::writePictureArchive(folder_->file("others.npk"), 2, others));

        index_ = new PictureIndex;
        std::string error;
        ASSERT_TRUE(index_->open(folder_->file("index.sqlite"), error)) << error;
        const IndexSummary s = updatePictureIndex(folder_->path(), *index_, 4, {}, {});
        // Seven archives of targets and others.npk; the index file in the same folder is not
        // counted.
        ASSERT_EQ(s.read, 8u);
        ASSERT_EQ(s.failed, 0u);
        catalog_ = new PictureCatalog;
        ASSERT_TRUE(catalog_->load(*index_));
    }
    static void TearDownTestSuite() {
        // Reverse order of making: the index goes before the folder that holds its file. If the
        // set-up stopped early, the pointers not yet set are null, which delete accepts.
        delete catalog_;
        delete index_;
        delete folder_;
    }

    static test::TempDir* folder_;
    static PictureIndex* index_;
    static PictureCatalog* catalog_;
};
test::TempDir* PictureRecall::folder_ = nullptr;
PictureIndex* PictureRecall::index_ = nullptr;
PictureCatalog* PictureRecall::catalog_ = nullptr;

TEST_F(PictureRecall, TheFrameComesFirstItsCopiesAreFoundAndUnrelatedSpritesAreNot) {
    std::map<std::string, int> worstCopy;  // the largest distance of each kind's copies
    int nearestUnrelated = 64;
    for (std::uint32_t k = 0; k < kTargets; ++k) {
        SCOPED_TRACE("target " + std::to_string(k));
        // Limits this wide let unrelated sprites into the result, so that their distance can be
        // measured; the default distance would leave them out.
        const std::vector<PictureMatch> all =
            findPicture(*index_, *catalog_, test::spritePicture(k), 64, 100000);
        ASSERT_FALSE(all.empty());
        EXPECT_TRUE(all[0].exact);
        EXPECT_EQ(all[0].archive, "originals.npk");
        EXPECT_EQ(all[0].place.entry, k);
        EXPECT_EQ(all[0].place.number, 0u);
        EXPECT_FALSE(all[0].place.texture);
        std::map<std::string, int> copy;
        for (const PictureMatch& m : all) {
            // The entry alone is not enough: others.npk has entries 0 to 9 as well, so its IMG 3
            // would pass for target 3. A copy of a different target counts as unrelated.
            const bool same = m.archive != "others.npk" && m.place.entry == k;
            if (!same) {
                nearestUnrelated = std::min(nearestUnrelated, m.distance);
            } else if (!m.place.texture && !copy.count(m.archive)) {
                // Keeps the first frame match of each archive. The version-5 texture matches
                // separately and must not stand in for its frame.
                copy[m.archive] = m.distance;
            }
        }
        for (const auto& [archive, kind] : kCopies) {
            ASSERT_TRUE(copy.count(archive)) << kind;
            // A kind not seen before starts at 0, so the maximum needs no set-up.
            worstCopy[archive] = std::max(worstCopy[archive], copy[archive]);
        }
    }
    for (const auto& [archive, kind] : kCopies) {
        std::printf("largest distance of a copy, %s: %d\n", kind.c_str(), worstCopy[archive]);
        EXPECT_LE(worstCopy[archive], kDefaultMaxDistance) << kind;
    }
    std::printf("smallest distance of an unrelated sprite: %d (of %u)\n", nearestUnrelated,
                kUnrelated);
    // Together with the check on the copies this pins the default distance between the two groups:
    // no less than the worst copy, yet below the nearest unrelated sprite.
    EXPECT_GT(nearestUnrelated, kDefaultMaxDistance);
}

TEST_F(PictureRecall, TheDefaultDistanceFindsEveryCopyAndNothingElse) {
    // Totals over all targets, with 24 * 8 = 192 matches expected. They do not tell which kind of
    // copy was missed; the test above does.
    std::size_t found = 0, wrong = 0;
    for (std::uint32_t k = 0; k < kTargets; ++k) {
        for (const PictureMatch& m :
             findPicture(*index_, *catalog_, test::spritePicture(k), kDefaultMaxDistance, 1000)) {
            const bool same = m.archive != "others.npk" && m.place.entry == k;
            (same ? found : wrong) += 1;
        }
    }
    // The original, its six copies and the version-5 texture that holds it.
    EXPECT_EQ(found, kTargets * 8);
    EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace vantor
