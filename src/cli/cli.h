#pragma once
// vantor-cli: command-line companion for batch work on archives and IMG files.

namespace vantor::cli {

// Parses the arguments and runs one command. Returns the process exit status:
// 0 success, 1 failure (reported on stderr), 2 usage error.
int run(int argc, char** argv);

}  // namespace vantor::cli
