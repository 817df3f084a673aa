// Every case of the generated template corpus is used as a report uses a template: the
// writer opens it, writes and saves, or refuses it with the user's message. Nothing may
// crash; under the sanitize preset any memory fault or undefined behaviour fails the test.

#include "reports/tests/pdf_test_support.h"
#include "reports/tests/template_corpus.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace velmora::pdf {
namespace {

using testing::Expected;
using testing::OutputFile;

TEST(PdfTemplateCorpus, EveryCaseOpensOrIsRefusedWithAMessage) {
    std::size_t opened = 0;
    std::size_t refused = 0;
    for (const auto& c : testing::TemplateCorpus()) {
        const auto templateFile = OutputFile("corpus-" + c.name + ".pdf");
        const auto output = OutputFile("corpus-" + c.name + "-output.pdf");
        std::ofstream(templateFile, std::ios::binary) << c.bytes;
        std::filesystem::remove(output);
        const std::string message = testing::UseTemplate(templateFile.string(), output.string());
        if (message.empty()) {
            ++opened;
            EXPECT_NE(c.expected, Expected::Refused) << c.name << " was used";
            EXPECT_TRUE(std::filesystem::exists(output)) << c.name;
        } else {
            ++refused;
            EXPECT_NE(c.expected, Expected::Opens) << c.name << ": " << message;
            EXPECT_TRUE(message.starts_with("PDF-obrazac") ||
                        message.starts_with("Greška pri dodavanju ključa"))
                << c.name << ": " << message;
            EXPECT_FALSE(std::filesystem::exists(output)) << c.name;
        }
        std::filesystem::remove(templateFile);
        std::filesystem::remove(output);
    }
    // The mutations reach both outcomes, so they exercise more than the first check.
    EXPECT_GT(opened, 20u);
    EXPECT_GT(refused, 200u);
}

// The pages written on a template that inherits a large /Resources get our fonts next to
// the inherited ones, and pages nobody wrote on stay as the template has them.
TEST(PdfTemplateCorpus, InheritedResourcesReachTheWrittenPagesOnly) {
    for (const auto& c : testing::TemplateCorpus()) {
        if (c.name != "large_resources_inherited_by_5000_pages") continue;
        const auto templateFile = OutputFile("corpus-inherited.pdf");
        const auto output = OutputFile("corpus-inherited-output.pdf");
        std::ofstream(templateFile, std::ios::binary) << c.bytes;
        ASSERT_EQ(testing::UseTemplate(templateFile.string(), output.string()), "");
        const std::string written = testing::FileBytes(output).substr(c.bytes.size());
        // Page 3 (written on) and the new pages refer to one shared copy of the inherited
        // fonts, and the root node (rewritten for its new kid) keeps its own; the other 4999
        // template pages are not written again.
        const auto hasObject = [&](int number) {
            const std::string header = std::to_string(number) + " 0 obj";
            for (auto at = written.find(header); at != std::string::npos; at = written.find(header, at + 1))
                if (at == 0 || written[at - 1] == '\n' || written[at - 1] == '\r') return true;
            return false;
        };
        EXPECT_TRUE(hasObject(2));
        EXPECT_TRUE(hasObject(3));
        EXPECT_FALSE(hasObject(4));
        EXPECT_FALSE(hasObject(5002));
        std::size_t copies = 0;
        for (auto at = written.find("/G19999 "); at != std::string::npos;
             at = written.find("/G19999 ", at + 1))
            ++copies;
        EXPECT_EQ(copies, 2u);
        return;
    }
    FAIL() << "the case is missing from the corpus";
}

} // namespace
} // namespace velmora::pdf
