#include "avatar/avatar_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vantor {

// Found by argument-dependent lookup when gtest prints a mismatch.
inline std::ostream& operator<<(std::ostream& os, const AvatarName& a) {
    return os << "{tn " << a.tn << " mask " << a.mask << " part " << a.part << " item " << a.item
              << " layer " << a.layer << " variant " << a.variant << "}";
}

namespace {

std::optional<AvatarName> parsed(const std::string& name) {
    AvatarName a;
    if (!parseAvatarName(name, a)) return std::nullopt;
    return a;
}

TEST(AvatarName, ParsesNamesFromTheEnd) {
    struct Case {
        std::string name;
        std::optional<AvatarName> expected;  // {tn, mask, part, item, layer, variant}
    } cases[] = {
        {"sm_coat0012a.img", AvatarName{false, false, 5, 12, 1, 0}},
        {"(tn)sm_coat0012b1.img", AvatarName{true, false, 5, 12, 2, 1}},
        // The last digit is read as a variant and, without a layer letter before it, also
        // ends the item number.
        {"sm_body0003.img", AvatarName{false, false, 9, 3, 0, 3}},
        {"sm_cap0012.img", AvatarName{false, false, 1, 12, 0, 2}},
        {"sm_cap0007c_mask1.img", AvatarName{false, true, 1, 7, 3, 0}},
        {"(tn)gg_face0100g.img", AvatarName{true, false, 3, 100, 7, 0}},
        {"sm_hair0020x5.img", AvatarName{false, false, 2, 20, 9, 5}},
        {"sm_coatcap0001h.img", AvatarName{false, false, 5, 1, 8, 0}},  // "coat" is tested first
        {"weapon0001a.img", AvatarName{false, false, 10, 1, 1, 0}},
        {"1.img", AvatarName{false, false, 10, 1, 0, 1}},
        {"1_mask1.img", AvatarName{false, true, 10, 1, 0, 1}},
        // No layer letter (k, i) and no digit taken: the item scan finds no digit.
        {"sm_cap0012k.img", std::nullopt},
        {"sm_coat0001i.img", std::nullopt},
        {"sm_coat0001ab.img", std::nullopt},
        {"b1.img", std::nullopt},
        {"mixed.img", std::nullopt},
        // Too short for the fields before the extension.
        {"1.im", std::nullopt},
        {"", std::nullopt},
        {"_mask1.img", std::nullopt},
        // An item number no int holds.
        {"sm_coat99999999999a.img", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed(c.name), c.expected) << c.name;
}

TEST(AvatarName, FailedParseLeavesTheResultAlone) {
    AvatarName a{true, true, 4, 77, 2, 3};
    EXPECT_FALSE(parseAvatarName("sm_cap0012k.img", a));
    EXPECT_EQ(a, (AvatarName{true, true, 4, 77, 2, 3}));
}

TEST(AvatarName, LayerPriorities) {
    struct Case {
        const char* name;
        int priority;
    } cases[] = {
        {"sm_cap0001a.img", 2100},
        {"sm_cap0001e.img", 0},
        {"sm_cap0001f.img", 2810},
        {"sm_cap0001g.img", 2125},
        {"sm_hair0001d.img", 400},
        {"sm_hair0001x.img", 0},
        {"sm_face0001c.img", 1925},
        {"sm_neck0001x.img", 1975},
        {"sm_neck0001g.img", 2251},
        {"sm_neck0001e.img", 2350},
        {"sm_neck0001.img", 0},
        {"sm_coat0001h.img", 925},
        {"sm_pants0001c.img", 0},
        {"sm_pants0001a.img", 1500},
        {"sm_pants0001g.img", 1501},
        {"sm_pants0001d.img", 1150},
        {"sm_pants0001h.img", 1151},
        {"sm_belt0001c.img", 1950},
        {"sm_belt0001g.img", 1951},
        {"sm_shoes0001f.img", 2880},
        {"sm_body0001d.img", 50},
        {"sm_body0001.img", 50},
        {"sm_body0001x3.img", 50},
        {"weapon0001a.img", 2150},
        {"weapon0001a3.img", 2153},
        {"weapon0001d9.img", 209},
        {"weapon0001b2.img", 652},
        {"weapon0001e5.img", 0},
        {"weapon0001.img", 0},
        // Markers do not change the priority.
        {"(tn)gg_face0100g.img", 2750},
        {"(tn)sm_belt0001g_mask1.img", 1951},
    };
    for (const Case& c : cases) {
        const auto a = parsed(c.name);
        ASSERT_TRUE(a) << c.name;
        EXPECT_EQ(layerPriority(*a), c.priority) << c.name;
    }
}

TEST(AvatarName, ItemNumberText) {
    EXPECT_EQ(itemNumberText(0), "0000");
    EXPECT_EQ(itemNumberText(12), "0012");
    EXPECT_EQ(itemNumberText(9999), "9999");
    EXPECT_EQ(itemNumberText(10000), "10000");
    EXPECT_EQ(itemNumberText(98765), "98765");
    // Six digits stay digits.
    EXPECT_EQ(itemNumberText(123456), "123456");
    EXPECT_EQ(itemNumberText(-5), "0000");
}

}  // namespace
}  // namespace vantor
