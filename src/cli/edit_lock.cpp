/*
 * Locks the file a command will write; a busy lock alone becomes an exit status, any other result
 * lets it proceed.
 */
#include "cli/edit_lock.h"

#include "cli/commands.h"

namespace vantor::cli {

std::optional<int> lockEditTarget(const std::string& path, const std::string& out,
                                  ArchiveLock& lock) {
    const std::string& target = out.empty() ? path : out;
    if (lock.lock(target) == ArchiveLock::Result::kBusy) return fail(target, kArchiveBusyMessage);
    return std::nullopt;
}

}  // namespace vantor::cli
