/*
 * Pins the avatar catalogue's tables and the rules computed over them: layer order, labels,
 * archive names, start frames, frame ranges and the merging of archive entries into items. The
 * expected values are written out here rather than taken from the code under test, so a deliberate
 * change to a table has to be made in both places. Indexes just outside the tables are checked too
 * and must give empty text or 0.
 */
#include "avatar/avatar_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "avatar/avatar_items.h"
#include "test_support/avatar_archives.h"

namespace vantor {

// Lets a failed comparison print readable rows; the row without a letter shows as {9 '-'}.
inline std::ostream& operator<<(std::ostream& os, const AvatarLayerRow& r) {
    return os << "{" << r.part << " '" << (r.letter ? r.letter : '-') << "'}";
}

namespace {

TEST(AvatarCatalog, LayerTableFollowsThePrioritiesTopFirst) {
    // The game's drawing order, top layer first, as the fitting room has always listed it.
    const std::vector<AvatarLayerRow> expected = {
        {8, 'f'}, {7, 'f'}, {6, 'f'}, {5, 'f'}, {4, 'f'}, {3, 'f'}, {1, 'f'}, {3, 'g'}, {3, 'a'},
        {1, 'c'}, {2, 'c'}, {4, 'e'}, {5, 'c'}, {4, 'g'}, {4, 'c'}, {1, 'g'}, {1, 'a'}, {2, 'a'},
        {4, 'x'}, {7, 'g'}, {7, 'c'}, {3, 'c'}, {4, 'a'}, {5, 'g'}, {5, 'a'}, {7, 'a'}, {8, 'c'},
        {6, 'g'}, {6, 'a'}, {8, 'g'}, {8, 'a'}, {6, 'b'}, {8, 'h'}, {8, 'b'}, {6, 'h'}, {6, 'd'},
        {7, 'b'}, {4, 'b'}, {5, 'h'}, {5, 'b'}, {7, 'd'}, {2, 'b'}, {1, 'h'}, {1, 'b'}, {4, 'd'},
        {4, 'h'}, {5, 'd'}, {2, 'd'}, {1, 'd'}, {3, 'b'}, {9, '\0'}};
    // Vectors compare element by element, so two swapped neighbours fail as surely as a missing
    // row. The bottom row is part 9, the skin, the one without a letter.
    EXPECT_EQ(avatarLayerTable(), expected);
}

TEST(AvatarCatalog, ItemLabelsAndArchiveNamesOfEveryTypeAndPart) {
    // Indexed by type. Type 0, nothing chosen, has an empty abbreviation, so its cap label is
    // "_cap0012".
    const char* abbreviations[] = {"",   "sm", "sg", "ft", "fm", "gn", "gg",
                                   "mg", "mm", "pr", "pg", "th", "kn", "dl"};
    // Also indexed by type; the lone "_" of type 0 makes a double underscore, as in
    // "sprite_character__equipment_avatar_cap.NPK".
    const char* prefixes[] = {"_",          "swordman_",     "swordman_at", "fighter_",
                              "fighter_at", "gunner_",       "gunner_at",   "mage_",
                              "mage_at",    "priest_",       "priest_at",   "thief_",
                              "knight_",    "demoniclancer_"};
    const char* labelWords[] = {"cap",   "hair", "face",  "neck", "coat",
                                "pants", "belt", "shoes", "body"};
    // Differs from labelWords in the last entry only: part 9 is "body" in a label but "skin" in an
    // archive name.
    const char* archiveWords[] = {"cap",   "hair", "face",  "neck", "coat",
                                  "pants", "belt", "shoes", "skin"};
    ASSERT_EQ(avatarTypes().size(), 14u);
    EXPECT_STREQ(avatarTypes()[0].label, "未选择");
    EXPECT_STREQ(avatarTypes()[13].label, "魔枪士");
    for (int t = 0; t < 14; ++t) {
        for (int k = 1; k <= 9; ++k) {
            const std::string tail = std::string(abbreviations[t]) + "_" + labelWords[k - 1];
            EXPECT_EQ(avatarItemLabel(t, k, 12, false), tail + "0012") << t << " " << k;
            // Four digits are a minimum width: 12 is padded to 0012, while 12345 keeps its five
            // digits.
            EXPECT_EQ(avatarItemLabel(t, k, 12345, true), "(tn)" + tail + "12345");
            EXPECT_EQ(avatarArchiveName(t, k), std::string("sprite_character_") + prefixes[t] +
                                                   "equipment_avatar_" + archiveWords[k - 1] +
                                                   ".NPK");
        }
    }
    EXPECT_EQ(avatarItemLabel(1, 5, 12, false), "sm_coat0012");
    // Type 14 and, below, part 10 are the first values past the ends; both must give empty text.
    EXPECT_EQ(avatarItemLabel(14, 5, 12, false), "");
    EXPECT_EQ(avatarArchiveName(1, 10), "");
    EXPECT_STREQ(avatarPart(9).label, "皮肤");
}

TEST(AvatarCatalog, StartFramesByTypeAndAction) {
    // Rows are types 1 to 13 and columns actions 1 to 10, hence the - 1 on both indexes below. The
    // numbers in a row are not ascending: an action's frames may lie before those of a
    // lower-numbered action.
    const int table[13][10] = {
        {176, 125, 180, 105, 127, 13, 50, 82, 96, 102}, {1, 9, 15, 151, 38, 205, 78, 136, 140, 143},
        {113, 132, 136, 40, 48, 6, 14, 92, 78, 81},     {1, 12, 7, 137, 25, 17, 66, 84, 75, 78},
        {1, 20, 55, 108, 64, 27, 36, 197, 122, 127},    {1, 20, 70, 76, 94, 23, 29, 12, 90, 91},
        {11, 14, 0, 18, 78, 110, 118, 146, 129, 134},   {1, 14, 22, 30, 46, 90, 63, 145, 176, 179},
        {1, 4, 70, 76, 90, 8, 36, 150, 123, 126},       {1, 9, 16, 23, 49, 161, 44, 117, 52, 55},
        {1, 12, 20, 61, 48, 71, 109, 38, 92, 95},       {1, 6, 15, 24, 32, 56, 190, 178, 196, 199},
        {1, 4, 12, 20, 44, 148, 126, 159, 176, 179}};
    for (int t = 1; t <= 13; ++t) {
        EXPECT_EQ(actionStartFrame(t, 0), 0);
        for (int a = 1; a <= 10; ++a)
            EXPECT_EQ(actionStartFrame(t, a), table[t - 1][a - 1]) << t << " " << a;
    }
    ASSERT_EQ(avatarActions().size(), 11u);
    EXPECT_STREQ(avatarActions()[5], "跳跃");
    EXPECT_EQ(actionStartFrame(3, 5), 48);
    // Type 0, type 14, action 11 and action -1 have no entry. The 0 they give is not a mark of
    // failure by itself, as action 3 of type 7 really starts at frame 0.
    for (const auto& [t, a] : {std::pair{0, 1}, {14, 1}, {1, 11}, {1, -1}})
        EXPECT_EQ(actionStartFrame(t, a), 0);
}

TEST(AvatarCatalog, AnActionPlaysUpToTheNextStartFrame) {
    struct Case {
        int type, action;
        std::uint32_t frames;
        // Both ends are inclusive, so the range without frames is 0 to -1 and a loop from first to
        // last runs zero times.
        std::int32_t first, last;
    } cases[] = {
        {3, 5, 300, 48, 77},    // jump: up to the next start frame, 78
        {3, 3, 300, 136, 299},  // the largest start frame plays to the end
        {3, 5, 40, 39, 39},     // a short skin: the start frame falls back to the last frame
        {1, 0, 10, 0, 9},       // no action: every frame
        {7, 3, 300, 0, 10},     // start frame 0: up to 11
        {1, 1, 0, 0, -1},       // no frames
    };
    // The next start frame is the next larger number among the type's actions, not that of the
    // following action: for type 3, action 5 starts at 48 and action 6 at 6, yet the jump ends at
    // 77, before the 78 of action 9.
    for (const Case& c : cases) {
        const FrameRange r = actionFrameRange(c.type, c.action, c.frames);
        EXPECT_EQ(r.first, c.first) << c.type << " " << c.action << " " << c.frames;
        EXPECT_EQ(r.last, c.last) << c.type << " " << c.action << " " << c.frames;
    }
}

TEST(AvatarItems, ConsecutiveEntriesOfAnItemMergeOnly) {
    // One picture serves all entries, so the differences between the items come from the names
    // alone.
    const ImgFile img = test::avatarLayerImg(Argb(255, 1, 2, 3), 2, 2, 0, 0, 1);
    const NpkPack pack = test::avatarArchive({{"sprite/character/swordman/sm_coat0001a.img", img},
                                              {"sprite/character/swordman/sm_coat0001b.img", img},
                                              {"sprite/character/swordman/readme.img", img},
                                              {"(tn)sm_coat0002a.img", img},
                                              {"sm_coat0002b.img", img},
                                              {"sm_coat0001c.img", img},
                                              {"sm_coat10000a.img", img}});
    // 0001a and 0001b merge, and the readme gives no item. 0002b joins the item opened by
    // (tn)0002a although it lacks the mark itself. 0001c comes after another item and so starts a
    // second item 1 instead of joining the first, and 10000 shows that a fifth digit is read.
    const std::vector<AvatarItem> expected = {{1, false}, {2, true}, {1, false}, {10000, false}};
    EXPECT_EQ(avatarItems(pack), expected);
    EXPECT_TRUE(avatarItems(test::avatarArchive({})).empty());
}

}  // namespace
}  // namespace vantor
