#pragma once
// "IMG查询结果.csv", the IMG locator's result file: a header line and one line per hit, in code
// page 936 (GBK) with CR LF line ends and no byte-order mark.

#include <span>
#include <string>
#include <string_view>

#include "lookup/img_locator.h"

namespace vantor {

inline constexpr std::string_view kLocatorCsvName = "IMG查询结果.csv";
inline constexpr std::string_view kLocatorCsvHeader = "NPK list, IMG list, IMG version, NPK path";

// The file's bytes: the header, then per hit its archive name, entry name, version in decimal
// and archive path joined by single commas. Names and paths are written in GBK (characters it
// lacks become '?'), the entry name exactly as stored. A field holding a comma, a quote or a
// line break is quoted, its quotes doubled, so that it stays one field; other fields are
// written as they are.
std::string locatorCsvText(std::span<const ImgHit> hits);

// Writes locatorCsvText to `outputFolder`/IMG查询结果.csv, creating the folder when missing
// and replacing an older file crash-safe. False, with errno the system's reason, when the file
// cannot be written; an older file then stays as it was.
bool writeLocatorCsv(const std::string& outputFolder, std::span<const ImgHit> hits);

}  // namespace vantor
