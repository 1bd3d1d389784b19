#pragma once
// "npkdict.txt", the NPK dictionary: the user's catalogue of the game's archives, one line per
// archive, "file name,note". The user edits it in a text editor; the program only reads it,
// and creates it empty in the output folder when it is missing. Code page 936 (GBK), lines
// ending in CR LF or LF.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

inline constexpr std::string_view kNpkDictName = "npkdict.txt";

// One line of the dictionary that holds a ','; all texts in UTF-8.
struct NpkDictEntry {
    std::string fileName;  // up to the first ',': the archive, relative to the resource folder
    std::string note;      // from the first ',' up to a second one or the line's end
    std::string line;      // the whole line, which the keyword query searches

    bool operator==(const NpkDictEntry&) const = default;
};

// The entries of a dictionary's bytes, in file order: every line holding a ',' that contains
// `keyword` (UTF-8, case-sensitive, anywhere in the line; "" matches every line).
std::vector<NpkDictEntry> parseNpkDict(std::string_view fileBytes, std::string_view keyword = {});

// `outputFolder`/npkdict.txt.
std::string npkDictPath(const std::string& outputFolder);

// Reads the dictionary of `outputFolder` (see parseNpkDict) for the list update (empty
// keyword) and the keyword query. A missing file is created empty first, and the folder with
// it. nullopt when the file can be neither read nor created.
std::optional<std::vector<NpkDictEntry>> readNpkDict(const std::string& outputFolder,
                                                     std::string_view keyword = {});

// The archive a dictionary entry names: `resourceFolder`/`fileName` when that is a readable
// file, else the first file of the folder, in name order, whose name differs only in ASCII
// letter case (dictionaries made on Windows need not match the case of the names on disk).
// nullopt when there is none — also for an empty file name, which names the folder itself.
std::optional<std::string> npkDictArchivePath(const std::string& resourceFolder,
                                              std::string_view fileName);

}  // namespace vantor
