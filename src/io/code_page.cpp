/*
 * Converts text between GBK and UTF-8 through one iconv descriptor that the constructor opens and
 * the destructor closes. Both conversions use that descriptor and reset it afterwards, so no text
 * inherits state from the one before. They differ on input that does not convert: one puts '?' in
 * its place and goes on, the other gives up.
 */
#include "io/code_page.h"

#include <iconv.h>

#include <cerrno>

namespace vantor {

namespace {

const char* nameOf(CodePage page) {
    return page == CodePage::kGbk ? "GBK" : "UTF-8";
}

iconv_t converterOf(void* handle) {
    return static_cast<iconv_t>(handle);
}

}  // namespace

CodePageConverter::CodePageConverter(CodePage from, CodePage to) : from_(from) {
    const iconv_t cd = iconv_open(nameOf(to), nameOf(from));
    // iconv_open reports failure as -1, not null; handle_ then stays null, which is what the other
    // methods test.
    if (cd != reinterpret_cast<iconv_t>(-1)) handle_ = cd;
}

CodePageConverter::~CodePageConverter() {
    if (handle_ != nullptr) iconv_close(converterOf(handle_));
}

std::string CodePageConverter::convert(std::string_view input) {
    if (handle_ == nullptr) return std::string(input);
    const iconv_t cd = converterOf(handle_);
    std::string out;
    out.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* o = buffer;
        size_t oLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buffer, static_cast<size_t>(o - buffer));
        // E2BIG only means the buffer is full: iconv has already advanced `in` and `inLeft`, so
        // the next round resumes there.
        if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // EILSEQ or EINVAL: skip one unit of input.
        std::size_t skip = 1;
        // For a three-byte character that GBK lacks, skip runs 1, 2, 3, giving one '?' instead of
        // three.
        if (from_ == CodePage::kUtf8) {  // the lead byte and its continuation bytes
            while (skip < inLeft && skip < 4 &&
                   (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) {
                ++skip;
            }
        }
        in += skip;
        inLeft -= skip;
        out.push_back('?');
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // ready for the next text
    return out;
}

bool CodePageConverter::convertWhole(std::string_view character, std::string& out) {
    out.clear();
    if (handle_ == nullptr || character.empty()) return false;
    const iconv_t cd = converterOf(handle_);
    char* in = const_cast<char*>(character.data());
    size_t inLeft = character.size();
    char buffer[8];
    char* o = buffer;
    size_t oLeft = sizeof buffer;
    // iconv returns the number of inexact conversions, so only 0 with no input left over counts as
    // exact.
    const bool whole = iconv(cd, &in, &inLeft, &o, &oLeft) == 0 && inLeft == 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (whole) out.assign(buffer, static_cast<std::size_t>(o - buffer));
    return whole;
}

}  // namespace vantor
