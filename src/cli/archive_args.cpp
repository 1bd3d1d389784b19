/*
 * Gives the editing commands their common steps: an archive opened, an entry argument turned into
 * an index, the result saved. The archive has to be open first, since resolveEntry searches its
 * loaded entries. openArchive prints its own failures through fail(), while resolveEntry hands its
 * text back for the caller to print.
 */
#include "cli/archive_args.h"

#include <charconv>
#include <filesystem>

#include "cli/commands.h"
#include "cli/standard_streams.h"
#include "io/atomic_file.h"
#include "io/native_path.h"
#include "settings/text_encoding.h"

namespace vantor::cli {

std::optional<std::uint32_t> resolveEntry(const NpkPack& pack, const std::string& argument,
                                          std::string& error) {
    std::int64_t index = -1;
    const auto [end, ec] =
        std::from_chars(argument.data(), argument.data() + argument.size(), index);
    // Only an argument that is a number to its last character counts as an index: "12" is never
    // looked up as a name, while "12a" is.
    if (ec == std::errc() && end == argument.data() + argument.size()) {
        if (index >= 0 && index < pack.count()) return static_cast<std::uint32_t>(index);
        error = "entry " + argument + " out of range (the archive has " +
                std::to_string(pack.count()) + " entries)";
        return std::nullopt;
    }
    // When names repeat, the first match wins; a later one can be reached by its index.
    for (std::uint32_t i = 0; i < pack.count(); ++i) {
        if (gbkToUtf8(pack.entry(i).name) == argument) return i;
    }
    error = "no entry named \"" + argument + "\"";
    return std::nullopt;
}

std::optional<int> openArchive(const std::string& path, NpkPack& pack) {
    if (regularFileSize(path) < 0) {
        std::error_code ec;
        return fail(path, std::filesystem::exists(nativePath(path), ec)
                              ? "cannot open file (not a regular file)"
                              : "cannot open file (No such file or directory)");
    }
    OpenError opened = OpenError::kNone;
    if (!openFile(pack, path, &opened)) return fail(path, openErrorText(opened));
    return std::nullopt;
}

int saveArchive(NpkPack& pack, const std::string& path, const std::string& out) {
    std::string target = out.empty() ? path : out;
    return withStandardStreams(nullptr, &target, [&pack, &target] {
        SaveError why = SaveError::kNone;
        int error = 0;
        if (!saveFile(pack, target, &why, &error)) return fail(target, saveFailureText(why, error));
        return 0;
    });
}

}  // namespace vantor::cli
