#pragma once
// The IMG locator's search: every archive of one folder scanned for the IMG entries whose name
// contains a keyword. Only each archive's header, index and 28 bytes per entry are read.

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// One entry found.
struct ImgHit {
    std::string npkName;        // the archive's file name, without folder (native, UTF-8)
    std::string entryName;      // the entry's name as stored in the archive (GBK bytes)
    std::uint32_t version = 0;  // the IMG version; 0 when the entry is not an IMG
    std::string npkPath;        // the archive's full path (native, UTF-8)

    bool operator==(const ImgHit&) const = default;
};

// The archives of one folder: its files whose names end in ".npk" in any letter case (the
// game's end in ".NPK"), sorted by name; subfolders are not searched. Empty when the folder
// cannot be listed.
std::vector<std::string> listNpkFiles(const std::string& folder);

// The keyword typed by the user (UTF-8) as the GBK bytes entry names are matched against;
// nullopt when it holds a character GBK cannot represent, which no entry name can contain.
std::optional<std::string> locatorKeyword(std::string_view keywordUtf8);

// True when the GBK keyword occurs in the GBK entry name as a byte sequence that starts on a
// character boundary (so a keyword never matches the second byte of a double-byte character).
// Case-sensitive; an empty keyword matches every name.
bool entryNameMatches(std::string_view name, std::string_view keyword);

struct LocatorCallbacks {
    // Each hit, in the order found. Called on the searching thread.
    std::function<void(const ImgHit&)> hit;
    // Progress in thousandths, on every change, moving through each archive's entries and
    // ending at 1000 when the search finishes. Called on the searching thread.
    std::function<void(std::uint32_t permille)> progress;
};

enum class LocatorResult { kFinished, kStopped };

// Searches every archive of `folder` (listNpkFiles) for entries whose name contains the UTF-8
// keyword. A stop request is honoured between archives and between the entries of one
// archive; the hits reported until then stand. Files that cannot be read or are no archive
// give no hits.
LocatorResult searchImgs(const std::string& folder, std::string_view keywordUtf8,
                         std::stop_token stop, const LocatorCallbacks& callbacks);
// The same, naming each archive file that could not be read or is no archive (its file name,
// without folder) to `unreadable`, on the searching thread, after the hits it gave before the
// damage was found.
LocatorResult searchImgs(const std::string& folder, std::string_view keywordUtf8,
                         std::stop_token stop, const LocatorCallbacks& callbacks,
                         const std::function<void(const std::string& npkName)>& unreadable);

}  // namespace vantor
