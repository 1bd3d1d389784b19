/*
 * Passes the arguments on as a null-terminated argv whose pointers lead into `arguments`, which
 * must stay unchanged until run returns.
 */
#include <string>
#include <vector>

#include "cli/cli.h"
#include "io/program_arguments.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments = vantor::programArguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return vantor::cli::run(static_cast<int>(arguments.size()), pointers.data());
}
