#include "cli/cli.h"

#include <iostream>
#include <new>

#include "cli/commands.h"

namespace vantor::cli {

int fail(const std::string& file, const std::string& reason) {
    std::cerr << "vantor-cli: " << file << ": " << reason << '\n';
    return 1;
}

int run(int argc, char** argv) {
    CLI::App app{"vantor-cli - batch work on NPK archives, mix plans and IMG sprite files"};
    app.require_subcommand(1);
    Action action;
    addArchiveCommands(app, action);
    addCodecCommands(app, action);
    addExtractCommand(app, action);
    addEditCommands(app, action);
    addSearchCommand(app, action);
    addMixCommands(app, action);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int rc = app.exit(e);
        return rc == 0 ? 0 : 2;
    }
    try {
        return action ? action() : 2;
    } catch (const std::bad_alloc&) {
        std::cerr << "vantor-cli: out of memory\n";
        return 1;
    }
}

}  // namespace vantor::cli
