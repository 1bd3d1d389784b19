#pragma once
// What the editor tells after an extraction: the file written, or which files failed and why.

#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include "containers/extraction.h"

namespace vantor::ui {

// One file that was not written: its path (or name) and why.
struct FailedFile {
    std::string path;
    vantor::ExtractionResult why;
};

// Why a file was not written, in the editor's words.
QString failureReason(const vantor::ExtractionResult& why);

// The message of a single extraction into `path`: "已保存为…。", or the failure with its reason.
QString singleExtractionText(const std::string& path, const vantor::ExtractionResult& result);

// The message of an extraction of many files into `folder`: how many were written and, when
// some failed, how many and which (the first few, each with its reason); a run with nothing to
// write says so. `cancelled`: the person stopped it before every step ran.
QString manyExtractionText(const std::string& folder, std::uint32_t written,
                           const std::vector<FailedFile>& failed, bool cancelled);

}  // namespace vantor::ui
