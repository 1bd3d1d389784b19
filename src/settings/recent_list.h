#pragma once
// Lists of recent items kept in profile.ini after the two folder lines, each in a section of its
// own ("[Section]", keys "Key1" … "KeyN", newest first). Everything else in the file stays as
// it is. The IMG locator's keywords and the editor's recent files are such lists.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

struct ProfileList {
    std::string_view section;  // "[IMGLocator]"
    std::string_view key;      // "Keyword"
    std::size_t limit = 10;    // at most this many kept
};

// The items (UTF-8) of a profile.ini's bytes, newest first; empty when it has none.
std::vector<std::string> parseProfileList(std::string_view fileBytes, const ProfileList& list);

// `item` put first, an older copy of it dropped, at most `limit` kept. An empty item leaves the
// list as it is.
std::vector<std::string> pushRecent(std::vector<std::string> items, std::string_view item,
                                    std::size_t limit);

// The file's bytes with the list's section replaced by `items` (GBK, CR LF); the two folder
// lines and any other lines keep their text (each line then ends in CR LF). A file of fewer than
// two lines gets empty lines up to two, so the section never takes a folder's place.
std::string withProfileList(std::string_view fileBytes, const ProfileList& list,
                            const std::vector<std::string>& items);

// Reads the list from the profile at `path`; empty when it cannot be read.
std::vector<std::string> readProfileList(const std::string& path, const ProfileList& list);
// Stores it in the profile at `path`, crash-safe (its folder created when missing); false, the
// file unchanged, when it cannot be read or written.
bool writeProfileList(const std::string& path, const ProfileList& list,
                      const std::vector<std::string>& items);

}  // namespace vantor
