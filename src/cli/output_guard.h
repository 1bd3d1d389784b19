#pragma once
// Outputs that must not land on a command's inputs or on each other.

#include <initializer_list>
#include <optional>
#include <string>

namespace vantor::cli {

// True when the two paths name one file: the same file on disk (links and other spellings
// included), or, where a path does not exist yet, the same place once made absolute.
bool sameFile(const std::string& a, const std::string& b);

// Fails (reported, exit status returned) when `out` would write over one of `taken`, the files
// the command reads or writes otherwise; nothing otherwise.
std::optional<int> refuseOverwrite(const std::string& out,
                                   std::initializer_list<std::string> taken);

}  // namespace vantor::cli
