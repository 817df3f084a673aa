// Whole documents written from nothing: their structure, and what viewers make of them.

#include "core/format_broja.h"
#include "reports/pdf/cp1250.h"
#include "reports/pdf/my_pdf.h"
#include "reports/pdf/text_measure.h"
#include "reports/tests/pdf_test_support.h"

#include <gtest/gtest.h>
#include <regex>

namespace velmora::pdf {
namespace {

using testing::ExtractText;
using testing::FileBytes;
using testing::OutputFile;
using testing::ReadersAccept;
using testing::RunTool;

using testing::ObjectText;

// A document with no added page has the catalog as object 1, the page tree as 2, the page as 3, an
// empty content stream as 4 and twenty fonts as 5 to 24. With object 0 that makes /Size 25. The
// structure lines end in a carriage return.
TEST(PdfNewDocument, OnePageHasObjectsOneToFourThenTwentyFontsAndATrailerOfSize25) {
    auto pdf = TMyPDF::Create(false);
    pdf.OutputFile = OutputFile("one-page.pdf");
    pdf.SaveDocument();
    const auto bytes = FileBytes(pdf.OutputFile);

    EXPECT_TRUE(bytes.starts_with("%PDF-1.3\n"));
    EXPECT_NE(ObjectText(bytes, 1).find("/Type /Catalog/Pages 2 0 R"), std::string::npos);
    EXPECT_NE(ObjectText(bytes, 2).find("/Type /Pages/Count 1/Kids [ 3 0 R ]"), std::string::npos);
    EXPECT_NE(ObjectText(bytes, 3).find("/Type /Page/MediaBox [0 0 595 842]/Parent 2 0 R/Contents 4 0 R"),
              std::string::npos);
    EXPECT_NE(ObjectText(bytes, 4).find("/Length 0"), std::string::npos);
    for (int font = 5; font <= 24; ++font)
        EXPECT_FALSE(ObjectText(bytes, font).empty()) << "object " << font;
    EXPECT_TRUE(ObjectText(bytes, 25).empty());
    EXPECT_NE(bytes.find("trailer\r<<\r/Size 25\r/Root 1 0 R\r>>\r"), std::string::npos);
    EXPECT_TRUE(bytes.ends_with("%%EOF\r"));

    const auto page = ObjectText(bytes, 3);
    // The page's font resources map names to font objects; these eight cover italic and non-italic
    // faces.
    for (const auto* resource : {"/MFCN 5 0 R", "/MFCNI 8 0 R", "/MFTNR 9 0 R", "/MFTNRI 10 0 R",
                                 "/MFCAL 11 0 R", "/MFVERI 18 0 R", "/MFVER 15 0 R", "/MFCALI 22 0 R"})
        EXPECT_NE(page.find(resource), std::string::npos) << resource;
    EXPECT_TRUE(ReadersAccept(pdf.OutputFile));
}

// One extra page adds a page object and a content stream, so the table must hold 26 entries, each
// pointing at the exact "N 0 obj" it names.
TEST(PdfNewDocument, CrossReferenceOffsetsPointAtTheirObjects) {
    auto pdf = TMyPDF::Create(false);
    pdf.OutputFile = OutputFile("offsets.pdf");
    pdf.NewPage(false);
    pdf.SaveDocument();
    const auto bytes = FileBytes(pdf.OutputFile);

    // The table is small; the regular expression never runs over the font programs.
    const auto startxref = bytes.rfind("startxref\r");
    // The search starts before "startxref", so it skips the "xref" inside that word and finds the
    // table itself.
    const std::string table = bytes.substr(bytes.rfind("xref\r", startxref - 1));
    const std::regex entry("(\\d+) 1\\r(\\d{10}) (\\d{5}) n\\r\\n");
    int checked = 0;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), entry); it != std::sregex_iterator();
         ++it) {
        const auto offset = std::stoul((*it)[2].str());
        // Six is the length of " 0 obj" that follows the object number.
        EXPECT_EQ(bytes.compare(offset, (*it)[1].length() + 6, (*it)[1].str() + " 0 obj"), 0)
            << (*it)[0].str();
        ++checked;
    }
    EXPECT_EQ(checked, 26);
    // Ten skips "startxref\r", and the number after it must point at the table's "xref".
    EXPECT_EQ(bytes.compare(std::stoul(bytes.substr(startxref + 10)), 5, "xref\r"), 0);
    EXPECT_TRUE(ReadersAccept(pdf.OutputFile));
}

