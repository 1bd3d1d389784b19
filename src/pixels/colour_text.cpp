/*
 * Both forms are built byte by byte through one helper, so a channel always takes exactly two
 * digits, leading zero included.
 */
#include "pixels/colour_text.h"

namespace vantor {

namespace {

void appendHex(std::string& out, std::uint8_t byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // The high half comes first: 0x8A indexes 8, then 10, giving "8A".
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 15]);
}

}  // namespace

std::string colorListText(Argb colour) {
    std::string text;
    text.reserve(8);
    appendHex(text, colour.red);
    appendHex(text, colour.green);
    appendHex(text, colour.blue);
    appendHex(text, colour.alpha);
    return text;
}

std::string colorReadoutText(Argb colour) {
    std::string text = "0x";
    appendHex(text, colour.red);
    appendHex(text, colour.green);
    appendHex(text, colour.blue);
    return text;
}

}  // namespace vantor
