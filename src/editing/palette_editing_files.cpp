/*
 * Carries palettes between an IMG and colour files in both directions. An import reads the whole
 * file into a local palette and hands it to the IMG only after every check has passed. Exports
 * take one of two routes: the plain ones build a path string and write to it, while the
 * extractions open the destination folder once and write encoded bytes through that handle. Single
 * exports pair currentPalette with paletteIndex, so the number in the file name matches the
 * palette written.
 */
#include "editing/palette_editing_files.h"

#include <filesystem>
#include <system_error>

#include "codecs/palette_files.h"
#include "containers/img_editing.h"
#include "editing/palette_editing.h"
#include "io/native_path.h"

namespace vantor {

namespace {

// The index a palette file of `row` is named after: the palette actually addressed.
std::int32_t paletteIndex(const ImgFile& img, std::int32_t row) {
    // Row 3 gives 3 in version 6 but 0 in version 5, where every row addresses the same palette.
    return img.version == 6 ? row : 0;
}

bool makeFolder(const std::string& folder) {
    if (folder.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(nativePath(folder), error);
    // The error code decides, because create_directories also returns false when the folder
    // already exists.
    return !error;
}

std::string pathIn(const std::string& folder, const std::string& name) {
    // With an empty folder the join yields the bare name, which is relative to the current folder.
    return utf8Path(nativePath(folder) / nativePath(name));
}

bool writePaletteFile(const Palette& palette, PaletteFileKind kind, const std::string& path) {
    return kind == PaletteFileKind::kAct ? writeAct(palette, path) : writeCid(palette, path);
}

ByteStream encodePaletteFile(const Palette& palette, PaletteFileKind kind) {
    return kind == PaletteFileKind::kAct ? encodeAct(palette) : encodeCid(palette);
}

ExtractionResult noPalette(std::int32_t row) {
    return {SkipReason::kInvalidIndex, {}, "no palette " + std::to_string(row)};
}

ExtractionResult writeFailure(WriteOutcome outcome) {
    // The text must be made before the outcome is moved into the result, since describe still
    // needs its contents.
    std::string text = describe(outcome);
    return {SkipReason::kWrite, std::move(outcome), std::move(text)};
}

ExtractionResult writeInFolder(const OpenFolder& folder, const std::string& name,
                               const ByteStream& bytes) {
    // The callback passes all bytes in one call and returns the sink's own result, so a failed
    // write reaches the outcome.
    WriteOutcome outcome =
        writeFileIn(folder, name, [&bytes](const ByteSink& sink) { return sink(bytes.bytes()); });
    if (!outcome.ok()) return writeFailure(std::move(outcome));
    return {};
}

}  // namespace

PaletteImportResult importPaletteFile(ImgFile& img, std::int32_t row, PaletteFileKind kind,
                                      const std::string& path, std::size_t maxColours) {
    // Looked up only to prove that the palette exists, before the file is touched.
    const Palette* current = currentPalette(img, row);
    if (current == nullptr) return PaletteImportResult::kNoPalette;

    Palette colours;
    if (kind == PaletteFileKind::kAct) {
        // readAct reports just success or failure, so a missing .act ends up here too, whereas a
        // .cid tells the two cases apart.
        if (!readAct(path, colours)) return PaletteImportResult::kNotRecognised;
    } else {
        switch (readCid(path, colours)) {
            case PaletteFileStatus::kUnreadable:
                return PaletteImportResult::kUnreadable;
            case PaletteFileStatus::kNotRecognised:
                return PaletteImportResult::kNotRecognised;
            case PaletteFileStatus::kOk:
                break;
        }
    }
    // The limit is inclusive: with maxColours 256, a file of 256 colours passes and one of 257 is
    // refused.
    if (colours.size() > maxColours) return PaletteImportResult::kTooManyColours;

    setPaletteColors(img, row, colours);
    return PaletteImportResult::kOk;
}

std::string paletteFileName(std::int32_t index, PaletteFileKind kind) {
    return "Palette" + std::to_string(index) + (kind == PaletteFileKind::kAct ? ".ACT" : ".CID");
}

PaletteExportResult exportPaletteFile(const ImgFile& img, std::int32_t row, PaletteFileKind kind,
                                      const std::string& folder, std::string& path) {
    const Palette* palette = currentPalette(img, row);
    if (palette == nullptr) return PaletteExportResult::kNoPalette;
    if (!makeFolder(folder)) return PaletteExportResult::kWriteFailed;
    std::string target = pathIn(folder, paletteFileName(paletteIndex(img, row), kind));
    if (!writePaletteFile(*palette, kind, target)) return PaletteExportResult::kWriteFailed;
    // Assigned last, so the caller's path keeps its old value on every failure.
    path = std::move(target);
    return PaletteExportResult::kOk;
}

PaletteExportResult exportAllPalettes(const ImgFile& img, const std::string& folder) {
    // Palette 0 stands for the whole list here: without it there is nothing to export.
    if (currentPalette(img, 0) == nullptr) return PaletteExportResult::kNoPalette;
    if (!makeFolder(folder)) return PaletteExportResult::kWriteFailed;
    for (std::size_t i = 0; i < img.palettes.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        // Files written before a failure stay on disk.
        if (!writeCid(img.palettes[i],
                      pathIn(folder, paletteFileName(index, PaletteFileKind::kCid))))
            return PaletteExportResult::kWriteFailed;
    }
    return PaletteExportResult::kOk;
}

ExtractionResult extractPaletteFile(const ImgFile& img, std::int32_t row, PaletteFileKind kind,
                                    const ExtractionPlace& place, std::string& path) {
    const std::string name = paletteFileName(paletteIndex(img, row), kind);
    // Set ahead of the checks so that a caller can name the intended file even when the extraction
    // is refused.
    path = imgFolder(place) + name;
    const Palette* palette = currentPalette(img, row);
    if (palette == nullptr) return noPalette(row);
    OpenFolder folder;
    if (WriteOutcome outcome = openImgFolder(place, folder); !outcome.ok())
        return writeFailure(std::move(outcome));
    return writeInFolder(folder, name, encodePaletteFile(*palette, kind));
}

ExtractionResult extractAllPaletteFiles(const ImgFile& img, const ExtractionPlace& place) {
    if (currentPalette(img, 0) == nullptr) return noPalette(0);
    OpenFolder folder;
    if (WriteOutcome outcome = openImgFolder(place, folder); !outcome.ok())
        return writeFailure(std::move(outcome));
    for (std::size_t i = 0; i < img.palettes.size(); ++i) {
        const std::string name =
            paletteFileName(static_cast<std::int32_t>(i), PaletteFileKind::kCid);
        // Every file goes through the folder opened above, so the folder is not looked up again
        // between palettes.
        ExtractionResult written =
            writeInFolder(folder, name, encodePaletteFile(img.palettes[i], PaletteFileKind::kCid));
        if (!written) return written;
    }
    return {};
}

}  // namespace vantor
