/*
 * Converts an IMG to another version, and an entry of a pack in place. convertImgDetailed picks
 * the route: a plain copy for the same version, stored bytes with a new palette between 4 and 6, a
 * detour through 4 for other sources going to 6, and decoding and encoding of the frames for the
 * rest. convertEntry runs it once for each colour scheme of a version-6 source and changes the
 * pack only after all of them have succeeded. Frames are appended in source order, links included,
 * so the frame numbers that links point to stay right.
 */
#include "containers/img_conversion.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "containers/frame_access.h"
#include "containers/img_editing.h"
#include "containers/npk_pack.h"
#include "pixels/colour_reduction.h"

namespace vantor {

namespace {

// Versions 4 <-> 6: frames keep their stored (compressed) bytes; only the palette changes.
ConversionResult copyIndexedFrames(const ImgFile& source, ImgFile& target, const Palette& palette,
                                   std::int32_t* failedFrame) {
    // The scheme has to exist before colours can be written to scheme 0 on the next line.
    if (target.version == 6) addPalette(target);
    setPaletteColors(target, 0, palette);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(source.frames.size()); ++i) {
        const FrameInfo& info = source.frames[static_cast<std::size_t>(i)];
        ByteStream data;
        // The result is not checked: a frame with no stored bytes leaves `data` empty and is still
        // appended, which keeps the numbering.
        if (info.format != kLink) frameBytes(source, i, data);
        if (!appendFrame(target, info, data)) {
            if (failedFrame) *failedFrame = i;
            return ConversionResult::kUnreadableFrame;
        }
    }
    return ConversionResult::kDone;
}

// The pictures of every non-link frame (links stay empty), reduced to one palette when they
// hold more than 256 colours together.
ConversionResult reducedPictures(const ImgFile& source, std::int32_t palette, bool dither,
                                 std::vector<PixelMatrix>& pictures, std::int32_t* failedFrame) {
    DecodeCache textures;
    // One slot for each frame, so pictures[i] belongs to frame i; the slots of links stay empty.
    pictures.resize(source.frames.size());
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(source.frames.size()); ++i) {
        if (source.frames[static_cast<std::size_t>(i)].format == kLink) continue;
        if (!framePixels(source, i, palette, pictures[static_cast<std::size_t>(i)], &textures)) {
            if (failedFrame) *failedFrame = i;
            return ConversionResult::kUnreadableFrame;
        }
    }
    // Colours are counted over all pictures together because the target has a single palette. At
    // exactly 256 the pictures stay as decoded and `dither` has no effect; at 257 they are
    // reduced.
    if (countColours(pictures, 256) > 256 && !reduceColours(pictures, dither)) {
        return ConversionResult::kPaletteOverflow;
    }
    return ConversionResult::kDone;
}

}  // namespace

ConversionResult convertImgDetailed(const ImgFile& source, ImgFile& target, std::uint32_t version,
                                    std::int32_t palette, std::int32_t* failedFrame) {
    return convertImgDetailed(source, target, version, palette, ConversionOptions{}, failedFrame);
}

