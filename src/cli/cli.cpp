/*
 * Runs one vantor-cli command from the argument check to the exit status. The subcommands register
 * with the parser, the leading arguments are checked by hand, and the parse lets the chosen
 * subcommand store its work in one Action, which runs only after the parse has succeeded. fail and
 * usageError return the status they report, so a caller can print and return in one statement.
 */
#include "cli/cli.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <iostream>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>

#include "cli/commands.h"
#include "cli/profile_folders.h"
#include "vantor_version.h"

namespace vantor::cli {

int fail(const std::string& file, const std::string& reason) {
    std::cerr << "vantor-cli: " << file << ": " << reason << '\n';
    return 1;
}

std::string writeFailure() {
    // Copied before any string is built, since later library calls may change errno.
    const int error = errno;
    return error == 0 ? std::string("cannot write file")
                      : "cannot write file: " + std::generic_category().message(error);
}

int usageError(const std::string& message, const std::string& command) {
    // Parser messages may span lines; a usage error stays one line.
    std::string line;
    // A run of line breaks becomes one space and leading ones vanish: "a\n\nb" gives "a b".
    for (const char c : message) {
        if (c != '\n') {
            line += c;
        } else if (!line.empty() && line.back() != ' ') {
            line += ' ';
        }
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    std::cerr << "vantor-cli: " << (command.empty() ? "" : command + ": ") << line
              << " (run 'vantor-cli " << (command.empty() ? "" : command + " ")
              << "--help' for usage)\n";
    return 2;
}

namespace {

// Checks the arguments up to the subcommand (the first argument that is no option): only
// --help, --version and --profile FILE may come before it, and it must be one of ours. Returns the
// usage error's status, or nothing.
std::optional<int> checkCommandWord(const CLI::App& app, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help" || arg == "--version") continue;
        if (arg.starts_with("--profile=")) continue;
        if (arg == "--profile") {
            // Without this step the file name would be taken for the command word.
            ++i;  // its file
            continue;
        }
        if (arg.starts_with('-')) return usageError("unknown option " + std::string(arg), "");
        for (const CLI::App* command : app.get_subcommands({})) {
            if (command->get_name() == arg) return std::nullopt;
        }
        return usageError("unknown command \"" + std::string(arg) + "\"", "");
    }
    // No command word at all is left to the parser, which either prints the help or version text
    // or reports the missing subcommand.
    return std::nullopt;
}

}  // namespace

int run(int argc, char** argv) {
    CLI::App app{"vantor-cli - batch work on NPK archives, mix plans and IMG sprite files"};
    app.name("vantor-cli");
    app.require_subcommand(1);
    app.footer(
        "Options may come in any order. --entry takes an index or an exact full entry name.\n"
        "Exit status: 0 done; 1 a failure, reported on stderr as one line naming the file "
        "(extract reports each file it skipped, naming the entry and the reason, and exits "
        "with 1 when anything was skipped); 2 a usage error, one line on stderr.");
    app.set_version_flag("--version", "vantor-cli " + std::string(kVersion),
                         "print the version and exit");
    addProfileOption(app);
    // The callbacks keep a reference to this object, so it must outlive the parse that calls them.
    Action action;
    addArchiveCommands(app, action);
    addCodecCommands(app, action);
    addExtractCommand(app, action);
    addEditCommands(app, action);
    addSearchCommand(app, action);
    addMixCommands(app, action);
    addExportCommands(app, action);
    addPictureCommands(app, action);

    if (const auto rc = checkCommandWord(app, argc, argv)) return *rc;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end the parse with status 0 and print their text.
        if (e.get_exit_code() == 0) return app.exit(e);
        // Empty when the parse failed before reaching a subcommand; the message then carries no
        // command name.
        const std::vector<CLI::App*> chosen = app.get_subcommands();
        return usageError(e.what(), chosen.empty() ? "" : chosen.front()->get_name());
    }
    try {
        return action ? action() : 2;
    } catch (const std::bad_alloc&) {
        // Caught apart from parse errors, so running out of memory during the work exits with 1
        // and not as a usage error.
        std::cerr << "vantor-cli: out of memory\n";
        return 1;
    }
}

}  // namespace vantor::cli
