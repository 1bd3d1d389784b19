#pragma once
// The editor's recently opened files (archives, mix plans, IMG files), kept in profile.ini in a
// section of their own ("[RecentFiles]", keys "File1" … "File10", newest first).

#include <string>
#include <string_view>
#include <vector>

namespace vantor {

inline constexpr std::size_t kRecentFileCount = 10;

// The paths (UTF-8) of the profile at `profile`, newest first; empty when it cannot be read.
std::vector<std::string> readRecentFiles(const std::string& profile);
// Stores them, crash-safe, leaving every other line of the file as it is; false, the file
// unchanged, when it cannot be read or written.
bool writeRecentFiles(const std::string& profile, const std::vector<std::string>& paths);
// `path` put first, an older copy dropped, at most kRecentFileCount kept. A path that code page
// 936 cannot hold (it would not read back) or that spans lines leaves the list as it is.
std::vector<std::string> pushRecentFile(std::vector<std::string> paths, std::string_view path);

}  // namespace vantor
