#pragma once
// Reads PDF values out of a template's bytes. Every read is bounded by the data, nesting is
// limited, and anything unexpected raises PdfError: a template is user input.

#include "reports/pdf/pdf_values.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace velmora::pdf {

class PdfParser {
public:
    PdfParser(std::string_view bytes, std::size_t position) : bytes_(bytes), pos_(position) {}

    std::unique_ptr<TBPdfObj> ParseValue();
    std::unique_ptr<TBPdfDictionary> ParseDictionary();

    // Skips blanks, line ends and comments.
    void SkipWhitespace();
    // A run of decimal digits after the whitespace; nothing is consumed when there is none.
    std::optional<std::int64_t> ReadUnsigned();
    // The next token of regular characters ("xref", "trailer", "n"); empty at a delimiter.
    std::string_view ReadToken();

    std::size_t Position() const { return pos_; }

private:
    std::unique_ptr<TBPdfObj> ParseValue(int depth);
    std::unique_ptr<TBPdfDictionary> ParseDictionary(int depth);
    std::unique_ptr<TBPdfObj> ParseArray(int depth);
    std::unique_ptr<TBPdfObj> ParseLiteralString();
    std::unique_ptr<TBPdfObj> ParseHexString();
    std::unique_ptr<TBPdfObj> ParseTokenOrReference();
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    char Peek(std::size_t ahead = 0) const;
    [[noreturn]] void Fail(std::string_view what) const;

    std::string_view bytes_;
    std::size_t pos_;
};

// The message of a template that cannot be read, with what was wrong.
[[noreturn]] void ThrowDamagedTemplate(std::string_view what);

} // namespace velmora::pdf
