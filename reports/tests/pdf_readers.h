#pragma once
// Every PDF a test writes is read by three independent readers, so a file one of them
// tolerates and another rejects is caught: qpdf checks the structure, Ghostscript renders
// every page, poppler reads the pages, the fonts and the text. Any error or warning fails.

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace velmora::testing {

// qpdf --check, Ghostscript (nullpage device), pdfinfo, pdffonts and pdftotext all finish
// without an error and without a single line of complaint.
::testing::AssertionResult ReadersAccept(const std::filesystem::path& pdf);

// One field of pdfinfo's report, such as "Pages" or "Page size", without the padding; for
// every page with "-f 1 -l N" the fields are "Page    1 size" and so on.
std::string PdfInfoField(const std::filesystem::path& pdf, const std::string& field, int lastPage = 0);

} // namespace velmora::testing
