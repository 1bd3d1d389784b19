#include "lookup/npk_dictionary.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "io/byte_stream.h"
#include "settings/text_encoding.h"

namespace vantor {

namespace {

bool readableFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && access(path.c_str(), R_OK) == 0;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::vector<NpkDictEntry> parseNpkDict(std::string_view fileBytes, std::string_view keyword) {
    // CR and LF are never part of a GBK double-byte character, so the text splits the same
    // after decoding.
    const std::string text = gbkToUtf8(fileBytes);
    std::vector<NpkDictEntry> entries;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto comma = line.find(',');
        if (comma == std::string_view::npos) continue;
        if (!keyword.empty() && line.find(keyword) == std::string_view::npos) continue;
        const std::string_view note = line.substr(comma + 1);
        entries.push_back({std::string(line.substr(0, comma)),
                           std::string(note.substr(0, note.find(','))), std::string(line)});
    }
    return entries;
}

std::string npkDictPath(const std::string& outputFolder) {
    return (std::filesystem::path(outputFolder) / kNpkDictName).string();
}

std::optional<std::vector<NpkDictEntry>> readNpkDict(const std::string& outputFolder,
                                                     std::string_view keyword) {
    const std::string path = npkDictPath(outputFolder);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !ec) {
        std::filesystem::create_directories(outputFolder, ec);
        // Opened for appending: a file another program made meanwhile is kept as it is.
        const std::ofstream created(path, std::ios::binary | std::ios::app);
        if (!created) return std::nullopt;
        return std::vector<NpkDictEntry>();
    }
    ByteStream bytes;
    if (!bytes.loadFromFile(path)) return std::nullopt;
    const std::span<const std::uint8_t> raw = bytes.bytes();
    return parseNpkDict({reinterpret_cast<const char*>(raw.data()), raw.size()}, keyword);
}

std::string npkDictCountText(std::size_t count) {
    return "共录入" + std::to_string(count) + "条";
}

std::optional<std::string> npkDictArchivePath(const std::string& resourceFolder,
                                              std::string_view fileName) {
    if (fileName.empty()) return std::nullopt;
    const std::filesystem::path exact = std::filesystem::path(resourceFolder) / fileName;
    if (readableFile(exact)) return exact.string();
    if (fileName.find('/') != std::string_view::npos) return std::nullopt;

    std::vector<std::filesystem::path> candidates;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(resourceFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (equalIgnoringAsciiCase(it->path().filename().string(), fileName) &&
            readableFile(it->path())) {
            candidates.push_back(it->path());
        }
    }
    if (candidates.empty()) return std::nullopt;
    return std::min_element(candidates.begin(), candidates.end())->string();
}

}  // namespace vantor
