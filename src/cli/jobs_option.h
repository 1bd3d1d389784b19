#pragma once
// The -j/--jobs option of the commands that work on several threads.

#include <CLI/CLI.hpp>

#include <string>

namespace vantor::cli {

// Every processor core, at least 1: the default number of threads.
unsigned allCores();

// Adds -j/--jobs N (a whole number of threads from 1 to 1024) to `command`, stored into
// `target`, explained by `help`.
void addJobsOption(CLI::App& command, unsigned& target, const std::string& help);

}  // namespace vantor::cli
