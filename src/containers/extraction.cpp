#include "containers/extraction.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "codecs/palette_files.h"
#include "codecs/png_file.h"
#include "settings/path_helpers.h"

namespace vantor {

namespace {

constexpr std::string_view kFramePrefix = "帧号";
constexpr std::string_view kTexturePrefix = "DDS贴图";

std::string numbered(std::string_view prefix, std::int32_t n, std::string_view extension) {
    std::string name(prefix);
    name += std::to_string(n);
    name += extension;
    return name;
}

// True when every component of `path` after `root` is a plain name: never "", "." or "..",
// never holding a NUL. The names are built that way; this guards each write against a later
// change that would let a name reach a parent folder.
bool staysUnder(std::string_view root, std::string_view path) {
    if (path.size() <= root.size() || path.substr(0, root.size()) != root) return false;
    std::string_view rest = path.substr(root.size());
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    while (true) {
        const auto cut = rest.find('/');
        const std::string_view part = rest.substr(0, cut);
        if (part.empty() || part == "." || part == ".." ||
            part.find('\0') != std::string_view::npos) {
            return false;
        }
        if (cut == std::string_view::npos) return true;
        rest.remove_prefix(cut + 1);
    }
}

// Creates `folder` and every folder above it inside the output folder. A folder that cannot be
// made shows later as a file that cannot be written, so that error is not reported here. False
// only when the folder would lie outside the output folder.
bool prepareFolder(const ExtractionPlace& place, const std::string& folder) {
    const std::string root = OutputRoot(place);
    if (folder != root && !staysUnder(root, folder)) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(folder), ec);
    return true;
}

// The folder part of a path built by this file, with its trailing '/'.
std::string folderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

bool validFrame(const ImgFile& img, std::int32_t n) {
    return n >= 0 && static_cast<std::uint64_t>(n) < img.frames.size();
}

bool validTexture(const ImgFile& img, std::int32_t n) {
    return n >= 0 && static_cast<std::uint64_t>(n) < img.textures.size();
}

// The writers below produce one file at `path`, whose folder already exists; false when the
// data cannot be decoded or the file cannot be written.

bool writeFramePng(const ImgFile& img, std::int32_t n, std::int32_t k, const std::string& path,
                   TextureCache* cache) {
    if (!validFrame(img, n)) return false;
    PixelMatrix picture;
    if (!framePixels(img, n, img.version == 6 ? k : 0, picture, cache)) return false;
    return writePng(picture, path);
}

bool isIndexFrame(const ImgFile& img, std::int32_t n) {
    return (img.version == 4 || img.version == 6) && validFrame(img, n) &&
           img.frames[static_cast<std::size_t>(n)].format == kArgb1555;
}

bool writeFramePid(const ImgFile& img, std::int32_t n, const std::string& path) {
    if (!isIndexFrame(img, n)) return false;
    const FrameInfo& frame = img.frames[static_cast<std::size_t>(n)];
    ByteStream stored;
    if (!frameBytes(img, n, stored)) return false;
    // An index-colour frame holds one byte per pixel, so that is all the room inflation needs.
    ByteStream indices;
    if (stored.decompressTo(frame.compression, indices,
                            std::uint64_t{frame.width} * frame.height) != 0) {
        return false;
    }
    return writePid(frame.width, frame.height, indices.bytes(), path);
}

bool writeTexturePng(const ImgFile& img, std::int32_t n, const std::string& path) {
    if (!validTexture(img, n)) return false;
    PixelMatrix picture;
    if (!texturePixels(img, n, picture)) return false;
    return writePng(picture, path);
}

bool writeTextureDds(const ImgFile& img, std::int32_t n, const std::string& path) {
    if (!validTexture(img, n)) return false;
    const std::uint32_t rawSize = img.textures[static_cast<std::size_t>(n)].rawSize;
    ByteStream stored;
    if (!textureBytes(img, n, stored)) return false;
    ByteStream dds;
    const std::optional<std::uint64_t> room =
        rawSize != 0 ? std::optional<std::uint64_t>(rawSize) : std::nullopt;
    if (stored.decompressTo(kCompressionZlib, dds, room) != 0) return false;
    return dds.saveToFile(path);
}

// Runs `step` for 0 .. count − 1 with the progress call before each, counting the results.
template <typename Step>
ExtractionCounts loop(std::size_t count, const ExtractionProgress& progress, Step&& step) {
    ExtractionCounts counts;
    const auto n = static_cast<std::uint32_t>(count);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (progress) progress(i + 1, n);
        if (step(static_cast<std::int32_t>(i))) {
            ++counts.written;
        } else {
            ++counts.skipped;
        }
    }
    return counts;
}

}  // namespace

std::string SafePathComponent(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c == '/' || c == '\0') c = '_';
    }
    if (out.empty() || out == "." || out == "..") out.insert(0, 1, '_');
    return out;
}

std::string OutputRoot(const ExtractionPlace& place) {
    if (place.outputFolder.empty()) return "./";
    std::string root = place.outputFolder;
    if (root.back() != '/') root += '/';
    return root;
}

