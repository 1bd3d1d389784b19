#include "settings/profile_section.h"

#include <filesystem>
#include <vector>

#include "io/byte_stream.h"
#include "settings/settings_file.h"

namespace vantor {

namespace {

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

}  // namespace

std::optional<std::string_view> profileValue(std::string_view fileBytes, std::string_view section,
                                             std::string_view key) {
    bool inSection = false;
    for (const std::string_view line : splitLines(fileBytes)) {
        if (isSectionHeader(line)) {
            inSection = line == section;
        } else if (inSection && line.starts_with(key)) {
            return line.substr(key.size());
        }
    }
    return std::nullopt;
}

std::string withProfileSection(std::string_view fileBytes, std::string_view section,
                               std::string_view body) {
    std::vector<std::string_view> lines = splitLines(fileBytes);
    while (lines.size() < 2)
        lines.emplace_back();
    // The folder lines are never a section.
    std::size_t begin = lines.size();
    std::size_t end = lines.size();
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i] != section) continue;
        begin = i;
        end = i + 1;
        while (end < lines.size() && !isSectionHeader(lines[end]))
            ++end;
        break;
    }
    std::string whole(section);
    whole.append("\r\n").append(body);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == begin) out.append(whole);
        if (i >= begin && i < end) continue;
        out.append(lines[i]).append("\r\n");
    }
    if (begin == lines.size()) out.append(whole);
    return out;
}

bool writeProfileSection(const std::string& path, std::string_view section, std::string_view body) {
    ByteStream bytes;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !bytes.loadFromFile(path)) return false;
    const std::span<const std::uint8_t> raw = bytes.bytes();
    const std::string text =
        withProfileSection({reinterpret_cast<const char*>(raw.data()), raw.size()}, section, body);
    return saveProfileText(path, text) == 0;
}

}  // namespace vantor
