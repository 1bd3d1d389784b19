#pragma once
// Recognising the input files of the commands: archives and mix plans, or single IMG files.

#include <string>

namespace vantor::cli {

enum class FileKind { kUnreadable, kArchive, kImg, kOther };

// Tells an archive (or mix plan) from an IMG file by its first bytes, without reading the whole
// file. kUnreadable sets `error` to the reason; kOther is any other file.
FileKind kindOf(const std::string& path, std::string& error);

}  // namespace vantor::cli
