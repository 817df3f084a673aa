// The PDF text of each value and object class, and the cross-reference table.

#include "reports/pdf/pdf_error.h"
#include "reports/pdf/pdf_objects.h"
#include "reports/pdf/pdf_values.h"
#include "reports/pdf/pdf_xref.h"

#include <functional>
#include <gtest/gtest.h>

namespace velmora::pdf {
namespace {

// A named case: a factory for the value and the exact PDF text it must write. The name becomes the
// gtest parameter name.
struct ValueCase {
    const char* name = nullptr;
    std::function<std::unique_ptr<TBPdfObj>()> make;
    const char* text = nullptr;
};

// One number, one name and one reference, which the Array case expects separated by single spaces
// inside brackets.
std::unique_ptr<TBPdfObj> SampleArray() {
    auto array = std::make_unique<TBPdfArray>();
    array->Add(MakeNumber(-3));
    array->Add(std::make_unique<TBPdfName>("/A"));
    array->Add(std::make_unique<TBPdfObjRef>(7, 2));
    return array;
}

std::unique_ptr<TBPdfObj> SampleDictionary() {
    auto dictionary = std::make_unique<TBPdfDictionary>();
    dictionary->Set("/Type", std::make_unique<TBPdfName>("/Page"));
    dictionary->Set("/Kids", SampleArray());
    // Setting "/Type" a second time keeps the key at its first position, ahead of /Kids, with the
    // new value.
    dictionary->Set("/Type", std::make_unique<TBPdfName>("/Pages")); // replaced in place
    return dictionary;
}

// Strings and hex strings are handed over with their delimiters and any escapes already in place,
// and are expected back exactly as given.
const ValueCase kValues[] = {
    {"Token", [] { return std::make_unique<TBPdfObj>("true"); }, "true"},
    {"Number", [] { return MakeNumber(-1234567890123); }, "-1234567890123"},
    {"Name", [] { return std::make_unique<TBPdfName>("/MFCN"); }, "/MFCN"},
    {"String", [] { return std::make_unique<TBPdfString>("(a\\(b)"); }, "(a\\(b)"},
    {"HexString", [] { return std::make_unique<TBPdfHString>("<0A1b>"); }, "<0A1b>"},
    {"Reference", [] { return std::make_unique<TBPdfObjRef>(12, 0); }, "12 0 R"},
    {"EmptyArray", [] { return std::make_unique<TBPdfArray>(); }, "[ ]"},
    {"Array", SampleArray, "[ -3 /A 7 2 R ]"},
    {"Entry", [] { return std::make_unique<TBPdfDictEntry>("/Count", MakeNumber(3)); }, "/Count 3"},
    {"Dictionary", SampleDictionary, "<<\n/Type /Pages/Kids [ -3 /A 7 2 R ]>>\n"},
    {"EmptyDictionary", [] { return std::make_unique<TBPdfDictionary>(); }, "<<\n>>\n"},
    {"Stream",
     [] {
         // The stream object here has no dictionary of its own, so its text is just the stream
         // keywords around the data.
         auto stream = std::make_unique<TBPdfStream>();
         // Data() gives writable access to the bytes between "stream" and "endstream".
         stream->Data() = "BT ET\n";
         return stream;
     },
     "stream\nBT ET\nendstream\n"},
};

class PdfValueText : public ::testing::TestWithParam<ValueCase> {};

// Each copy must write the same text as the value it was cloned from.
TEST_P(PdfValueText, IsWrittenAsPdfAndSoIsItsCopy) {
    const auto value = GetParam().make();
    EXPECT_EQ(value->AsText(), GetParam().text);
    const auto copy = value->Clone();
    EXPECT_EQ(copy->AsText(), GetParam().text);
    // typeid on the dereferenced objects compares dynamic types, so a Clone that returned a plain
    // TBPdfObj would fail here.
    EXPECT_EQ(typeid(*copy), typeid(*value));
}

// gtest accepts only letters, digits and underscores in parameter names, and every name in kValues
// meets that.
INSTANTIATE_TEST_SUITE_P(Cases, PdfValueText, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

// The first reference is stored as a bare reference, the second turns the entry into an array of
// both, and further ones are appended to that array.
TEST(PdfDictionary, AddingAReferenceToAKeyCombinesItWithWhatIsThere) {
    TBPdfDictionary page;
    page.AddReference("/Contents", 4, 0);
    EXPECT_EQ(page.AsText(), "<<\n/Contents 4 0 R>>\n");
    page.AddReference("/Contents", 9, 0);
    EXPECT_EQ(page.AsText(), "<<\n/Contents [ 4 0 R 9 0 R ]>>\n");
    page.AddReference("/Contents", 11, 0);
    EXPECT_EQ(page.AsText(), "<<\n/Contents [ 4 0 R 9 0 R 11 0 R ]>>\n");
}

// Only a reference or an array accepts another reference; here a number makes AddReference throw
// PdfError.
TEST(PdfDictionary, AddingAReferenceToAKeyHoldingAnythingElseFailsWithTheMessage) {
    TBPdfDictionary page;
    page.Set("/Contents", MakeNumber(5));
    try {
        page.AddReference("/Contents", 9, 0);
        FAIL() << "a number was combined with a reference";
    } catch (const PdfError& error) {
        // The message is compared exactly because it is the text shown to the user.
        EXPECT_STREQ(error.what(), "Greška pri dodavanju ključa /Contents u rječnik!");
    }
}

// Copying is deep: the reference added to the copy's /Kids must not appear in the original's empty
// array.
TEST(PdfDictionary, CopiesAreDeepAndRemovingAKeyLeavesTheRest) {
    TBPdfDictionary original;
    original.Set("/Kids", std::make_unique<TBPdfArray>());
    original.Set("/Parent", std::make_unique<TBPdfObjRef>(2, 0));
    TBPdfDictionary copy(original);
    copy.AddReference("/Kids", 3, 0);
    copy.Remove("/Parent");
    EXPECT_EQ(original.AsText(), "<<\n/Kids [ ]/Parent 2 0 R>>\n");
    EXPECT_EQ(copy.AsText(), "<<\n/Kids [ 3 0 R ]>>\n");
}

// Pages and page objects end their header and "endobj" lines with '\r'; the other object classes
// use '\n'.
TEST(PdfObjectText, EachClassWritesItsOwnLineEnds) {
    TPdfObject generic(7, 0, ObjectState::New);
    generic.dictionary.Set("/A", MakeNumber(1));
    EXPECT_EQ(generic.AsText(), "7 0 obj\n<<\n/A 1>>\nendobj\n");

    TPdfCatalog catalog(1, 0, ObjectState::New);
    catalog.dictionary.Set("/Type", std::make_unique<TBPdfName>("/Catalog"));
    EXPECT_EQ(catalog.AsText(), "1 0 obj\n<<\n/Type /Catalog>>\nendobj\n");

    TPdfPages pages(2, 0, ObjectState::New);
    pages.dictionary.Set("/Count", MakeNumber(0));
    EXPECT_EQ(pages.AsText(), "2 0 obj\r<<\n/Count 0>>\nendobj\r");

    TPdfPage page(3, 1, ObjectState::New);
    page.dictionary.Set("/Type", std::make_unique<TBPdfName>("/Page"));
    EXPECT_EQ(page.AsText(), "3 1 obj\r<<\n/Type /Page>>\nendobj\r");

    TPdfStream stream(4, 0, ObjectState::New);
    stream.dictionary.Set("/Length", MakeNumber(0));
    stream.Append("0 0 m\n");
    // UpdateLength sets /Length to the six bytes of "0 0 m\n".
    stream.UpdateLength();
    EXPECT_EQ(stream.AsText(), "4 0 obj\n<<\n/Length 6>>\nstream\n0 0 m\nendstream\nendobj\n");
}

// An object read from a template is written again only once it changes. Marking a new object
// changed leaves it New, which is still written.
TEST(PdfObjectState, OnlyTemplateObjectsThatChangeAreWrittenAgain) {
    TPdfStream fromTemplate(4, 0, ObjectState::Unchanged);
    EXPECT_FALSE(MustBeWritten(fromTemplate.state));
    fromTemplate.Append("S\n");
    EXPECT_EQ(fromTemplate.state, ObjectState::Changed);
    TPdfPage fresh(5, 0, ObjectState::New);
    fresh.MarkChanged();
    EXPECT_EQ(fresh.state, ObjectState::New);
    EXPECT_TRUE(MustBeWritten(fresh.state));
}

// A fresh table numbers objects from 1 and lists the free object 0 first. Each registered object
// follows in registration order, in its own one-entry subsection. Offsets are padded to ten digits
// and generations to five, and each entry ends in "\r\n".
TEST(PdfCrossReference, NewDocumentListsObjectZeroThenOneSubsectionPerObject) {
    TPdfRefTable table;
    EXPECT_EQ(table.NextObjectNumber(), 1);
    EXPECT_EQ(table.NextObjectNumber(), 2);
    table.Register(2, 9, 0);
    table.Register(1, 1234567, 0);
    table.tableOffset = 1300000;
    table.trailer.size = 3;
    table.trailer.root = {1, 0};
    std::string text;
    table.AppendAsText(text, true);
    EXPECT_EQ(text, "xref\r0 1\r0000000000 65535 f\r\n"
                    "2 1\r0000000009 00000 n\r\n"
                    "1 1\r0001234567 00000 n\r\n"
                    "trailer\r<<\r/Size 3\r/Root 1 0 R\r>>\rstartxref\r1300000\r%%EOF\r");
}

// With false, the table holds only the new entries, without object 0. The trailer gains /Prev and
// /Info; its fields are given in the order size, previous table offset, root and information. With
// highestObjectNumber 40, the next number is 41.
TEST(PdfCrossReference, UpdateNamesTheTemplatesTableAndInformation) {
    TPdfRefTable table;
    table.highestObjectNumber = 40;
    EXPECT_EQ(table.NextObjectNumber(), 41);
    table.Register(41, 5000, 0);
    table.tableOffset = 6000;
    table.trailer = {42, 4321, {1, 0}, TPdfObjectNumber{8, 0}};
    std::string text;
    table.AppendAsText(text, false);
    EXPECT_EQ(text, "xref\r41 1\r0000005000 00000 n\r\n"
                    "trailer\r<<\r/Size 42\r/Prev 4321\r/Root 1 0 R\r/Info 8 0 R\r>>\rstartxref\r6000\r%%EOF\r");
}

} // namespace
} // namespace velmora::pdf
