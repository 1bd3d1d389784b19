#include "cli/commands.h"

namespace vantor::cli {

void addArchiveCommands(CLI::App& app, Action& action) {
    (void)app;
    (void)action;
}

}  // namespace vantor::cli
