// Documents written as an incremental update after a PDF page template.

#include "reports/pdf/my_pdf.h"
#include "reports/pdf/pdf_error.h"
#include "reports/tests/hand_written_pdf.h"
#include "reports/tests/pdf_test_support.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace velmora::pdf {
namespace {

using testing::FileBytes;
using testing::HandWrittenPdf;
using testing::ObjectText;
using testing::OnePageTemplate;
using testing::OutputFile;
using testing::PdfInfo;
using testing::ReadersAccept;
using testing::RunTool;

std::string PageText(const std::filesystem::path& file, int page) {
    const auto number = std::to_string(page);
    return RunTool("pdftotext -enc UTF-8 -f " + number + " -l " + number + " '" + file.string() + "' -")
        .output;
}

std::filesystem::path WriteTemplate(const std::string& name, const std::string& bytes) {
    const auto file = OutputFile(name);
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// A two-page template made by the writer itself, as a report's background would be.
std::filesystem::path TwoPageTemplate() {
    auto pdf = TMyPDF::Create(false);
    pdf.OutputFile = OutputFile("two-page-template.pdf");
    pdf.TextOut("Obrazac prva strana", 14, 1, 1, 0, 0, true);
    pdf.RectangleInch("crna", "nema", 0.5, 10.5, 7.5, 10, 0, false, 1);
    pdf.NewPage(false);
    pdf.SelectPage(1);
    pdf.TextOut("Obrazac druga strana", 14, 1, 1, 0, 0, true);
    pdf.SaveDocument();
    EXPECT_TRUE(ReadersAccept(pdf.OutputFile));
    return pdf.OutputFile;
}

// The writer's update must leave the template file as it was and begin the output with its exact
// bytes; the template's own check at its creation keeps a failure here pointing at the update.
TEST(PdfTemplate, WritingOnATwoPageTemplateAndAddingAPageKeepsTheTemplateBytes) {
    const auto templateFile = TwoPageTemplate();
    // Kept to compare both the output's opening bytes and the template file after saving, which
    // proves the update is appended and the source is never rewritten.
    const auto original = FileBytes(templateFile);

    auto pdf = TMyPDF::CreateFromTemplate(OutputFile("from-template.pdf"), templateFile);
    ASSERT_EQ(pdf.PageCount(), 2);
    // Pages are counted from 0, and a template opens on its first page, so the text below lands on
    // page 1 of the output.
    EXPECT_EQ(pdf.CurrentPage(), 0);
    pdf.TextOut("Upisano: čćđšž ČĆĐŠŽ", 12, 1, 2, 0, 0, true);
    // With true the added page copies the template's first page, as the check of page 3 shows; the
    // next line selects it, since text goes to the selected page only.
    pdf.NewPage(true);
    pdf.SelectPage(2);
    pdf.TextOut("Dodana strana", 12, 1, 2, 0, 0, true);
    pdf.SaveDocument();

    const auto bytes = FileBytes(pdf.OutputFile);
    ASSERT_GT(bytes.size(), original.size());
    EXPECT_EQ(bytes.compare(0, original.size(), original), 0);
    EXPECT_EQ(FileBytes(templateFile), original);
    EXPECT_TRUE(ReadersAccept(pdf.OutputFile));

    // The template's last cross-reference offset follows "startxref\r", ten characters; the writer
    // ends lines with \r. If the template ends "startxref\r1234\r%%EOF", the search is "/Prev
    // 1234\r/Root 1 0 R\r": the update's trailer must chain to that section, or readers lose the
    // template's objects.
    const auto templateXref = original.substr(original.rfind("startxref\r") + 10);
    EXPECT_NE(bytes.find("/Prev " + templateXref.substr(0, templateXref.find('\r')) + "\r/Root 1 0 R\r"),
              std::string::npos);
    // Two template pages plus the one added page.
    EXPECT_EQ(PdfInfo(pdf.OutputFile, "Pages"), "3");

    const auto first = PageText(pdf.OutputFile, 1);
    EXPECT_NE(first.find("Obrazac prva strana"), std::string::npos) << first;
    EXPECT_NE(first.find("Upisano: čćđšž ČĆĐŠŽ"), std::string::npos) << first;
    const auto second = PageText(pdf.OutputFile, 2);
    EXPECT_NE(second.find("Obrazac druga strana"), std::string::npos) << second;
    // Text written on page 1 must not appear on the other template page, so each page has its own
    // content.
    EXPECT_EQ(second.find("Upisano"), std::string::npos) << second;
    // The added page is a copy of the template's first page, without what was written on it.
    const auto third = PageText(pdf.OutputFile, 3);
    EXPECT_NE(third.find("Obrazac prva strana"), std::string::npos) << third;
    EXPECT_NE(third.find("Dodana strana"), std::string::npos) << third;
    EXPECT_EQ(third.find("Upisano"), std::string::npos) << third;
}

// A template saved twice by an editor: object 3 is redefined in a second section, so the reader
// must take the latest definition and read an indirect /Contents array.
TEST(PdfTemplate, AnUpdatedTemplateWithInheritedResourcesKeepsItsOwnFontAndGainsOurs) {
    auto handWritten = OnePageTemplate();
    handWritten.Section("/Root 1 0 R/Info 8 0 R");
    // A second section, as an editor's save leaves it: the page's content becomes an
    // indirect array, and the file ends without a line end after %%EOF.
    handWritten.Object(8, "<</Title(Obrazac)>>")
        .Stream(9, "", "BT /F1 12 Tf 72 650 Td (Druga izmjena) Tj ET")
        .Object(10, "[4 0 R 9 0 R]")
        .Object(3, "<</Type/Page/Parent 2 0 R/Contents 10 0 R>>")
        .Section("/Root 1 0 R/Info 8 0 R");
    std::string bytes = handWritten.Bytes();
    // Drops the final line end after %%EOF; the update must then start on a new line of its own,
    // as checked below.
    bytes.pop_back();
    const auto templateFile = WriteTemplate("updated-template.pdf", bytes);

    auto pdf = TMyPDF::CreateFromTemplate(OutputFile("from-updated.pdf"), templateFile);
    // Switching to a font of the writer's own adds it to the page's resources next to the
    // template's font.
    pdf.FontStyle.SetStyle("", "Calibri", 0);
    pdf.TextOut("Upisano Calibri", 12, 1, 3, 0, 0, true);
    pdf.NewPage(true);
    pdf.SaveDocument();

    EXPECT_TRUE(ReadersAccept(pdf.OutputFile));
    const auto output = FileBytes(pdf.OutputFile);
    EXPECT_EQ(output.compare(0, bytes.size(), bytes), 0);
    const auto update = output.substr(bytes.size());
    EXPECT_TRUE(update.starts_with("\n")) << "the update must not continue the %%EOF comment";
    // Object 5, as rewritten in the update, must keep the template's /F1 and also name the
    // writer's font, so both old and new text keep their fonts.
    const auto resources = ObjectText(update, 5);
    EXPECT_NE(resources.find("/F1 6 0 R"), std::string::npos) << resources;
    EXPECT_NE(resources.find("/MFCAL"), std::string::npos) << resources;
    // The update's trailer carries over /Info from the template's latest trailer.
    EXPECT_NE(update.find("/Info 8 0 R\r"), std::string::npos);
    // Ten template objects, a stream for the template page, the added page and its stream,
    // then the twenty fonts.
    EXPECT_NE(update.find("/Size 34\r"), std::string::npos);

    const auto first = PageText(pdf.OutputFile, 1);
    for (const auto* text : {"Zaglavlje obrasca", "Druga izmjena", "Upisano Calibri"})
        EXPECT_NE(first.find(text), std::string::npos) << text << " in:\n" << first;
    const auto second = PageText(pdf.OutputFile, 2);
    EXPECT_NE(second.find("Druga izmjena"), std::string::npos) << second;
    // The whole-document "Page size" is the first page's, which has no box of its own and takes it
    // from its parent.
    EXPECT_TRUE(PdfInfo(pdf.OutputFile, "Page size").starts_with("612 x 792")) << "the inherited /MediaBox";
    // The field name pads the page number to four columns, as pdfinfo prints it.
    EXPECT_TRUE(testing::PdfInfoField(pdf.OutputFile, "Page    2 size", 2).starts_with("612 x 792"))
        << "the copy";
}

// Pages copied from a template keep its box (here a Letter one), also one inherited from a
// node below the root; a page added without the template gets the A4 page; a template page
// without any box gets the A4 page too, so no reader has to guess.
TEST(PdfTemplate, CopiedPagesKeepTheTemplatesBoxAndOthersGetA4) {
    // The Letter box sits on page-tree node 7, not on the root, so a copy must look up more than
    // one level to find it.
    HandWrittenPdf letter;
    letter.Object(1, "<</Type/Catalog/Pages 2 0 R>>")
        .Object(2, "<</Type/Pages/Kids[7 0 R]/Count 1>>")
        .Object(7, "<</Type/Pages/Parent 2 0 R/Kids[3 0 R]/Count 1/MediaBox[0 0 612 792]/Resources 5 0 R>>")
        .Object(3, "<</Type/Page/Parent 7 0 R/Contents 4 0 R>>")
        .Stream(4, "", "BT /F1 18 Tf 72 720 Td (Zaglavlje Letter) Tj ET")
        .Object(5, "<</Font<</F1 6 0 R>>>>")
        .Object(6, "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>");
    // No box on the page or any parent: its page and its copy must get the A4 box.
    HandWrittenPdf boxless;
    boxless.Object(1, "<</Type/Catalog/Pages 2 0 R>>")
        .Object(2, "<</Type/Pages/Kids[3 0 R]/Count 1/Resources 5 0 R>>")
        .Object(3, "<</Type/Page/Parent 2 0 R/Contents 4 0 R>>")
        .Stream(4, "", "BT /F1 18 Tf 72 720 Td (Bez okvira) Tj ET")
        .Object(5, "<</Font<</F1 6 0 R>>>>")
        .Object(6, "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>");
    struct Case {
        const char* name;
        std::string bytes;
        const char* templateSize; // of the template's page and its copy
    };
    // Page 3 is always checked against A4, since it is added without the template.
    const Case cases[] = {
        {"letter-template", letter.Section("/Root 1 0 R").Bytes(), "612 x 792"},
        {"boxless-template", boxless.Section("/Root 1 0 R").Bytes(), "595 x 842"},
    };
    for (const auto& c : cases) {
        const auto templateFile = WriteTemplate(std::string(c.name) + ".pdf", c.bytes);
        auto pdf = TMyPDF::CreateFromTemplate(OutputFile(std::string(c.name) + "-output.pdf"), templateFile);
        pdf.TextOut("Upisano", 12, 1, 2, 0, 0, true);
        // Page index 1 copies the template page; the next call adds page index 2 as a plain page.
        pdf.NewPage(true);
        pdf.NewPage(false);
        // Indexes 1 and 2 are the copy and the plain page, labelled "Strana 2" and "Strana 3".
        for (int page = 1; page <= 2; ++page) {
            pdf.SelectPage(page);
            pdf.TextOut("Strana " + std::to_string(page + 1), 12, 1, 2, 0, 0, true);
        }
        pdf.SaveDocument();

        EXPECT_TRUE(ReadersAccept(pdf.OutputFile)) << c.name;
        const auto size = [&](int page) {
            return testing::PdfInfoField(pdf.OutputFile, "Page    " + std::to_string(page) + " size", 3);
        };
        EXPECT_TRUE(size(1).starts_with(c.templateSize)) << c.name << ": " << size(1);
        EXPECT_TRUE(size(2).starts_with(c.templateSize)) << c.name << ": " << size(2);
        EXPECT_TRUE(size(3).starts_with("595 x 842")) << c.name << ": " << size(3);
        EXPECT_NE(PageText(pdf.OutputFile, 3).find("Strana 3"), std::string::npos) << c.name;
    }
}

// A missing template gives the user's message, and no output file is created.
TEST(PdfTemplate, AMissingTemplateGivesTheUsersMessage) {
    try {
        TMyPDF::CreateFromTemplate(OutputFile("never.pdf"), OutputFile("no-such-template.pdf"));
        FAIL() << "a missing template was accepted";
    } catch (const PdfError& error) {
        EXPECT_STREQ(error.what(), "Fajl koji ste odabrali kao PDF-obrazac je nepostojeći!");
    }
    EXPECT_FALSE(std::filesystem::exists(OutputFile("never.pdf")));
}

// The bytes are built by a function when the test runs, so each case starts from a fresh template;
// the name also serves as test name and file name.
struct BrokenTemplate {
    const char* name = nullptr;
    std::function<std::string()> bytes;
};

// Replaces the first match only; when `from` is absent the text comes back unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string ValidOnePage() {
    return OnePageTemplate().Section("/Root 1 0 R").Bytes();
}

std::string WithTrailer(const std::string& extra) {
    return OnePageTemplate().Section("/Root 1 0 R" + extra).Bytes();
}

// Gives object `number` the body `body` in the one-page template, which then gets a single
// section.
std::string WithObject(int number, const std::string& body) {
    auto pdf = OnePageTemplate();
    pdf.Object(number, body);
    return pdf.Section("/Root 1 0 R").Bytes();
}

const BrokenTemplate kBrokenTemplates[] = {
    {"EmptyFile", [] { return std::string{}; }},
    {"NotAPdf", [] { return std::string("Ovo nije PDF, nego obično pismo.\n"); }},
    {"CutInTheMiddle",
     [] {
         // Half the bytes: the cross-reference table and trailer are lost.
         const auto pdf = ValidOnePage();
         return pdf.substr(0, pdf.size() / 2);
     }},
    {"CutBeforeTheTrailer",
     [] {
         const auto pdf = ValidOnePage();
         return pdf.substr(0, pdf.rfind("trailer"));
     }},
    {"StartxrefBeyondTheEnd", [] { return Replaced(ValidOnePage(), "startxref\n", "startxref\n99999"); }},
    {"StartxrefWithoutOffset",
     [] {
         const auto pdf = ValidOnePage();
         // Keeps "startxref" and its line end, then %%EOF with no number between them.
         return pdf.substr(0, pdf.rfind("startxref") + 10) + "%%EOF\n";
     }},
    {"CrossReferenceStream",
     [] {
         // The offset of the stream is taken before it is added, so startxref points at it: the
         // template uses a cross-reference stream in place of a table.
         auto pdf = OnePageTemplate();
         const auto xref = pdf.Bytes().size();
         // Eight entries of 1 + 4 + 1 bytes each, 48 bytes.
         pdf.Stream(7, "/Type/XRef/Size 8/W[1 4 1]/Root 1 0 R", std::string(48, '\0'));
         return pdf.Bytes() + "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
     }},
    {"HybridCrossReference", [] { return WithTrailer("/XRefStm 12"); }},
    {"Encrypted", [] { return WithTrailer("/Encrypt<</Filter/Standard/V 1/R 2/O<00>/U<00>/P -4>>"); }},
    {"PrevPointsToItself",
     [] {
         const auto pdf = ValidOnePage();
         const auto xref = pdf.substr(pdf.rfind("startxref\n") + 10);
         // /Prev is set to the file's own startxref offset, so following it leads back to the same
         // section.
         return Replaced(pdf, "/Root 1 0 R", "/Root 1 0 R/Prev " + xref.substr(0, xref.find('\n')));
     }},
    {"HugeSubsectionCount", [] { return Replaced(ValidOnePage(), "xref\n0 1\n", "xref\n0 999999999\n"); }},
    {"BrokenEntry", [] { return Replaced(ValidOnePage(), " 00000 n \n", " 00000 x \n"); }},
    {"HugeSize", [] { return Replaced(ValidOnePage(), "/Size 7", "/Size 999999999999"); }},
    {"NoRoot", [] { return OnePageTemplate().Section("").Bytes(); }},
    {"RootIsMissing", [] { return WithTrailer("/Root 40 0 R"); }},
    {"CatalogWithoutPages", [] { return WithObject(1, "<</Type/Catalog>>"); }},
    {"PageTreeLoops", [] { return WithObject(2, "<</Type/Pages/Kids[2 0 R]/Count 1>>"); }},
    {"KidsIsNotAnArray", [] { return WithObject(2, "<</Type/Pages/Kids 5/Count 1>>"); }},
    {"KidsHoldsANumber", [] { return WithObject(2, "<</Type/Pages/Kids[3]/Count 1>>"); }},
    {"NoCount", [] { return WithObject(2, "<</Type/Pages/Kids[3 0 R]>>"); }},
    {"NoPages", [] { return WithObject(2, "<</Type/Pages/Kids[]/Count 0>>"); }},
    {"PageIsNotADictionary", [] { return WithObject(3, "[/Page]"); }},
    {"DeeplyNestedValue", [] { return WithObject(3, "<</Type/Page/X " + std::string(100000, '[') + ">>"); }},
    {"UnterminatedString", [] { return WithObject(3, "<</Type/Page/T(neka \\) ) ( zagrada>>"); }},
    {"UnterminatedDictionary", [] { return WithObject(3, "<</Type/Page/Parent 2 0 R"); }},
    {"ObjectOffsetOutsideTheFile",
     [] {
         const auto pdf = ValidOnePage();
         // Object 3's entry becomes an offset of ten digits beyond the file, and the original
         // entry that followed is relabelled as subsection 4.
         return Replaced(pdf, "3 1\n", "3 1\n9999999999 00000 n \n4 1\n").substr(0, std::string::npos);
     }},
    {"ObjectNotWhereTheTableSays", [] { return Replaced(ValidOnePage(), "3 0 obj", "9 0 obj"); }},
    {"ResourcesIsANumber",
     [] { return WithObject(3, "<</Type/Page/Parent 2 0 R/Contents 4 0 R/Resources 7>>"); }},
    {"FontIsAString", [] { return WithObject(5, "<</Font(F1)>>"); }},
    {"ResourcesPointsToAnArray", [] { return WithObject(5, "[/Font]"); }},
};

class PdfBrokenTemplate : public ::testing::TestWithParam<BrokenTemplate> {};

// Each broken template must fail with a PdfError by the time it is saved; the output file must not
// exist afterwards.
TEST_P(PdfBrokenTemplate, IsRefusedWithAMessageAndNoOutputFile) {
    const auto templateFile = WriteTemplate(std::string(GetParam().name) + ".pdf", GetParam().bytes());
    const auto output = OutputFile(std::string(GetParam().name) + "-output.pdf");
    try {
        auto pdf = TMyPDF::CreateFromTemplate(output, templateFile);
        pdf.TextOut("Upisano", 12, 1, 1, 0, 0, true);
        pdf.NewPage(true);
        pdf.SaveDocument();
        FAIL() << "the broken template was used";
    } catch (const PdfError& error) {
        // Either message prefix is accepted as the user's message for a broken template.
        EXPECT_TRUE(std::string(error.what()).starts_with("PDF-obrazac") ||
                    std::string(error.what()).starts_with("Greška pri dodavanju ključa"))
            << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(output));
}

// Test names come from the case names, which are therefore kept to letters.
INSTANTIATE_TEST_SUITE_P(Cases, PdfBrokenTemplate, ::testing::ValuesIn(kBrokenTemplates),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora::pdf
