#pragma once
// Finding a file by a name whose letter case may differ from the one on disk: names made on
// Windows (dictionaries, the game's own archive names) need not match the case of the files.

#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// The readable regular file `folder`/`fileName` when there is one, else the first file of the
// folder, in name order, whose name differs only in ASCII letter case. nullopt when there is
// none, for an empty name, and for a name holding '/' that does not match exactly.
std::optional<std::string> findFileIgnoringCase(const std::string& folder,
                                                std::string_view fileName);

}  // namespace vantor