// Every style the writer has, each font resource with and without italic and bold.
const std::pair<const char*, const char*> kEveryStyle[] = {
    {"", "Calibri"},
    {"[fsItalic]", "Calibri"},
    {"[fsBold]", "Calibri"},
    {"[fsBold,fsItalic]", "Calibri"},
    {"", "Verdana"},
    {"[fsItalic]", "Verdana"},
    {"[fsBold]", "Verdana"},
    {"", "Tahoma"},
    {"[fsItalic]", "Tahoma"},
    {"", "Courier New"},
    {"[fsItalic]", "Courier New"},
    {"[fsBold]", "Times New Roman"},
    {"", "Times New Roman"},
    {"[fsItalic]", "Times New Roman"},
    {"", "Arial"},
};

TEST(PdfNewDocument, EveryLetterAndDigitComesBackFromEveryStyle) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 čćđšžČĆĐŠŽ";
    auto pdf = TMyPDF::Create(false);
    pdf.OutputFile = OutputFile("every-style.pdf");
    double y = 0.7;
    for (const auto& [style, font] : kEveryStyle) {
        pdf.FontStyle.SetStyle(style, font, 0);
        pdf.TextOut(letters + " " + font, 10, 0.5, y, 0, 0, true);
        y += 0.6;
    }
    pdf.SaveDocument();

    EXPECT_TRUE(ReadersAccept(pdf.OutputFile));
    const auto text = ExtractText(pdf.OutputFile);
    std::size_t from = 0;
    for (const auto& [style, font] : kEveryStyle) {
        const auto at = text.find(letters + " " + font + "\n", from);
        EXPECT_NE(at, std::string::npos) << style << font << " in:\n" << text;
        if (at != std::string::npos) from = at + 1;
    }
    EXPECT_EQ(pdf.UnrepresentableCharacters(), 0u);
}

// Viewers place every character by the widths the PDF declares (or, for the fonts it does
// not embed, by the face they put in); the layout measured the same text with MeasureFor.
// Both must agree, or labels run into their values and underlines miss their words.
TEST(PdfNewDocument, ViewersSpaceTextAsTheLayoutMeasuredIt) {
    const std::string words = "Račun broj 12 za Žepče, ćevapi i đuveč: ŠĐČĆŽ";
    constexpr int kSize = 20;
    for (const auto& [style, font] : kEveryStyle) {
        auto pdf = TMyPDF::Create(false);
        pdf.OutputFile = OutputFile("widths.pdf");
        pdf.FontStyle.SetStyle(style, font, 0);
        pdf.TextOut(words, kSize, 0.5, 2, 0, 0, true);
        pdf.SaveDocument();
        // Words as <word xMin=".." yMin=".." xMax=".." yMax="..">; the first starts the line,
        // the last ends it.
        const auto boxes = RunTool("pdftotext -bbox '" + pdf.OutputFile.string() + "' -").output;
        // Only xMin and xMax are captured. The smallest xMin and the largest xMax give the line's
        // span.
        const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"");
        double left = 1e9, right = 0;
        for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator();
             ++it) {
            left = std::min(left, velmora::procitajBrojSTackom((*it)[1].str()).value());
            right = std::max(right, velmora::procitajBrojSTackom((*it)[2].str()).value());
        }
        const bool italic = std::string(style).find("fsItalic") != std::string::npos;
        // The width the layout expects comes from the same measuring function, applied to the
        // code-page bytes at size 20.
        const double measured = MeasureFor(font, italic).TextWidth(Utf8ToCp1250(words).bytes, kSize);
        // An x of 0.5 inch is 36 points, and the width may differ from the measure by up to one
        // point.
        EXPECT_NEAR(left, 36, 0.5) << style << font;
        EXPECT_NEAR(right - left, measured, 1.0) << style << font;
    }
}

// "≈" and the two Japanese characters are outside the code page, which makes three question marks.
// "€" is in it and survives.
TEST(PdfNewDocument, CharactersOutsideTheCodePageBecomeQuestionMarksAndAreCounted) {
    auto pdf = TMyPDF::Create(false);
    pdf.OutputFile = OutputFile("unrepresentable.pdf");
    pdf.TextOut("Iznos ≈ 5 €, 日本", 12, 1, 1, 0, 0, true);
    pdf.SaveDocument();

    EXPECT_EQ(pdf.UnrepresentableCharacters(), 3u);
    EXPECT_TRUE(ReadersAccept(pdf.OutputFile));
    EXPECT_NE(ExtractText(pdf.OutputFile).find("Iznos ? 5 €, ??"), std::string::npos);
}

