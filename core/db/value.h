#pragma once
// A single field value as the server sends it in the text protocol: a string or SQL null.
// Typed reads convert on demand, always with a decimal point (never the user's locale).

#include <cstdint>
#include <optional>
#include <string>

namespace velmora::db {

class Value {
  public:
    Value() = default; // null
    Value(std::string text) : text_(std::move(text)) {}
    Value(const char* text) : text_(std::string(text)) {}
    static Value null() { return Value(); }
    static Value of(std::int64_t number) { return Value(std::to_string(number)); }
    static Value of(double number);

    bool isNull() const { return !text_.has_value(); }
    // Null reads as "" / 0, as data-bound controls show it.
    const std::string& asString() const;
    std::int64_t asInt() const;
    double asDouble() const;

    bool operator==(const Value& other) const = default;

  private:
    std::optional<std::string> text_;
};

} // namespace velmora::db
