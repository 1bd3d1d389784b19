#include "settings/recent_list.h"

#include <algorithm>
#include <filesystem>

#include "io/byte_stream.h"
#include "settings/settings_file.h"
#include "settings/text_encoding.h"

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

// The first line of the section and the line after its end, counted from line 2 (the folder
// lines are never a section); {size, size} when there is none.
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

std::vector<std::string> parseProfileList(std::string_view fileBytes, const ProfileList& list) {
    const std::string_view key = list.key;
    const std::vector<std::string_view> lines = splitLines(fileBytes);
    const auto [begin, end] = sectionRange(lines, list.section);
    std::vector<std::pair<int, std::string>> numbered;
    for (std::size_t i = begin + 1; i < end; ++i) {
        const std::string_view line = lines[i];
        const auto equals = line.find('=');
        if (equals == std::string_view::npos || !line.starts_with(key)) continue;
        const std::string_view number = line.substr(key.size(), equals - key.size());
        int n = 0;
        for (const char c : number)
            n = c >= '0' && c <= '9' && n < 1000 ? n * 10 + (c - '0') : -1;
        if (n <= 0 || line.size() == equals + 1) continue;
        numbered.emplace_back(n, gbkToUtf8(line.substr(equals + 1)));
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> items;
    for (auto& [n, item] : numbered) {
        if (items.size() == list.limit) break;
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<std::string> pushRecent(std::vector<std::string> items, std::string_view item,
                                    std::size_t limit) {
    if (item.empty()) return items;
    std::erase(items, item);
    items.insert(items.begin(), std::string(item));
    if (items.size() > limit) items.resize(limit);
    return items;
}

std::string withProfileList(std::string_view fileBytes, const ProfileList& list,
                            const std::vector<std::string>& items) {
    const std::string_view key = list.key;
    std::vector<std::string_view> lines = splitLines(fileBytes);
    while (lines.size() < 2)
        lines.emplace_back();
    const auto [begin, end] = sectionRange(lines, list.section);
    std::string section(list.section);
    section.append("\r\n");
    for (std::size_t i = 0; i < items.size() && i < list.limit; ++i) {
        // An item cannot span lines; GBK cannot hold some characters ('?' then).
        std::string gbk = utf8ToGbk(items[i]);
        std::replace_if(
            gbk.begin(), gbk.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        section.append(key).append(std::to_string(i + 1)).append("=").append(gbk).append("\r\n");
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == begin) out.append(section);
        if (i >= begin && i < end) continue;
        out.append(lines[i]).append("\r\n");
    }
    if (begin == lines.size()) out.append(section);
    return out;
}

std::vector<std::string> readProfileList(const std::string& path, const ProfileList& list) {
    ByteStream bytes;
    if (!bytes.loadFromFile(path)) return {};
    const std::span<const std::uint8_t> raw = bytes.bytes();
    return parseProfileList({reinterpret_cast<const char*>(raw.data()), raw.size()}, list);
}

bool writeProfileList(const std::string& path, const ProfileList& list,
                      const std::vector<std::string>& items) {
    ByteStream bytes;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !bytes.loadFromFile(path)) return false;
    const std::span<const std::uint8_t> raw = bytes.bytes();
    const std::string text =
        withProfileList({reinterpret_cast<const char*>(raw.data()), raw.size()}, list, items);
    return saveProfileText(path, text) == 0;
}

}  // namespace vantor