// `source` and `target` must be separate objects, because `target` is written while `source` is
// still being read. After any result but kDone, `target` may be empty or partly filled and should
// be dropped.
ConversionResult convertImgDetailed(const ImgFile& source, ImgFile& target, std::uint32_t version,
                                    std::int32_t palette, const ConversionOptions& options,
                                    std::int32_t* failedFrame) {
    if (!createImg(target, version)) return ConversionResult::kNotAnImg;
    // Comes before the damage check, so an IMG already in the wanted version is copied as it
    // stands, with all its colour schemes, whatever `palette` and `options` say.
    if (version == source.version) {
        target = source;
        return ConversionResult::kDone;
    }
    if (imgDefect(source) != ImgDefect::kNone) return ConversionResult::kDamagedSource;
    // A version-4 source without a palette passes on an empty one instead of failing.
    if (source.version == 4 && version == 6) {
        const Palette none;
        return copyIndexedFrames(
            source, target, source.palettes.empty() ? none : source.palettes.front(), failedFrame);
    }
    // Version 4 holds one palette, so the caller's scheme is taken and the others are left behind.
    if (source.version == 6 && version == 4) {
        if (palette < 0 || static_cast<std::size_t>(palette) >= source.palettes.size()) {
            return ConversionResult::kNoPalettes;
        }
        return copyIndexedFrames(source, target, source.palettes[static_cast<std::size_t>(palette)],
                                 failedFrame);
    }
    // Sources of version 4 and 6 have been handled above, so version 5, say, goes 5 to 4 and then
    // 4 to 6. The second call takes the branch that copies stored bytes, so frames are encoded
    // only once and the recursion ends there.
    if (version == 6) {
        ImgFile indexed;
        const ConversionResult r = convertImgDetailed(source, indexed, 4, 0, options, failedFrame);
        if (r != ConversionResult::kDone) return r;
        return convertImgDetailed(indexed, target, 6, 0, options, failedFrame);
    }

    // Every picture is decoded and encoded again: a source whose records claim far more pixels
    // than its bytes hold would make that work without bound.
    if (!framesFitStoredBytes(source)) return ConversionResult::kTooManyPixels;
    // Reduction needs every picture at once; otherwise frames are decoded one at a time.
    std::vector<PixelMatrix> reduced;
    // Version 4 is the only target with a shared palette that gets this far. `reduced` stays empty
    // when reduction is off, and the loop below uses that to tell the two cases apart.
    if (version == 4 && options.reduceColours) {
        const ConversionResult r =
            reducedPictures(source, palette, options.dither, reduced, failedFrame);
        if (r != ConversionResult::kDone) return r;
    }
    DecodeCache textures;  // each texture of a version-5 source is decoded once
    // Texture references cutting the same rectangle show the same picture: it is encoded once
    // (not in version 5, where each encoding adds a texture).
    using Rectangle = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                 std::uint32_t, std::uint32_t, std::uint32_t>;
    std::map<Rectangle, std::pair<FrameInfo, ByteStream>> encoded;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(source.frames.size()); ++i) {
        // A copy, because makeFrame works on the record while the source must stay unchanged.
        FrameInfo info = source.frames[static_cast<std::size_t>(i)];
        ByteStream data;
        // Taken before makeFrame gets hold of `info`, so that the key describes the source's
        // rectangle and later frames can match it.
        const Rectangle rectangle{info.format, info.compression, info.textureIndex, info.left,
                                  info.top,    info.right,       info.bottom};
        // Limited to texture references, the formats above kLink. Reduced pictures are encoded
        // frame by frame, each from its own slot.
        const bool reusable = info.format > kLink && reduced.empty() && version != 5;
        if (const auto it = encoded.find(rectangle); reusable && it != encoded.end()) {
            // The base point and frame size are not part of the key, so they come from the current
            // frame: two frames cutting the same rectangle with base x 10 and 30 share the encoded
            // bytes but keep their own positions.
            FrameInfo shared = it->second.first;
            shared.baseX = info.baseX;
            shared.baseY = info.baseY;
            shared.frameWidth = info.frameWidth;
            shared.frameHeight = info.frameHeight;
            appendFrame(target, shared, it->second.second);
            continue;
        }
        if (info.format != kLink) {
            PixelMatrix picture;
            if (!reduced.empty()) {
                // Moved, not copied: each slot is used once, and its pixels are released as the
                // loop goes on.
                picture = std::move(reduced[static_cast<std::size_t>(i)]);
            } else if (!framePixels(source, i, palette, picture, &textures)) {
                if (failedFrame) *failedFrame = i;
                return ConversionResult::kUnreadableFrame;
            }
            if (!makeFrame(target, picture, info, data, options.dxt5Quality)) {
                if (failedFrame) *failedFrame = i;
                // A frame that cannot be encoded is reported as a palette overflow for version 4,
                // and as unreadable for the others.
                return version == 4 ? ConversionResult::kPaletteOverflow
                                    : ConversionResult::kUnreadableFrame;
            }
        }
        // Stores copies, since `info` and `data` are still needed for the append below.
        if (reusable) encoded.emplace(rectangle, std::make_pair(info, data));
        appendFrame(target, info, data);
    }
    return ConversionResult::kDone;
}

// Uses the default options and gives up the reason and the failing frame; call convertImgDetailed
// to learn them.
bool convertImg(const ImgFile& source, ImgFile& target, std::uint32_t version,
                std::int32_t palette) {
    return convertImgDetailed(source, target, version, palette) == ConversionResult::kDone;
}

// The number goes before the extension: with "a/b.img" taken the result is "a/b (2).img", then
// "a/b (3).img" and so on until one is free.
std::string freeEntryName(const std::string& name, const std::set<std::string>& taken) {
    if (!taken.contains(name)) return name;
    const auto slash = name.rfind('/');
    auto dot = name.rfind('.');
    // A dot in a folder name does not start an extension: "v1.2/icon" becomes "v1.2/icon (2)".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = name.size();
    for (std::uint32_t n = 2;; ++n) {
        std::string candidate =
            name.substr(0, dot) + " (" + std::to_string(n) + ")" + name.substr(dot);
        if (!taken.contains(candidate)) return candidate;
    }
}

