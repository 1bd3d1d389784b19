/*
 * Compares an output path with the other paths of a command and reports the first clash, so that
 * the command can stop before it writes.
 */
#include "cli/output_guard.h"

#include <filesystem>
#include <system_error>

#include "cli/commands.h"

namespace vantor::cli {

bool sameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Comparing the files themselves also catches hard links, whose canonical paths differ. When
    // this finds no match or fails, the paths are compared instead.
    if (fs::equivalent(a, b, ec) && !ec) return true;
    const fs::path pa = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path pb = fs::weakly_canonical(b, ec);
    return !ec && pa == pb;
}

std::optional<int> refuseOverwrite(const std::string& out,
                                   std::initializer_list<std::string> taken) {
    for (const std::string& other : taken) {
        if (sameFile(out, other))
            return fail(out, "would write over " + other +
                                 ", which this command also reads or writes; nothing written");
    }
    return std::nullopt;
}

}  // namespace vantor::cli
