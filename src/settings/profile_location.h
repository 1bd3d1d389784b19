#pragma once
// Where the programs keep profile.ini.

#include <string>

namespace vantor {

// The profile.ini to use: `chosen` when it is not empty (the --profile option); else a
// profile.ini beside the program when there is one (a portable copy, carried with the program on
// a USB stick); else `configFolder`/vantor/profile.ini.
std::string profilePath(const std::string& chosen, const std::string& programFolder,
                        const std::string& configFolder);

}  // namespace vantor