// Writes k over the last '0' and the character before it: "body0000.img" with k 12 becomes
// "body0012.img".
std::string paletteEntryName(std::string_view name, std::uint32_t k) {
    std::string out(name);
    const auto zero = out.rfind('0');
    if (zero == std::string::npos) {
        // No digit to count with: the first scheme keeps the name, the others are told apart
        // by their number before the extension.
        if (k == 0) return out;
        const auto slash = out.rfind('/');
        auto dot = out.rfind('.');
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
            dot = out.size();
        // For example, "icon.img" with k 2 becomes "icon2.img"; without an extension the number
        // goes at the end.
        out.insert(dot, std::to_string(k));
        return out;
    }
    // The two digits users know; past what they can count, the whole number takes their place.
    // A '0' that starts the name or its last part has no digit before it: the folder stays.
    if (zero == 0 || out[zero - 1] == '/') return out.replace(zero, 1, std::to_string(k));
    // k 7 gives "07", and k 100 gives "100", which makes the name one character longer.
    const std::string digits =
        k < 100 ? std::string{static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10)}
                : std::to_string(k);
    return out.replace(zero - 1, 2, digits);
}

ConversionResult convertEntry(
    NpkPack& pack, std::uint32_t d, std::uint32_t version,
    const std::function<void(std::uint32_t done, std::uint32_t total)>& progress,
    std::int32_t* failedFrame) {
    return convertEntry(pack, d, version, ConversionOptions{}, progress, failedFrame);
}

ConversionResult convertEntry(
    NpkPack& pack, std::uint32_t d, std::uint32_t version, const ConversionOptions& options,
    const std::function<void(std::uint32_t done, std::uint32_t total)>& progress,
    std::int32_t* failedFrame) {
    ImgFile source;
    if (!pack.loadEntryImg(d, source)) return ConversionResult::kNotAnImg;

    // Other versions have one result, which takes the entry's place under the same name;
    // `progress` is not called for them.
    if (source.version != 6) {
        ImgFile target;
        const ConversionResult r =
            convertImgDetailed(source, target, version, 0, options, failedFrame);
        if (r != ConversionResult::kDone) return r;
        return pack.replaceImg(d, target) ? ConversionResult::kDone : ConversionResult::kTooLarge;
    }

    // Every colour scheme is converted before the archive changes.
    const std::uint32_t schemes = static_cast<std::uint32_t>(source.palettes.size());
    if (schemes == 0) return ConversionResult::kNoPalettes;
    std::vector<ImgFile> results(schemes);
    for (std::uint32_t k = 0; k < schemes; ++k) {
        // Told before the work, so the first number is the scheme being converted, not the count
        // finished.
        if (progress) progress(k + 1, schemes);
        const ConversionResult r = convertImgDetailed(
            source, results[k], version, static_cast<std::int32_t>(k), options, failedFrame);
        if (r != ConversionResult::kDone) return r;
    }
    // Copied, because the entry is removed before the name is last used.
    const std::string name = pack.entry(d).name;
    std::set<std::string> taken;
    // The entry's own name is left out: the entry is about to go, so one of the results may take
    // it.
    for (std::uint32_t i = 0; i < pack.count(); ++i)
        if (i != d) taken.insert(pack.entry(i).name);
    std::vector<std::string> names(schemes);
    for (std::uint32_t k = 0; k < schemes; ++k) {
        names[k] = freeEntryName(paletteEntryName(name, k), taken);
        // Each chosen name counts as taken for the next scheme, so the results cannot clash with
        // each other.
        taken.insert(names[k]);
    }
    // Must be fetched before removeEntry, as the undo below puts this content back.
    const EntryContent original = pack.entryContent(d);
    NpkBatchEdit batch(pack);
    pack.removeEntry(d);
    for (std::uint32_t k = 0; k < schemes; ++k) {
        // With the old entry gone, scheme k goes in at d + k, so the results fill its place in
        // scheme order.
        if (!pack.insertImg(std::int64_t{d} + k, results[k], names[k])) {
            // Put the archive back as it was.
            for (std::uint32_t j = 0; j < k; ++j)
                pack.removeEntry(d);
            pack.insertContent(d, original, name);
            return ConversionResult::kTooLarge;
        }
    }
    return ConversionResult::kDone;
}

}  // namespace vantor
