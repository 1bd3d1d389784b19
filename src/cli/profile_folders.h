#pragma once
// The folders of the editor's profile.ini, for commands run without a folder of their own.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace vantor::cli {

// Adds the program-wide option --profile FILE.
void addProfileOption(CLI::App& app);

enum class ProfileFolder { kOutput, kGame };

// The folder the profile holds: the file of --profile, else profile.ini beside the program,
// else ~/.config/vantor/profile.ini. The file is only read, never created. nullopt, after a
// usage error line naming the profile, when it cannot be read or its line is empty; `status`
// then holds 2.
std::optional<std::string> folderFromProfile(const CLI::App& command, ProfileFolder which,
                                             const std::string& missingOption, int& status);

}  // namespace vantor::cli
