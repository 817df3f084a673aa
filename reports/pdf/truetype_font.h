#pragma once
// Reads what the program needs from an installed TrueType font: advance widths and the
// character map for measuring text, and glyph outlines for building the embedded subsets.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora::pdf {

struct OutlinePoint {
    double x = 0;
    double y = 0;
    bool onCurve = true;
};

// A closed contour of quadratic segments, in font units.
using Contour = std::vector<OutlinePoint>;

class TrueTypeFont {
public:
    // Throws PdfError naming the file when it cannot be read or is not a TrueType font.
    static TrueTypeFont Load(const std::filesystem::path& file);
    explicit TrueTypeFont(std::string bytes);

    int UnitsPerEm() const { return unitsPerEm_; }
    int Ascender() const { return ascender_; }
    int Descender() const { return descender_; }
    // The height of capital letters (OS/2 version 2 and later); the ascender when not given.
    int CapHeight() const;
    std::uint16_t GlyphCount() const { return glyphCount_; }
    // xMin, yMin, xMax, yMax of all glyphs, in font units.
    const std::array<int, 4>& BoundingBox() const { return boundingBox_; }
    // Degrees counter-clockwise from the vertical; negative for a font leaning right.
    double ItalicAngle() const;

    std::optional<std::uint16_t> GlyphOf(char32_t unicode) const;
    int AdvanceWidth(std::uint16_t glyph) const;
    // The advance in thousandths of the font size, rounded as PDF /Widths arrays hold it.
    int AdvanceInThousandths(std::uint16_t glyph) const;
    int InThousandths(int fontUnits) const;
    // Composite glyphs come back resolved into the contours of their components.
    std::vector<Contour> Outline(std::uint16_t glyph) const;
    std::string Copyright() const;

private:
    struct Table {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    Table RequireTable(const char* tag) const;
    void ReadCharacterMap();
    void AppendOutline(std::uint16_t glyph, const double transform[6], int depth, std::vector<Contour>& out) const;

    std::string bytes_;
    std::unordered_map<std::string, Table> tables_;
    int unitsPerEm_ = 0;
    std::array<int, 4> boundingBox_{};
    int ascender_ = 0;
    int descender_ = 0;
    std::uint16_t glyphCount_ = 0;
    std::uint16_t metricCount_ = 0;
    bool longOffsets_ = false;
    std::unordered_map<char32_t, std::uint16_t> characterMap_;
};

} // namespace velmora::pdf
