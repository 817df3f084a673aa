/*
 * Converts UTF-8 text to Windows-1250 bytes and turns single codes back into Unicode. One
 * 128-entry table maps codes 0x80 to 0xFF to Unicode. ReverseTable builds a copy of it sorted by
 * Unicode once, on first use, so that CodeOf can binary search it. Utf8ToCp1250 walks the input,
 * copying ASCII bytes, decoding other sequences with DecodeUtf8 and writing '?' for anything it
 * cannot map.
 */
#include "reports/pdf/cp1250.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace velmora::pdf {

namespace {

// Codes 0x80 to 0xFF; the lower half is ASCII.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

struct ReverseEntry {
    char32_t unicode;
    std::uint8_t code;
};

// Entry i holds code 0x80 + i, and sorting by character lets lower_bound find a code. The zero
// entries of the undefined codes sort first and are never asked for, since CodeOf answers every
// character below 0x80 itself.
const std::array<ReverseEntry, 128>& ReverseTable() {
    static const auto table = [] {
        std::array<ReverseEntry, 128> entries{};
        for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
            entries[i] = {kUpperHalf[i], static_cast<std::uint8_t>(0x80 + i)};
        std::sort(entries.begin(), entries.end(),
                  [](const ReverseEntry& a, const ReverseEntry& b) { return a.unicode < b.unicode; });
        return entries;
    }();
    return table;
}

std::optional<std::uint8_t> CodeOf(char32_t unicode) {
    if (unicode < 0x80) return static_cast<std::uint8_t>(unicode);
    const auto& table = ReverseTable();
    const auto found = std::lower_bound(table.begin(), table.end(), unicode,
                                        [](const ReverseEntry& entry, char32_t value) { return entry.unicode < value; });
    // lower_bound gives the first entry not below unicode; only an exact match has a code.
    if (found == table.end() || found->unicode != unicode) return std::nullopt;
    return found->code;
}

// Decodes one UTF-8 sequence starting at `pos`; nullopt for a malformed one, which then
// counts as one unrepresentable byte.
std::optional<std::pair<char32_t, std::size_t>> DecodeUtf8(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // Lead bytes C2..DF, E0..EF and F0..F4 start sequences of 2, 3 and 4 bytes. C0 and C1 could
    // only start overlong forms, F5 and above only values past 0x10FFFF, and 80..BF are
    // continuation bytes, so none of them can lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is malformed.
    if (pos + length > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: C4 8D gives (0x04 << 6) | 0x0D = 0x10D, with
        // length 2.
        value = (value << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, values past 0x10FFFF and surrogates; for example E0 80 80 decodes to
    // 0, which is below 0x800.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return std::pair{value, length};
}

} // namespace

Cp1250Text Utf8ToCp1250(std::string_view utf8) {
    Cp1250Text result;
    // Each output byte consumes at least one input byte, so the input size is enough room.
    result.bytes.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        if (byte < 0x80) {
            result.bytes += static_cast<char>(byte);
            ++pos;
            continue;
        }
        // A malformed sequence yields one '?' and a step of one byte, so the next byte is tried as
        // a new start. A well-formed but unmappable sequence yields one '?' for all its bytes.
        const auto decoded = DecodeUtf8(utf8, pos);
        const auto code = decoded ? CodeOf(decoded->first) : std::nullopt;
        if (code) {
            result.bytes += static_cast<char>(*code);
        } else {
            result.bytes += '?';
            ++result.unrepresentable;
        }
        pos += decoded ? decoded->second : 1;
    }
    return result;
}

// Codes below 0x80 are their own characters; the rest index the table at code - 0x80.
char32_t Cp1250ToUnicode(std::uint8_t code) { return code < 0x80 ? char32_t{code} : kUpperHalf[code - 0x80]; }

} // namespace velmora::pdf
