#include "settings/recent_files.h"

#include "settings/recent_list.h"
#include "settings/text_encoding.h"

namespace vantor {

namespace {

constexpr ProfileList kRecentFiles{"[RecentFiles]", "File", kRecentFileCount};

}  // namespace

std::vector<std::string> readRecentFiles(const std::string& folder) {
    return readProfileList(folder, kRecentFiles);
}

bool writeRecentFiles(const std::string& folder, const std::vector<std::string>& paths) {
    return writeProfileList(folder, kRecentFiles, paths);
}

std::vector<std::string> pushRecentFile(std::vector<std::string> paths, std::string_view path) {
    if (path.find_first_of("\r\n") != std::string_view::npos || gbkToUtf8(utf8ToGbk(path)) != path)
        return paths;
    return pushRecent(std::move(paths), path, kRecentFileCount);
}

}  // namespace vantor
