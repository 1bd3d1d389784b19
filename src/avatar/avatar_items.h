#pragma once
// The items an avatar archive holds, read from its entry names.

#include <vector>

namespace vantor {

class NpkPack;

struct AvatarItem {
    int item = 0;
    bool tn = false;  // the item's first entry carries the "(tn)" marker

    bool operator==(const AvatarItem&) const = default;
};

// The item numbers of the archive's entries in archive order, entries whose names are no avatar
// names skipped. Only consecutive entries of one item merge: an item that comes back after
// another one is listed again, as the game's archives list it.
std::vector<AvatarItem> avatarItems(const NpkPack& pack);

}  // namespace vantor
