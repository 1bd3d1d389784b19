/*
 * Turns type, part and action numbers into names, frame ranges and a layer order, all read from
 * constant tables. Types and actions index their tables directly, with a placeholder at 0, while
 * parts count from 1 and are shifted down by one. Numbers out of range yield a fallback or an
 * empty string instead of an error. The layer order isn't stored here: it is built on first use
 * from the priorities of the name parser, then shared by all callers.
 */
#include "avatar/avatar_catalog.h"

#include <algorithm>
#include <array>

#include "avatar/avatar_name.h"
#include "io/ui_text.h"

namespace vantor {

namespace {

// The order is tied to the rows of kStartFrames: type t here uses row t - 1 there, and the
// placeholder has no row. A type added here needs a row there too, or its actions all start at
// frame 0.
constexpr std::array<AvatarType, 14> kTypes = {{
    {VANTOR_TEXT("AvatarCatalog", "未选择"), "_", ""},
    {VANTOR_TEXT("AvatarCatalog", "鬼剑士"), "swordman_", "sm"},
    {VANTOR_TEXT("AvatarCatalog", "鬼剑士(女)"), "swordman_at", "sg"},
    {VANTOR_TEXT("AvatarCatalog", "格斗家"), "fighter_", "ft"},
    {VANTOR_TEXT("AvatarCatalog", "格斗家(男)"), "fighter_at", "fm"},
    {VANTOR_TEXT("AvatarCatalog", "神枪手"), "gunner_", "gn"},
    {VANTOR_TEXT("AvatarCatalog", "神枪手(女)"), "gunner_at", "gg"},
    {VANTOR_TEXT("AvatarCatalog", "魔法师"), "mage_", "mg"},
    {VANTOR_TEXT("AvatarCatalog", "魔法师(男)"), "mage_at", "mm"},
    {VANTOR_TEXT("AvatarCatalog", "圣职者"), "priest_", "pr"},
    {VANTOR_TEXT("AvatarCatalog", "圣职者(女)"), "priest_at", "pg"},
    {VANTOR_TEXT("AvatarCatalog", "暗夜使者"), "thief_", "th"},
    {VANTOR_TEXT("AvatarCatalog", "守护者"), "knight_", "kn"},
    {VANTOR_TEXT("AvatarCatalog", "魔枪士"), "demoniclancer_", "dl"},
}};

// Position is the part number minus one. The skin is the one part whose two words differ: its
// archive says "skin", its labels "body", which is also the word parseAvatarName maps to part 9.
constexpr std::array<AvatarPart, kAvatarPartCount> kParts = {{
    {VANTOR_TEXT("AvatarCatalog", "帽子"), "cap", "cap"},
    {VANTOR_TEXT("AvatarCatalog", "头部"), "hair", "hair"},
    {VANTOR_TEXT("AvatarCatalog", "脸部"), "face", "face"},
    {VANTOR_TEXT("AvatarCatalog", "胸部"), "neck", "neck"},
    {VANTOR_TEXT("AvatarCatalog", "上衣"), "coat", "coat"},
    {VANTOR_TEXT("AvatarCatalog", "裤子"), "pants", "pants"},
    {VANTOR_TEXT("AvatarCatalog", "腰部"), "belt", "belt"},
    {VANTOR_TEXT("AvatarCatalog", "足部"), "shoes", "shoes"},
    {VANTOR_TEXT("AvatarCatalog", "皮肤"), "skin", "body"},
}};

constexpr std::array<const char*, 11> kActions = {
    VANTOR_TEXT("AvatarCatalog", "选择动作"),   VANTOR_TEXT("AvatarCatalog", "站立(平常)"),
    VANTOR_TEXT("AvatarCatalog", "站立(备战)"), VANTOR_TEXT("AvatarCatalog", "走路"),
    VANTOR_TEXT("AvatarCatalog", "跑动"),       VANTOR_TEXT("AvatarCatalog", "跳跃"),
    VANTOR_TEXT("AvatarCatalog", "普通攻击"),   VANTOR_TEXT("AvatarCatalog", "Z键攻击"),
    VANTOR_TEXT("AvatarCatalog", "释放"),       VANTOR_TEXT("AvatarCatalog", "被攻击"),
    VANTOR_TEXT("AvatarCatalog", "倒地")};

// Rows: types 1..13; columns: actions 1..10.
constexpr std::array<std::array<std::int32_t, 10>, 13> kStartFrames = {{
    {176, 125, 180, 105, 127, 13, 50, 82, 96, 102},
    {1, 9, 15, 151, 38, 205, 78, 136, 140, 143},
    {113, 132, 136, 40, 48, 6, 14, 92, 78, 81},
    {1, 12, 7, 137, 25, 17, 66, 84, 75, 78},
    {1, 20, 55, 108, 64, 27, 36, 197, 122, 127},
    {1, 20, 70, 76, 94, 23, 29, 12, 90, 91},
    {11, 14, 0, 18, 78, 110, 118, 146, 129, 134},
    {1, 14, 22, 30, 46, 90, 63, 145, 176, 179},
    {1, 4, 70, 76, 90, 8, 36, 150, 123, 126},
    {1, 9, 16, 23, 49, 161, 44, 117, 52, 55},
    {1, 12, 20, 61, 48, 71, 109, 38, 92, 95},
    {1, 6, 15, 24, 32, 56, 190, 178, 196, 199},
    {1, 4, 12, 20, 44, 148, 126, 159, 176, 179},
}};

// The layer letters in the order of their codes 1..9.
constexpr char kLetters[] = "abcdefghx";

// Accepts the placeholder type 0, so names can be built for it as well.
bool validType(int type) {
    return type >= 0 && type < static_cast<int>(kTypes.size());
}

bool validPart(int part) {
    return part >= 1 && part <= kAvatarPartCount;
}

}  // namespace

std::span<const AvatarType> avatarTypes() {
    return kTypes;
}

// The reference points into a constant table and stays valid for the whole run.
const AvatarPart& avatarPart(int part) {
    return kParts[validPart(part) ? part - 1 : 0];
}

std::span<const char* const> avatarActions() {
    return kActions;
}

std::int32_t actionStartFrame(int type, int action) {
    if (type < 1 || type > static_cast<int>(kStartFrames.size()) || action < 1 || action > 10)
        return 0;
    return kStartFrames[type - 1][action - 1];
}

FrameRange actionFrameRange(int type, int action, std::uint32_t frameCount) {
    // Must come before the subtraction below, which would wrap around for a count of 0.
    if (frameCount == 0) return {};
    const auto last = static_cast<std::int32_t>(std::min<std::uint32_t>(frameCount - 1, INT32_MAX));
    if (action == 0) return {0, last};
    // A start beyond a short IMG is pulled back to its last frame: type 1, action 1 starts at 176,
    // so with 100 frames the range is {99, 99}.
    const std::int32_t first = std::min(actionStartFrame(type, action), last);
    std::int32_t end = last;
    // The starts don't rise with the action number, so all ten are compared to find the nearest
    // larger one. For type 1, action 1 starts at 176 and the nearest larger start is 180, giving
    // {176, 179} when the IMG has at least 180 frames.
    for (int other = 1; other <= 10; ++other) {
        const std::int32_t start = actionStartFrame(type, other);
        if (start > first && start - 1 < end) end = start - 1;
    }
    return {first, end};
}

const std::vector<AvatarLayerRow>& avatarLayerTable() {
    // A local static is initialised once even when several threads call at the same time, and the
    // returned reference stays valid afterwards.
    static const std::vector<AvatarLayerRow> table = [] {
        struct Ranked {
            int priority;
            AvatarLayerRow row;
        };
        std::vector<Ranked> ranked;
        // Stops before the skin, whose priority is 50 for every letter and would add nine rows.
        for (int part = 1; part <= 8; ++part) {
            for (int layer = 1; layer <= 9; ++layer) {
                AvatarName name;
                name.part = part;
                name.layer = layer;
                const int priority = layerPriority(name);
                if (priority != 0) ranked.push_back({priority, {part, kLetters[layer - 1]}});
            }
        }
        // Highest priority first, so shoes with letter f (2880) lead and face with letter b (100)
        // ends the lettered rows.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const Ranked& a, const Ranked& b) { return a.priority > b.priority; });
        std::vector<AvatarLayerRow> rows;
        for (const Ranked& r : ranked)
            rows.push_back(r.row);
        // Last means bottom: composeAvatar draws from the end of the list, so the skin lies
        // beneath everything else.
        rows.push_back({kSkinPart, '\0'});
        return rows;
    }();
    return table;
}

std::string avatarArchiveName(int type, int part) {
    if (!validType(type) || !validPart(part)) return {};
    // No separator is added after the prefix: type 1, part 5 gives
    // "sprite_character_swordman_equipment_avatar_coat.NPK", type 2 gives
    // "sprite_character_swordman_atequipment_avatar_coat.NPK".
    return std::string("sprite_character_") + kTypes[type].prefix + "equipment_avatar_" +
           kParts[part - 1].archiveWord + ".NPK";
}

std::string avatarItemLabel(int type, int part, int item, bool tn) {
    if (!validType(type) || !validPart(part)) return {};
    // The marker has to come first, because findAvatarEntry tests the beginning of the text for
    // it. Type 1, part 9, item 12 with the marker gives "(tn)sm_body0012".
    return std::string(tn ? "(tn)" : "") + kTypes[type].abbreviation + "_" +
           kParts[part - 1].labelWord + itemNumberText(item);
}

}  // namespace vantor
