/*
 * Converts between the "[Workspace]" section and WorkspaceSettings. Parsing looks up each key
 * separately, so one missing or malformed value does not disturb the others. Writing replaces the
 * whole section, so keys not written here are dropped from it. The key strings in the parser and
 * the writer must stay the same.
 */
#include "settings/workspace_settings.h"

#include <algorithm>
#include <charconv>

#include "io/byte_stream.h"
#include "settings/profile_section.h"

namespace vantor {

namespace {

constexpr std::string_view kSection = "[Workspace]";

// Only the exact texts "1" and "0" count; a missing key, "true" or "1 " gives the fallback.
bool flagOf(std::string_view bytes, std::string_view key, bool fallback) {
    const auto text = profileValue(bytes, kSection, key);
    if (text == "1") return true;
    if (text == "0") return false;
    return fallback;
}

// The whole text must be a number that fits an int, so "12x" gives the fallback. A number that
// parses is clamped instead: with limits 10 and 50, "90" gives 50.
int numberOf(std::string_view bytes, std::string_view key, int fallback, int low, int high) {
    const auto text = profileValue(bytes, kSection, key);
    int value = 0;
    if (!text) return fallback;
    const auto [at, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || at != text->data() + text->size()) return fallback;
    return std::clamp(value, low, high);
}

}  // namespace

WorkspaceSettings parseWorkspaceSettings(std::string_view fileBytes) {
    const WorkspaceSettings d;
    WorkspaceSettings s;
    s.menuBar = flagOf(fileBytes, "menubar=", d.menuBar);
    s.toolBar = flagOf(fileBytes, "toolbar=", d.toolBar);
    // A missing key also compares unequal to "boxes", so everything except that exact word turns
    // status messages on.
    s.statusMessages = profileValue(fileBytes, kSection, "messages=") != "boxes";
    s.checkerboard = flagOf(fileBytes, "checkerboard=", d.checkerboard);
    s.sideWidth = numberOf(fileBytes, "sidewidth=", d.sideWidth, kMinSideWidth, kMaxSideWidth);
    s.listHeight = numberOf(fileBytes, "listheight=", d.listHeight, kMinListHeight, kMaxListHeight);
    s.playFps = numberOf(fileBytes, "playfps=", d.playFps, kMinPlayFps, kMaxPlayFps);
    s.thumbnails = flagOf(fileBytes, "thumbnails=", d.thumbnails);
    s.keepReferences = flagOf(fileBytes, "keepreferences=", d.keepReferences);
    return s;
}

WorkspaceSettings readWorkspaceSettings(const std::string& path) {
    ByteStream bytes;
    if (!bytes.loadFromFile(path)) return {};
    const std::span<const std::uint8_t> raw = bytes.bytes();
    return parseWorkspaceSettings({reinterpret_cast<const char*>(raw.data()), raw.size()});
}

bool writeWorkspaceSettings(const std::string& path, const WorkspaceSettings& settings) {
    const auto flag = [](bool on) { return on ? "1" : "0"; };
    std::string body;
    // The body is inserted as it stands, so each line needs its own CR LF or the next section's
    // header would join it.
    const auto line = [&body](std::string_view key, std::string_view value) {
        body.append(key).append(value).append("\r\n");
    };
    line("menubar=", flag(settings.menuBar));
    line("toolbar=", flag(settings.toolBar));
    line("messages=", settings.statusMessages ? "statusbar" : "boxes");
    line("checkerboard=", flag(settings.checkerboard));
    // Numbers are stored unclamped; the limits apply when they are parsed.
    line("sidewidth=", std::to_string(settings.sideWidth));
    line("listheight=", std::to_string(settings.listHeight));
    line("playfps=", std::to_string(settings.playFps));
    line("thumbnails=", flag(settings.thumbnails));
    line("keepreferences=", flag(settings.keepReferences));
    return writeProfileSection(path, kSection, body);
}

}  // namespace vantor
