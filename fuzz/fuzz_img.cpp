// Loads arbitrary bytes as an IMG. Whatever loads must serialise back to the input with at most
// one stretch of bytes left out (those between the frame records and the data) or, for a file
// that ends before the palette count, with header and count completed; a copy must serialise
// the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "containers/img_file.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool sameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const vantor::ByteStream source = vantor::ByteStream::fromBytes(input);
    vantor::ImgFile img;
    if (!vantor::loadImg(source, img)) return 0;

    check(img.frameCount == img.frames.size());
    check(img.textureCount == img.textures.size());

    vantor::ByteStream out;
    check(vantor::serialize(img, out));
    const std::span<const std::uint8_t> bytes = out.bytes();
    check(bytes.size() == vantor::totalSize(img));
    const std::size_t fixedSize = (img.version == 5 ? 40 : 32) + (img.version != 2 ? 4 : 0);
    if (size < fixedSize) {
        // The header and palette count keep the fields wholly present and are completed with
        // zero bytes.
        const std::size_t kept = size / 4 * 4;
        check(bytes.size() == fixedSize && sameBytes(bytes.first(kept), input.first(kept)));
        check(std::all_of(bytes.begin() + kept, bytes.end(), [](auto b) { return b == 0; }));
        return 0;
    }
    check(bytes.size() <= size);
    std::size_t keep = 0;
    for (int i = vantor::kHeaderSection; i <= vantor::kFrameIndexSection; ++i)
        keep += vantor::section(img, i)->length();
    check(keep <= bytes.size());
    const std::size_t tail = bytes.size() - keep;
    check(sameBytes(bytes.first(keep), input.first(keep)));
    check(sameBytes(bytes.last(tail), input.last(tail)));

    const vantor::ImgFile copy = img;
    vantor::ByteStream copyOut;
    vantor::serialize(copy, copyOut);
    check(sameBytes(copyOut.bytes(), bytes));
    check(copy.frames == img.frames && copy.palettes == img.palettes);
    return 0;
}
