/*
 * Appends JSON text to out_, placing commas through one flag, needComma_. A finished value or
 * closed container sets it; the next key, value or opening bracket writes the comma and clears it.
 * Callers must pair each begin with its end and put a key before each value in an object.
 */
#include "cli/json_writer.h"

#include <cstdio>

namespace vantor::cli {

void JsonWriter::separate() {
    if (needComma_) out_ += ", ";
    needComma_ = false;
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}

// Leaves needComma_ false, so the value follows directly: key("a"), value(1), key("b") gives "a":
// 1, "b": with one comma.
JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    appendString(name);
    out_ += ": ";
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    appendString(text);
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    separate();
    out_ += std::to_string(number);
    needComma_ = true;
    return *this;
}

void JsonWriter::appendString(std::string_view text) {
    out_ += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out_ += buf;
                } else {
                    out_ += c;
                }
        }
    }
    out_ += '"';
}

}  // namespace vantor::cli
