#include "pixels/palette_ops.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// A palette of n distinct opaque greys-and-blues; `offset` shifts into colours not yet used.
Palette distinctColours(std::size_t n, std::uint32_t offset = 0) {
    Palette p;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t k = i + offset;
        p.emplace_back(static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k >> 8), 7);
    }
    return p;
}

TEST(FindColor, SearchesFirstPaletteOnly) {
    std::vector<Palette> none;
    EXPECT_EQ(findColor(none, Argb(1, 2, 3)), -2);

    std::vector<Palette> lists{{Argb(1, 2, 3), Argb(4, 5, 6), Argb(1, 2, 3)}, {Argb(9, 9, 9)}};
    EXPECT_EQ(findColor(lists, Argb(4, 5, 6)), 1);
    EXPECT_EQ(findColor(lists, Argb(1, 2, 3)), 0);      // first match
    EXPECT_EQ(findColor(lists, Argb(9, 9, 9)), -1);     // second palette not searched
    EXPECT_EQ(findColor(lists, Argb(0, 4, 5, 6)), -1);  // alpha takes part

    std::vector<Palette> emptyFirst{{}};
    EXPECT_EQ(findColor(emptyFirst, Argb(1, 2, 3)), -1);
}

TEST(MergeColors, FillsUpTo256AllOrNothing) {
    const Palette base = distinctColours(250);
    const Palette fresh = distinctColours(7, 1000);

    std::vector<Palette> lists{base, {Argb(1, 1, 1)}};
    // Colours already present do not count toward the limit.
    std::vector<Argb> six(fresh.begin(), fresh.begin() + 6);
    six.insert(six.begin() + 2, base[3]);
    ASSERT_TRUE(mergeColors(lists, six));
    ASSERT_EQ(lists[0].size(), 256u);
    EXPECT_EQ(lists[0][249], base[249]);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(lists[0][250 + i], fresh[i]);  // input order
    EXPECT_EQ(lists[1].size(), 1u);

    std::vector<Palette> full{base};
    EXPECT_FALSE(mergeColors(full, fresh));
    EXPECT_EQ(full[0], base);
}

TEST(MergeColors, EdgeInputs) {
    std::vector<Palette> none;
    EXPECT_FALSE(mergeColors(none, distinctColours(1)));
    EXPECT_TRUE(none.empty());

    // Nothing new: success without change, also for an empty first palette.
    std::vector<Palette> lists{distinctColours(3)};
    EXPECT_TRUE(mergeColors(lists, distinctColours(2)));
    EXPECT_EQ(lists[0], distinctColours(3));
    std::vector<Palette> empty{{}};
    EXPECT_TRUE(mergeColors(empty, {}));

    // A colour repeated in the input is added once, so it does not use up the room twice.
    std::vector<Palette> nearlyFull{distinctColours(255)};
    const Argb extra(1, 2, 3);
    EXPECT_TRUE(mergeColors(nearlyFull, std::vector<Argb>{extra, extra}));
    EXPECT_EQ(nearlyFull[0].size(), 256u);
    EXPECT_EQ(nearlyFull[0].back(), extra);
}

}  // namespace
}  // namespace vantor
