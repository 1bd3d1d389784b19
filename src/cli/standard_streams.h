#pragma once
// "-" for standard input and output wherever a command reads or writes one file whole.

#include <functional>
#include <string>

namespace vantor::cli {

// Runs `command` with the paths it reads and writes; `input` and `output` (either may be null)
// may be "-". Standard input is first copied into a temporary file whose path `input` then
// holds; a command writing "-" writes a temporary file that goes to standard output when the
// command succeeds (binary data is refused when standard output is a terminal). The command's
// exit status, or 1 after reporting what failed.
int withStandardStreams(std::string* input, std::string* output,
                        const std::function<int()>& command);

}  // namespace vantor::cli
