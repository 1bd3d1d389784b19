/*
 * Keeps the locator's keywords by handing one fixed list description to the shared list functions,
 * which do the parsing, ordering and writing.
 */
#include "settings/recent_keywords.h"

#include "settings/recent_list.h"

namespace vantor {

namespace {

constexpr ProfileList kKeywords{"[IMGLocator]", "Keyword", kRecentKeywordCount};

}  // namespace

std::vector<std::string> parseRecentKeywords(std::string_view fileBytes) {
    return parseProfileList(fileBytes, kKeywords);
}

std::vector<std::string> pushRecentKeyword(std::vector<std::string> keywords,
                                           std::string_view keyword) {
    // Unlike pushRecentFile, this does not test the encoding: a keyword with characters GBK lacks
    // stays whole in this list, but is stored with '?' in their place.
    return pushRecent(std::move(keywords), keyword, kRecentKeywordCount);
}

std::string withRecentKeywords(std::string_view fileBytes,
                               const std::vector<std::string>& keywords) {
    return withProfileList(fileBytes, kKeywords, keywords);
}

std::vector<std::string> readRecentKeywords(const std::string& profile) {
    return readProfileList(profile, kKeywords);
}

bool writeRecentKeywords(const std::string& profile, const std::vector<std::string>& keywords) {
    return writeProfileList(profile, kKeywords, keywords);
}

}  // namespace vantor
