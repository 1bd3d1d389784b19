#include "settings/text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

namespace vantor {

namespace {

struct IconvCloser {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// ASCII reads the same in GBK and UTF-8.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Converts with an open converter (`from` names its input encoding); an unconvertible input
// unit (one byte of invalid input, or one character the target lacks) becomes '?' and
// conversion goes on.
std::string convertWith(iconv_t cd, std::string_view input, const char* from) {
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
        if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // EILSEQ or EINVAL: skip one unit of input.
        std::size_t skip = 1;
        if (from[0] == 'U') {  // UTF-8: the lead byte and its continuation bytes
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

std::string convert(std::string_view input, const char* to, const char* from) {
    if (isAscii(input)) return std::string(input);
    iconv_t cd = iconv_open(to, from);
    if (cd == kNoConverter) return std::string(input);
    std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser> guard(cd);
    return convertWith(cd, input, from);
}

// Length of the well-formed UTF-8 sequence at the start of `text` (no overlong forms, no
// surrogates, nothing past U+10FFFF) and its code point; nullopt when there is none.
std::optional<std::pair<std::size_t, std::uint32_t>> utf8Character(std::string_view text) {
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return std::pair<std::size_t, std::uint32_t>{1, lead};
    std::size_t length = 0;
    std::uint32_t cp = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07u, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return std::nullopt;
        cp = cp << 6 | (byte(k) & 0x3Fu);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return std::pair<std::size_t, std::uint32_t>{length, cp};
}

// How a message names the start of `text`: the character with its code point, or the byte.
std::string describeOffender(std::string_view text) {
    char buffer[32];
    if (const auto c = utf8Character(text)) {
        std::snprintf(buffer, sizeof buffer, "U+%04X (", static_cast<unsigned>(c->second));
        return buffer + std::string(text.substr(0, c->first)) + ")";
    }
    std::snprintf(buffer, sizeof buffer, "byte 0x%02X", static_cast<unsigned char>(text[0]));
    return buffer;
}

}  // namespace

GbkEncoding encodeGbkStrict(std::string_view utf8) {
    GbkEncoding result;
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        result.offender = "the GBK converter";
        return result;
    }
    std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser> guard(cd);
    // Character by character, each checked to come back unchanged, so that no table entry
    // that GBK only approximates slips through.
    for (std::size_t at = 0; at < utf8.size();) {
        const std::string_view rest = utf8.substr(at);
        const auto c = utf8Character(rest);
        std::string_view one = c ? rest.substr(0, c->first) : std::string_view();
        char* in = const_cast<char*>(one.data());
        size_t inLeft = one.size();
        char buffer[8];
        char* o = buffer;
        size_t oLeft = sizeof buffer;
        const bool encoded = c && iconv(cd, &in, &inLeft, &o, &oLeft) == 0 && inLeft == 0;
        const std::string_view bytes(buffer, static_cast<std::size_t>(o - buffer));
        if (!encoded || gbkToUtf8(bytes) != one) {
            result.gbk.clear();
            result.offender = describeOffender(rest);
            return result;
        }
        result.gbk.append(bytes);
        at += one.size();
    }
    result.ok = true;
    return result;
}

std::string gbkToUtf8(std::string_view gbk) {
    return convert(gbk, "UTF-8", "GBK");
}

GbkDecoder::GbkDecoder() = default;

GbkDecoder::~GbkDecoder() {
    if (converter_ != nullptr) iconv_close(static_cast<iconv_t>(converter_));
}

std::string GbkDecoder::operator()(std::string_view gbk) {
    if (isAscii(gbk)) return std::string(gbk);
    if (converter_ == nullptr) {
        const iconv_t cd = iconv_open("UTF-8", "GBK");
        if (cd == kNoConverter) return std::string(gbk);
        converter_ = cd;
    }
    return convertWith(static_cast<iconv_t>(converter_), gbk, "GBK");
}

std::string utf8ToGbk(std::string_view utf8) {
    return convert(utf8, "GBK", "UTF-8");
}

bool isUtf8(std::string_view text) {
    while (!text.empty()) {
        const auto character = utf8Character(text);
        if (!character) return false;
        text.remove_prefix(character->first);
    }
    return true;
}

std::string pathToUtf8(std::string_view bytes) {
    if (isUtf8(bytes)) return std::string(bytes);
    // Bytes that are not GBK come back from the round trip changed ('?').
    std::string gbk = gbkToUtf8(bytes);
    if (utf8ToGbk(gbk) == bytes) return gbk;
    std::string text;
    while (!bytes.empty()) {
        const auto character = utf8Character(bytes);
        const std::size_t length = character ? character->first : 1;
        text.append(character ? bytes.substr(0, length) : std::string_view("\xEF\xBF\xBD"));
        bytes.remove_prefix(length);
    }
    return text;
}

}  // namespace vantor
