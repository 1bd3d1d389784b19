#include "cli/commands.h"

namespace vantor::cli {

void addCodecCommands(CLI::App& app, Action& action) {
    (void)app;
    (void)action;
}

}  // namespace vantor::cli