// Pages are filled in reverse, 2 then 1 then 0. Extracted text follows page order, so "još na
// prvoj" falling between "Strana 1" and "Strana 2" proves it stayed on the first page after the
// out-of-range select.
TEST(PdfNewDocument, EveryPageRendersAndKeepsItsOwnText) {
    auto pdf = TMyPDF::Create(false);
    pdf.OutputFile = OutputFile("pages.pdf");
    pdf.NewPage(false);
    pdf.NewPage(false);
    for (int page = 2; page >= 0; --page) {
        pdf.SelectPage(page);
        pdf.TextOut("Strana " + std::to_string(page + 1), 12, 1, 1, 0, 0, true);
    }
    pdf.SelectPage(7); // ignored: the last page stays current
    pdf.TextOut("još na prvoj", 12, 1, 2, 0, 0, true);
    pdf.SaveDocument();

    EXPECT_EQ(pdf.PageCount(), 3);
    EXPECT_EQ(pdf.CurrentPage(), 0);
    EXPECT_TRUE(ReadersAccept(pdf.OutputFile));
    const auto text = ExtractText(pdf.OutputFile);
    const auto first = text.find("Strana 1");
    const auto extra = text.find("još na prvoj");
    const auto second = text.find("Strana 2");
    const auto third = text.find("Strana 3");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, extra);
    EXPECT_LT(extra, second);
    EXPECT_LT(second, third);
    // pdftoppm renders at 20 dpi, and one PNG must appear for each of the three pages.
    EXPECT_EQ(RunTool("pdftoppm -r 20 -png '" + pdf.OutputFile.string() + "' '" +
                      testing::OutputFile("pages").string() + "'")
                  .exitCode,
              0);
    for (const auto* png : {"pages-1.png", "pages-2.png", "pages-3.png"})
        EXPECT_TRUE(std::filesystem::exists(OutputFile(png))) << png;
}

// Every page written without a template carries its box: the one given, or the A4 page the
// coordinates assume, which a landscape page keeps and turns by its /Rotate.
TEST(PdfNewDocument, EveryPageCarriesItsMediaBoxAndLandscapePagesAreTurned) {
    struct Case {
        const char* name;
        bool landscape;
        const char* mediaBox; // nullptr: none given
        const char* pageDictionary;
        const char* pdfinfoSize;
        const char* pdfinfoRotation;
    };
    // A landscape page keeps the portrait A4 box and adds /Rotate 90, which pdfinfo reports as
    // size 595 x 842 with rotation 90.
    const Case cases[] = {
        {"a4", false, nullptr, "/Type /Page/MediaBox [0 0 595 842]/Parent", "595 x 842 pts (A4)", "0"},
        {"landscape", true, nullptr, "/Type /Page/MediaBox [0 0 595 842]/Rotate 90/Parent",
         "595 x 842 pts (A4)", "90"},
        {"given", false, "[0 0 612 792]", "/Type /Page/MediaBox [0 0 612 792]/Parent",
         "612 x 792 pts (letter)", "0"},
    };
    for (const auto& c : cases) {
        auto pdf =
            c.mediaBox ? TMyPDF::CreateWithMediaBox(c.landscape, c.mediaBox) : TMyPDF::Create(c.landscape);
        pdf.OutputFile = OutputFile(std::string(c.name) + "-boxes.pdf");
        pdf.NewPage(false);
        pdf.TextOut("Strana", 12, 1, 1, c.landscape ? 90 : 0, 0, true);
        pdf.SaveDocument();
        const auto bytes = FileBytes(pdf.OutputFile);
        // After NewPage the two page dictionaries are objects 3 and 5, and both must carry the
        // same box and rotation.
        EXPECT_NE(ObjectText(bytes, 3).find(c.pageDictionary), std::string::npos)
            << c.name << ObjectText(bytes, 3);
        EXPECT_NE(ObjectText(bytes, 5).find(c.pageDictionary), std::string::npos)
            << c.name << ObjectText(bytes, 5);
        EXPECT_TRUE(ReadersAccept(pdf.OutputFile)) << c.name;
        for (const auto* page : {"Page    1", "Page    2"}) {
            EXPECT_TRUE(testing::PdfInfoField(pdf.OutputFile, std::string(page) + " size", 2)
                            .starts_with(c.pdfinfoSize))
                << c.name << " " << page;
            EXPECT_EQ(testing::PdfInfoField(pdf.OutputFile, std::string(page) + " rot", 2), c.pdfinfoRotation)
                << c.name << " " << page;
        }
    }
}

// Equal bytes from two saves show that saving leaves nothing behind that changes the next file.
TEST(PdfNewDocument, SavingTwiceGivesTheSameFile) {
    auto pdf = TMyPDF::Create(false);
    pdf.OutputFile = OutputFile("twice.pdf");
    pdf.TextOut("isto", 12, 1, 1, 0, 0, true);
    pdf.SaveDocument();
    const auto first = FileBytes(pdf.OutputFile);
    pdf.SaveDocument();
    EXPECT_EQ(FileBytes(pdf.OutputFile), first);
    EXPECT_TRUE(ReadersAccept(pdf.OutputFile));
}

} // namespace
} // namespace velmora::pdf
