// Whole documents written from nothing: their structure, and what viewers make of them.

#include "reports/pdf/my_pdf.h"
#include "reports/tests/pdf_test_support.h"

#include <gtest/gtest.h>
#include <regex>

namespace velmora::pdf {
namespace {

using testing::ExtractText;
using testing::FileBytes;
using testing::OutputFile;
using testing::PassesQpdfCheck;
using testing::RunTool;

const std::string kBosnianText = "Račun čćđšž ČĆĐŠŽ";

using testing::ObjectText;

TEST(PdfNewDocument, OnePageHasObjectsOneToFourThenTwentyFontsAndATrailerOfSize25) {
    auto pdf = TMyPDF::Create(false);
    pdf.OutputFile = OutputFile("one-page.pdf");
    pdf.SaveDocument();
    const auto bytes = FileBytes(pdf.OutputFile);

    EXPECT_TRUE(bytes.starts_with("%PDF-1.3\n"));
    EXPECT_NE(ObjectText(bytes, 1).find("/Type /Catalog/Pages 2 0 R"), std::string::npos);
    EXPECT_NE(ObjectText(bytes, 2).find("/Type /Pages/Count 1/Kids [ 3 0 R ]"), std::string::npos);
    EXPECT_NE(ObjectText(bytes, 3).find("/Type /Page/Parent 2 0 R/Contents 4 0 R"), std::string::npos);
    EXPECT_NE(ObjectText(bytes, 4).find("/Length 0"), std::string::npos);
    for (int font = 5; font <= 24; ++font) EXPECT_FALSE(ObjectText(bytes, font).empty()) << "object " << font;
    EXPECT_TRUE(ObjectText(bytes, 25).empty());
    EXPECT_NE(bytes.find("trailer\r<<\r/Size 25\r/Root 1 0 R\r>>\r"), std::string::npos);
    EXPECT_TRUE(bytes.ends_with("%%EOF\r"));

    const auto page = ObjectText(bytes, 3);
    for (const auto* resource : {"/MFCN 5 0 R", "/MFCNI 8 0 R", "/MFTNR 9 0 R", "/MFTNRI 10 0 R", "/MFCAL 11 0 R",
                                 "/MFVERI 18 0 R", "/MFVER 15 0 R", "/MFCALI 22 0 R"})
        EXPECT_NE(page.find(resource), std::string::npos) << resource;
    EXPECT_TRUE(PassesQpdfCheck(pdf.OutputFile));
}

TEST(PdfNewDocument, CrossReferenceOffsetsPointAtTheirObjects) {
    auto pdf = TMyPDF::Create(false);
    pdf.OutputFile = OutputFile("offsets.pdf");
    pdf.NewPage(false);
    pdf.SaveDocument();
    const auto bytes = FileBytes(pdf.OutputFile);

    // The table is small; the regular expression never runs over the font programs.
    const auto startxref = bytes.rfind("startxref\r");
    const std::string table = bytes.substr(bytes.rfind("xref\r", startxref - 1));
    const std::regex entry("(\\d+) 1\\r(\\d{10}) (\\d{5}) n\\r\\n");
    int checked = 0;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), entry); it != std::sregex_iterator(); ++it) {
        const auto offset = std::stoul((*it)[2].str());
        EXPECT_EQ(bytes.compare(offset, (*it)[1].length() + 6, (*it)[1].str() + " 0 obj"), 0) << (*it)[0].str();
        ++checked;
    }
    EXPECT_EQ(checked, 26);
    EXPECT_EQ(bytes.compare(std::stoul(bytes.substr(startxref + 10)), 5, "xref\r"), 0);
}

