// A page template whose pages inherit large resources and have no box of their own: what the
// writer reads and writes stays bounded by the template, not by its pages times its resources.

#include "reports/pdf/my_pdf.h"
#include "reports/pdf/pdf_error.h"
#include "reports/tests/hand_written_pdf.h"
#include "reports/tests/pdf_test_support.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::pdf {
namespace {

using testing::FileBytes;
using testing::HandWrittenPdf;
using testing::OutputFile;
using testing::PdfInfo;
using testing::PdfInfoField;
using testing::ReadersAccept;
using testing::RunTool;

// `pages` pages without /MediaBox or content, all inheriting from the root of the page tree a
// direct /Resources dictionary of about `resourceBytes` bytes (graphics states nobody uses).
std::filesystem::path AmplificationTemplate(const std::string& name, int pages, std::size_t resourceBytes) {
    std::string states;
    for (int i = 0; states.size() < resourceBytes; ++i)
        states += "/G" + std::to_string(i) + "<</Type/ExtGState/CA 1>>";
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(3 + i) + " 0 R ";
    HandWrittenPdf pdf;
    pdf.Object(1, "<</Type/Catalog/Pages 2 0 R>>")
        .Object(2, "<</Type/Pages/Kids[" + kids + "]/Count " + std::to_string(pages) +
                       "/Resources<</ExtGState<<" + states + ">>>>>>");
    for (int i = 0; i < pages; ++i)
        pdf.Object(3 + i, "<</Type/Page/Parent 2 0 R>>");
    const auto file = OutputFile(name);
    std::ofstream(file, std::ios::binary) << pdf.Section("/Root 1 0 R").Bytes();
    return file;
}

std::string PageLabel(int page) {
    return "Strana " + std::to_string(page + 1);
}

void WriteOnEveryPage(TMyPDF& pdf) {
    for (int page = 0; page < pdf.PageCount(); ++page) {
        pdf.SelectPage(page);
        pdf.TextOut(PageLabel(page), 12, 1, 1, 0, 0, true);
    }
}

long ResidentBytes() {
    long size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

struct ChildRun {
    int exitCode = -1;
    long peakGrowth = 0; // bytes the child's resident set grew above the parent's at the fork
};

// Runs `work` in a child process so that its peak memory can be read apart from the test's.
ChildRun InChild(const std::function<int()>& work) {
    const long before = ResidentBytes();
    const pid_t child = fork();
    if (child == 0) {
        int code = 3;
        try {
            code = work();
        } catch (...) {
        }
        _exit(code);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss * 1024 - before};
}

constexpr std::size_t kResourceBytes = 100 * 1024;

TEST(PdfTemplateBounds, BoxlessPagesInheritingLargeResourcesAreWrittenWithOneCopyOfThem) {
    constexpr int kPages = 200;
    const auto templateFile = AmplificationTemplate("amplification.pdf", kPages, kResourceBytes);
    const auto output = OutputFile("amplification-output.pdf");
    // The same text on a page of its own: the font objects and one page's content.
    auto plain = TMyPDF::Create(false);
    plain.OutputFile = OutputFile("amplification-plain.pdf");
    plain.TextOut(PageLabel(kPages - 1), 12, 1, 1, 0, 0, true);
    plain.SaveDocument();

    const ChildRun run = InChild([&] {
        auto pdf = TMyPDF::CreateFromTemplate(output, templateFile);
        WriteOnEveryPage(pdf);
        pdf.SaveDocument();
        return 0;
    });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_LT(run.peakGrowth, 100L * 1024 * 1024);

    const auto update = FileBytes(output).size() - FileBytes(templateFile).size();
    const auto bound = FileBytes(plain.OutputFile).size() + kResourceBytes + kPages * 1024;
    EXPECT_LE(update, bound) << "the inherited resources were copied per page";
    EXPECT_EQ(PdfInfo(output, "Pages"), std::to_string(kPages));
    for (int page : {1, kPages}) {
        const auto number = std::to_string(page);
        const auto field = "Page " + std::string(4 - number.size(), ' ') + number + " size";
        EXPECT_TRUE(PdfInfoField(output, field, kPages).starts_with("595 x 842")) << field;
    }
    const auto last = std::to_string(kPages);
    EXPECT_NE(RunTool("pdftotext -f " + last + " -l " + last + " '" + output.string() + "' -")
                  .output.find(PageLabel(kPages - 1)),
              std::string::npos);
    EXPECT_TRUE(ReadersAccept(output));
}

// Pages times what they inherit beyond a bound is refused at once, with the reason.
TEST(PdfTemplateBounds, TooManyPagesTimesTheirInheritedResourcesIsRefused) {
    // 10,000 pages of 250 KB each: 2.4 GB, from a template of 0.6 MB.
    const auto templateFile = AmplificationTemplate("amplification-refused.pdf", 10000, 250 * 1024);
    const auto output = OutputFile("amplification-refused-output.pdf");
    try {
        auto pdf = TMyPDF::CreateFromTemplate(output, templateFile);
        WriteOnEveryPage(pdf);
        pdf.SaveDocument();
        FAIL() << "the template was used";
    } catch (const PdfError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("PDF-obrazac ima previše strana (10000)"))
            << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(output));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// A template read with too little memory left: the user's message, not an abort.
TEST(PdfTemplateBounds, RunningOutOfMemoryGivesTheUsersMessage) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer reserves its memory beyond any address-space limit";
    const auto templateFile = OutputFile("large-template.pdf");
    std::ofstream(templateFile, std::ios::binary) << HandWrittenPdf()
                                                         .Object(1, "<</Type/Catalog/Pages 2 0 R>>")
                                                         .Object(2, "<</Type/Pages/Kids[3 0 R]/Count 1>>")
                                                         .Object(3, "<</Type/Page/Parent 2 0 R>>")
                                                         .Stream(4, "", std::string(64 * 1024 * 1024, ' '))
                                                         .Section("/Root 1 0 R")
                                                         .Bytes();
    const ChildRun run = InChild([&] {
        long size = 0;
        std::ifstream("/proc/self/statm") >> size;
        const rlim_t limit = static_cast<rlim_t>(size * sysconf(_SC_PAGESIZE)) + 16 * 1024 * 1024;
        const rlimit tight{limit, limit};
        if (setrlimit(RLIMIT_AS, &tight) != 0) return 4;
        try {
            TMyPDF::CreateFromTemplate(OutputFile("never-written.pdf"), templateFile);
            return 2;
        } catch (const PdfError& error) {
            return std::string(error.what()) == kPdfOutOfMemory ? 0 : 1;
        }
    });
    EXPECT_EQ(run.exitCode, 0) << "1: another message, 2: no error, 3: another exception, -1: killed";
    std::filesystem::remove(templateFile);
}

} // namespace
} // namespace velmora::pdf
