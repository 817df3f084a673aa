#pragma once
// Small PDF files written by hand for the template tests, with a correct cross-reference
// table unless a test breaks it on purpose.

#include <map>
#include <string>

namespace velmora::pdf::testing {

class HandWrittenPdf {
public:
    explicit HandWrittenPdf(std::string header = "%PDF-1.4\n") : bytes_(std::move(header)) {}

    HandWrittenPdf& Object(int number, const std::string& body);
    HandWrittenPdf& Stream(int number, const std::string& dictionaryExtra, const std::string& data);
    // Appends the cross-reference table of the objects written since the last one, then the
    // trailer with /Size, /Prev (for a second section) and `trailerExtra`, and "%%EOF\n".
    HandWrittenPdf& Section(const std::string& trailerExtra);
    const std::string& Bytes() const { return bytes_; }
    std::size_t OffsetOf(int number) const { return offsets_.at(number); }
    std::size_t LastXref() const { return lastXref_; }

private:
    std::string bytes_;
    std::map<int, std::size_t> offsets_;
    std::map<int, std::size_t> pending_;
    std::size_t lastXref_ = 0;
    bool hasSection_ = false;
};

// Catalog 1, page tree 2 with inherited /MediaBox and indirect /Resources 5, page 3 with
// content 4 showing "Zaglavlje obrasca" in Helvetica (font 6).
HandWrittenPdf OnePageTemplate();

} // namespace velmora::pdf::testing
