#pragma once
// Shared pieces of the commands that edit archives: entry arguments and writing the result.

#include <cstdint>
#include <optional>
#include <string>

#include "containers/npk_pack.h"

namespace vantor::cli {

// The entry an --entry argument names: a decimal index, or else an exact full entry name
// (compared as UTF-8). Nothing when it names no entry; `error` then says why.
std::optional<std::uint32_t> resolveEntry(const NpkPack& pack, const std::string& argument,
                                          std::string& error);

// Opens an archive for editing; a failure is reported (exit status returned) through fail().
std::optional<int> openArchive(const std::string& path, NpkPack& pack);

// Saves the edited archive to `out`, or over `path` when `out` is empty (atomically either
// way); returns the exit status.
int saveArchive(NpkPack& pack, const std::string& path, const std::string& out);

}  // namespace vantor::cli
