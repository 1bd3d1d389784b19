#pragma once
// Changing "npkdict.txt" from the dictionary tool: a line added, replaced or removed, every
// other line kept byte for byte. The file is written in code page 936 (GBK) with CR LF line
// ends, crash-safe.

#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// Why a dictionary line cannot be stored.
enum class NpkDictLineProblem {
    kNone,
    kEmptyFileName,  // the archive's file name is empty
    kComma,          // the file name holds a ',' (the note would begin there)
    kLineBreak,      // a line break in the file name or the note
    kNotGbk,         // a character code page 936 cannot represent
};

// The problem that keeps "fileName,note" (UTF-8) from being stored and read back as the same
// entry; kNone when it can be. A ',' in the note is allowed: only the part before it is the
// note, the rest is kept in the line.
NpkDictLineProblem checkNpkDictLine(std::string_view fileName, std::string_view note);

// "fileName,note".
std::string npkDictLine(std::string_view fileName, std::string_view note);

// One change of the dictionary. Lines are UTF-8, without line end; `oldLine` names the line to
// replace or remove by its whole text (the first line of that text).
struct NpkDictEdit {
    enum class Kind { kAdd, kReplace, kRemove };
    Kind kind = Kind::kAdd;
    std::string oldLine;  // kReplace, kRemove
    std::string newLine;  // kAdd, kReplace
};

// The dictionary's bytes after the change: every line that is not changed keeps its bytes, every
// line ends in CR LF, an added line goes last. nullopt when the line to replace or remove is not
// in the file (someone edited it meanwhile) or a new line cannot be written in GBK.
std::optional<std::string> editNpkDictBytes(std::string_view fileBytes, const NpkDictEdit& edit);

// Reads `outputFolder`/npkdict.txt (missing: empty), applies the change and writes the file
// back crash-safe. False, and the file stays as it was, when it cannot be read or written (errno
// then holds the system's reason) or the change does not apply (see editNpkDictBytes; errno 0).
bool editNpkDict(const std::string& outputFolder, const NpkDictEdit& edit);

}  // namespace vantor
