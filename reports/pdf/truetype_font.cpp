/*
 * Parses a TrueType font held in memory and answers the program's questions about it. The
 * constructor reads the table directory, then the head, hhea and maxp fields, and then the format
 * 4 character map. Every later query reads big-endian fields straight out of the kept byte string
 * through the Bytes reader. A read past the end or a missing required table throws PdfError with
 * the broken-font message, and Load rethrows it with the file path attached. Outline walks loca
 * and glyf and recurses into composite components with a combined affine transform, under a depth
 * limit.
 */
#include "reports/pdf/truetype_font.h"

#include "reports/pdf/file_bytes.h"
#include "reports/pdf/pdf_error.h"

#include <cmath>

namespace velmora::pdf {

namespace {

const std::string kBrokenFont = "Neispravan font";

// Big-endian reader over a borrowed string. It holds only a reference, so the string must outlive
// it; each method builds one over bytes_ for a single call. Every multi-byte read goes through U8,
// so reading past the end throws PdfError instead of touching memory beyond the data.
class Bytes {
public:
    explicit Bytes(const std::string& data) : data_(data) {}

    std::uint8_t U8(std::size_t offset) const {
        if (offset >= data_.size()) throw PdfError(kBrokenFont);
        return static_cast<std::uint8_t>(data_[offset]);
    }
    // Most significant byte first: bytes 0x01 0x2C give 0x012C, which is 300.
    std::uint16_t U16(std::size_t offset) const {
        return static_cast<std::uint16_t>(U8(offset) << 8 | U8(offset + 1));
    }
    std::int16_t I16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    std::uint32_t U32(std::size_t offset) const {
        return static_cast<std::uint32_t>(U16(offset)) << 16 | U16(offset + 2);
    }
    // Signed 2.14 fixed point: 0x4000 reads as 1.0 and 0xC000 (−16384) as −1.0.
    double F2Dot14(std::size_t offset) const { return I16(offset) / 16384.0; }

private:
    const std::string& data_;
};

// Composite glyph flags of the 'glyf' table.
constexpr std::uint16_t kArgsAreWords = 0x0001;
constexpr std::uint16_t kArgsAreOffsets = 0x0002;
constexpr std::uint16_t kHasScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kHasXYScale = 0x0040;
constexpr std::uint16_t kHasTwoByTwo = 0x0080;

// Simple glyph flags.
constexpr std::uint8_t kOnCurve = 0x01;
constexpr std::uint8_t kShortX = 0x02;
constexpr std::uint8_t kShortY = 0x04;
constexpr std::uint8_t kRepeat = 0x08;
constexpr std::uint8_t kSameOrPositiveX = 0x10;
constexpr std::uint8_t kSameOrPositiveY = 0x20;

// Components nest rarely more than twice; a deeper chain is a broken or hostile font.
constexpr int kMaxComponentDepth = 8;

// Decodes one axis of a simple glyph's points, stored as deltas from the previous point. With the
// short flag, one unsigned byte follows, and the same/positive flag gives its sign. Without the
// short flag, the same flag means a zero delta with no bytes read; otherwise a signed 16-bit delta
// follows. pos is advanced past what was read, so the y call continues where the x call ended.
// Example: short+positive with byte 5, then short alone with byte 3, give values 5 and 2.
std::vector<std::int32_t> ReadCoordinates(const Bytes& in, std::size_t& pos, const std::vector<std::uint8_t>& flags,
                                          std::uint8_t shortFlag, std::uint8_t sameFlag) {
    std::vector<std::int32_t> values;
    values.reserve(flags.size());
    std::int32_t value = 0;
    for (const auto flag : flags) {
        if (flag & shortFlag) {
            const auto delta = in.U8(pos++);
            value += (flag & sameFlag) ? delta : -delta;
        } else if (!(flag & sameFlag)) {
            value += in.I16(pos);
            pos += 2;
        }
        values.push_back(value);
    }
    return values;
}

} // namespace

// The file is read outside the try, so only errors raised while parsing get the path appended.
TrueTypeFont TrueTypeFont::Load(const std::filesystem::path& file) {
    auto bytes = ReadFileBytes(file);
    try {
        return TrueTypeFont(std::move(bytes));
    } catch (const PdfError&) {
        throw PdfError(kBrokenFont + ": " + file.string());
    }
}

TrueTypeFont::TrueTypeFont(std::string bytes) : bytes_(std::move(bytes)) {
    const Bytes in(bytes_);
    // numTables sits at offset 4 of the offset table. The 16-byte table records start at 12 and
    // hold the tag, checksum, offset and length; the checksum is not checked.
    const auto tableCount = in.U16(4);
    for (std::size_t i = 0; i < tableCount; ++i) {
        const std::size_t record = 12 + i * 16;
        const std::string tag = {static_cast<char>(in.U8(record)), static_cast<char>(in.U8(record + 1)),
                                 static_cast<char>(in.U8(record + 2)), static_cast<char>(in.U8(record + 3))};
        const Table table{in.U32(record + 8), in.U32(record + 12)};
        // The sum is taken in std::size_t, so offset plus length does not wrap at 32 bits where
        // size_t is wider. A table reaching past the end of the file is rejected here.
        if (std::size_t{table.offset} + table.length > bytes_.size()) throw PdfError(kBrokenFont);
        // A duplicate tag keeps the last record.
        tables_[tag] = table;
    }
    const auto head = RequireTable("head");
    // head: unitsPerEm at 18, the bounding box at 36 to 42, and indexToLocFormat at 50, where 1
    // means 32-bit loca offsets and any other value 16-bit halved ones.
    unitsPerEm_ = in.U16(head.offset + 18);
    longOffsets_ = in.I16(head.offset + 50) == 1;
    boundingBox_ = {in.I16(head.offset + 36), in.I16(head.offset + 38), in.I16(head.offset + 40), in.I16(head.offset + 42)};
    const auto hhea = RequireTable("hhea");
    // hhea: ascender at 4, descender at 6, numberOfHMetrics at 34. The descender is normally
    // negative, so Ascender() − Descender() is the full height.
    ascender_ = in.I16(hhea.offset + 4);
    descender_ = in.I16(hhea.offset + 6);
    metricCount_ = in.U16(hhea.offset + 34);
    // numGlyphs is at offset 4 of maxp.
    glyphCount_ = in.U16(RequireTable("maxp").offset + 4);
    // A zero units-per-em would divide by zero in InThousandths. A zero metric count would make
    // metricCount_ − 1 wrap in AdvanceWidth.
    if (unitsPerEm_ == 0 || metricCount_ == 0) throw PdfError(kBrokenFont);
    // This must follow the maxp read, because the map drops glyph ids at or past glyphCount_.
    ReadCharacterMap();
}

TrueTypeFont::Table TrueTypeFont::RequireTable(const char* tag) const {
    const auto found = tables_.find(tag);
    if (found == tables_.end()) throw PdfError(kBrokenFont);
    return found->second;
}

// Only the Unicode map of format 4 is read: it covers the whole Basic Multilingual Plane,
// which holds every character of Windows-1250.
void TrueTypeFont::ReadCharacterMap() {
    const Bytes in(bytes_);
    const auto cmap = RequireTable("cmap");
    // Encoding records are 8 bytes each: platform, encoding, and a subtable offset counted from
    // the start of cmap.
    const auto subtableCount = in.U16(cmap.offset + 2);
    for (std::size_t i = 0; i < subtableCount; ++i) {
        const std::size_t record = cmap.offset + 4 + i * 8;
        const auto platform = in.U16(record);
        const auto encoding = in.U16(record + 2);
        const std::size_t subtable = cmap.offset + in.U32(record + 4);
        // Only platform 3 encoding 1 (Windows Unicode BMP) in format 4 is taken. The first such
        // subtable wins; if there is none, the constructor throws.
        if (platform != 3 || encoding != 1 || in.U16(subtable) != 4) continue;
        // segCountX2 at offset 6 is halved. endCode starts at 14, and a 2-byte reserved pad lies
        // between it and startCode; idDelta and idRangeOffset follow.
        const std::size_t segments = in.U16(subtable + 6) / 2;
        const std::size_t ends = subtable + 14;
        const std::size_t starts = ends + segments * 2 + 2;
        const std::size_t deltas = starts + segments * 2;
        const std::size_t rangeOffsets = deltas + segments * 2;
        for (std::size_t s = 0; s < segments; ++s) {
            const std::uint32_t end = in.U16(ends + s * 2);
            const std::uint32_t start = in.U16(starts + s * 2);
            const auto delta = in.U16(deltas + s * 2);
            const auto rangeOffset = in.U16(rangeOffsets + s * 2);
            // 0xFFFF closes the last segment and is skipped. The counter is 32-bit, so code <= end
            // cannot wrap when end is 0xFFFF.
            for (std::uint32_t code = start; code <= end && code != 0xFFFF; ++code) {
                std::uint16_t glyph = 0;
                // The glyph is code plus delta modulo 65536: code 0x41 with delta 0xFFE3 (−29)
                // gives glyph 36.
                if (rangeOffset == 0) {
                    glyph = static_cast<std::uint16_t>(code + delta);
                } else {
                    // A nonzero range offset is a byte distance counted from this segment's own
                    // idRangeOffset entry. The glyph id is read at that entry plus rangeOffset
                    // plus twice the code's index in the segment. A zero there stays missing;
                    // otherwise delta is added.
                    const std::size_t at = rangeOffsets + s * 2 + rangeOffset + (code - start) * 2;
                    glyph = in.U16(at);
                    if (glyph != 0) glyph = static_cast<std::uint16_t>(glyph + delta);
                }
                // Glyph 0 and ids at or past glyphCount_ are left out, so GlyphOf returns nullopt
                // for them. emplace keeps the first mapping when two segments give the same code.
                if (glyph != 0 && glyph < glyphCount_) characterMap_.emplace(code, glyph);
            }
        }
        return;
    }
    throw PdfError(kBrokenFont);
}

std::optional<std::uint16_t> TrueTypeFont::GlyphOf(char32_t unicode) const {
    const auto found = characterMap_.find(unicode);
    if (found == characterMap_.end()) return std::nullopt;
    return found->second;
}

int TrueTypeFont::AdvanceWidth(std::uint16_t glyph) const {
    const Bytes in(bytes_);
    const auto hmtx = RequireTable("hmtx");
    // Glyphs past the last long metric share its advance. hmtx entries are 4 bytes (advance, then
    // left side bearing), so the advance of entry n is at 4n.
    const std::uint16_t metric = glyph < metricCount_ ? glyph : static_cast<std::uint16_t>(metricCount_ - 1);
    return in.U16(hmtx.offset + std::size_t{metric} * 4);
}

int TrueTypeFont::AdvanceInThousandths(std::uint16_t glyph) const { return InThousandths(AdvanceWidth(glyph)); }

// Example: 1229 units at 2048 per em give 600.098, rounded to 600. lround rounds halves away from
// zero.
int TrueTypeFont::InThousandths(int fontUnits) const {
    return static_cast<int>(std::lround(fontUnits * 1000.0 / unitsPerEm_));
}

std::vector<Contour> TrueTypeFont::Outline(std::uint16_t glyph) const {
    // The matrix is [a b c d e f], meaning x' = a·x + c·y + e and y' = b·x + d·y + f, as place
    // computes.
    const double identity[6] = {1, 0, 0, 1, 0, 0};
    std::vector<Contour> contours;
    AppendOutline(glyph, identity, 0, contours);
    return contours;
}

void TrueTypeFont::AppendOutline(std::uint16_t glyph, const double transform[6], int depth,
                                 std::vector<Contour>& out) const {
    // The glyph check also keeps the loca read for glyph + 1 within its numGlyphs + 1 entries. The
    // depth check stops runaway recursion through components.
    if (glyph >= glyphCount_ || depth > kMaxComponentDepth) throw PdfError(kBrokenFont);
    const Bytes in(bytes_);
    const auto loca = RequireTable("loca");
    const auto glyf = RequireTable("glyf");
    // A short loca stores offsets halved, so the value is doubled. A glyph's data runs from its
    // own offset to the next glyph's offset.
    const std::size_t start = longOffsets_ ? in.U32(loca.offset + std::size_t{glyph} * 4)
                                           : std::size_t{in.U16(loca.offset + std::size_t{glyph} * 2)} * 2;
    const std::size_t end = longOffsets_ ? in.U32(loca.offset + (std::size_t{glyph} + 1) * 4)
                                         : std::size_t{in.U16(loca.offset + (std::size_t{glyph} + 1) * 2)} * 2;
    // An end before the start is treated like an empty glyph rather than as an error.
    if (end <= start) return; // a glyph without outline, such as the space
    // Only the end is checked against the glyf length; each later read is still bounded by Bytes.
    if (end > glyf.length) throw PdfError(kBrokenFont);
    const std::size_t base = glyf.offset + start;
    // numberOfContours comes first: a negative count marks a composite glyph. A 10-byte header
    // (count plus bounding box) precedes the glyph data.
    const auto contourCount = in.I16(base);
    const auto place = [transform](double x, double y, bool onCurve) {
        return OutlinePoint{transform[0] * x + transform[2] * y + transform[4],
                            transform[1] * x + transform[3] * y + transform[5], onCurve};
    };

    if (contourCount >= 0) {
        std::vector<std::uint16_t> contourEnds;
        for (int c = 0; c < contourCount; ++c) contourEnds.push_back(in.U16(base + 10 + c * 2));
        // endPtsOfContours holds the last point index of each contour, so the point count is the
        // last value plus one.
        const std::size_t pointCount = contourEnds.empty() ? 0 : std::size_t{contourEnds.back()} + 1;
        std::size_t pos = base + 10 + contourCount * 2;
        pos += 2 + in.U16(pos); // hinting instructions are of no use to an unhinted outline
        std::vector<std::uint8_t> flags;
        while (flags.size() < pointCount) {
            const auto flag = in.U8(pos++);
            // A repeat flag is followed by a count of extra copies: a flag then 3 gives four
            // points. A run may overshoot the point count; the resize below trims it.
            const std::size_t repeat = (flag & kRepeat) ? 1 + std::size_t{in.U8(pos++)} : 1;
            flags.insert(flags.end(), repeat, flag);
        }
        flags.resize(pointCount);
        const auto xs = ReadCoordinates(in, pos, flags, kShortX, kSameOrPositiveX);
        const auto ys = ReadCoordinates(in, pos, flags, kShortY, kSameOrPositiveY);
        std::size_t first = 0;
        for (const auto last : contourEnds) {
            // Contour ends must not go backward and must lie inside the point list, or xs and ys
            // would be indexed out of range.
            if (last < first || last >= pointCount) throw PdfError(kBrokenFont);
            Contour contour;
            // Points are transformed as they are copied, so a component's contours arrive already
            // in the top glyph's coordinates.
            for (std::size_t p = first; p <= last; ++p) contour.push_back(place(xs[p], ys[p], flags[p] & kOnCurve));
            out.push_back(std::move(contour));
            first = std::size_t{last} + 1;
        }
        return;
    }

    // Component records follow the header. Each holds flags and a glyph index, then arguments and
    // an optional transform whose sizes the flags select.
    std::size_t pos = base + 10;
    std::uint16_t flags = 0;
    do {
        flags = in.U16(pos);
        const auto component = in.U16(pos + 2);
        pos += 4;
        if (!(flags & kArgsAreOffsets)) throw PdfError(kBrokenFont); // point matching is not used by our fonts
        double dx = 0;
        double dy = 0;
        if (flags & kArgsAreWords) {
            dx = in.I16(pos), dy = in.I16(pos + 2);
            pos += 4;
        } else {
            // Byte arguments are signed, so 0xFF gives −1.
            dx = static_cast<std::int8_t>(in.U8(pos)), dy = static_cast<std::int8_t>(in.U8(pos + 1));
            pos += 2;
        }
        double a = 1, b = 0, c = 0, d = 1;
        // Only one scale form is read, in this order of precedence; without any of them the
        // component is only shifted.
        if (flags & kHasScale) {
            a = d = in.F2Dot14(pos);
            pos += 2;
        } else if (flags & kHasXYScale) {
            a = in.F2Dot14(pos), d = in.F2Dot14(pos + 2);
            pos += 4;
        } else if (flags & kHasTwoByTwo) {
            a = in.F2Dot14(pos), b = in.F2Dot14(pos + 2), c = in.F2Dot14(pos + 4), d = in.F2Dot14(pos + 6);
            pos += 8;
        }
        // The component's own transform, then the one its parent places it with.
        const double combined[6] = {
            transform[0] * a + transform[2] * b,  transform[1] * a + transform[3] * b,
            transform[0] * c + transform[2] * d,  transform[1] * c + transform[3] * d,
            transform[0] * dx + transform[2] * dy + transform[4],
            transform[1] * dx + transform[3] * dy + transform[5]};
        // The combined matrix applies the component's own matrix first and then the parent's, with
        // (dx, dy) mapped through the parent. Example: parent shift (100, 0), component offset
        // (20, 0) at scale 0.5; point (10, 0) lands at 0.5·10 + 120 = 125.
        AppendOutline(component, combined, depth + 1, out);
    } while (flags & kMoreComponents);
}

int TrueTypeFont::CapHeight() const {
    const auto os2 = tables_.find("OS/2");
    const Bytes in(bytes_);
    // sCapHeight lies at offset 88 and exists from OS/2 version 2, which needs at least 90 bytes.
    // Otherwise the ascender is returned.
    if (os2 == tables_.end() || os2->second.length < 90 || in.U16(os2->second.offset) < 2) return ascender_;
    return in.I16(os2->second.offset + 88);
}

double TrueTypeFont::ItalicAngle() const {
    const auto post = tables_.find("post");
    if (post == tables_.end()) return 0;
    const Bytes in(bytes_);
    // italicAngle is a 16.16 fixed value at offset 4: 0xFFF40000 gives −12.0.
    const auto fixed = static_cast<std::int32_t>(in.U32(post->second.offset + 4));
    return fixed / 65536.0;
}

std::string TrueTypeFont::Copyright() const {
    const Bytes in(bytes_);
    const auto name = RequireTable("name");
    // name table: count at 2, string storage offset at 4, then 12-byte records from 6 holding
    // platform, encoding, language, name id, length and offset.
    const auto count = in.U16(name.offset + 2);
    const std::size_t strings = name.offset + in.U16(name.offset + 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = name.offset + 6 + i * 12;
        // The first matching record is used, whatever its language.
        if (in.U16(record) != 3 || in.U16(record + 6) != 0) continue; // Windows platform, name id 0
        const std::size_t length = in.U16(record + 8);
        const std::size_t offset = strings + in.U16(record + 10);
        std::string text;
        // The notice is UTF-16; it is plain ASCII in every font we ship, anything else is dropped.
        for (std::size_t at = offset; at + 1 < offset + length; at += 2) {
            // Two bytes make one code unit, and an odd trailing byte is ignored. Units outside
            // printable ASCII, including each half of a surrogate pair, are dropped.
            const auto unit = in.U16(at);
            if (unit >= 0x20 && unit < 0x7F) text += static_cast<char>(unit);
        }
        return text;
    }
    return {};
}

} // namespace velmora::pdf
