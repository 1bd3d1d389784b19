// Converts arbitrary bytes loaded as an IMG to every other version. A conversion that succeeds
// gives a consistent IMG with as many frames, links in the same places; one that fails leaves
// nothing half made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "containers/img_conversion.h"
#include "containers/img_file.h"
#include "fuzz_check.h"

namespace {

using vantor::fuzz::check;

// Encoding large pictures (DXT above all) takes long without finding more.
constexpr std::uint64_t kMaxConvertedPixels = std::uint64_t{1} << 18;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantor;
    ImgFile img;
    if (!loadImg(ByteStream::fromBytes(std::span(data, size)), img)) return 0;
    std::uint64_t pixels = 0;
    for (const FrameInfo& f : img.frames)
        if (f.format != kLink) pixels += std::uint64_t{f.width} * f.height;
    if (pixels > kMaxConvertedPixels) return 0;
    for (const std::uint32_t version : {2u, 4u, 5u, 6u}) {
        ImgFile target;
        ConversionOptions options;
        options.reduceColours = true;
        if (convertImgDetailed(img, target, version, 0, options) != ConversionResult::kDone)
            continue;
        check(target.version == version && target.frames.size() == img.frames.size());
        for (std::size_t i = 0; i < img.frames.size(); ++i)
            check((target.frames[i].format == kLink) == (img.frames[i].format == kLink));
        ByteStream bytes;
        serialize(target, bytes);
        ImgFile back;
        check(loadImg(bytes, back) && back.frames == target.frames);
    }
    return 0;
}
