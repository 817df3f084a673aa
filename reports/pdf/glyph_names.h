#pragma once
// Glyph names of the characters of the two single-byte encodings the font objects use:
// Windows-1250 (the program's code page) and the viewers' WinAnsiEncoding that the
// embedded Calibri subsets are based on.

#include <cstdint>
#include <string_view>

namespace velmora::pdf {

// The standard glyph name of a character of either encoding; empty for any other character.
std::string_view GlyphName(char32_t unicode);

// The character a glyph name stands for; 0 for a name outside both encodings. "space" is the
// ordinary space, although code 0xA0 is also drawn with it.
char32_t UnicodeOfGlyphName(std::string_view name);

// The character of a WinAnsiEncoding code; 0 where the encoding has none.
char32_t WinAnsiToUnicode(std::uint8_t code);

} // namespace velmora::pdf
