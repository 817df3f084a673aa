/*
 * Gives the PDF tests a private temporary data folder, set up once per test program by a gtest
 * global environment. It also provides helpers that run tools, extract text, read file bytes, find
 * an object's text in raw PDF bytes, and save a drawn document after the external readers accept
 * it. The environment's SetUp creates the folder, points VELMORA_HOME into it and installs the
 * font programs. OutputFolder, OutputFile and SavedBytes return paths under that folder, so they
 * only make sense once the environment has run.
 */
#include "reports/tests/pdf_test_support.h"

#include "reports/pdf/file_bytes.h"
#include "reports/pdf/font_programs.h"
#include "reports/tests/pdf_text.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace velmora::pdf::testing {

namespace {

// A function-local static is constructed on first use, whatever order namespace-scope objects are
// initialised in.
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

// A data folder of the test run's own, so the font programs under test are the ones this
// build makes and nothing is read from or written to the developer's data.
class PdfEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's own writable
        // buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-pdf-XXXXXX").string();
        // A failed assertion here ends SetUp early; the folder stays empty and no font programs
        // are installed.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Folder() = pattern;
        // The final 1 overwrites any VELMORA_HOME the test run was started with.
        setenv("VELMORA_HOME", (Folder() / "home").c_str(), 1);
        // Runs only after VELMORA_HOME points at the new folder.
        InstallFontPrograms();
    }
    void TearDown() override {
        // Setting VELMORA_KEEP_TEST_FILES to any value, even an empty one, keeps the folder and
        // its PDFs for inspection.
        if (std::getenv("VELMORA_KEEP_TEST_FILES") == nullptr) std::filesystem::remove_all(Folder());
    }
};

// Registered during static initialisation, before main runs the tests; gtest owns the environment
// object from here on.
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PdfEnvironment);

} // namespace

std::filesystem::path OutputFolder() { return Folder(); }

std::filesystem::path OutputFile(const std::string& name) { return Folder() / name; }

ToolResult RunTool(const std::string& command) {
    ToolResult result;
    // The appended redirection joins standard error into the same pipe, so messages from both
    // streams arrive in one string.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Without layout, poppler writes the text in reading order rather than arranged on the page.
std::string ExtractText(const std::filesystem::path& file) { return velmora::testing::tekstPdfa(file, false); }

std::string PdfInfo(const std::filesystem::path& file, const std::string& field) {
    return velmora::testing::PdfInfoField(file, field);
}

std::string FileBytes(const std::filesystem::path& file) { return ReadFileBytes(file); }

// Scans from the end of the file backwards, so when an object number appears several times, the
// last definition is the one returned. A match counts only at the start of a line, so "12 0 obj"
// is skipped inside "112 0 obj".
std::string ObjectText(const std::string& bytes, int number) {
    const std::string header = std::to_string(number) + " 0 obj";
    // Stopping at position 0 avoids calling rfind with at - 1 wrapping round to npos.
    for (auto at = bytes.rfind(header); at != std::string::npos; at = at == 0 ? std::string::npos : bytes.rfind(header, at - 1)) {
        const bool startsLine = at == 0 || bytes[at - 1] == '\r' || bytes[at - 1] == '\n';
        if (!startsLine) continue;
        // The + 1 skips the single line end that follows the header.
        const auto start = at + header.size() + 1;
        const auto end = bytes.find("endobj", start);
        // A header with no "endobj" after it gives an empty string; earlier occurrences are not
        // tried.
        return end == std::string::npos ? std::string{} : bytes.substr(start, end - start);
    }
    return {};
}

// The output path is set before drawing, and the readers check is an EXPECT, so the bytes are
// still returned when a reader complains.
std::string SavedBytes(const std::string& name, const std::function<void(TMyPDF&)>& draw, bool landscape) {
    auto pdf = TMyPDF::Create(landscape);
    pdf.OutputFile = OutputFile(name);
    draw(pdf);
    pdf.SaveDocument();
    EXPECT_TRUE(ReadersAccept(pdf.OutputFile));
    return FileBytes(pdf.OutputFile);
}

} // namespace velmora::pdf::testing
