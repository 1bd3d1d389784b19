#include "pixels/palette_ops.h"

#include <algorithm>

namespace vantor {

namespace {
constexpr std::size_t kMaxIndexedColours = 256;
}  // namespace

std::int32_t findColor(const std::vector<Palette>& palettes, Argb colour) {
    if (palettes.empty()) return -2;
    const Palette& first = palettes.front();
    const auto it = std::find(first.begin(), first.end(), colour);
    if (it == first.end()) return -1;
    return static_cast<std::int32_t>(it - first.begin());
}

bool mergeColors(std::vector<Palette>& palettes, std::span<const Argb> colours) {
    if (palettes.empty()) return false;
    Palette& first = palettes.front();
    if (first.size() > kMaxIndexedColours) return false;
    const std::size_t room = kMaxIndexedColours - first.size();

    std::vector<Argb> added;
    for (const Argb c : colours) {
        if (std::find(first.begin(), first.end(), c) != first.end()) continue;
        // A repeated input colour is added once.
        if (std::find(added.begin(), added.end(), c) != added.end()) continue;
        // Stop as soon as it cannot fit: a picture may have far more colours than a palette.
        if (added.size() == room) return false;
        added.push_back(c);
    }
    first.insert(first.end(), added.begin(), added.end());
    return true;
}

}  // namespace vantor
