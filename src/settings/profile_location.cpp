/*
 * Tries three places in order and returns the first that applies; it creates nothing, so the last
 * path may name a missing file.
 */
#include "settings/profile_location.h"

#include <filesystem>

#include "io/native_path.h"
#include "settings/settings_file.h"

namespace vantor {

std::string profilePath(const std::string& chosen, const std::string& programFolder,
                        const std::string& configFolder) {
    if (!chosen.empty()) return chosen;
    if (!programFolder.empty()) {
        const std::filesystem::path portable = nativePath(programFolder) / kSettingsFileName;
        // With the error code, a failed check counts as no file instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(portable, ec)) return utf8Path(portable);
    }
    return utf8Path(nativePath(configFolder) / "vantor" / kSettingsFileName);
}

}  // namespace vantor
