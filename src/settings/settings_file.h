#pragma once
// profile.ini: the editor's two settings, the output folder and the game's resource folder.
//
// The file holds two lines, in code page 936 (GBK) with CR LF line ends and no byte-order mark,
// so that it stays interchangeable with files made on Windows; LF alone reads the same.
// In memory the folders are native (UTF-8) paths.

#include <cstdint>
#include <string>
#include <string_view>

#include "codecs/dxt5_quality.h"
#include "codecs/png_compression.h"

namespace vantor {

inline constexpr std::string_view kSettingsFileName = "profile.ini";

// The editor's undo history keeps at most this many MiB unless the file says otherwise.
inline constexpr std::uint64_t kDefaultUndoBudgetMiB = 256;

struct Settings {
    std::string outputFolder;
    std::string gameFolder;
    // Kept after the two folder lines, in a section of its own that readers of the two-line
    // format skip: "[undo]" then "budgetMiB=" and the number. Written only when not default.
    std::uint64_t undoBudgetMiB = kDefaultUndoBudgetMiB;
    // How the editor encodes DXT5 textures: a "[dxt5]" section with "quality=high" or
    // "quality=fast". Written only when not default.
    Dxt5Quality dxt5Quality = Dxt5Quality::kFast;
    // How extracted and exported PNG files are compressed: a "[png]" section with
    // "compression=fast" or "compression=small". Written only when not default.
    PngCompression pngCompression = PngCompression::kDefault;

    bool operator==(const Settings&) const = default;
};

// 地下城与勇士/ImagePacks2 under the user's home folder.
std::string defaultGameFolder();

// The first two lines of a profile.ini's bytes, decoded to UTF-8, without their line ends; a
// missing line reads as empty. After line 2 only the undo budget of an "[undo]" section is
// read (a missing, zero or unreadable number keeps the default), the quality of a "[dxt5]"
// section and the compression of a "[png]" section (an unknown name keeps the default). No
// folder defaults are applied.
Settings parseSettings(std::string_view fileBytes);

// Reads the profile at `path`. A missing or empty file is written with `defaults` (its folder
// created when missing). Then an empty setting takes its default without the file being
// rewritten. A file that cannot be read, created or written gives `defaults`.
Settings readSettings(const std::string& path, const Settings& defaults);

// Why a profile was not written.
struct ProfileWrite {
    enum class Problem {
        kNone,
        kNotStorable,  // a folder holds characters code page 936 cannot represent
        kSystem,       // the file or its folder could not be written; `error` says why
    };
    Problem problem = Problem::kNone;
    int error = 0;  // the system's error number

    explicit operator bool() const { return problem == Problem::kNone; }
};

// Replaces the profile at `path` with the two folders, crash-safe, creating its folder when
// missing. On failure the old file stays as it was: when a folder holds characters that code
// page 936 cannot represent (they could not be read back) or the file cannot be written.
ProfileWrite writeSettings(const std::string& path, const Settings& settings);

// Writes a profile's whole text crash-safe, creating its folder when missing; the system's
// error number on failure, 0 when written.
int saveProfileText(const std::string& path, std::string_view text);

}  // namespace vantor
