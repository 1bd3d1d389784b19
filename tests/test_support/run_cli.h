/*
 * Runs a program to its end and returns its exit status with everything it printed. Both versions
 * of runCli send the two outputs to files in a temporary folder and read them back before that
 * folder goes out of scope. Windows starts the process directly with inherited file handles, while
 * other platforms pass one command line to the shell. Each route has its own quoting function, so
 * that arguments with spaces or quotes arrive unchanged.
 */
#pragma once
// Runs the vantor-cli executable and captures its exit status, stdout and stderr.

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/native_path.h"
#include "test_support/temp_dir.h"

namespace vantor::test {

struct CliResult {
    // Stays -1 when no exit code could be obtained, for example when the process did not start.
    int status = -1;
    std::string out, err;
};

// Single quotes make the shell take everything literally. An embedded quote closes the string,
// adds an escaped quote and reopens it: it's becomes 'it'\''s'. An empty string becomes '' and
// still counts as an argument.
inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Whether the shell finds the program `tool` (tests that compare with an outside tool skip
// without it).
inline bool onPath(const std::string& tool) {
#ifdef _WIN32
    std::string command = "where ";
    command.append(tool).append(" >NUL 2>&1");
#else
    std::string command = "command -v ";
    command.append(tool).append(" >/dev/null 2>&1");
#endif
    return std::system(command.c_str()) == 0;
}

inline std::string readWhole(const std::string& path) {
    // Binary mode keeps line endings as the program wrote them. A file that cannot be opened gives
    // an empty string.
    std::ifstream in(nativePath(path), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

#ifdef _WIN32
// One argument quoted the way CommandLineToArgvW reads it back.
inline std::wstring windowsQuote(const std::wstring& arg) {
    std::wstring q = L"\"";
    std::size_t slashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        // Backslashes are special only before a quote, where they are doubled and one more escapes
        // the quote: one backslash and a quote become three and a quote. Before other characters
        // they stay as they are.
        q.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        q += c;
    }
    // Trailing backslashes are doubled, or the last would escape the closing quote.
    q.append(slashes * 2, L'\\');
    return q + L"\"";
}

// A file handle the child inherits.
inline HANDLE inheritable(const std::string& path, bool write) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(nativePath(path).c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

inline CliResult runCli(const std::string& cli, const std::vector<std::string>& args,
                        const std::string& input = std::string(),
                        const std::string& workingFolder = std::string()) {
    TempDir dir;
    std::wstring command = windowsQuote(nativePath(cli).wstring());
    for (const auto& a : args)
        command += L" " + windowsQuote(nativePath(a).wstring());
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = inheritable(input.empty() ? std::string("NUL") : input, false);
    start.hStdOutput = inheritable(dir.file("out"), true);
    start.hStdError = inheritable(dir.file("err"), true);
    PROCESS_INFORMATION process{};
    CliResult r;
    const std::wstring folder = nativePath(workingFolder).wstring();
    // CreateProcessW may modify the command line, hence the mutable buffer. The TRUE lets the
    // child inherit the three handles.
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       folder.empty() ? nullptr : folder.c_str(), &start, &process)) {
        // Before the process ends, its exit code is not final and its output may be incomplete.
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code)) r.status = static_cast<int>(code);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    for (const HANDLE h : {start.hStdInput, start.hStdOutput, start.hStdError})
        CloseHandle(h);
    r.out = readWhole(dir.file("out"));
    r.err = readWhole(dir.file("err"));
    return r;
}
#else
// Runs `cli` with the arguments (and standard input read from `input` when given, in
// `workingFolder` when given); the outputs go through files of a temporary folder.
inline CliResult runCli(const std::string& cli, const std::vector<std::string>& args,
                        const std::string& input = std::string(),
                        const std::string& workingFolder = std::string()) {
    TempDir dir;
    // If the cd fails, the program is not run and the shell's failure becomes the status. A
    // relative program path is resolved from the new folder.
    std::string command =
        workingFolder.empty() ? std::string() : "cd " + shellQuote(workingFolder) + " && ";
    command += shellQuote(cli);
    for (const auto& a : args)
        command += " " + shellQuote(a);
    command += " >" + shellQuote(dir.file("out")) + " 2>" + shellQuote(dir.file("err"));
    // With no input, the program reads end of file at once instead of waiting on the terminal.
    command += " <" + (input.empty() ? std::string("/dev/null") : shellQuote(input));
    const int raw = std::system(command.c_str());
    CliResult r;
    // std::system returns an encoded wait status, from which the exit code must be extracted.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readWhole(dir.file("out"));
    r.err = readWhole(dir.file("err"));
    return r;
}
#endif

}  // namespace vantor::test
