/*
 * Hands the process arguments to run and returns its result as the exit status.
 */
#include "cli/cli.h"

int main(int argc, char** argv) {
    return vantor::cli::run(argc, argv);
}
