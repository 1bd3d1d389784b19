#pragma once
// The lock an archive-writing command holds from reading its source until its result is in
// place.

#include <optional>
#include <string>

#include "io/archive_lock.h"

namespace vantor::cli {

// Locks the archive a command writes: `out`, or `path` itself when `out` is empty, so an edit
// in place holds the lock across its whole read-modify-write. When another program keeps it
// locked past the wait, the failure is reported and its exit status returned. A file that does
// not exist yet, or one whose file system cannot lock, is written unlocked.
std::optional<int> lockEditTarget(const std::string& path, const std::string& out,
                                  ArchiveLock& lock);

}  // namespace vantor::cli
