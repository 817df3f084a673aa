#pragma once
// What the PDF tests share: a data folder of their own with the font programs installed,
// a folder for the files they write, and the external readers (qpdf, Ghostscript, poppler).

#include "reports/pdf/my_pdf.h"
#include "reports/tests/pdf_readers.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace velmora::pdf::testing {

std::filesystem::path OutputFolder();
std::filesystem::path OutputFile(const std::string& name);

struct ToolResult {
    int exitCode = -1;
    std::string output;
};

// Runs a shell command with its standard error joined to its output.
ToolResult RunTool(const std::string& command);

// qpdf, Ghostscript and poppler read the file without a complaint.
using velmora::testing::PdfInfoField;
using velmora::testing::ReadersAccept;
// The text poppler extracts, as UTF-8.
std::string ExtractText(const std::filesystem::path& file);

// One field of pdfinfo's report, such as "Pages" or "Page size", without the padding.
std::string PdfInfo(const std::filesystem::path& file, const std::string& field);

std::string FileBytes(const std::filesystem::path& file);

// The text between "N 0 obj" and "endobj" of the last object numbered N; empty when none.
std::string ObjectText(const std::string& bytes, int number);

// A saved one-page document with the given drawing, for tests that look at the operators;
// the readers must accept it.
std::string SavedBytes(const std::string& name, const std::function<void(TMyPDF&)>& draw, bool landscape = false);

} // namespace velmora::pdf::testing
