#pragma once
// Every failure of the PDF writer is one exception type whose text is the Bosnian message the
// user sees; the window that called the writer shows it.

#include <stdexcept>
#include <string>

namespace velmora::pdf {

class PdfError : public std::runtime_error {
  public:
    explicit PdfError(const std::string& message) : std::runtime_error(message) {}
};

// An allocation that failed while a template was read or a document written: the template or
// the report is far larger than any real one.
inline constexpr const char* kPdfOutOfMemory =
    "Nema dovoljno memorije za pravljenje PDF-a: PDF-obrazac ili izvještaj je prevelik.";

} // namespace velmora::pdf
