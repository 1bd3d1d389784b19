/*
 * Asks the Windows shell for the user's folders and the loader for the program's path, giving both
 * back in UTF-8. An empty answer means failure, and the fallbacks chain: cache to configuration,
 * configuration to home, home to the root of drive C.
 */
#include "io/user_folders.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "io/wide_text_win32.h"

namespace vantor {

namespace {

using win32::utf8Of;

std::string knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string out;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) out = utf8Of(path);
    // The shell's text must be freed by the caller, even after a failure; freeing null does
    // nothing.
    CoTaskMemFree(path);
    return out;
}

}  // namespace

// Paths are UTF-8 inside the program on every system.
std::string homeFolder() {
    const std::string profile = knownFolder(FOLDERID_Profile);
    return profile.empty() ? "C:\\" : profile;
}

std::string userConfigFolder() {
    const std::string roaming = knownFolder(FOLDERID_RoamingAppData);
    return roaming.empty() ? homeFolder() : roaming;
}

std::string userCacheFolder() {
    const std::string local = knownFolder(FOLDERID_LocalAppData);
    return local.empty() ? userConfigFolder() : local;
}

std::string executableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        // A cut-off path fills the buffer and returns its full size, so only a smaller count
        // proves it whole. A path of 300 characters fails at 260 and fits at 520.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::string()
                                       : utf8Of(std::wstring_view(path).substr(0, slash));
}

}  // namespace vantor
