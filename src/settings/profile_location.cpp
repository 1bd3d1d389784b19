/*
 * Picks the settings path by priority: the chosen one unchecked, then an existing file in the
 * program folder, then the configuration folder.
 */
#include "settings/profile_location.h"

#include <filesystem>

#include "settings/settings_file.h"

namespace vantor {

std::string profilePath(const std::string& chosen, const std::string& programFolder,
                        const std::string& configFolder) {
    if (!chosen.empty()) return chosen;
    if (!programFolder.empty()) {
        const std::filesystem::path portable =
            std::filesystem::path(programFolder) / kSettingsFileName;
        std::error_code ec;
        // With `ec`, a failed lookup counts as no file instead of throwing.
        if (std::filesystem::is_regular_file(portable, ec)) return portable.string();
    }
    return (std::filesystem::path(configFolder) / "vantor" / kSettingsFileName).string();
}

}  // namespace vantor
