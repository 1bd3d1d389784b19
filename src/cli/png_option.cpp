/*
 * Registers a command-line option that turns a level name into a PngCompression.
 */
#include "cli/png_option.h"

#include <string>

namespace vantor::cli {

void addPngCompressionOption(CLI::App& command, PngCompression& target) {
    // The check runs before the function, so just the three listed names reach the dereference.
    // target is held by reference and must outlive parsing.
    command
        .add_option_function<std::string>(
            "--png-compression",
            [&target](const std::string& name) { target = *parsePngCompression(name); },
            "fast (larger files), default, or small (slowest, smallest files)")
        ->check(CLI::IsMember({"fast", "default", "small"}))
        ->type_name("LEVEL");
}

}  // namespace vantor::cli
