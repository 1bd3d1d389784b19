/*
 * Looks up a file name inside one folder, trying the exact spelling first and scanning the folder
 * only when that fails. A file system error ends the scan quietly, and the candidates gathered so
 * far still count.
 */
#include "io/file_lookup.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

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

std::optional<std::string> findFileIgnoringCase(const std::string& folder,
                                                std::string_view fileName) {
    if (fileName.empty()) return std::nullopt;
    const std::filesystem::path exact = std::filesystem::path(folder) / fileName;
    if (readableFile(exact)) return exact.string();
    // The scan compares single directory entries, whose names hold no '/', so it could not match
    // such a name.
    if (fileName.find('/') != std::string_view::npos) return std::nullopt;

    std::vector<std::filesystem::path> candidates;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (equalIgnoringAsciiCase(it->path().filename().string(), fileName) &&
            readableFile(it->path())) {
            candidates.push_back(it->path());
        }
    }
    if (candidates.empty()) return std::nullopt;
    // Directory order is unspecified, so the smallest path decides: A.npk wins over a.npk on each
    // run.
    return std::min_element(candidates.begin(), candidates.end())->string();
}

}  // namespace vantor
