/*
 * Binds the recent-files section, key and limit to the shared list functions, and screens paths
 * before they enter the list.
 */
#include "settings/recent_files.h"

#include "settings/recent_list.h"
#include "settings/text_encoding.h"

namespace vantor {

namespace {

constexpr ProfileList kRecentFiles{"[RecentFiles]", "File", kRecentFileCount};

}  // namespace

std::vector<std::string> readRecentFiles(const std::string& profile) {
    return readProfileList(profile, kRecentFiles);
}

bool writeRecentFiles(const std::string& profile, const std::vector<std::string>& paths) {
    return writeProfileList(profile, kRecentFiles, paths);
}

std::vector<std::string> pushRecentFile(std::vector<std::string> paths, std::string_view path) {
    // A character GBK lacks comes back as '?', so the round trip differs from `path`. An empty
    // path passes here but pushRecent ignores it.
    if (path.find_first_of("\r\n") != std::string_view::npos || gbkToUtf8(utf8ToGbk(path)) != path)
        return paths;
    return pushRecent(std::move(paths), path, kRecentFileCount);
}

}  // namespace vantor
