#pragma once
// A recovery copy of unsaved work: an archive as it stands, kept in a file of its own so that it
// outlives a crash or a logout. Entries still as they are in the archive's own file are only
// referred to; every other entry is stored. The copy is one archive file whose first entry
// describes the rest.

#include <cstdint>
#include <string>

#include "containers/npk_pack.h"

namespace vantor {

// What the copy says of the work beside its entries.
struct RecoveryInfo {
    std::string archivePath;  // the archive's file, or the name a first save proposes
    bool hasFile = false;     // archivePath is the archive's own file
    bool mixPlan = false;
};

// Writes `pack` as a recovery copy to `path` (crash-safe: the old copy stays until the new one
// is whole). Entries read from the unchanged file `info.archivePath` are referred to by their
// place in it; the others are stored. False (the reason's error number in *systemError when
// given) when it cannot be written.
bool writeRecoveryCopy(const NpkPack& pack, const RecoveryInfo& info, const std::string& path,
                       int* systemError = nullptr);

// Why readRecoveryCopy failed.
enum class RecoveryError {
    kNone,
    kUnreadable,     // not a recovery copy, or damaged
    kSourceChanged,  // the archive file it refers to is gone or was changed since
};

// Rebuilds the archive of the recovery copy at `path` into `pack` (which changes only on
// success) and its description into `info`. Entries it refers to are read from the archive
// file, which must still be as it was.
bool readRecoveryCopy(const std::string& path, NpkPack& pack, RecoveryInfo& info,
                      RecoveryError* why = nullptr);
// The description alone (for offering the copy); false as readRecoveryCopy's kUnreadable.
bool readRecoveryInfo(const std::string& path, RecoveryInfo& info);

}  // namespace vantor
