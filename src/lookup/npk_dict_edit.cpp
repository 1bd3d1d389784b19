/*
 * Adds, replaces or removes one line of a dictionary file by rebuilding the file's full content.
 * The edit itself works on bytes in memory; the function for files loads them, applies it and
 * saves the result only when it succeeded. Lines arrive in UTF-8 and are compared and stored in
 * GBK, while lines the edit does not touch keep their bytes, apart from their line ends.
 */
#include "lookup/npk_dict_edit.h"

#include <cerrno>
#include <filesystem>
#include <vector>

#include "io/byte_stream.h"
#include "io/native_path.h"
#include "lookup/npk_dictionary.h"
#include "settings/text_encoding.h"

namespace vantor {

namespace {

// The line in GBK, or nullopt when a character does not survive the round trip.
std::optional<std::string> gbkLine(std::string_view utf8) {
    std::string gbk = utf8ToGbk(utf8);
    if (gbkToUtf8(gbk) != utf8) return std::nullopt;
    return gbk;
}

// The file's lines without their line ends (CR LF or LF); a last line without an end counts.
std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    // The views point into `bytes`, which must outlive them. "a\r\n\nb" gives "a", "" and "b"; a
    // line end at the very end adds no empty line.
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

NpkDictLineProblem checkNpkDictLine(std::string_view fileName, std::string_view note) {
    if (fileName.empty()) return NpkDictLineProblem::kEmptyFileName;
    // The first comma of a line parts file name and note, so only the note may hold commas.
    if (fileName.find(',') != std::string_view::npos) return NpkDictLineProblem::kComma;
    for (const std::string_view text : {fileName, note}) {
        if (text.find_first_of("\r\n") != std::string_view::npos)
            return NpkDictLineProblem::kLineBreak;
        if (!gbkLine(text)) return NpkDictLineProblem::kNotGbk;
    }
    return NpkDictLineProblem::kNone;
}

std::string npkDictLine(std::string_view fileName, std::string_view note) {
    std::string line(fileName);
    line.push_back(',');
    line.append(note);
    return line;
}

std::optional<std::string> editNpkDictBytes(std::string_view fileBytes, const NpkDictEdit& edit) {
    using Kind = NpkDictEdit::Kind;
    std::optional<std::string> newLine;
    if (edit.kind != Kind::kRemove) {
        newLine = gbkLine(edit.newLine);
        // A line break inside the new line would turn it into several lines.
        if (!newLine || newLine->find_first_of("\r\n") != std::string::npos) return std::nullopt;
    }
    // Lines are compared in GBK so that lines the user wrote with bytes GBK does not know are
    // still kept exactly.
    std::optional<std::string> oldLine;
    if (edit.kind != Kind::kAdd) {
        oldLine = gbkLine(edit.oldLine);
        if (!oldLine) return std::nullopt;
    }
    std::string out;
    out.reserve(fileBytes.size() + (newLine ? newLine->size() : 0) + 64);
    // An addition has no line to look for. Starting as found also keeps the loop from reading
    // `oldLine`, which is empty then.
    bool found = edit.kind == Kind::kAdd;
    for (const std::string_view line : splitLines(fileBytes)) {
        if (!found && line == *oldLine) {
            // Only the first equal line is changed; later duplicates are copied like other lines.
            found = true;
            if (edit.kind == Kind::kRemove) continue;
            out.append(*newLine);
        } else {
            out.append(line);
        }
        // Each kept line ends in CR LF whatever it had before: removing "a,1" from "a,1\nb,2"
        // gives "b,2\r\n".
        out.append("\r\n");
    }
    // No result means the line was not there, unlike an empty text, which is what removing the
    // only line gives.
    if (!found) return std::nullopt;
    if (edit.kind == Kind::kAdd) out.append(*newLine).append("\r\n");
    return out;
}

bool editNpkDict(const std::string& outputFolder, const NpkDictEdit& edit) {
    const std::string path = npkDictPath(outputFolder);
    ByteStream bytes;
    std::error_code ec;
    if (std::filesystem::exists(nativePath(path), ec)) {
        if (!bytes.loadFromFile(path)) return false;
    } else {
        // A missing file counts as empty, so an addition creates it, while replacing or removing
        // finds no line.
        std::filesystem::create_directories(nativePath(outputFolder), ec);
    }
    const std::span<const std::uint8_t> raw = bytes.bytes();
    const std::optional<std::string> changed =
        editNpkDictBytes({reinterpret_cast<const char*>(raw.data()), raw.size()}, edit);
    if (!changed) {
        // Zero tells the caller that the edit did not apply, as opposed to a failure reported by
        // the system.
        errno = 0;
        return false;
    }
    return ByteStream::fromText(*changed).saveToFile(path);
}

}  // namespace vantor
