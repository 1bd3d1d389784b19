/*
 * Searches the archives of one folder in name order for entries whose names contain a keyword. The
 * keyword is turned into GBK once, then compared with the stored names as bytes while each archive
 * is scanned. An archive's hits are gathered first and reported after its scan, all on the calling
 * thread. The stop token is asked before each archive and from within the scan.
 */
#include "lookup/img_locator.h"

#include <algorithm>
#include <filesystem>

#include "containers/npk_pack.h"
#include "io/native_path.h"
#include "settings/text_encoding.h"

namespace vantor {

namespace {

// Bytes of the GBK character that starts with `lead`: a lead byte of a double-byte character
// takes its trail byte with it.
std::size_t gbkCharLength(unsigned char lead) {
    return lead >= 0x81 && lead <= 0xFE ? 2 : 1;
}

}  // namespace

std::vector<std::string> listNpkFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error while listing ends the loop, and the names found until then are still returned.
    for (std::filesystem::directory_iterator it(nativePath(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = utf8Path(it->path().filename());
        // Has its own error code, so that one file that cannot be examined is skipped without
        // ending the listing.
        std::error_code typeError;
        if (hasNpkExtension(name) && it->is_regular_file(typeError)) {
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> locatorKeyword(std::string_view keywordUtf8) {
    std::string gbk = utf8ToGbk(keywordUtf8);
    // Characters GBK lacks do not come back the same from the round trip, which gives them away.
    if (gbkToUtf8(gbk) != keywordUtf8) return std::nullopt;
    return gbk;
}

bool entryNameMatches(std::string_view name, std::string_view keyword) {
    if (keyword.empty()) return true;
    // Byte matches are found by the library's search; each is kept only when it begins a
    // character, which the walk over the characters before it decides.
    std::size_t character = 0;
    for (std::size_t at = name.find(keyword); at != std::string_view::npos;
         at = name.find(keyword, at + 1)) {
        // `character` only moves forward, so the name is walked once at most. For the name D6 D0
        // B9 FA and the keyword D0 B9, the match is at 1 but the walk steps from 0 to 2, so it is
        // rejected.
        while (character < at)
            character += gbkCharLength(static_cast<unsigned char>(name[character]));
        if (character == at) return true;
    }
    return false;
}

LocatorResult searchImgs(const std::string& folder, std::string_view keywordUtf8,
                         std::stop_token stop, const LocatorCallbacks& callbacks) {
    return searchImgs(folder, keywordUtf8, std::move(stop), callbacks, nullptr);
}

LocatorResult searchImgs(const std::string& folder, std::string_view keywordUtf8,
                         std::stop_token stop, const LocatorCallbacks& callbacks,
                         const std::function<void(const std::string& npkName)>& unreadable) {
    std::optional<std::uint32_t> shown;
    auto progress = [&](std::uint64_t permille) {
        // Many entries fall on the same thousandth; only a changed value reaches the callback.
        if (shown == permille) return;
        shown = static_cast<std::uint32_t>(permille);
        if (callbacks.progress) callbacks.progress(*shown);
    };
    progress(0);

    const std::optional<std::string> keyword = locatorKeyword(keywordUtf8);
    const std::vector<std::string> files =
        keyword ? listNpkFiles(folder) : std::vector<std::string>();  // else nothing can match
    const std::uint64_t n = files.size();
    std::vector<NpkScanEntry> entries;
    for (std::uint64_t i = 0; i < n; ++i) {
        if (stop.stop_requested()) return LocatorResult::kStopped;
        const std::string path = utf8Path(nativePath(folder) / nativePath(files[i]));
        entries.clear();  // a file that is no archive leaves it empty
        const bool scanned = scanFile(
            path, entries,
            [&](std::uint32_t done, std::uint32_t count) {
                // Each archive gets an equal share, whatever its size: 25 of 50 entries done in
                // the second of 4 archives gives (1 * 50 + 25) * 1000 / 200 = 375.
                progress((i * count + done) * 1000 / (n * count));
                return stop.stop_requested();
            },
            [&](std::string_view name) { return entryNameMatches(name, *keyword); });
        // Comes before the checks on `scanned`, so hits found before a stop or damage are still
        // reported.
        for (const NpkScanEntry& e : entries) {
            if (callbacks.hit) callbacks.hit({files[i], e.entry.name, e.version, path});
        }
        // The stop is checked first, since an interrupted scan must not be named as an unreadable
        // archive.
        if (!scanned && stop.stop_requested()) return LocatorResult::kStopped;
        if (!scanned && unreadable) unreadable(files[i]);
        progress((i + 1) * 1000 / n);
    }
    progress(1000);
    return LocatorResult::kFinished;
}

}  // namespace vantor
