/*
 * Decodes the bytes of the dictionary from GBK and splits them into entries in one forward pass,
 * and finds or creates the file they come from. readNpkDict takes the path from npkDictPath, loads
 * the whole file and hands it to parseNpkDict with the keyword. Nothing is kept between calls, so
 * each call reads the file anew.
 */
#include "lookup/npk_dictionary.h"

#include <filesystem>
#include <fstream>

#include "io/byte_stream.h"
#include "io/file_lookup.h"
#include "io/native_path.h"
#include "settings/text_encoding.h"

namespace vantor {

std::vector<NpkDictEntry> parseNpkDict(std::string_view fileBytes, std::string_view keyword) {
    // CR and LF are never part of a GBK double-byte character, so the text splits the same
    // after decoding.
    const std::string text = gbkToUtf8(fileBytes);
    std::vector<NpkDictEntry> entries;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without a line end is still parsed; `rest` then becomes empty and ends the
        // loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto comma = line.find(',');
        if (comma == std::string_view::npos) continue;
        if (!keyword.empty() && line.find(keyword) == std::string_view::npos) continue;
        const std::string_view note = line.substr(comma + 1);
        // "a.npk,first,second" gives the name "a.npk", the note "first" and the whole text as
        // `line`.
        entries.push_back({std::string(line.substr(0, comma)),
                           std::string(note.substr(0, note.find(','))), std::string(line)});
    }
    return entries;
}

std::string npkDictPath(const std::string& outputFolder) {
    return utf8Path(nativePath(outputFolder) / nativePath(kNpkDictName));
}

std::optional<std::vector<NpkDictEntry>> readNpkDict(const std::string& outputFolder,
                                                     std::string_view keyword) {
    const std::string path = npkDictPath(outputFolder);
    std::error_code ec;
    // With `ec` set it is unknown whether the file exists, so nothing is created and the load
    // below decides.
    if (!std::filesystem::exists(nativePath(path), ec) && !ec) {
        std::filesystem::create_directories(nativePath(outputFolder), ec);
        // Opened for appending: a file another program made meanwhile is kept as it is.
        const std::ofstream created(nativePath(path), std::ios::binary | std::ios::app);
        // A folder that could not be made shows up here too, as a file that does not open.
        if (!created) return std::nullopt;
        return std::vector<NpkDictEntry>();
    }
    ByteStream bytes;
    if (!bytes.loadFromFile(path)) return std::nullopt;
    const std::span<const std::uint8_t> raw = bytes.bytes();
    return parseNpkDict({reinterpret_cast<const char*>(raw.data()), raw.size()}, keyword);
}

std::optional<std::string> npkDictArchivePath(const std::string& resourceFolder,
                                              std::string_view fileName) {
    return findFileIgnoringCase(resourceFolder, fileName);
}

}  // namespace vantor
