#pragma once
// Avatar entry names: the game names each layer of a costume item like
// "(tn)sm_coat0012b1_mask1.img" (marker, class, part word, item number, layer letter, variant
// digit, mask suffix). The parse reads item, layer and part; the layer priority orders the
// layers for drawing, lowest at the bottom.

#include <string>
#include <string_view>

namespace vantor {

struct AvatarName {
    bool tn = false;    // the name contains "(tn)"
    bool mask = false;  // the name contains "_mask1"
    int part = 0;       // 1 cap, 2 hair, 3 face, 4 neck, 5 coat, 6 pants, 7 belt, 8 shoes,
                        // 9 body, 10 any other
    int item = 0;
    int layer = 0;    // 1..8 for the letters a..h, 9 for x; 0 for none
    int variant = 0;  // 0..9; 0 for none

    bool operator==(const AvatarName&) const = default;
};

// Parses a file name (an entry name reduced with fileNamePart), working backwards from the
// four-character extension, which is not checked. True and `out` filled; false (out untouched)
// when no item number is found, the number does not fit an int, or the name is too short to
// hold the fields before the extension (fewer than 5 characters, 11 with "_mask1").
bool parseAvatarName(std::string_view name, AvatarName& out);

// Drawing priority of the layer, 0..2880 (higher is drawn later); every pair of values is a
// distinct place, even when they differ by 1.
int layerPriority(const AvatarName& name);

// The item number as names write it: at least four digits, zero-padded (12 -> "0012"); larger
// numbers with all their digits. Negative numbers are written as 0.
std::string itemNumberText(int n);

}  // namespace vantor
