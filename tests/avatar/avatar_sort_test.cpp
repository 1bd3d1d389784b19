#include "avatar/avatar_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "containers/npk_pack.h"
#include "io/byte_stream.h"

namespace vantor {
namespace {

// An archive whose entries hold their own names as bytes, so a moved entry shows what it is.
NpkPack packNamed(const std::vector<std::string>& names) {
    NpkPack pack;
    pack.create();
    for (const std::string& name : names)
        pack.insertBytes(pack.count(), ByteStream::fromText("bytes of " + name), name);
    return pack;
}

TEST(AvatarSort, OrdersByPriorityStablyWithOtherNamesLast) {
    NpkPack pack = packNamed({
        "sprite/character/sm_coat0001a.img",  // 1800
        "sprite/character/sm_belt0001g.img",  // 1951
        "mixed.img",                          // no avatar name
        "sprite/character/sm_belt0001c.img",  // 1950
        "notes.txt",                          // no avatar name
        "sprite/character/sm_body0001.img",   // 50
        "sprite/character/sm_coat0002a.img",  // 1800, after the first coat
        "sprite/character/sm_cap0001e.img",   // 0
    });
    const std::vector<std::uint32_t> order = {7, 5, 0, 6, 3, 1, 2, 4};
    EXPECT_EQ(avatarSortOrder(pack), order);

    const NpkPack before = pack;
    ASSERT_TRUE(sortByAvatarNames(pack));
    ASSERT_EQ(pack.count(), before.count());
    for (std::uint32_t k = 0; k < pack.count(); ++k) {
        EXPECT_EQ(pack.entry(k).name, before.entry(order[k]).name);
        EXPECT_EQ(pack.entryBytes(k).toText(), before.entryBytes(order[k]).toText());
    }
    // The rebuilt archive is a consistent file.
    ByteStream file;
    pack.save(file);
    NpkPack reloaded;
    ASSERT_TRUE(reloaded.load(file));
    EXPECT_EQ(reloaded.entries(), pack.entries());
}

TEST(AvatarSort, EntryNamesAreReducedAsText) {
    // GBK "誠" ends in the byte of '\': cutting the raw bytes there would lose "coat".
    EXPECT_EQ(entryPriority("sprite/sm_coat\xD5\x5C"
                            "0001a.img"),
              1800);
    EXPECT_EQ(entryPriority("sprite\\sm_belt0001g.img"), 1951);
    EXPECT_EQ(entryPriority("sprite/sm_coat0001a.img/notes"), std::nullopt);
}

TEST(AvatarSort, ReorderRefusesWhatIsNoPermutation) {
    NpkPack pack = packNamed({"a.img", "b.img", "c.img"});
    const std::vector<NpkEntry> before = pack.entries();
    for (const std::vector<std::uint32_t>& order :
         {std::vector<std::uint32_t>{0, 1}, {0, 1, 1}, {0, 1, 3}, {0, 1, 2, 3}}) {
        EXPECT_FALSE(reorderEntries(pack, order));
        EXPECT_EQ(pack.entries(), before);
    }
    ASSERT_TRUE(reorderEntries(pack, std::vector<std::uint32_t>{2, 0, 1}));
    EXPECT_EQ(pack.entry(0).name, "c.img");
    EXPECT_EQ(pack.entryBytes(0).toText(), "bytes of c.img");
}

}  // namespace
}  // namespace vantor
