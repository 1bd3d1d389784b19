#include "io/program_arguments.h"

#include <windows.h>

#include <shellapi.h>

#include "io/wide_text_win32.h"

namespace vantor {

std::vector<std::string> programArguments(int argc, char** argv) {
    SetConsoleOutputCP(CP_UTF8);
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(win32::utf8Of(wide[i]));
    LocalFree(wide);
    return arguments;
}

}  // namespace vantor
