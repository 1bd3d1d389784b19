/*
 * Cuts profile bytes into line views, finds a section by its exact header line, and either returns
 * its lines or rebuilds the text around a new body. Reading and rewriting share one range search,
 * so they agree on where a section ends. The views point into the caller's bytes, which must
 * outlive them. Only writeProfileSection touches the disk: it loads, rebuilds in memory, then
 * saves.
 */
#include "settings/profile_section.h"

#include <filesystem>
#include <utility>

#include "io/byte_stream.h"
#include "io/native_path.h"
#include "settings/settings_file.h"

namespace vantor {

namespace {

// A final line end adds no empty line: "a\r\n\r\nb\n" gives "a", "" and "b". One CR before the LF
// is dropped.
std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

bool isSectionHeader(std::string_view line) {
    return !line.empty() && line.front() == '[';
}

// The header line of `section` and the line after its last; {size, size} when it is missing. The
// folder lines are never a section.
std::pair<std::size_t, std::size_t> sectionRange(const std::vector<std::string_view>& lines,
                                                 std::string_view section) {
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i] != section) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !isSectionHeader(lines[end]))
            ++end;
        return {i, end};
    }
    return {lines.size(), lines.size()};
}

}  // namespace

std::vector<std::string_view> profileSectionLines(std::string_view fileBytes,
                                                  std::string_view section) {
    const std::vector<std::string_view> lines = splitLines(fileBytes);
    const auto [header, end] = sectionRange(lines, section);
    // Without this check a missing section would start one past the end of `lines`.
    if (header == lines.size()) return {};
    return {lines.begin() + static_cast<std::ptrdiff_t>(header) + 1,
            lines.begin() + static_cast<std::ptrdiff_t>(end)};
}

std::optional<std::string_view> profileValue(std::string_view fileBytes, std::string_view section,
                                             std::string_view key) {
    for (const std::string_view line : profileSectionLines(fileBytes, section)) {
        // This is a prefix match, so the '=' in `key` matters: "File1=" does not match "File10=7",
        // but "File1" would. The first match wins.
        if (line.starts_with(key)) return line.substr(key.size());
    }
    return std::nullopt;
}

std::string withProfileSection(std::string_view fileBytes, std::string_view section,
                               std::string_view body) {
    std::vector<std::string_view> lines = splitLines(fileBytes);
    // Padding comes before the search, so a section added to an empty file lands at index 2.
    while (lines.size() < 2)
        lines.emplace_back();
    const auto [begin, end] = sectionRange(lines, section);
    std::string whole(section);
    whole.append("\r\n").append(body);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == begin) out.append(whole);
        // When the section is missing, `begin` equals the line count, so nothing is skipped here
        // and the append after the loop runs instead.
        if (i >= begin && i < end) continue;
        out.append(lines[i]).append("\r\n");
    }
    if (begin == lines.size()) out.append(whole);
    return out;
}

bool writeProfileSection(const std::string& path, std::string_view section, std::string_view body) {
    ByteStream bytes;
    std::error_code ec;
    // A file that exists but fails to load stops here; going on with empty bytes would replace its
    // other lines.
    if (std::filesystem::exists(nativePath(path), ec) && !bytes.loadFromFile(path)) return false;
    const std::span<const std::uint8_t> raw = bytes.bytes();
    const std::string text =
        withProfileSection({reinterpret_cast<const char*>(raw.data()), raw.size()}, section, body);
    return saveProfileText(path, text) == 0;
}

}  // namespace vantor
