#pragma once
// A program's command-line arguments as UTF-8 text, the form every path inside the program has.

#include <string>
#include <vector>

namespace vantor {

// The arguments `main` received, as UTF-8: on Linux as they came; on Windows read afresh from
// the wide command line (the narrow argv there holds the ANSI code page, which loses Chinese
// names), the console set to show UTF-8 and the standard outputs to binary mode ("\n" line ends).
std::vector<std::string> programArguments(int argc, char** argv);

}  // namespace vantor