TEST(PdfNewDocument, BosnianTextComesBackFromEveryFontThatHoldsIt) {
    auto pdf = TMyPDF::Create(false);
    pdf.OutputFile = OutputFile("bosnian.pdf");
    const std::pair<const char*, const char*> fonts[] = {
        {"", "Calibri"}, {"", "Courier New"}, {"[fsItalic]", "Courier New"},
        {"[fsBold]", "Times New Roman"}, {"[fsItalic]", "Times New Roman"}, {"", "Arial"},
    };
    double y = 1;
    for (const auto& [style, font] : fonts) {
        pdf.FontStyle.SetStyle(style, font, 0);
        pdf.TextOut(kBosnianText + " " + font, 12, 1, y, 0, 0, true);
        y += 0.5;
    }
    pdf.SaveDocument();

    EXPECT_TRUE(PassesQpdfCheck(pdf.OutputFile));
    const auto text = ExtractText(pdf.OutputFile);
    for (const auto& [style, font] : fonts)
        EXPECT_NE(text.find(kBosnianText + " " + font), std::string::npos) << font << " in:\n" << text;
    EXPECT_EQ(pdf.UnrepresentableCharacters(), 0u);
}

TEST(PdfNewDocument, CharactersOutsideTheCodePageBecomeQuestionMarksAndAreCounted) {
    auto pdf = TMyPDF::Create(false);
    pdf.OutputFile = OutputFile("unrepresentable.pdf");
    pdf.TextOut("Iznos ≈ 5 €, 日本", 12, 1, 1, 0, 0, true);
    pdf.SaveDocument();

    EXPECT_EQ(pdf.UnrepresentableCharacters(), 3u);
    EXPECT_NE(ExtractText(pdf.OutputFile).find("Iznos ? 5 €, ??"), std::string::npos);
}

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
    EXPECT_TRUE(PassesQpdfCheck(pdf.OutputFile));
    const auto text = ExtractText(pdf.OutputFile);
    const auto first = text.find("Strana 1");
    const auto extra = text.find("još na prvoj");
    const auto second = text.find("Strana 2");
    const auto third = text.find("Strana 3");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, extra);
    EXPECT_LT(extra, second);
    EXPECT_LT(second, third);
    EXPECT_EQ(RunTool("pdftoppm -r 20 -png '" + pdf.OutputFile.string() + "' '" +
                      testing::OutputFile("pages").string() + "'")
                  .exitCode,
              0);
    for (const auto* png : {"pages-1.png", "pages-2.png", "pages-3.png"})
        EXPECT_TRUE(std::filesystem::exists(OutputFile(png))) << png;
}

TEST(PdfNewDocument, LandscapePagesAreTurnedAndMediaBoxesRepeated) {
    auto landscape = TMyPDF::Create(true);
    landscape.OutputFile = OutputFile("landscape.pdf");
    landscape.NewPage(false);
    landscape.SaveDocument();
    const auto landscapeBytes = FileBytes(landscape.OutputFile);
    EXPECT_NE(ObjectText(landscapeBytes, 3).find("/Type /Page/Rotate 90/Parent"), std::string::npos);
    EXPECT_NE(ObjectText(landscapeBytes, 5).find("/Rotate 90"), std::string::npos);
    EXPECT_TRUE(PassesQpdfCheck(landscape.OutputFile));

    auto a4 = TMyPDF::CreateWithMediaBox(false, "[0 0 598 842]");
    a4.OutputFile = OutputFile("mediabox.pdf");
    a4.NewPage(false);
    a4.SaveDocument();
    const auto a4Bytes = FileBytes(a4.OutputFile);
    EXPECT_NE(ObjectText(a4Bytes, 3).find("/Type /Page/MediaBox [0 0 598 842]/Parent"), std::string::npos);
    EXPECT_NE(ObjectText(a4Bytes, 5).find("/MediaBox [0 0 598 842]"), std::string::npos);
    EXPECT_TRUE(testing::PdfInfo(a4.OutputFile, "Page size").starts_with("598 x 842"));
}

TEST(PdfNewDocument, SavingTwiceGivesTheSameFile) {
    auto pdf = TMyPDF::Create(false);
    pdf.OutputFile = OutputFile("twice.pdf");
    pdf.TextOut("isto", 12, 1, 1, 0, 0, true);
    pdf.SaveDocument();
    const auto first = FileBytes(pdf.OutputFile);
    pdf.SaveDocument();
    EXPECT_EQ(FileBytes(pdf.OutputFile), first);
}

} // namespace
} // namespace velmora::pdf
