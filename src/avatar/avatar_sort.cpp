/*
 * Turns entry names into layer priorities, sorts entry indices by them and rebuilds the archive in
 * that order. The order is computed without touching the archive. Only reorderEntries changes it,
 * after checking the order it is given.
 */
#include "avatar/avatar_sort.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "avatar/avatar_name.h"
#include "containers/npk_pack.h"
#include "settings/path_helpers.h"
#include "settings/text_encoding.h"

namespace vantor {

std::optional<int> entryPriority(std::string_view entryName) {
    // Reduced as UTF-8: a GBK character may end in the byte of '\'.
    AvatarName name;
    if (!parseAvatarName(fileNamePart(gbkToUtf8(entryName)), name)) return std::nullopt;
    return layerPriority(name);
}

std::vector<std::uint32_t> avatarSortOrder(const NpkPack& pack) {
    // INT_MAX stands above every real priority, so unparsed names sort last. For "mixed.img",
    // "sm_coat0001a.img" and "sm_body0001.img" the keys are INT_MAX, 1800 and 50, giving the order
    // {2, 1, 0}.
    std::vector<int> keys(pack.count());
    for (std::uint32_t i = 0; i < pack.count(); ++i)
        keys[i] = entryPriority(pack.entry(i).name).value_or(INT_MAX);
    std::vector<std::uint32_t> order(pack.count());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    return order;
}

bool reorderEntries(NpkPack& pack, std::span<const std::uint32_t> order) {
    if (order.size() != pack.count()) return false;
    // With the sizes equal, no index out of range and none repeated, each entry must occur exactly
    // once.
    std::vector<bool> seen(order.size(), false);
    for (const std::uint32_t i : order) {
        if (i >= order.size() || seen[i]) return false;
        seen[i] = true;
    }
    bool unchanged = true;
    for (std::uint32_t k = 0; k < order.size(); ++k)
        unchanged = unchanged && order[k] == k;
    // An order that changes nothing succeeds without a rebuild.
    if (unchanged) return true;

    // Entries move as their stored bytes, so a damaged or non-IMG entry moves intact.
    return pack.reorder(order);
}

bool sortByAvatarNames(NpkPack& pack) {
    return reorderEntries(pack, avatarSortOrder(pack));
}

}  // namespace vantor
