#pragma once
// The language the editor speaks: chosen in the settings (kept in profile.ini's "[Language]"
// section, every other line of the file unchanged) or taken from the system's locale.

#include <string>
#include <string_view>

namespace vantor {

enum class UiLanguage { kAutomatic, kChinese, kEnglish };

// The choice in a profile.ini's bytes; kAutomatic when it is missing or unreadable.
UiLanguage parseLanguageSetting(std::string_view fileBytes);
// Reads the choice from the profile at `path`; kAutomatic when it cannot be read.
UiLanguage readLanguageSetting(const std::string& path);
// Stores the choice in the profile at `path`, crash-safe; false, the file unchanged, when it
// cannot be read or written.
bool writeLanguageSetting(const std::string& path, UiLanguage language);

// The language spoken for `choice` on a system whose locale is named `localeName` ("zh_CN",
// "en_US", "C"…): the choice itself, or for kAutomatic Chinese for any zh locale and for the C
// and POSIX locales (the texts' own language), English for every other.
UiLanguage resolveLanguage(UiLanguage choice, std::string_view localeName);

}  // namespace vantor
