#pragma once
// The program's single-byte code page. Text is kept as UTF-8 everywhere else; it becomes
// Windows-1250 only where bytes are written into a PDF page, one conversion in one place.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::pdf {

struct Cp1250Text {
    std::string bytes;
    // Characters that Windows-1250 lacks (and malformed UTF-8 bytes); each became "?".
    std::size_t unrepresentable = 0;
};

Cp1250Text Utf8ToCp1250(std::string_view utf8);

// The Unicode character of a Windows-1250 byte; 0 for the five codes the code page leaves
// undefined.
char32_t Cp1250ToUnicode(std::uint8_t code);

} // namespace velmora::pdf
