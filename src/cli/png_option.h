#pragma once
// The --png-compression option of the commands that write PNG files.

#include <CLI/CLI.hpp>

#include "codecs/png_compression.h"

namespace vantor::cli {

// Adds --png-compression fast|default|small to `command`, stored into `target`.
void addPngCompressionOption(CLI::App& command, PngCompression& target);

}  // namespace vantor::cli
