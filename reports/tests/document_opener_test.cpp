// Opening the saved file in the desktop's viewer, with stand-in openers on the PATH.

#include "core/prompt.h"
#include "reports/pdf/document_opener.h"
#include "reports/tests/pdf_test_support.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace velmora::pdf {
namespace {

// Records every message so the tests can count and search what the user was shown; it answers each
// question with no and declines each input.
class RecordingPrompt : public Prompt {
public:
    void message(const std::string& text) override { messages.push_back(text); }
    bool question(const std::string&) override { return false; }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::string> messages;
};

// Each test gets its own bin directory, named after the test, and makes it the whole PATH. Only an
// opener a test installs there can be found, and TearDown puts the old PATH back.
class PdfOpenDocument : public ::testing::Test {
protected:
    void SetUp() override {
        savedPath_ = std::getenv("PATH");
        bin_ = testing::OutputFile("bin-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(bin_);
        setenv("PATH", bin_.c_str(), 1);
        // The document is first written with nothing drawn on it. When that yields bytes, the
        // tests open the output file of that name; an empty result leaves the path empty.
        document_ = testing::SavedBytes("to-open.pdf", [](TMyPDF&) {}).empty() ? std::filesystem::path{}
                                                                               : testing::OutputFile("to-open.pdf");
    }
    void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

    // A stand-in opener that notes the file it was given and ends with `exitCode`.
    void InstallOpener(int exitCode) {
        // The xdg-open script writes its first argument, with no newline, to `opened` in the same
        // directory and then exits with the given code. Owner-only permissions make it runnable.
        const auto script = bin_ / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (bin_ / "opened").string() << "'\nexit "
                              << exitCode << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    std::string Opened() const { return testing::FileBytes(bin_ / "opened"); }

    std::string savedPath_;
    std::filesystem::path bin_;
    std::filesystem::path document_;
    RecordingPrompt prompt_;
};

// Exit code 0 counts as opened: the script must have received the absolute path, and no message is
// shown.
TEST_F(PdfOpenDocument, AViewerGetsTheFilesFullPathAndNothingIsShown) {
    InstallOpener(0);
    EXPECT_TRUE(OpenWithDesktopViewer(document_, prompt_));
    EXPECT_EQ(Opened(), std::filesystem::absolute(document_).string());
    EXPECT_TRUE(prompt_.messages.empty());
}

// An exit code of 3 from xdg-open means a required tool was not found. The call fails, and a
// single message names the problem and the absolute path, while the file stays on disk.
TEST_F(PdfOpenDocument, WhenTheOpenerFindsNoViewerTheUserIsToldWhereTheFileIs) {
    InstallOpener(3);
    EXPECT_FALSE(OpenWithDesktopViewer(document_, prompt_));
    ASSERT_EQ(prompt_.messages.size(), 1u);
    EXPECT_NE(prompt_.messages[0].find("nije pronađen program za pregled PDF"), std::string::npos);
    EXPECT_NE(prompt_.messages[0].find(std::filesystem::absolute(document_).string()), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(document_));
}

// With PATH holding only the empty bin directory, no opener is found at all, and OpenDocument
// fails with one message that the document was saved.
TEST_F(PdfOpenDocument, WithoutAnOpenerTheUserIsToldToo) {
    auto pdf = TMyPDF::Create(false);
    pdf.OutputFile = document_;
    EXPECT_FALSE(pdf.OpenDocument(prompt_));
    ASSERT_EQ(prompt_.messages.size(), 1u);
    EXPECT_NE(prompt_.messages[0].find("Dokument je sačuvan"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(document_));
}

} // namespace
} // namespace velmora::pdf
