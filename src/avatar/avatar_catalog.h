#pragma once
// The fitting room's catalogue: the character types with their archive prefixes and class
// abbreviations, the body parts with their archive and label words, the actions with their start
// frames, and the drawing order of the layer letters. Fixed data of the game, no state.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantor {

struct AvatarType {
    const char* label;         // as the type list shows it (UTF-8)
    const char* prefix;        // goes into the archive file names
    const char* abbreviation;  // goes into item labels; empty for "未选择"
};

struct AvatarPart {
    const char* label;        // as the tool labels the part's item list (UTF-8)
    const char* archiveWord;  // goes into the archive file name
    const char* labelWord;    // goes into item labels
};

// One layer the preview looks for: the part (1..9) and the layer letter ('\0' for none).
struct AvatarLayerRow {
    int part = 0;
    char letter = '\0';

    bool operator==(const AvatarLayerRow&) const = default;
};

inline constexpr int kAvatarPartCount = 9;  // parts 1..9; 9 is the skin
inline constexpr int kSkinPart = 9;

// The 14 types, index 0 being "未选择".
std::span<const AvatarType> avatarTypes();
// Part 1..9; part 1 for any other number.
const AvatarPart& avatarPart(int part);
// The 11 action names, index 0 being "选择动作".
std::span<const char* const> avatarActions();

// The first frame of `action` (1..10) for `type` (1..13); 0 for action 0 and for any index out of
// range.
std::int32_t actionStartFrame(int type, int action);
// The frames [first, last] that play `action` of `type` in a skin IMG of `frameCount` frames: from
// its start frame up to the frame before the next larger start frame of the type, or the last
// frame. Action 0 plays every frame. {0, -1} when the IMG has no frames.
struct FrameRange {
    std::int32_t first = 0;
    std::int32_t last = -1;
};
FrameRange actionFrameRange(int type, int action, std::uint32_t frameCount);

// The layers a preview looks for, top first: the (part, letter) pairs of parts 1..8 with a
// non-zero layer priority, by falling priority, then the skin without a letter.
const std::vector<AvatarLayerRow>& avatarLayerTable();

// "sprite_character_" + prefix + "equipment_avatar_" + archive word + ".NPK"; empty for a type or
// part out of range.
std::string avatarArchiveName(int type, int part);
// The label of an item as the part's list shows it and as entry names begin: "(tn)" when
// `tn`, the type's abbreviation, "_", the part's label word and the item number
// ("sm_coat0012"). Empty for a type or part out of range.
std::string avatarItemLabel(int type, int part, int item, bool tn);

}  // namespace vantor
