#include "settings/recent_keywords.h"

#include <algorithm>
#include <filesystem>

#include "containers/byte_stream.h"
#include "settings/settings_file.h"
#include "settings/text_encoding.h"

namespace vantor {

namespace {

constexpr std::string_view kSection = "[IMGLocator]";
constexpr std::string_view kKey = "Keyword";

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

// The first line of our section and the line after its end, counted from line 2 (the folder
// lines are never a section); {size, size} when there is none.
std::pair<std::size_t, std::size_t> sectionRange(const std::vector<std::string_view>& lines) {
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i] != kSection) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !isSectionHeader(lines[end]))
            ++end;
        return {i, end};
    }
    return {lines.size(), lines.size()};
}

std::string profilePath(const std::string& folder) {
    return folder.empty() ? std::string(kSettingsFileName)
                          : (std::filesystem::path(folder) / kSettingsFileName).string();
}

}  // namespace

std::vector<std::string> parseRecentKeywords(std::string_view fileBytes) {
    const std::vector<std::string_view> lines = splitLines(fileBytes);
    const auto [begin, end] = sectionRange(lines);
    std::vector<std::pair<int, std::string>> numbered;
    for (std::size_t i = begin + 1; i < end; ++i) {
        const std::string_view line = lines[i];
        const auto equals = line.find('=');
        if (equals == std::string_view::npos || !line.starts_with(kKey)) continue;
        const std::string_view number = line.substr(kKey.size(), equals - kKey.size());
        int n = 0;
        for (const char c : number)
            n = c >= '0' && c <= '9' && n < 1000 ? n * 10 + (c - '0') : -1;
        if (n <= 0 || line.size() == equals + 1) continue;
        numbered.emplace_back(n, gbkToUtf8(line.substr(equals + 1)));
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> keywords;
    for (auto& [n, keyword] : numbered) {
        if (keywords.size() == kRecentKeywordCount) break;
        keywords.push_back(std::move(keyword));
    }
    return keywords;
}

std::vector<std::string> pushRecentKeyword(std::vector<std::string> keywords,
                                           std::string_view keyword) {
    if (keyword.empty()) return keywords;
    std::erase(keywords, keyword);
    keywords.insert(keywords.begin(), std::string(keyword));
    if (keywords.size() > kRecentKeywordCount) keywords.resize(kRecentKeywordCount);
    return keywords;
}

std::string withRecentKeywords(std::string_view fileBytes,
                               const std::vector<std::string>& keywords) {
    std::vector<std::string_view> lines = splitLines(fileBytes);
    while (lines.size() < 2)
        lines.emplace_back();
    const auto [begin, end] = sectionRange(lines);
    std::string section(kSection);
    section.append("\r\n");
    for (std::size_t i = 0; i < keywords.size() && i < kRecentKeywordCount; ++i) {
        // A keyword cannot span lines; GBK cannot hold some characters ('?' then).
        std::string gbk = utf8ToGbk(keywords[i]);
        std::replace_if(
            gbk.begin(), gbk.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        section.append(kKey).append(std::to_string(i + 1)).append("=").append(gbk).append("\r\n");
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

std::vector<std::string> ReadRecentKeywords(const std::string& folder) {
    ByteStream bytes;
    if (!bytes.loadFromFile(profilePath(folder))) return {};
    const std::span<const std::uint8_t> raw = bytes.bytes();
    return parseRecentKeywords({reinterpret_cast<const char*>(raw.data()), raw.size()});
}

bool WriteRecentKeywords(const std::string& folder, const std::vector<std::string>& keywords) {
    const std::string path = profilePath(folder);
    ByteStream bytes;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !bytes.loadFromFile(path)) return false;
    const std::span<const std::uint8_t> raw = bytes.bytes();
    const std::string text =
        withRecentKeywords({reinterpret_cast<const char*>(raw.data()), raw.size()}, keywords);
    return ByteStream::fromText(text).saveToFile(path);
}

}  // namespace vantor
