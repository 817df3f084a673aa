// Reading values out of template bytes.

#include "reports/pdf/pdf_error.h"
#include "reports/pdf/pdf_parser.h"

#include <gtest/gtest.h>

namespace velmora::pdf {
namespace {

struct ParseCase {
    const char* name = nullptr;
    const char* input = nullptr;
    const char* written = nullptr; // how the parsed value is written back
};

// Each case is one value read by ParseValue; the rest of the input is ignored, so "/Type/Page"
// writes back only "/Type". A reference needs two unsigned integers followed by R: "[12 0 13]"
// stays three numbers, and "-1 0 R" stays numbers plus the keyword R.
const ParseCase kParsed[] = {
    {"Integer", "  42 ", "42"},
    {"Negative", "-7", "-7"},
    {"Real", "0.5", "0.5"},
    {"Keyword", "null", "null"},
    {"Name", "/Type/Page", "/Type"},
    {"Reference", "12 0 R", "12 0 R"},
    {"TwoNumbersAreNotAReference", "[12 0 13]", "[ 12 0 13 ]"},
    {"SignedNumbersAreNotAReference", "[-1 0 R]", "[ -1 0 R ]"},
    {"LiteralStringKeepsEscapesAndNesting", "(a\\)(b)c)", "(a\\)(b)c)"},
    {"HexString", "<48 65>", "<48 65>"},
    {"ArrayOfReferences", "[3 0 R 4 0 R]", "[ 3 0 R 4 0 R ]"},
    {"DictionaryWithComment", "<</Type/Page % a comment\n/Kids[1 0 R]>>", "<<\n/Type /Page/Kids [ 1 0 R ]>>\n"},
    {"NestedDictionary", "<</R<</F<</F1 6 0 R>>>>>>", "<<\n/R <<\n/F <<\n/F1 6 0 R>>\n>>\n>>\n"},
};

// Each case runs as its own test, named by ParseCase::name through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
class PdfParsedValue : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PdfParsedValue, IsWrittenBackAsPdf) {
    PdfParser parser(GetParam().input, 0);
    EXPECT_EQ(parser.ParseValue()->AsText(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfParsedValue, ::testing::ValuesIn(kParsed),
                         [](const auto& info) { return std::string(info.param.name); });

class PdfUnparsableValue : public ::testing::TestWithParam<const char*> {};

// Every input ends early or is malformed, such as "<</A>>", where a key has no value, or "<<1
// 2>>", where a key is not a name. ParseValue must throw PdfError.
TEST_P(PdfUnparsableValue, RaisesAnErrorInsteadOfReadingPastTheData) {
    PdfParser parser(GetParam(), 0);
    EXPECT_THROW(parser.ParseValue(), PdfError);
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfUnparsableValue,
                         ::testing::Values("", "   ", ")", "(open", "(ends in escape\\", "<4142", "[1 2",
                                           "<</A 1", "<<1 2>>", "]", "{", "<</A>>"));

TEST(PdfUnparsableValue, DeepNestingStopsBeforeTheStackDoes) {
    // 200000 opening brackets would go far beyond the call stack if each level recursed; the
    // parser has to throw first.
    const std::string deep(200000, '[');
    PdfParser parser(deep, 0);
    EXPECT_THROW(parser.ParseValue(), PdfError);
}

TEST(PdfParser, ReadsTheTokensOfACrossReferenceTable) {
    PdfParser parser("xref\r\n0 2\n0000000000 65535 f \n0000000017 00000 n\ntrailer", 0);
    EXPECT_EQ(parser.ReadToken(), "xref");
    // ReadUnsigned reads the zero-padded offsets, so "0000000017" gives 17.
    EXPECT_EQ(parser.ReadUnsigned(), 0);
    EXPECT_EQ(parser.ReadUnsigned(), 2);
    EXPECT_EQ(parser.ReadUnsigned(), 0);
    EXPECT_EQ(parser.ReadUnsigned(), 65535);
    EXPECT_EQ(parser.ReadToken(), "f");
    EXPECT_EQ(parser.ReadUnsigned(), 17);
    EXPECT_EQ(parser.ReadUnsigned(), 0);
    EXPECT_EQ(parser.ReadToken(), "n");
    // On the word "trailer" it gives nullopt and consumes nothing, since ReadToken then still
    // returns "trailer".
    EXPECT_EQ(parser.ReadUnsigned(), std::nullopt);
    EXPECT_EQ(parser.ReadToken(), "trailer");
}

} // namespace
} // namespace velmora::pdf
