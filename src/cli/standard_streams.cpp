/*
 * Lets commands that work on file paths take part in a pipeline, by swapping temporary paths into
 * the caller's strings around one call. The command takes no arguments, so it must look at those
 * strings when it runs, not before. A failed setup step returns early and the command never
 * starts.
 */
#include "cli/standard_streams.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "cli/commands.h"
#include "io/native_path.h"
#include "io/standard_streams.h"

namespace vantor::cli {

namespace {

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

}  // namespace

int withStandardStreams(std::string* input, std::string* output,
                        const std::function<int()>& command) {
    // Both tests come before either string is overwritten with a path.
    const bool fromInput = input != nullptr && isStandardStream(*input);
    const bool toOutput = output != nullptr && isStandardStream(*output);
    // Refused before standard input is consumed.
    if (toOutput && standardOutputIsTerminal())
        return fail("-", "standard output is a terminal; redirect it to a file or a pipe");

    // Declared at function scope so both objects outlive the command and the final copy.
    std::optional<ScratchFile> read, written;
    if (fromInput) {
        read.emplace("vantor-standard-input-");
        if (!read->isOpen())
            return fail("-", "cannot make a temporary file: " + systemReason(read->error()));
        if (!copyStandardInputTo(read->path()))
            return fail("-", "cannot read standard input: " + systemReason(errno));
        *input = read->path();
    }
    if (toOutput) {
        written.emplace("vantor-standard-output-");
        if (!written->isOpen())
            return fail("-", "cannot make a temporary file: " + systemReason(written->error()));
        // The command makes the file itself, as it would any new output.
        std::error_code ec;
        // A failed removal is ignored.
        std::filesystem::remove(nativePath(written->path()), ec);
        *output = written->path();
    }
    const int status = command();
    // A failing command's status passes through unchanged and its partial output is not copied.
    if (status != 0 || !toOutput) return status;
    if (!copyToStandardOutput(written->path()))
        return fail("-", "cannot write standard output: " + systemReason(errno));
    return 0;
}

}  // namespace vantor::cli
