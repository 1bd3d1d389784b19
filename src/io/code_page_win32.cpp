#include "io/code_page.h"

#include <windows.h>

#include <cstdint>

namespace vantor {

namespace {

constexpr UINT kGbkCodePage = 936;

// Length of the UTF-8 sequence led by `lead`: 1 for ASCII and for a byte that leads none.
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

// Length of the GBK character led by `lead`: 2 for a lead byte, 1 otherwise.
std::size_t gbkLength(unsigned char lead) {
    return lead >= 0x81 && lead <= 0xFE ? 2 : 1;
}

// One character from `page` into UTF-16; false when it is no character there.
bool toWide(UINT page, std::string_view one, std::wstring& wide) {
    wchar_t buffer[4];
    const int n = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, one.data(),
                                      static_cast<int>(one.size()), buffer, 4);
    if (n <= 0) return false;
    wide.assign(buffer, static_cast<std::size_t>(n));
    return true;
}

// UTF-16 into `page`; false when a character has no exact counterpart there.
bool fromWide(UINT page, const std::wstring& wide, std::string& out) {
    char buffer[16];
    BOOL lossy = FALSE;
    const bool utf8 = page == CP_UTF8;
    const int n = WideCharToMultiByte(page, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, wide.data(),
                                      static_cast<int>(wide.size()), buffer, sizeof buffer, nullptr,
                                      utf8 ? nullptr : &lossy);
    if (n <= 0 || lossy) return false;
    out.assign(buffer, static_cast<std::size_t>(n));
    return true;
}

}  // namespace

// Windows has no converter object to keep: each character goes through the code page tables.
CodePageConverter::CodePageConverter(CodePage from, CodePage to)
    : from_(from), handle_(from == to ? nullptr : reinterpret_cast<void*>(1)) {}

CodePageConverter::~CodePageConverter() = default;

bool CodePageConverter::convertWhole(std::string_view character, std::string& out) {
    out.clear();
    if (handle_ == nullptr || character.empty()) return false;
    const UINT in = from_ == CodePage::kGbk ? kGbkCodePage : CP_UTF8;
    const UINT to = from_ == CodePage::kGbk ? CP_UTF8 : kGbkCodePage;
    std::wstring wide;
    return toWide(in, character, wide) && fromWide(to, wide, out);
}

std::string CodePageConverter::convert(std::string_view input) {
    if (handle_ == nullptr) return std::string(input);
    std::string out;
    out.reserve(input.size() * 2);
    std::string one;
    while (!input.empty()) {
        const auto lead = static_cast<unsigned char>(input[0]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            input.remove_prefix(1);
            continue;
        }
        std::size_t length = from_ == CodePage::kGbk ? gbkLength(lead) : utf8Length(lead);
        if (length > input.size()) length = 1;
        if (convertWhole(input.substr(0, length), one)) {
            out += one;
            input.remove_prefix(length);
            continue;
        }
        // An invalid unit: one byte of GBK, or the lead byte and its continuation bytes.
        std::size_t skip = 1;
        if (from_ == CodePage::kUtf8) {
            while (skip < input.size() && skip < 4 &&
                   (static_cast<unsigned char>(input[skip]) & 0xC0) == 0x80)
                ++skip;
        }
        out.push_back('?');
        input.remove_prefix(skip);
    }
    return out;
}

}  // namespace vantor
