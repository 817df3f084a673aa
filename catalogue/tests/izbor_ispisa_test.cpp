/*
 * Checks how IzborIspisa settles which output a print request uses (Pdf, Dos or Windows) and
 * whether the print-type group and the PDF box can be used. Its starting state comes from the
 * text-printing flag given to the constructor, and later calls may change it. Each parametrised
 * case builds a fresh IzborIspisa, runs one action on it, then compares the three things the
 * object reports. Further tests cover the six amounts kept by UpitIspisa and the amount parser
 * procitajIznos, which accepts a comma or a dot as the decimal mark.
 */
#include "catalogue/izbor_ispisa.h"
#include "catalogue/upit_ispisa.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::catalogue;

// One case of the output rules. ime becomes the test name, so it may hold only letters, digits and
// underscores and must be unique. pdfOmogucen defaults to true, so only the DOS-only case spells
// it out.
struct SlucajIspisa {
    const char* ime;
    bool tekstualno; // the global setting printToTxt is "da"
    std::function<void(IzborIspisa&)> radnja;
    Ispis ispis;
    bool vrstaOmogucena;
    bool pdfOmogucen = true;
};

class PravilaIspisa : public ::testing::TestWithParam<SlucajIspisa> {};

TEST_P(PravilaIspisa, OutputChoice) {
    const SlucajIspisa& c = GetParam();
    // A new object per case keeps one case's calls from leaking into the next.
    IzborIspisa izbor(c.tekstualno);
    c.radnja(izbor);
    EXPECT_EQ(izbor.ispis(), c.ispis);
    EXPECT_EQ(izbor.vrstaOmogucena(), c.vrstaOmogucena);
    EXPECT_EQ(izbor.pdfOmogucen(), c.pdfOmogucen);
}

// The action for cases that check only the state right after construction.
const auto nista = [](IzborIspisa&) {};

INSTANTIATE_TEST_SUITE_P(
    Slucajevi, PravilaIspisa,
    ::testing::Values(SlucajIspisa{"WithoutTextPrintingPdfAndWindows", false, nista, Ispis::Pdf, false},
                      SlucajIspisa{"WithTextPrintingDosIsChosen", true, nista, Ispis::Dos, true},
                      SlucajIspisa{"ClearingPdfWithoutTextPrintingLeavesWindows", false,
                                   [](auto& i) { i.postaviPdf(false); }, Ispis::Windows, false},
                      SlucajIspisa{"PdfOnAndOffDoesNotEnableTheGroup", false,
                                   [](auto& i) {
                                       // Without text printing, switching PDF on and off never
                                       // enables the type group. The closing Dos pick is therefore
                                       // expected to change nothing, and the output stays Windows.
                                       i.postaviPdf(false);
                                       i.postaviPdf(true);
                                       i.postaviPdf(false);
                                       i.izaberiVrstu(VrstaStampe::Dos);
                                   },
                                   Ispis::Windows, false},
                      SlucajIspisa{"CheckingPdfChoosesWindows", true, [](auto& i) { i.postaviPdf(true); },
                                   Ispis::Pdf, true},
                      SlucajIspisa{"PdfThenClearedPrintsOnWindows", true,
                                   [](auto& i) {
                                       // With text printing on, PDF is checked and then cleared.
                                       // The output falls back to Windows rather than to the Dos
                                       // that was chosen at the start.
                                       i.postaviPdf(true);
                                       i.postaviPdf(false);
                                   },
                                   Ispis::Windows, true},
                      SlucajIspisa{"ChoosingDosClearsPdf", true,
                                   [](auto& i) {
                                       // With PDF on, picking Dos is expected to clear PDF and
                                       // leave Dos as the output.
                                       i.postaviPdf(true);
                                       i.izaberiVrstu(VrstaStampe::Dos);
                                   },
                                   Ispis::Dos, true},
                      SlucajIspisa{"OnlyWindowsFixesWindowsWithPdf", true,
                                   [](auto& i) { i.nudiSamoWINprint(); }, Ispis::Pdf, false},
                      SlucajIspisa{"OnlyWindowsWithoutPdf", true,
                                   [](auto& i) {
                                       // Once only Windows printing is offered, the type group
                                       // stays disabled. Clearing PDF yields Windows, and the
                                       // later Dos pick has no effect.
                                       i.nudiSamoWINprint();
                                       i.postaviPdf(false);
                                       i.izaberiVrstu(VrstaStampe::Dos);
                                   },
                                   Ispis::Windows, false},
                      SlucajIspisa{"OnlyDosCannotBecomePdf", false,
                                   [](auto& i) {
                                       // Offering only DOS disables the PDF box as well, so
                                       // neither the PDF request nor the Windows pick moves the
                                       // output off Dos.
                                       i.nudiSamoDOSprint();
                                       i.postaviPdf(true);
                                       i.izaberiVrstu(VrstaStampe::Windows);
                                   },
                                   Ispis::Dos, false, false}),
    [](const auto& info) { return std::string(info.param.ime); });

