#pragma once
// Standard input and output as files: "-" names them wherever a command reads or writes one
// file whole, so that the programs compose in pipes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "io/pending_temp_file.h"

namespace vantor {

// True for "-", the name of standard input (as an input) or standard output (as an output).
inline bool isStandardStream(std::string_view path) {
    return path == "-";
}

// True when standard output is a terminal, where binary data would only garble the screen.
bool standardOutputIsTerminal();

// Copies all of standard input into the file at `path`; false, with errno the system's reason,
// when reading or writing fails.
bool copyStandardInputTo(const std::string& path);

// Copies the whole file at `path` to standard output; false, with errno the system's reason,
// when reading or writing fails (a closed pipe included).
bool copyToStandardOutput(const std::string& path);

// A temporary file of this process in $TMPDIR (else /tmp), named `prefix` and six random
// characters; removed when the object goes and by the stop signals.
class ScratchFile {
  public:
    explicit ScratchFile(std::string_view prefix);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // False, with error() the system's reason, when the file could not be created.
    bool isOpen() const { return !path_.empty(); }
    int error() const { return error_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    int error_ = 0;
    PendingTempFile pending_;
};

}  // namespace vantor
