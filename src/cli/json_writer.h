#pragma once
// A small JSON text builder for the command-line output: objects, arrays, strings and numbers.

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::cli {

class JsonWriter {
  public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The key of the next value inside an object.
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);  // UTF-8 text, escaped as needed
    JsonWriter& value(std::int64_t number);
    const std::string& text() const { return out_; }

  private:
    void separate();
    void appendString(std::string_view text);

    std::string out_;
    bool needComma_ = false;
};

}  // namespace vantor::cli
