#include "settings/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include "io/code_page.h"

namespace vantor {

namespace {

// ASCII reads the same in GBK and UTF-8.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string convert(std::string_view input, CodePage from, CodePage to) {
    if (isAscii(input)) return std::string(input);
    return CodePageConverter(from, to).convert(input);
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
    CodePageConverter converter(CodePage::kUtf8, CodePage::kGbk);
    if (!converter.ok()) {
        result.offender = "the GBK converter";
        return result;
    }
    // Character by character, each checked to come back unchanged, so that no table entry
    // that GBK only approximates slips through.
    for (std::size_t at = 0; at < utf8.size();) {
        const std::string_view rest = utf8.substr(at);
        const auto c = utf8Character(rest);
        const std::string_view one = c ? rest.substr(0, c->first) : std::string_view();
        std::string bytes;
        if (!c || !converter.convertWhole(one, bytes) || gbkToUtf8(bytes) != one) {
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
    return convert(gbk, CodePage::kGbk, CodePage::kUtf8);
}

GbkDecoder::GbkDecoder() = default;

GbkDecoder::~GbkDecoder() = default;

std::string GbkDecoder::operator()(std::string_view gbk) {
    if (isAscii(gbk)) return std::string(gbk);
    if (!converter_)
        converter_ = std::make_unique<CodePageConverter>(CodePage::kGbk, CodePage::kUtf8);
    return converter_->convert(gbk);
}

std::string utf8ToGbk(std::string_view utf8) {
    return convert(utf8, CodePage::kUtf8, CodePage::kGbk);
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
