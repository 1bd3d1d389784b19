// Extracts every frame of arbitrary bytes loaded as an IMG as PNG files into a scratch folder:
// every frame is either written or reported skipped, never both, and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "containers/extraction.h"
#include "containers/img_file.h"
#include "fuzz_check.h"

namespace {

using vantor::fuzz::check;

// One scratch folder for the run; the files of one input replace those of the last.
const std::string& scratch() {
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantor-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern;
    }();
    return folder;
}

constexpr std::size_t kMaxFrames = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantor;
    ImgFile img;
    if (!loadImg(ByteStream::fromBytes(std::span(data, size)), img)) return 0;
    if (img.frames.size() > kMaxFrames) img.frames.resize(kMaxFrames);
    img.frameCount = static_cast<std::uint32_t>(img.frames.size());
    const ExtractionPlace place{scratch(), "fuzz.npk", "fuzz.img"};
    ExtractionLog log;
    const ExtractionCounts counts = extractAllFramePngs(img, 0, place, {}, &log);
    check(counts.written + counts.skipped + counts.passed == img.frames.size());
    return 0;
}
