// The file must not depend on the user's locale: Bosnian settings write a decimal comma.

#include "reports/pdf/my_pdf.h"
#include "reports/tests/pdf_test_support.h"

#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>
#include <locale>

namespace velmora::pdf {
namespace {

// Every size and position here has decimals, so any number the writer formats could pick up the
// locale's decimal comma.
std::string DrawnDocument(const std::string& name) {
    return testing::SavedBytes(name, [](TMyPDF& pdf) {
        pdf.FontStyle.SetStyle("[fsUnderline]", "Calibri", 123.456);
        pdf.TextOut("Iznos 1.234,56 KM", 11, 1.37, 2.71, 0, 0, true);
        pdf.LineInch("crna", true, 0.333, 1.5, 7.777, 1.5, 0, true, 1.5);
        pdf.Circle("plava", "siva", 300.4, 200.6, 40.5, false, 1, 0.5523);
        pdf.NewPage(false);
    });
}

// Tries each name in turn. The first that both setlocale and std::locale accept becomes the C and
// C++ global locale. If the C++ locale throws, the C locale goes back to "C" and the next name is
// tried. The destructor restores the old C++ global locale but always resets the C locale to "C".
class CommaLocale {
public:
    CommaLocale() {
        for (const auto* name : {"bs_BA.UTF-8", "bs_BA.utf8", "hr_HR.UTF-8", "de_DE.UTF-8", "de_DE.utf8"}) {
            if (std::setlocale(LC_ALL, name) == nullptr) continue;
            try {
                previous_ = std::locale::global(std::locale(name));
                active_ = name;
                return;
            } catch (const std::runtime_error&) {
                std::setlocale(LC_ALL, "C");
            }
        }
    }
    ~CommaLocale() {
        if (active_.empty()) return;
        std::locale::global(previous_);
        std::setlocale(LC_ALL, "C");
    }
    const std::string& Name() const { return active_; }

private:
    std::string active_;
    std::locale previous_;
};

TEST(PdfLocale, ACommaDecimalLocaleWritesTheSameBytes) {
    const auto underC = DrawnDocument("locale-c.pdf");
    const CommaLocale locale;
    if (locale.Name().empty()) GTEST_SKIP() << "no comma-decimal locale is installed";
    // Confirms that printf really writes "0,5" under the chosen locale; otherwise equal bytes
    // would prove nothing.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5") << locale.Name() << " does not write a decimal comma";

    const auto underComma = DrawnDocument("locale-comma.pdf");
    EXPECT_EQ(underComma, underC);
    EXPECT_TRUE(testing::ReadersAccept(testing::OutputFile("locale-comma.pdf")));
}

} // namespace
} // namespace velmora::pdf
