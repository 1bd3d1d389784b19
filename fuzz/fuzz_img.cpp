// Loads arbitrary bytes as an IMG. Whatever loads must serialise back to the input byte for
// byte, and so must a copy; an IMG that edits accept must reload as it is after an edit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "containers/img_editing.h"
#include "containers/img_file.h"
#include "fuzz_check.h"

namespace {

using vantor::fuzz::check;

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
    check(sameBytes(bytes, input));

    const vantor::ImgFile copy = img;
    vantor::ByteStream copyOut;
    vantor::serialize(copy, copyOut);
    check(sameBytes(copyOut.bytes(), bytes));
    check(copy.frames == img.frames && copy.palettes == img.palettes);

    // An IMG that edits can take gives a consistent file after one.
    if (vantor::editableInPlace(img)) {
        vantor::ImgFile edited = img;
        vantor::FrameInfo link;
        link.format = vantor::kLink;
        link.linkTarget = 0;
        check(vantor::appendFrame(edited, link, vantor::ByteStream()));
        vantor::ByteStream editedOut;
        vantor::serialize(edited, editedOut);
        vantor::ImgFile back;
        check(vantor::loadImg(editedOut, back));
        check(back.frames == edited.frames && back.palettes == edited.palettes &&
              back.textures == edited.textures);
    }
    return 0;
}
