#include "settings/settings_file.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>
#include <vector>

#include "io/byte_stream.h"
#include "io/native_path.h"
#include "io/user_folders.h"
#include "settings/profile_section.h"
#include "settings/text_encoding.h"

namespace vantor {

namespace {

// True when the folder reads back as written: one line, no zero byte, and every character
// representable in code page 936.
bool storable(std::string_view utf8) {
    return utf8.find_first_of(std::string_view("\n\0", 2)) == std::string_view::npos &&
           gbkToUtf8(utf8ToGbk(utf8)) == utf8;
}

constexpr std::string_view kUndoSection = "[undo]";
constexpr std::string_view kUndoBudgetKey = "budgetMiB=";

// The budget of the "[undo]" section; the default when absent or not a positive number.
std::uint64_t undoBudgetOf(std::string_view fileBytes) {
    const auto text = profileValue(fileBytes, kUndoSection, kUndoBudgetKey);
    if (!text) return kDefaultUndoBudgetMiB;
    std::uint64_t mib = 0;
    const auto [at, error] = std::from_chars(text->data(), text->data() + text->size(), mib);
    return error == std::errc() && at == text->data() + text->size() && mib > 0
               ? mib
               : kDefaultUndoBudgetMiB;
}

constexpr std::string_view kDxt5Section = "[dxt5]";
constexpr std::string_view kDxt5QualityKey = "quality=";
constexpr std::string_view kPngSection = "[png]";
constexpr std::string_view kPngCompressionKey = "compression=";

// The value of `key` in `section` read by `parse` (which gives nullopt for a name it does not
// know); `fallback` when absent or unknown.
template <typename T, typename Parse>
T namedValueOf(std::string_view fileBytes, std::string_view section, std::string_view key,
               Parse parse, T fallback) {
    const auto text = profileValue(fileBytes, section, key);
    const std::optional<T> value = text ? parse(*text) : std::nullopt;
    return value.value_or(fallback);
}

// Appends the line `section`, then the line `key` followed by `value`.
void appendSection(std::string& text, std::string_view section, std::string_view key,
                   std::string_view value) {
    if (!text.ends_with('\n')) text += "\r\n";
    text.append(section).append("\r\n").append(key).append(value).append("\r\n");
}

// `lines` without the section headed `section` (its header and every line up to the next
// section).
std::string withoutSection(std::string_view lines, std::string_view section) {
    std::string kept;
    bool inSection = false;
    while (!lines.empty()) {
        const auto end = lines.find('\n');
        const std::string_view line =
            end == std::string_view::npos ? lines : lines.substr(0, end + 1);
        lines.remove_prefix(line.size());
        std::string_view text = line.substr(0, line.find_first_of("\r\n"));
        if (text.starts_with('[')) inSection = text == section;
        if (!inSection) kept.append(line);
    }
    return kept;
}

}  // namespace

std::string defaultGameFolder() {
    return utf8Path(nativePath(homeFolder()) / nativePath("地下城与勇士") / "ImagePacks2");
}

Settings parseSettings(std::string_view fileBytes) {
    std::string lines[2];
    std::string_view rest = fileBytes;
    for (std::string& line : lines) {
        if (rest.empty()) break;
        const auto end = rest.find('\n');
        std::string_view text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (end != std::string_view::npos && !text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        // A path cannot hold a zero byte; the text ends there.
        text = text.substr(0, text.find('\0'));
        line = gbkToUtf8(text);
    }
    return {std::move(lines[0]), std::move(lines[1]), undoBudgetOf(fileBytes),
            namedValueOf(fileBytes, kDxt5Section, kDxt5QualityKey, parseDxt5Quality,
                         Dxt5Quality::kFast),
            namedValueOf(fileBytes, kPngSection, kPngCompressionKey, parsePngCompression,
                         PngCompression::kDefault)};
}

Settings readSettings(const std::string& path, const Settings& defaults) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(nativePath(path), ec);
    ByteStream bytes;
    if (ec || (exists && !bytes.loadFromFile(path))) return defaults;
    if (bytes.length() == 0) {
        writeSettings(path, defaults);
        return defaults;
    }
    const std::span<const std::uint8_t> raw = bytes.bytes();
    Settings s = parseSettings({reinterpret_cast<const char*>(raw.data()), raw.size()});
    if (s.outputFolder.empty()) s.outputFolder = defaults.outputFolder;
    if (s.gameFolder.empty()) s.gameFolder = defaults.gameFolder;
    return s;
}

ProfileWrite writeSettings(const std::string& path, const Settings& settings) {
    if (!storable(settings.outputFolder) || !storable(settings.gameFolder))
        return {ProfileWrite::Problem::kNotStorable};
    std::string text =
        utf8ToGbk(settings.outputFolder) + "\r\n" + utf8ToGbk(settings.gameFolder) + "\r\n";
    // Lines after the two folders (other sections, such as the locator's keywords) are kept as
    // they are; the sections of the settings above are written anew.
    ByteStream old;
    if (old.loadFromFile(path)) {
        std::string_view rest(reinterpret_cast<const char*>(old.bytes().data()), old.length());
        for (int line = 0; line < 2 && !rest.empty(); ++line) {
            const auto end = rest.find('\n');
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        std::string kept(rest);
        for (const std::string_view section : {kUndoSection, kDxt5Section, kPngSection})
            kept = withoutSection(kept, section);
        text.append(kept);
    }
    if (settings.undoBudgetMiB != kDefaultUndoBudgetMiB)
        appendSection(text, kUndoSection, kUndoBudgetKey, std::to_string(settings.undoBudgetMiB));
    if (settings.dxt5Quality != Dxt5Quality::kFast)
        appendSection(text, kDxt5Section, kDxt5QualityKey, dxt5QualityName(settings.dxt5Quality));
    if (settings.pngCompression != PngCompression::kDefault) {
        appendSection(text, kPngSection, kPngCompressionKey,
                      pngCompressionName(settings.pngCompression));
    }
    if (const int error = saveProfileText(path, text); error != 0)
        return {ProfileWrite::Problem::kSystem, error};
    return {};
}

int saveProfileText(const std::string& path, std::string_view text) {
    const std::filesystem::path folder = nativePath(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return ec.value();
    }
    errno = 0;
    if (ByteStream::fromText(text).saveToFile(path)) return 0;
    return errno != 0 ? errno : EIO;
}

}  // namespace vantor
