#pragma once
// Runs the vantor-cli executable and captures its exit status, stdout and stderr.

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_support/temp_dir.h"

namespace vantor::test {

struct CliResult {
    int status = -1;
    std::string out, err;
};

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Whether the shell finds the program `tool` (tests that compare with an outside tool skip
// without it).
inline bool onPath(const std::string& tool) {
    std::string command = "command -v ";
    command.append(tool).append(" >/dev/null 2>&1");
    return std::system(command.c_str()) == 0;
}

inline std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs `cli` with the arguments (and standard input read from `input` when given); the outputs
// go through files of a temporary folder.
inline CliResult runCli(const std::string& cli, const std::vector<std::string>& args,
                        const std::string& input = std::string()) {
    TempDir dir;
    std::string command = shellQuote(cli);
    for (const auto& a : args)
        command += " " + shellQuote(a);
    command += " >" + shellQuote(dir.file("out")) + " 2>" + shellQuote(dir.file("err"));
    command += " <" + (input.empty() ? std::string("/dev/null") : shellQuote(input));
    const int raw = std::system(command.c_str());
    CliResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readWhole(dir.file("out"));
    r.err = readWhole(dir.file("err"));
    return r;
}

}  // namespace vantor::test
