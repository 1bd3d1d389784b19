/*
 * Copies the argc entries of argv, program name included, unchanged.
 */
#include "io/program_arguments.h"

namespace vantor {

std::vector<std::string> programArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

}  // namespace vantor
