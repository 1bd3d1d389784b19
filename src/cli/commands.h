#pragma once
// Registration of the vantor-cli subcommands; each command lives in a file of its own.

#include <functional>
#include <string>

// The command files include CLI11 itself; the rest of the program only reports (most of its
// compile time is CLI11's).
namespace CLI {
class App;
}

namespace vantor::cli {

// A command's action returns the exit status; failures print one line on stderr first.
using Action = std::function<int()>;

// Reports a failure in the common form "vantor-cli: <file>: <reason>" and returns 1.
int fail(const std::string& file, const std::string& reason);

// "cannot write file" with the system's reason of the write that just failed (errno), e.g.
// "cannot write file: Permission denied".
std::string writeFailure();

// Reports a usage error as one line "vantor-cli: [<command>: ]<message>" with a pointer to
// --help, and returns 2.
int usageError(const std::string& message, const std::string& command);

// Each adds one subcommand to the app; the action runs when that subcommand was chosen.
void addCodecCommands(CLI::App& app, Action& action);
void addArchiveCommands(CLI::App& app, Action& action);
void addExtractCommand(CLI::App& app, Action& action);
void addEditCommands(CLI::App& app, Action& action);
void addSearchCommand(CLI::App& app, Action& action);
void addMixCommands(CLI::App& app, Action& action);
void addExportCommands(CLI::App& app, Action& action);
void addPictureCommands(CLI::App& app, Action& action);

}  // namespace vantor::cli
