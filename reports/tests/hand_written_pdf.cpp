/*
 * Builds PDF bytes by hand in one string. Object appends numbered objects and notes each offset;
 * Stream wraps data in a dictionary whose /Length is exact. Section closes the objects written so
 * far with a cross-reference section and a trailer, and a later Section chains to the earlier one
 * through /Prev, as an incremental update does. OnePageTemplate writes six objects and no section,
 * so callers finish it with Section.
 */
#include "reports/tests/hand_written_pdf.h"

#include <cstdio>

namespace velmora::pdf::testing {

HandWrittenPdf& HandWrittenPdf::Object(int number, const std::string& body) {
    // `offsets_` keeps every object ever written, while `pending_` holds only those since the last
    // section. Writing a number again records the newer offset.
    offsets_[number] = pending_[number] = bytes_.size();
    bytes_ += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    return *this;
}

HandWrittenPdf& HandWrittenPdf::Stream(int number, const std::string& dictionaryExtra, const std::string& data) {
    // /Length counts only the data bytes; the newline before "endstream" is not part of the
    // stream.
    return Object(number, "<</Length " + std::to_string(data.size()) + dictionaryExtra + ">>\nstream\n" + data +
                              "\nendstream");
}

HandWrittenPdf& HandWrittenPdf::Section(const std::string& trailerExtra) {
    const std::size_t xref = bytes_.size();
    bytes_ += "xref\n";
    // Object 0's free entry belongs only in the first section.
    if (!hasSection_) bytes_ += "0 1\n0000000000 65535 f \n";
    for (const auto& [number, offset] : pending_) {
        char entry[32];
        // Each object gets a one-entry subsection, so numbers need not be contiguous. Every entry
        // is 20 bytes long: a 10-digit offset, a 5-digit generation, "n" and its separators.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        bytes_ += std::to_string(number) + " 1\n" + entry;
    }
    // /Size is the highest number ever written plus one, so objects 1 to 6 give 7.
    const int size = offsets_.empty() ? 1 : offsets_.rbegin()->first + 1;
    bytes_ += "trailer\n<</Size " + std::to_string(size) +
              (hasSection_ ? "/Prev " + std::to_string(lastXref_) : std::string{}) + trailerExtra +
              ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    pending_.clear();
    lastXref_ = xref;
    hasSection_ = true;
    return *this;
}

HandWrittenPdf OnePageTemplate() {
    HandWrittenPdf pdf;
    pdf.Object(1, "<</Type/Catalog/Pages 2 0 R>>")
        .Object(2, "<</Type/Pages/Kids[3 0 R]/Count 1/MediaBox[0 0 612 792]/Resources 5 0 R>>")
        .Object(3, "<</Type/Page/Parent 2 0 R/Contents 4 0 R>>")
        .Stream(4, "", "BT /F1 18 Tf 72 720 Td (Zaglavlje obrasca) Tj ET")
        .Object(5, "<</Font<</F1 6 0 R>>>>")
        .Object(6, "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>");
    return pdf;
}

} // namespace velmora::pdf::testing
