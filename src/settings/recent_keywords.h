#pragma once
// The IMG locator's last keywords, kept in profile.ini after the two folder lines in a section
// of their own ("[IMGLocator]", keys "Keyword1" … "Keyword10", newest first). Everything else
// in the file stays as it is.

#include <string>
#include <string_view>
#include <vector>

namespace vantor {

inline constexpr std::size_t kRecentKeywordCount = 10;

// The keywords (UTF-8) of a profile.ini's bytes, newest first; empty when it has none.
std::vector<std::string> parseRecentKeywords(std::string_view fileBytes);

// `keyword` put first, an older copy of it dropped, at most kRecentKeywordCount kept. An empty
// keyword leaves the list as it is.
std::vector<std::string> pushRecentKeyword(std::vector<std::string> keywords,
                                           std::string_view keyword);

// The file's bytes with the keyword section replaced by `keywords` (GBK, CR LF); the two folder
// lines and any other lines keep their text (each line then ends in CR LF). A file of fewer than
// two lines gets empty lines up
// to two, so the section never takes a folder's place.
std::string withRecentKeywords(std::string_view fileBytes,
                               const std::vector<std::string>& keywords);

// Reads the keywords of the profile at `profile`; empty when it cannot be read.
std::vector<std::string> readRecentKeywords(const std::string& profile);
// Stores them in the profile at `profile`, crash-safe; false, the file unchanged, when it cannot be
// read or written.
bool writeRecentKeywords(const std::string& profile, const std::vector<std::string>& keywords);

}  // namespace vantor
