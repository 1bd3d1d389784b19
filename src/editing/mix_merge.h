#pragma once
// Mix-plan merge: the IMGs of an archive are layers of one picture (frame k of every layer
// belongs to picture k); the merge flattens them frame by frame into one version-2 IMG.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace vantor {

class NpkPack;
struct ImgFile;

// Entry name under which the editor adds the merged IMG to the mix plan.
inline constexpr std::string_view kMixedImgName = "mixed.img";

enum class MergeResult {
    kDone,
    kNoEntries,        // the archive has no entries: nothing to merge
    kPictureTooLarge,  // a merged frame's box is beyond kMaxPixelsFromFile
    kArchiveTooLarge,  // appending the merged IMG would pass the 4 GiB limit
};

// A layer frame the merge could not hold: it was left out as if it were a 1 × 1 placeholder.
struct MergePlaceholder {
    enum class Reason {
        kTooLarge,    // its record claims a size beyond kMaxPixelsFromFile
        kUnreadable,  // its picture could not be decoded
        kBrokenLink,  // a link that reaches no picture within the merge's link limit
    };
    std::int32_t frame = 0;   // the merged frame (and the layer's frame) number
    std::uint32_t layer = 0;  // the layer's entry index
    Reason reason = Reason::kTooLarge;
    friend bool operator==(const MergePlaceholder&, const MergePlaceholder&) = default;
};

// Called before the work of each merged frame with its number (from 1) and the frame count.
using MergeProgress = std::function<void(std::uint32_t step, std::uint32_t count)>;

// Merges the archive's entries, in entry order from the bottom up, into `merged` (replaced by
// a new version-2 IMG). Merged frame f covers the union of the boxes of the layers' frames f
// (links followed within 4 frames; 1 × 1 placeholders, unresolved links and records claiming a
// size beyond kMaxPixelsFromFile left out) and shows them composed with blend mode 0, each
// pixel mixed once by its alpha; its base point is the box's top-left corner, its frame domain
// comes from the last layer that has a frame f (an unresolved link counts as none). Where no
// layer contributes, the merged frame is a 1 × 1 empty placeholder with the base point and
// frame domain of that last layer. Entries that are not IMGs are layers without frames.
// kNoEntries leaves `merged` untouched; kPictureTooLarge leaves it partly merged and sets
// `failedFrame` (when given) to the frame index. `placeholders` (when given) receives every
// layer frame left out for a reason other than being a placeholder already, in merge order.
MergeResult mergeMixPlan(const NpkPack& pack, ImgFile& merged, const MergeProgress& progress = {},
                         std::int32_t* failedFrame = nullptr,
                         std::vector<MergePlaceholder>* placeholders = nullptr);

// The editor's merge command: merges the archive and appends the result as a new last entry
// "mixed.img". The archive is unchanged unless kDone.
MergeResult appendMixedImg(NpkPack& pack, const MergeProgress& progress = {},
                           std::int32_t* failedFrame = nullptr,
                           std::vector<MergePlaceholder>* placeholders = nullptr);

}  // namespace vantor
