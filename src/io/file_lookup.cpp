/*
 * Tries the exact name first and reads through the folder only when that fails. Either way a file
 * counts only if it is regular and opens for reading.
 */
#include "io/file_lookup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "io/native_path.h"

namespace vantor {

namespace {

bool readableFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && std::ifstream(path).is_open();
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Only A to Z change ('A' 65 + 32 = 'a' 97); the bytes of multi-byte UTF-8 characters are
    // compared as they are.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::optional<std::string> findFileIgnoringCase(const std::string& folder,
                                                std::string_view fileName) {
    if (fileName.empty()) return std::nullopt;
    const std::filesystem::path exact = nativePath(folder) / nativePath(fileName);
    if (readableFile(exact)) return utf8Path(exact);
    // The scan compares single entry names, which cannot contain '/'.
    if (fileName.find('/') != std::string_view::npos) return std::nullopt;

    std::vector<std::filesystem::path> candidates;
    std::error_code ec;
    // An error ends the scan without an exception; matches found before it still count.
    for (std::filesystem::directory_iterator it(nativePath(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (equalIgnoringAsciiCase(utf8Path(it->path().filename()), fileName) &&
            readableFile(it->path())) {
            candidates.push_back(it->path());
        }
    }
    if (candidates.empty()) return std::nullopt;
    // Directory order is unspecified, so the smallest path keeps the choice stable: of "A.txt" and
    // "a.TXT" the first wins.
    return utf8Path(*std::min_element(candidates.begin(), candidates.end()));
}

}  // namespace vantor
