#pragma once
// IMG version conversion: an IMG rebuilt frame by frame for another version, and the archive
// command that replaces an entry by its conversion (or splits a version-6 entry into one IMG
// per colour scheme).

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "codecs/dxt5_quality.h"
#include "containers/img_file.h"

namespace vantor {

class NpkPack;

// Why a conversion stopped.
enum class ConversionResult {
    kDone,
    kPaletteOverflow,  // the frames together hold more than 256 colours
    kUnreadableFrame,  // a frame's picture could not be decoded
    kNoPalettes,       // a version-6 entry without any colour scheme
    kNotAnImg,         // the entry is not an IMG (or out of range)
    kTooLarge,         // the archive would pass its 4 GiB limit
    kDamagedSource,    // the source has bytes a rebuild would drop (imgDefect is not kNone)
    kTooManyPixels,    // the frames declare far more pixels than the source's bytes can hold
};

// Choices a conversion leaves to the user.
struct ConversionOptions {
    // How version-5 targets encode their textures.
    Dxt5Quality dxt5Quality = Dxt5Quality::kFast;
    // A version-4 or version-6 target whose frames hold more than 256 colours together gets
    // them reduced to one shared palette (transparency kept exactly) instead of failing.
    bool reduceColours = false;
    // Dithering of the reduced pictures.
    bool dither = true;
};

// Rebuilds `source` as an IMG of `version` into `target` (overwritten). `palette` picks the
// colour scheme of a version-6 source. Frames keep position, base point and frame domain;
// links stay links. `failedFrame` (when given) receives the frame at which it stopped.
ConversionResult convertImgDetailed(const ImgFile& source, ImgFile& target, std::uint32_t version,
                                    std::int32_t palette, std::int32_t* failedFrame = nullptr);
// The same with the user's choices.
ConversionResult convertImgDetailed(const ImgFile& source, ImgFile& target, std::uint32_t version,
                                    std::int32_t palette, const ConversionOptions& options,
                                    std::int32_t* failedFrame = nullptr);
// The same, true when every frame converted.
bool convertImg(const ImgFile& source, ImgFile& target, std::uint32_t version,
                std::int32_t palette);

// The entry name of colour scheme k of a split version-6 IMG: the last '0' of the name
// becomes k's units digit and the character before it k's tens digit (units only when that
// '0' is the first character of the name or of its last part). Where two digits (or one) cannot
// hold k, its whole decimal number takes their place, and a name without '0' gets k (from 1) before
// its extension, so the names of one split are always distinct.
std::string paletteEntryName(std::string_view name, std::uint32_t k);
// `name` when no name in `taken` is the same, else the name with " (2)", " (3)"… before its
// extension: the first that is free.
std::string freeEntryName(const std::string& name, const std::set<std::string>& taken);

// Converts archive entry d to `version`: a version-6 entry becomes one IMG per colour scheme
// at d, d + 1, ...; any other entry is replaced by its conversion. `progress` (when given) is
// told (k + 1, P) before colour scheme k of P. The archive is unchanged unless kDone.
ConversionResult convertEntry(
    NpkPack& pack, std::uint32_t d, std::uint32_t version,
    const std::function<void(std::uint32_t done, std::uint32_t total)>& progress = {},
    std::int32_t* failedFrame = nullptr);
// The same with the user's choices.
ConversionResult convertEntry(
    NpkPack& pack, std::uint32_t d, std::uint32_t version, const ConversionOptions& options,
    const std::function<void(std::uint32_t done, std::uint32_t total)>& progress = {},
    std::int32_t* failedFrame = nullptr);

}  // namespace vantor
