#include "settings/settings_file.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "containers/byte_stream.h"
#include "settings/text_encoding.h"

namespace vantor {

namespace {

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path.push_back('/');
    path.append(name);
    return path;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return found->pw_dir;
    }
    return "/";
}

// The current directory, or "" when it cannot be found (the defaults are then relative).
std::string currentFolder() {
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    return ec ? std::string() : cwd;
}

// True when the folder reads back as written: one line, no zero byte, and every character
// representable in code page 936.
bool storable(std::string_view utf8) {
    return utf8.find_first_of(std::string_view("\n\0", 2)) == std::string_view::npos &&
           gbkToUtf8(utf8ToGbk(utf8)) == utf8;
}

}  // namespace

std::string DefaultOutputFolder(std::string_view workingDir) {
    const std::string cwd = workingDir.empty() ? currentFolder() : std::string(workingDir);
    return cwd.empty() ? std::string("output") : joinPath(cwd, "output");
}

std::string DefaultGameFolder() {
    return joinPath(homeFolder(), "地下城与勇士/ImagePacks2");
}

Settings parseSettings(std::string_view fileBytes) {
    std::string lines[2];
    for (std::string& line : lines) {
        if (fileBytes.empty()) break;
        const auto end = fileBytes.find('\n');
        std::string_view text = fileBytes.substr(0, end);
        fileBytes = end == std::string_view::npos ? std::string_view() : fileBytes.substr(end + 1);
        if (end != std::string_view::npos && !text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        // A path cannot hold a zero byte; the text ends there.
        text = text.substr(0, text.find('\0'));
        line = gbkToUtf8(text);
    }
    return {std::move(lines[0]), std::move(lines[1])};
}

Settings ReadSettings(const std::string& folder) {
    const std::string workingDir = folder.empty() ? currentFolder() : folder;
    const Settings defaults{DefaultOutputFolder(workingDir), DefaultGameFolder()};
    const std::string path = joinPath(folder, kSettingsFileName);

    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    ByteStream bytes;
    if (ec || (exists && !bytes.loadFromFile(path))) return defaults;
    if (bytes.length() == 0) {
        WriteSettings(folder, defaults);
        return defaults;
    }
    const std::span<const std::uint8_t> raw = bytes.bytes();
    Settings s = parseSettings({reinterpret_cast<const char*>(raw.data()), raw.size()});
    if (s.outputFolder.empty()) s.outputFolder = defaults.outputFolder;
    if (s.gameFolder.empty()) s.gameFolder = defaults.gameFolder;
    return s;
}

bool WriteSettings(const std::string& folder, const Settings& settings) {
    if (!storable(settings.outputFolder) || !storable(settings.gameFolder)) return false;
    std::string text =
        utf8ToGbk(settings.outputFolder) + "\r\n" + utf8ToGbk(settings.gameFolder) + "\r\n";
    // Lines after the two folders (the locator's keywords) are kept as they are.
    const std::string path = joinPath(folder, kSettingsFileName);
    ByteStream old;
    if (old.loadFromFile(path)) {
        std::string_view rest(reinterpret_cast<const char*>(old.bytes().data()), old.length());
        for (int line = 0; line < 2 && !rest.empty(); ++line) {
            const auto end = rest.find('\n');
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        text.append(rest);
    }
    return ByteStream::fromText(text).saveToFile(path);
}

}  // namespace vantor
