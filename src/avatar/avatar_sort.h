#pragma once
// The sort by avatar names: an archive's entries reordered by the layer priority of their
// names, so that a mix plan's layers stand in drawing order (lowest priority first).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vantor {

class NpkPack;

// Layer priority of an entry name (GBK bytes, any folder part ignored); nothing when the file
// name is no avatar name.
std::optional<int> entryPriority(std::string_view entryName);

// The sorted order: position k of the result holds the old index of the entry that goes to
// place k. Entries are ordered by ascending priority, equal priorities in archive order.
// Entries whose names are no avatar names come after all others, in archive order: they are
// not costume layers (a merged "mixed.img", a foreign sprite), and the top keeps them visible
// instead of burying them under the body.
std::vector<std::uint32_t> avatarSortOrder(const NpkPack& pack);

// Rebuilds the archive with its entries in `order` (old indices, each exactly once); every
// entry keeps its name and bytes. False, archive unchanged, when `order` is no permutation of
// the entries.
bool reorderEntries(NpkPack& pack, std::span<const std::uint32_t> order);

// avatarSortOrder, then reorderEntries; true unless the rebuild fails (archive unchanged).
bool sortByAvatarNames(NpkPack& pack);

}  // namespace vantor
