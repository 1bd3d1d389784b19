/*
 * Finds a default folder in the editor's settings file when a command was given none. One function
 * registers the option on the program's top-level app; the other looks it up there after parsing,
 * reads the settings and reports a usage error if no folder results.
 */
#include "cli/profile_folders.h"

#include "cli/commands.h"
#include "io/byte_stream.h"
#include "io/user_folders.h"
#include "settings/profile_location.h"
#include "settings/settings_file.h"

namespace vantor::cli {

namespace {

constexpr const char* kProfileOption = "--profile";

}  // namespace

void addProfileOption(CLI::App& app) {
    app.add_option(kProfileOption)
        ->description(
            "the editor's settings file, read for folders not given (default: profile.ini "
            "beside the program, else ~/.config/vantor/profile.ini)")
        ->type_name("FILE")
        ->expected(1);
}

std::optional<std::string> folderFromProfile(const CLI::App& command, ProfileFolder which,
                                             const std::string& missingOption, int& status) {
    // The option belongs to the top-level app, while command may be a subcommand at any depth, so
    // climb to the root first.
    const CLI::App* top = &command;
    while (top->get_parent() != nullptr)
        top = top->get_parent();
    // get_option throws for an unknown name, so addProfileOption must have been called on the root
    // app.
    const CLI::Option* option = top->get_option(kProfileOption);
    const std::string chosen = option->count() > 0 ? option->results().front() : std::string();
    const std::string path = profilePath(chosen, executableFolder(), userConfigFolder());

    ByteStream bytes;
    std::string folder;
    // The outcome is kept so that the error below can tell an unreadable file from one without the
    // folder.
    const bool read = bytes.loadFromFile(path);
    if (read) {
        const Settings s = parseSettings(bytes.toText());
        folder = which == ProfileFolder::kOutput ? s.outputFolder : s.gameFolder;
    }
    if (folder.empty()) {
        // status is written on this path alone; on success the caller's value stays.
        status = usageError("no " + missingOption + " given, and " + path +
                                (read ? " names no such folder" : " cannot be read"),
                            command.get_name());
        return std::nullopt;
    }
    return folder;
}

}  // namespace vantor::cli
