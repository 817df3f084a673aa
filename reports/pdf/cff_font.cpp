/*
 * Turns TrueType glyph outlines into a complete compact font program with no hints or subroutines.
 * BuildCffFont writes each glyph's charstring through a CharstringWriter fed by AppendContour,
 * which also grows one bounding box shared by all glyphs. It then lays the program out as header,
 * name index, top dictionary index, string index, empty global subroutine index, charset,
 * charstring index and private dictionary. The top dictionary holds offsets to the later parts, so
 * it is built twice: once with zero offsets to learn its size, then with the real offsets.
 */
#include "reports/pdf/cff_font.h"

#include "reports/pdf/pdf_error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>

namespace velmora::pdf {

namespace {

// Dictionary and charstring operators of the compact font format.
constexpr int kOpNotice = 1;
constexpr int kOpFullName = 2;
constexpr int kOpFamilyName = 3;
constexpr int kOpFontBBox = 5;
constexpr int kOpCharset = 15;
constexpr int kOpCharStrings = 17;
constexpr int kOpPrivate = 18;
constexpr int kOpDefaultWidthX = 20;
constexpr int kOpNominalWidthX = 21;
constexpr int kEscape = 12;
constexpr int kOpFontMatrix = 7; // after the escape byte
constexpr int kOpRlineto = 5;
constexpr int kOpRrcurveto = 8;
constexpr int kOpEndchar = 14;
constexpr int kOpRmoveto = 21;
// Strings with an id below this are the format's predefined ones; ours follow them.
constexpr int kFirstCustomString = 391;

// Writes the low `bytes` bytes of value, most significant first; 300 written with two bytes gives
// 0x01 0x2C.
void AppendBigEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// An INDEX is a two-byte count, the offset size, count + 1 offsets and then the items. Offsets
// count from 1, so two items of 3 and 5 bytes give offsets 1, 4 and 9 with one-byte offsets. An
// empty list is the count alone.
std::string Index(const std::vector<std::string>& items) {
    std::string out;
    AppendBigEndian(out, static_cast<std::uint32_t>(items.size()), 2);
    if (items.empty()) return out;
    std::uint32_t end = 1;
    for (const auto& item : items) end += static_cast<std::uint32_t>(item.size());
    // end is the last and largest offset written, so this picks the smallest width that holds
    // every offset.
    const int offSize = end <= 0xFF ? 1 : end <= 0xFFFF ? 2 : end <= 0xFFFFFF ? 3 : 4;
    out += static_cast<char>(offSize);
    std::uint32_t offset = 1;
    AppendBigEndian(out, offset, offSize);
    for (const auto& item : items) {
        offset += static_cast<std::uint32_t>(item.size());
        AppendBigEndian(out, offset, offSize);
    }
    for (const auto& item : items) out += item;
    return out;
}

// The one- and two-byte integer forms shared by dictionaries and charstrings.
bool AppendShortInteger(std::string& out, int value) {
    // The single byte is value + 139, so 0 becomes 139 and -107 becomes 32. The two-byte positive
    // form splits value - 108 over a lead byte from 247 and a second byte: 200 gives 92, so 247
    // then 92. Negatives use the same split with lead bytes from 251. Returns false outside
    // -1131..1131, so each caller picks its own longer form.
    if (value >= -107 && value <= 107) {
        out += static_cast<char>(value + 139);
    } else if (value >= 108 && value <= 1131) {
        out += static_cast<char>((value - 108) / 256 + 247);
        out += static_cast<char>((value - 108) % 256);
    } else if (value >= -1131 && value <= -108) {
        out += static_cast<char>((-value - 108) / 256 + 251);
        out += static_cast<char>((-value - 108) % 256);
    } else {
        return false;
    }
    return true;
}

// Outside the short range, byte 29 introduces a 32-bit big-endian integer; negative values go
// through as their two's complement bits.
void AppendDictInteger(std::string& out, int value) {
    if (AppendShortInteger(out, value)) return;
    out += static_cast<char>(29);
    AppendBigEndian(out, static_cast<std::uint32_t>(value), 4);
}

// Offsets are always written in the five-byte form so that the dictionary's size does not
// depend on the offsets it holds.
void AppendDictOffset(std::string& out, std::size_t value) {
    out += static_cast<char>(29);
    AppendBigEndian(out, static_cast<std::uint32_t>(value), 4);
}

void AppendDictReal(std::string& out, double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    std::vector<int> nibbles;
    for (const char* c = text.data(); c != end; ++c) {
        if (*c >= '0' && *c <= '9') nibbles.push_back(*c - '0');
        else if (*c == '.') nibbles.push_back(0xA);
        else if (*c == '-') nibbles.push_back(0xE);
        else if (*c == 'e' && c + 1 != end && c[1] == '-') nibbles.push_back(0xC), ++c;
        else if (*c == 'e') nibbles.push_back(0xB);
    }
    // The F nibble ends the number; a second F fills out the last byte when the count is odd,
    // since each byte carries two nibbles.
    nibbles.push_back(0xF);
    if (nibbles.size() % 2) nibbles.push_back(0xF);
    out += static_cast<char>(30);
    for (std::size_t i = 0; i < nibbles.size(); i += 2) out += static_cast<char>(nibbles[i] << 4 | nibbles[i + 1]);
}

void AppendOperator(std::string& out, int op) { out += static_cast<char>(op); }

void AppendEscapedOperator(std::string& out, int op) {
    out += static_cast<char>(kEscape);
    out += static_cast<char>(op);
}

// Charstrings have no 29 form; byte 28 introduces a 16-bit two's complement value instead.
void AppendCharstringNumber(std::string& out, int value) {
    if (AppendShortInteger(out, value)) return;
    out += static_cast<char>(28);
    AppendBigEndian(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
}

struct Point {
    long x;
    long y;
};

Point Rounded(double x, double y) { return {std::lround(x), std::lround(y)}; }

// Builds one glyph's Type 2 charstring from absolute points, writing each point relative to the
// previous one across all contours of the glyph. Construct it with the advance, add each contour's
// moves, lines and curves, then call Finish once; Finish moves the buffer out, so the writer is
// spent after it.
class CharstringWriter {
public:
    // The advance is the first operand, before any operator, where it is read as the glyph's width
    // on top of nominalWidthX. A glyph with no contours gets just the advance and endchar.
    explicit CharstringWriter(int advance) { AppendCharstringNumber(out_, advance); }

    void MoveTo(Point to) {
        AppendDelta(to);
        AppendOperator(out_, kOpRmoveto);
    }
    void LineTo(Point to) {
        // A line to the current point draws nothing, so it is dropped; a point that rounds to the
        // last one is dropped too.
        if (to.x == current_.x && to.y == current_.y) return;
        AppendDelta(to);
        AppendOperator(out_, kOpRlineto);
    }
    void CurveTo(Point c1, Point c2, Point to) {
        AppendDelta(c1);
        AppendDelta(c2);
        AppendDelta(to);
        AppendOperator(out_, kOpRrcurveto);
    }
    std::string Finish() {
        AppendOperator(out_, kOpEndchar);
        return std::move(out_);
    }

private:
    // Deltas are taken between rounded absolute points, so rounding never accumulates.
    void AppendDelta(Point to) {
        AppendCharstringNumber(out_, static_cast<int>(to.x - current_.x));
        AppendCharstringNumber(out_, static_cast<int>(to.y - current_.y));
        current_ = to;
    }

    std::string out_;
    Point current_{0, 0};
};

// One TrueType contour as a move and lines and cubic curves. Two off-curve points in a row
// imply an on-curve point halfway between them.
void AppendContour(CharstringWriter& writer, const Contour& contour, std::array<long, 4>& bbox) {
    // Widens the shared box by each emitted point, control points included, so the box encloses
    // the outline but may reach past it where a curve lies inside its controls.
    const auto extend = [&bbox](Point p) {
        bbox = {std::min(bbox[0], p.x), std::min(bbox[1], p.y), std::max(bbox[2], p.x), std::max(bbox[3], p.y)};
        return p;
    };
    if (contour.empty()) return;
    // The walk starts on an on-curve point; a contour of off-curve points only starts on the
    // point implied between its last and first ones.
    std::vector<OutlinePoint> walk;
    OutlinePoint start{};
    const auto firstOn = std::find_if(contour.begin(), contour.end(), [](const OutlinePoint& p) { return p.onCurve; });
    if (firstOn != contour.end()) {
        start = *firstOn;
        // Rotates the contour so the walk begins just after the start point: for off A, on B, off
        // C, on D the walk is C, D, A, and then B is appended.
        walk.insert(walk.end(), firstOn + 1, contour.end());
        walk.insert(walk.end(), contour.begin(), firstOn);
    } else {
        start = {(contour.front().x + contour.back().x) / 2, (contour.front().y + contour.back().y) / 2, true};
        walk = contour;
    }
    // Ending the walk on the start point closes the contour. A trailing off-curve point then
    // curves back to it, while an on-curve end needs no line.
    walk.push_back(start);

    writer.MoveTo(extend(Rounded(start.x, start.y)));
    OutlinePoint from = start;
    OutlinePoint control{};
    bool pendingControl = false;
    // Writes a quadratic segment from `from` through c to `to` as the equal cubic, each cubic
    // control lying two thirds of the way from its end point toward c. From (0,0) through (30,60)
    // to (60,0) this gives controls (20,40) and (40,40).
    const auto quadTo = [&](const OutlinePoint& c, const OutlinePoint& to) {
        const Point c1 = extend(Rounded(from.x + 2.0 / 3 * (c.x - from.x), from.y + 2.0 / 3 * (c.y - from.y)));
        const Point c2 = extend(Rounded(to.x + 2.0 / 3 * (c.x - to.x), to.y + 2.0 / 3 * (c.y - to.y)));
        writer.CurveTo(c1, c2, extend(Rounded(to.x, to.y)));
        from = to;
    };
    for (std::size_t i = 0; i < walk.size(); ++i) {
        const OutlinePoint& point = walk[i];
        const bool closing = i + 1 == walk.size();
        if (point.onCurve) {
            if (pendingControl) {
                quadTo(control, point);
                pendingControl = false;
            } else if (!closing) { // the closing line is implied
                writer.LineTo(extend(Rounded(point.x, point.y)));
                from = point;
            }
        } else {
            // With two off-curve points in a row, the walk curves to their midpoint and then keeps
            // the newer point as the pending control.
            if (pendingControl) quadTo(control, {(control.x + point.x) / 2, (control.y + point.y) / 2, true});
            control = point;
            pendingControl = true;
        }
    }
}

} // namespace

std::string BuildCffFont(const CffFontInfo& info, const std::vector<CffGlyph>& glyphs) {
    // Glyph 0 of the program is .notdef, which takes no name string, so an empty list or a
    // different first name is refused.
    if (glyphs.empty() || glyphs.front().name != ".notdef") throw PdfError("Neispravan podskup fonta");

    // String ids follow this order: the notice is 391, the name is 392, and glyph i (from 1) is
    // 392 + i, which the charset below repeats.
    std::vector<std::string> strings = {info.notice, info.name};
    std::vector<std::string> charstrings;
    // The box starts inverted so the first point sets all four sides. If no glyph has a point it
    // stays inverted and becomes all zeros below.
    std::array<long, 4> bbox = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (const auto& glyph : glyphs) {
        CharstringWriter writer(glyph.advance);
        for (const auto& contour : glyph.contours) AppendContour(writer, contour, bbox);
        charstrings.push_back(writer.Finish());
        if (&glyph != &glyphs.front()) strings.push_back(glyph.name);
    }
    if (bbox[0] > bbox[2]) bbox = {0, 0, 0, 0};

    // Both widths are 0, so each charstring's leading width operand is the advance itself.
    std::string privateDict;
    AppendDictInteger(privateDict, 0);
    AppendOperator(privateDict, kOpDefaultWidthX);
    AppendDictInteger(privateDict, 0);
    AppendOperator(privateDict, kOpNominalWidthX);

    std::string charset(1, '\0'); // format 0: one string id per glyph after .notdef
    for (std::size_t i = 1; i < glyphs.size(); ++i)
        AppendBigEndian(charset, static_cast<std::uint32_t>(kFirstCustomString + 1 + i), 2);

    // Header: version 1.0, a four-byte header and four-byte offsets.
    const std::string header = {1, 0, 4, 4};
    const std::string nameIndex = Index({info.name});
    const std::string stringIndex = Index(strings);
    // There are no global subroutines, but the index must still be present, here as a bare zero
    // count.
    const std::string globalSubrs = Index({});
    const std::string charstringIndex = Index(charstrings);

    // FullName and FamilyName both name string 392, info.name. Offsets take the five-byte form, so
    // this lambda returns the same size whatever offsets it is given.
    const auto topDict = [&](std::size_t charsetOffset, std::size_t charstringsOffset, std::size_t privateOffset) {
        std::string dict;
        AppendDictInteger(dict, kFirstCustomString);
        AppendOperator(dict, kOpNotice);
        AppendDictInteger(dict, kFirstCustomString + 1);
        AppendOperator(dict, kOpFullName);
        AppendDictInteger(dict, kFirstCustomString + 1);
        AppendOperator(dict, kOpFamilyName);
        for (const long value : bbox) AppendDictInteger(dict, static_cast<int>(value));
        AppendOperator(dict, kOpFontBBox);
        // The default matrix scales by 1/1000, so a matrix is written only for other units per em,
        // scaling by 1/unitsPerEm in both directions.
        if (info.unitsPerEm != 1000) {
            const double scale = 1.0 / info.unitsPerEm;
            for (const double value : {scale, 0.0, 0.0, scale, 0.0, 0.0}) AppendDictReal(dict, value);
            AppendEscapedOperator(dict, kOpFontMatrix);
        }
        AppendDictOffset(dict, charsetOffset);
        AppendOperator(dict, kOpCharset);
        AppendDictOffset(dict, charstringsOffset);
        AppendOperator(dict, kOpCharStrings);
        // Private takes two operands: its size, then its offset.
        AppendDictInteger(dict, static_cast<int>(privateDict.size()));
        AppendDictOffset(dict, privateOffset);
        AppendOperator(dict, kOpPrivate);
        return dict;
    };
    // The dictionary's size does not depend on the offsets, so a first pass measures it.
    const std::size_t topDictIndexSize = Index({topDict(0, 0, 0)}).size();
    // Every offset counts from the start of the program and follows from the sizes of the parts
    // before it.
    const std::size_t charsetOffset =
        header.size() + nameIndex.size() + topDictIndexSize + stringIndex.size() + globalSubrs.size();
    const std::size_t charstringsOffset = charsetOffset + charset.size();
    const std::size_t privateOffset = charstringsOffset + charstringIndex.size();

    // The parts are joined in the order the offsets were computed with; changing either order
    // moves the parts away from their offsets.
    return header + nameIndex + Index({topDict(charsetOffset, charstringsOffset, privateOffset)}) + stringIndex +
           globalSubrs + charset + charstringIndex + privateDict;
}

} // namespace velmora::pdf
