// Exports arbitrary bytes loaded as an IMG as an animation and a sprite sheet: whatever the
// records claim, collecting the frames stays within its bound, and the encoders take whatever
// is collected.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "codecs/webp_animation.h"
#include "containers/animation_export.h"
#include "containers/frame_sequence.h"
#include "containers/img_file.h"
#include "containers/sprite_sheet.h"
#include "fuzz_check.h"

namespace {

using vantor::fuzz::check;

// Encoding large canvases takes long without finding more: their collection is still checked.
constexpr std::uint64_t kMaxEncodedPixels = std::uint64_t{1} << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantor;
    ImgFile img;
    if (!loadImg(ByteStream::fromBytes(std::span(data, size)), img)) return 0;
    std::vector<std::int32_t> indices;
    std::string error;
    if (!framesInRange(img, {}, indices, error)) return 0;
    if (indices.size() > 64) indices.resize(64);
    FrameSequence sequence;
    if (!collectFrames(img, indices, 0, sequence, error)) return 0;
    check(sequence.frames.size() == indices.size());
    check(withinFileBound(sequence.width, sequence.height));
    if (std::uint64_t{sequence.width} * sequence.height * indices.size() > kMaxEncodedPixels)
        return 0;
    std::vector<std::uint8_t> bytes;
    AnimationOptions gif;
    check(exportAnimation(sequence, gif, bytes, error) && !bytes.empty());
    // WebP refuses a side longer than its limit, and says so; anything else it encodes.
    AnimationOptions webp;
    webp.format = AnimationFormat::kWebp;
    const bool webpFits = sequence.width <= kWebpMaxSide && sequence.height <= kWebpMaxSide;
    const bool encoded = exportAnimation(sequence, webp, bytes, error);
    check(encoded == webpFits && (!encoded || !bytes.empty()) && (encoded || !error.empty()));
    SpriteSheet sheet;
    if (exportSpriteSheet(sequence, SpriteSheetOptions{}, sheet, error))
        check(!sheet.atlasJson.empty());
    return 0;
}
