// The one formatter and the machine-text readers: tables of cases, each checked under the C
// locale and again under the Bosnian desktop locale, which writes decimal commas.

#include "core/format_broja.h"
#include "core/tests/scoped_locale.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using velmora::testing::ScopedLocale;

// Each row holds one value and decimal count with three expected texts: sTackom (dot, no
// grouping), zaPrikaz (dot groups, comma decimals) and kaoFormatServera (comma groups, dot
// decimals).
struct SlucajFormata {
    const char* ime;
    double vrijednost;
    int decimale;
    const char* sTackom;
    const char* zaPrikaz;
    const char* kaoFormatServera;
};

// Halves go to the even digit on the decimal value, so 1.005 gives 1.00 and 1.015 gives 1.02;
// -0.004 rounds to a zero written without a minus sign, and 999.999 carries into a fourth digit
// that needs a group.
const SlucajFormata slucajeviFormata[] = {
    {"Zero", 0, 2, "0.00", "0,00", "0.00"},
    {"NegativeZeroHasNoSign", -0.004, 2, "0.00", "0,00", "0.00"},
    {"BelowAThousand", 999.999, 2, "1000.00", "1.000,00", "1,000.00"},
    {"MillionsNegative", -1234567.5, 2, "-1234567.50", "-1.234.567,50", "-1,234,567.50"},
    {"HalfToEven", 1.005, 2, "1.00", "1,00", "1.00"},
    {"HalfUp", 1.015, 2, "1.02", "1,02", "1.02"},
    {"NoDecimals", -2.5, 0, "-2", "-2", "-2"},
    {"ThreeDigitsNoGroup", 123.4, 1, "123.4", "123,4", "123.4"},
    {"FourDigits", 1234, 3, "1234.000", "1.234,000", "1,234.000"},
    {"Billion", 1e9, 2, "1000000000.00", "1.000.000.000,00", "1,000,000,000.00"},
};

void provjeriFormat() {
    for (const SlucajFormata& s : slucajeviFormata) {
        SCOPED_TRACE(s.ime);
        EXPECT_EQ(brojSTackom(s.vrijednost, s.decimale), s.sTackom);
        EXPECT_EQ(iznosZaPrikaz(s.vrijednost, s.decimale), s.zaPrikaz);
        EXPECT_EQ(iznosKaoFormatServera(s.vrijednost, s.decimale), s.kaoFormatServera);
    }
    // brojKratko drops trailing zeros and the sign of -0.0 but does not round, so 0.1 + 0.2 keeps
    // all seventeen significant digits of its binary error.
    EXPECT_EQ(brojKratko(17), "17");
    EXPECT_EQ(brojKratko(2.5), "2.5");
    EXPECT_EQ(brojKratko(-0.0), "0");
    EXPECT_EQ(brojKratko(0.1 + 0.2), "0.30000000000000004");
}

struct SlucajCitanja {
    const char* tekst;
    std::optional<double> broj;
};

// Only plain machine text is read: a comma decimal, a leading blank, trailing characters, a
// leading plus, inf and nan each give nullopt.
const SlucajCitanja slucajeviCitanja[] = {
    {"1434.55", 1434.55},
    {"-0.5", -0.5},
    {"17", 17},
    {"0", 0},
    {"", std::nullopt},
    {"1,5", std::nullopt},
    {" 1", std::nullopt},
    {"1.5x", std::nullopt},
    {"+1", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
};

void provjeriCitanje() {
    for (const SlucajCitanja& s : slucajeviCitanja) {
        SCOPED_TRACE(s.tekst);
        EXPECT_EQ(procitajBrojSTackom(s.tekst), s.broj);
    }
}

TEST(FormatBroja, FiguresUnderTheCLocale) {
    ScopedLocale c("C");
    provjeriFormat();
    provjeriCitanje();
}

TEST(FormatBroja, FiguresUnderTheBosnianLocaleAreTheSame) {
    ScopedLocale bs(velmora::testing::bosnianLocale);
    // A missing locale fails this test rather than skipping it, since the test command is expected
    // to generate that locale.
    ASSERT_TRUE(bs.set()) << "the test command generates " << velmora::testing::bosnianLocale;
    provjeriFormat();
    provjeriCitanje();
}

} // namespace
