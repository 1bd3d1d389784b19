/*
 * Turns a numbered profile section into a list of UTF-8 items and back. Reading takes the
 * section's lines, orders them by the number in their keys and decodes them; writing numbers the
 * items afresh from 1 and replaces the section as a whole. The file functions wrap the same
 * parsing and formatting that the in-memory ones use.
 */
#include "settings/recent_list.h"

#include <algorithm>

#include "io/byte_stream.h"
#include "settings/profile_section.h"
#include "settings/text_encoding.h"

namespace vantor {

namespace {

// The section's lines: "Key1=" and the first item, and so on (GBK, CR LF).
std::string listBody(const ProfileList& list, const std::vector<std::string>& items) {
    std::string body;
    for (std::size_t i = 0; i < items.size() && i < list.limit; ++i) {
        // An item cannot span lines; GBK cannot hold some characters ('?' then).
        std::string gbk = utf8ToGbk(items[i]);
        // Replacing single bytes after encoding cannot split a character, since the second byte of
        // a GBK pair is never CR or LF.
        std::replace_if(
            gbk.begin(), gbk.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        body.append(list.key).append(std::to_string(i + 1)).append("=").append(gbk).append("\r\n");
    }
    return body;
}

}  // namespace

std::vector<std::string> parseProfileList(std::string_view fileBytes, const ProfileList& list) {
    const std::string_view key = list.key;
    std::vector<std::pair<int, std::string>> numbered;
    for (const std::string_view line : profileSectionLines(fileBytes, list.section)) {
        const auto equals = line.find('=');
        if (equals == std::string_view::npos || !line.starts_with(key)) continue;
        // `key` holds no '=', so a line starting with it has its '=' at or after key.size() and
        // the subtraction cannot wrap.
        const std::string_view number = line.substr(key.size(), equals - key.size());
        int n = 0;
        for (const char c : number)
            n = c >= '0' && c <= '9' && n < 1000 ? n * 10 + (c - '0') : -1;
        // "Keyword=a" leaves n at 0 and "Keywordx=a" makes it -1; both are skipped, as are empty
        // values.
        if (n <= 0 || line.size() == equals + 1) continue;
        numbered.emplace_back(n, gbkToUtf8(line.substr(equals + 1)));
    }
    // Numeric order puts 10 after 2, and equal numbers keep their file order. Gaps are harmless,
    // and the limit below then drops the highest numbers.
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
    // With limit 3, pushing b onto a, b, c gives b, a, c; pushing d gives d, a, b. `item` must not
    // view a string inside `items`, because erasing moves the strings before the insert copies it.
    std::erase(items, item);
    items.insert(items.begin(), std::string(item));
    if (items.size() > limit) items.resize(limit);
    return items;
}

std::string withProfileList(std::string_view fileBytes, const ProfileList& list,
                            const std::vector<std::string>& items) {
    return withProfileSection(fileBytes, list.section, listBody(list, items));
}

std::vector<std::string> readProfileList(const std::string& path, const ProfileList& list) {
    ByteStream bytes;
    if (!bytes.loadFromFile(path)) return {};
    const std::span<const std::uint8_t> raw = bytes.bytes();
    return parseProfileList({reinterpret_cast<const char*>(raw.data()), raw.size()}, list);
}

bool writeProfileList(const std::string& path, const ProfileList& list,
                      const std::vector<std::string>& items) {
    // Empty `items` give an empty body, so the section's header line stays in the file with no
    // entries.
    return writeProfileSection(path, list.section, listBody(list, items));
}

}  // namespace vantor
