// Parses arbitrary bytes as a DDS file and decodes the texture. Writing the parsed object back
// gives the bytes it was read from; decoding succeeds exactly for the three DXT codes within the
// file bound, sizes the picture by the header and leaves pixels without block data empty.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "codecs/dds.h"
#include "fuzz_check.h"

namespace {

using vantor::fuzz::check;

// Larger claimed pictures are still checked for refusal, but not filled: zeroing hundreds of
// megabytes per input would leave no time for anything else.
constexpr std::uint64_t kMaxDecodedPixels = std::uint64_t{1} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantor;
    const ByteStream input = ByteStream::fromBytes(std::span(data, size));
    DdsImage dds;
    parseDds(input, dds);
    check(dds.data.length() <= dds.linearSize() && dds.extra.length() <= dds.linearSize());

    ByteStream written;
    writeDds(dds, written);
    if (size >= kDdsHeaderBytes) {
        check(written.length() <= size);
        check(std::equal(written.bytes().begin(), written.bytes().end(), data));
    } else {
        check(written.length() == kDdsHeaderBytes);
        const std::size_t whole = size / 4 * 4;
        check(std::equal(data, data + whole, written.bytes().begin()));
        check(std::all_of(written.bytes().begin() + static_cast<std::ptrdiff_t>(whole),
                          written.bytes().end(), [](std::uint8_t b) { return b == 0; }));
    }

    const std::uint32_t blockBytes = dxtBlockBytes(dds.fourCc());
    const bool decodable = blockBytes != 0 && withinFileBound(dds.width(), dds.height());
    if (decodable && std::uint64_t{dds.width()} * dds.height() > kMaxDecodedPixels) return 0;
    PixelMatrix picture;
    check(decodeDds(dds, picture) == decodable);
    if (!decodable) {
        check(picture.isEmpty());
        return 0;
    }
    check(picture.width() == dds.width() && picture.height() == dds.height());
    const std::uint64_t blocks =
        (std::uint64_t{dds.width()} + 3) / 4 * ((std::uint64_t{dds.height()} + 3) / 4);
    if (dds.data.length() / blockBytes < blocks && !picture.pixels().empty()) {
        check(picture.pixels().back() == Argb{});
    }
    return 0;
}
