#include "reports/pdf/text_measure.h"

#include "reports/pdf/cp1250.h"
#include "reports/pdf/font_family.h"
#include "reports/pdf/glyph_names.h"
#include "reports/pdf/installed_fonts.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>

namespace velmora::pdf {

namespace {

class FixedPitchMeasure : public TextMeasure {
public:
    int Advance(std::uint8_t) const override { return 600; }
    // Courier's ascent and descent.
    int LineHeight() const override { return 1133; }
};

class TrueTypeMeasure : public TextMeasure {
public:
    explicit TrueTypeMeasure(const TrueTypeFont& font) {
        // A code is drawn with the glyph its name in the PDF's encoding stands for (the
        // no-break space with the space); codes the font or the code page lack are drawn with
        // the font's .notdef glyph.
        for (int code = 0; code < 256; ++code) {
            const auto name = GlyphName(Cp1250ToUnicode(static_cast<std::uint8_t>(code)));
            const auto glyph = name.empty() ? std::nullopt : font.GlyphOf(UnicodeOfGlyphName(name));
            advances_[code] = font.AdvanceInThousandths(glyph.value_or(0));
        }
        lineHeight_ = font.InThousandths(font.Ascender() - font.Descender());
    }
    int Advance(std::uint8_t code) const override { return advances_[code]; }
    int LineHeight() const override { return lineHeight_; }

private:
    std::array<int, 256> advances_{};
    int lineHeight_ = 0;
};

// The family whose glyphs the PDF shows; Courier has no measure of its own, all its advances
// are 600.
InstalledFamily DrawnFamily(FontFamily family) {
    switch (family) {
    case FontFamily::Calibri:
    case FontFamily::Verdana:
    case FontFamily::Tahoma:
        return InstalledFamily::Carlito;
    case FontFamily::TimesNewRoman:
        return InstalledFamily::LiberationSerif;
    case FontFamily::Courier:
    case FontFamily::Arial:
    case FontFamily::Other:
        break;
    }
    return InstalledFamily::LiberationMono;
}

} // namespace

double TextMeasure::TextWidth(std::string_view cp1250Text, double sizePoints) const {
    long thousandths = 0;
    for (const char c : cp1250Text) thousandths += Advance(static_cast<std::uint8_t>(c));
    return thousandths * sizePoints / 1000.0;
}

const TextMeasure& MeasureFor(std::string_view fontName, bool italic) {
    static const FixedPitchMeasure fixedPitch;
    const auto family = DrawnFamily(FontFamilyOf(fontName));
    if (family == InstalledFamily::LiberationMono) return fixedPitch;

    static std::mutex guard;
    static std::map<std::tuple<InstalledFamily, bool>, std::unique_ptr<TextMeasure>> measures;
    const std::lock_guard lock(guard);
    auto& measure = measures[{family, italic}];
    if (!measure) measure = std::make_unique<TrueTypeMeasure>(InstalledFont(family, false, italic));
    return *measure;
}

std::filesystem::path DrawnFontFile(std::string_view fontName, bool italic) {
    return InstalledFontFile(DrawnFamily(FontFamilyOf(fontName)), false, italic);
}

} // namespace velmora::pdf
