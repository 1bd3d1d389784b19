/*
 * Builds the whole result table as GBK text in memory and then saves it in one call. Names and
 * paths that come in UTF-8 are converted, while entry names are GBK already and go through
 * unchanged; converting those again would garble them.
 */
#include "lookup/locator_csv.h"

#include <filesystem>

#include "io/byte_stream.h"
#include "io/native_path.h"
#include "settings/text_encoding.h"

namespace vantor {

namespace {

// GBK trail bytes are 0x40 and above, so these bytes are always the characters themselves.
void appendField(std::string& out, std::string_view gbk) {
    if (gbk.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(gbk);
        return;
    }
    out.push_back('"');
    for (const char c : gbk) {
        // A quote inside a quoted field is written twice: a,"b becomes "a,""b".
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace

std::string locatorCsvText(std::span<const ImgHit> hits) {
    std::string out(kLocatorCsvHeader);
    out.append("\r\n");
    for (const ImgHit& hit : hits) {
        appendField(out, utf8ToGbk(hit.npkName));
        out.push_back(',');
        appendField(out, hit.entryName);
        out.push_back(',');
        out.append(std::to_string(hit.version));
        out.push_back(',');
        appendField(out, utf8ToGbk(hit.npkPath));
        out.append("\r\n");
    }
    return out;
}

bool writeLocatorCsv(const std::string& outputFolder, std::span<const ImgHit> hits) {
    std::error_code ec;
    // The error code is not looked at; the result comes from the save alone, and the code's
    // presence keeps this call from throwing for file system errors.
    std::filesystem::create_directories(nativePath(outputFolder), ec);
    const std::string path = utf8Path(nativePath(outputFolder) / nativePath(kLocatorCsvName));
    return ByteStream::fromText(locatorCsvText(hits)).saveToFile(path);
}

}  // namespace vantor
