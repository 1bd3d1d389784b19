#pragma once
// Import of colour tables (.act) and palette files (.cid) into a palette of an IMG, and export
// of its palettes as such files.

#include <cstdint>
#include <limits>
#include <string>

#include "containers/extraction.h"
#include "containers/img_file.h"

namespace vantor {

enum class PaletteFileKind : int {
    kAct,  // Photoshop colour table, "PaletteN.ACT"
    kCid,  // the editor's palette file, "PaletteN.CID"
};

enum class PaletteImportResult : int {
    kOk,
    kNoPalette,      // the IMG has no such palette (version 2, or no colour scheme `row`)
    kUnreadable,     // a .cid that cannot be read ("无法读取文件喵！")
    kNotRecognised,  // a .cid with a wrong magic ("该调色板未能识别喵！"), or an .act that
                     // cannot be read or is not a valid table ("未识别的调色板文件喵！")
    kTooManyColours,  // the file holds more colours than `maxColours`
};

// Replaces every colour of palette `row` (addressed as the palette operations do) with the
// colours of the file, in order. On any result but kOk the IMG is unchanged.
PaletteImportResult importPaletteFile(
    ImgFile& img, std::int32_t row, PaletteFileKind kind, const std::string& path,
    std::size_t maxColours = std::numeric_limits<std::size_t>::max());

enum class PaletteExportResult : int {
    kOk,
    kNoPalette,    // the IMG has no such palette
    kWriteFailed,  // the folder could not be made or the file not written
};

// "Palette" + index in decimal + ".ACT" or ".CID".
std::string paletteFileName(std::int32_t index, PaletteFileKind kind);

// Writes palette `row` into `folder` (created with its parents when missing; empty means the
// current folder) as paletteFileName of the palette's index, which is 0 in versions 4 and 5.
// `path` receives the file's full path on kOk.
PaletteExportResult exportPaletteFile(const ImgFile& img, std::int32_t row, PaletteFileKind kind,
                                      const std::string& folder, std::string& path);

// Writes every palette i of the IMG into `folder` as "Palette" + i + ".CID"; stops at the first
// file that cannot be written. kNoPalette when the IMG has no palette at all.
PaletteExportResult exportAllPalettes(const ImgFile& img, const std::string& folder);

// The editor's exports: the same files in imgFolder(place), written as the extractions write
// (folders made below the output folder, no link there followed, an earlier file replaced only
// once the new one is complete). `path` receives imgFolder(place) + the file name whatever the
// outcome. kInvalidIndex when the IMG has no such palette, kWrite when a folder or the file
// could not be made.
ExtractionResult extractPaletteFile(const ImgFile& img, std::int32_t row, PaletteFileKind kind,
                                    const ExtractionPlace& place, std::string& path);
// Every palette i as "Palette" + i + ".CID" in imgFolder(place); stops at the first failure.
ExtractionResult extractAllPaletteFiles(const ImgFile& img, const ExtractionPlace& place);

}  // namespace vantor
