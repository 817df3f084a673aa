/*
 * Parses the stored text again with std::from_chars on every typed read, so text that cannot be
 * read and a null both give zero.
 */
#include "core/db/value.h"

#include <charconv>
#include <cmath>

namespace velmora::db {

Value Value::of(double number) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    return Value(std::string(buffer, ec == std::errc() ? end : buffer));
}

const std::string& Value::asString() const {
    static const std::string empty;
    return text_ ? *text_ : empty;
}

std::int64_t Value::asInt() const {
    if (!text_) return 0;
    std::int64_t number = 0;
    const char* first = text_->data();
    const char* last = first + text_->size();
    auto [end, ec] = std::from_chars(first, last, number);
    // A decimal such as "12.7" stops the integer parse at the point, so it is read as a double and
    // truncated toward zero: "12.7" gives 12 and "-3.9" gives -3.
    if (ec == std::errc() && end != last && *end == '.') return static_cast<std::int64_t>(std::trunc(asDouble()));
    return ec == std::errc() ? number : 0;
}

double Value::asDouble() const {
    if (!text_) return 0.0;
    double number = 0.0;
    auto [end, ec] = std::from_chars(text_->data(), text_->data() + text_->size(), number);
    (void)end;
    return ec == std::errc() ? number : 0.0;
}

} // namespace velmora::db