std::string NpkFolder(const ExtractionPlace& place) {
    return OutputRoot(place) + SafePathComponent("(NPK)" + FileNamePart(place.npkPath)) + '/';
}

std::string ImgFolder(const ExtractionPlace& place) {
    return NpkFolder(place) + SafePathComponent("(IMG)" + FileNamePart(place.imgPath)) + '/';
}

std::string PaletteFolder(const ExtractionPlace& place, std::int32_t k) {
    return ImgFolder(place) + "(CID)Palette" + std::to_string(k) + '/';
}

std::string framePngPath(const ImgFile& img, std::int32_t n, std::int32_t k,
                         const ExtractionPlace& place) {
    const std::string folder = img.version == 6 ? PaletteFolder(place, k) : ImgFolder(place);
    return folder + numbered(kFramePrefix, n, ".PNG");
}

std::string framePidPath(std::int32_t n, const ExtractionPlace& place) {
    return ImgFolder(place) + numbered(kFramePrefix, n, ".PID");
}

std::string texturePngPath(std::int32_t n, const ExtractionPlace& place) {
    return ImgFolder(place) + numbered(kTexturePrefix, n, ".PNG");
}

std::string textureDdsPath(std::int32_t n, const ExtractionPlace& place) {
    return ImgFolder(place) + numbered(kTexturePrefix, n, ".dds");
}

std::string entryFilePath(std::string_view entryName, const ExtractionPlace& place) {
    return NpkFolder(place) + SafePathComponent(SafeFileName(entryName));
}

bool extractFramePng(const ImgFile& img, std::int32_t n, std::int32_t k,
                     const ExtractionPlace& place, TextureCache* cache) {
    const std::string path = framePngPath(img, n, k, place);
    return validFrame(img, n) && prepareFolder(place, folderOf(path)) &&
           writeFramePng(img, n, k, path, cache);
}

bool extractFramePid(const ImgFile& img, std::int32_t n, const ExtractionPlace& place) {
    const std::string path = framePidPath(n, place);
    return isIndexFrame(img, n) && prepareFolder(place, folderOf(path)) &&
           writeFramePid(img, n, path);
}

bool extractTexturePng(const ImgFile& img, std::int32_t n, const ExtractionPlace& place) {
    const std::string path = texturePngPath(n, place);
    return validTexture(img, n) && prepareFolder(place, folderOf(path)) &&
           writeTexturePng(img, n, path);
}

bool extractTextureDds(const ImgFile& img, std::int32_t n, const ExtractionPlace& place) {
    const std::string path = textureDdsPath(n, place);
    return validTexture(img, n) && prepareFolder(place, folderOf(path)) &&
           writeTextureDds(img, n, path);
}

bool extractEntryFile(const NpkPack& pack, std::uint32_t index, std::string_view entryName,
                      const ExtractionPlace& place) {
    const std::string path = entryFilePath(entryName, place);
    return index < pack.count() && staysUnder(OutputRoot(place), path) &&
           prepareFolder(place, folderOf(path)) && pack.extractEntry(index, path);
}

ExtractionCounts extractAllFramePngs(const ImgFile& img, std::int32_t k,
                                     const ExtractionPlace& place,
                                     const ExtractionProgress& progress) {
    const std::string folder = img.version == 6 ? PaletteFolder(place, k) : ImgFolder(place);
    const bool ready = !img.frames.empty() && prepareFolder(place, folder);
    // Frames of a version-5 IMG cut their pictures out of shared textures: decode each once.
    TextureCache cache;
    return loop(img.frames.size(), progress, [&](std::int32_t n) {
        return ready && writeFramePng(img, n, k, framePngPath(img, n, k, place), &cache);
    });
}

ExtractionCounts extractAllFramePids(const ImgFile& img, const ExtractionPlace& place,
                                     const ExtractionProgress& progress) {
    bool ready = false;
    bool tried = false;
    return loop(img.frames.size(), progress, [&](std::int32_t n) {
        if (!isIndexFrame(img, n)) return false;
        // The folder is made only once there is an index-colour frame to put in it.
        if (!tried) {
            tried = true;
            ready = prepareFolder(place, ImgFolder(place));
        }
        return ready && writeFramePid(img, n, framePidPath(n, place));
    });
}

ExtractionCounts extractAllTexturePngs(const ImgFile& img, const ExtractionPlace& place,
                                       const ExtractionProgress& progress) {
    const bool ready = !img.textures.empty() && prepareFolder(place, ImgFolder(place));
    return loop(img.textures.size(), progress, [&](std::int32_t n) {
        return ready && writeTexturePng(img, n, texturePngPath(n, place));
    });
}

ExtractionCounts extractAllTextureDds(const ImgFile& img, const ExtractionPlace& place,
                                      const ExtractionProgress& progress) {
    const bool ready = !img.textures.empty() && prepareFolder(place, ImgFolder(place));
    return loop(img.textures.size(), progress, [&](std::int32_t n) {
        return ready && writeTextureDds(img, n, textureDdsPath(n, place));
    });
}

}  // namespace vantor