// The amounts stay hidden until setZaSPRSDT, and all six start at zero.
TEST(UpitIspisa, SixAmountsStartAtZeroAndTakeTypedDecimals) {
    UpitIspisa upit(false);
    EXPECT_FALSE(upit.iznosiVidljivi());
    upit.setZaSPRSDT();
    EXPECT_TRUE(upit.iznosiVidljivi());
    for (double iznos : upit.iznosi())
        EXPECT_EQ(iznos, 0.0);
    EXPECT_FALSE(upit.upisiIznos(0, "1234,565")); // a cent more or less is no rounding to do silently
    // Here the dot is a thousands separator before a comma decimal, so this reads as 1234.56.
    EXPECT_TRUE(upit.upisiIznos(0, "1.234,56"));
    // With no comma, a dot with one digit after it is the decimal point.
    EXPECT_TRUE(upit.upisiIznos(3, "-12.5"));
    EXPECT_FALSE(upit.upisiIznos(5, "12a"));
    EXPECT_DOUBLE_EQ(upit.iznosi()[0], 1234.56);
    EXPECT_DOUBLE_EQ(upit.iznosi()[3], -12.5);
    // The refused "12a" leaves slot 5 at its starting zero.
    EXPECT_EQ(upit.iznosi()[5], 0.0);
    EXPECT_EQ(std::string(UpitIspisa::natpisiIznosa[3]), "Amortizacija");
    // The DOS-only restriction is forwarded to the IzborIspisa held in the public member ispis,
    // which moves from Pdf to Dos here.
    upit.nudiSamoDOSprint();
    EXPECT_EQ(upit.ispis.ispis(), Ispis::Dos);
}

// Text to parse and the expected result; nullopt means the text is refused.
struct SlucajIznosa {
    const char* tekst;
    std::optional<double> iznos;
};

class CitanjeIznosa : public ::testing::TestWithParam<SlucajIznosa> {};

TEST_P(CitanjeIznosa, TypedAmount) {
    EXPECT_EQ(procitajIznos(GetParam().tekst), GetParam().iznos);
}

// Empty text reads as zero instead of being refused, and surrounding spaces and a leading sign are
// allowed. A lone sign, a lone comma, a sign in the middle, letters and three digits after a comma
// are all refused.
INSTANTIATE_TEST_SUITE_P(Slucajevi, CitanjeIznosa,
                         ::testing::Values(SlucajIznosa{"", 0.0}, SlucajIznosa{"0", 0.0},
                                           SlucajIznosa{"12,50", 12.5}, SlucajIznosa{" -3.25 ", -3.25},
                                           SlucajIznosa{"+7", 7.0}, SlucajIznosa{"1.234,50", 1234.5},
                                           SlucajIznosa{"-", std::nullopt}, SlucajIznosa{",", std::nullopt},
                                           SlucajIznosa{"1-2", std::nullopt},
                                           SlucajIznosa{"abc", std::nullopt},
                                           SlucajIznosa{"2,345", std::nullopt}));

} // namespace
