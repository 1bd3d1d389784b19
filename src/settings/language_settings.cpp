/*
 * Stores the interface language as one `language=` line in a settings file, reads it back, and
 * settles an automatic choice by the locale's name.
 */
#include "settings/language_settings.h"

#include "io/byte_stream.h"
#include "settings/profile_section.h"

namespace vantor {

namespace {

constexpr std::string_view kSection = "[Language]";
// Includes the equals sign, as the writer appends the value directly.
constexpr std::string_view kKey = "language=";

}  // namespace

UiLanguage parseLanguageSetting(std::string_view fileBytes) {
    const auto value = profileValue(fileBytes, kSection, kKey);
    // Only these exact values count; a missing key, "auto" or anything else means automatic.
    if (value == "zh") return UiLanguage::kChinese;
    if (value == "en") return UiLanguage::kEnglish;
    return UiLanguage::kAutomatic;
}

UiLanguage readLanguageSetting(const std::string& path) {
    ByteStream bytes;
    if (!bytes.loadFromFile(path)) return UiLanguage::kAutomatic;
    const std::span<const std::uint8_t> raw = bytes.bytes();
    return parseLanguageSetting({reinterpret_cast<const char*>(raw.data()), raw.size()});
}

bool writeLanguageSetting(const std::string& path, UiLanguage language) {
    const char* value = language == UiLanguage::kChinese   ? "zh"
                        : language == UiLanguage::kEnglish ? "en"
                                                           : "auto";
    return writeProfileSection(path, kSection, std::string(kKey) + value + "\r\n");
}

UiLanguage resolveLanguage(UiLanguage choice, std::string_view localeName) {
    if (choice != UiLanguage::kAutomatic) return choice;
    // An unset or neutral locale counts as Chinese, like "zh_CN"; "de_DE" gives English.
    if (localeName.empty() || localeName == "C" || localeName == "POSIX" ||
        localeName.starts_with("zh"))
        return UiLanguage::kChinese;
    return UiLanguage::kEnglish;
}

}  // namespace vantor
