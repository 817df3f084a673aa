/*
 * Table-driven checks of predlogSifre, which proposes the next code by counting up the trailing
 * number of the largest existing code that has the typed prefix. Each case gives that code, the
 * prefix length, a zero mode and the expected proposal, and ime names the test instance.
 */
#include "documents/sljedeca_sifra.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;

struct SlucajPredloga {
    const char* ime;
    const char* najveca; // the largest code with the prefix, "" when none
    std::size_t prefiks; // length of what was typed
    NuleSifre nule;
    const char* predlog;
};

class PredlogSifre : public ::testing::TestWithParam<SlucajPredloga> {};

TEST_P(PredlogSifre, CountsUpTheTrailingNumber) {
    const auto& c = GetParam();
    EXPECT_EQ(predlogSifre(c.najveca, c.prefiks, c.nule), c.predlog);
}

// With Izostavi, zeros after the prefix drop ("AB0099", 2 → "AB100"), but zeros inside the prefix
// stay ("AB0099", 4 → "AB00100"). DopuniBezPrefiksa keeps the width ("000999" → "001000"), widens
// only when the code is all nines, and turns leading letters into zeros ("Z3" → "04").
constexpr auto bez = NuleSifre::Izostavi;
constexpr auto dopuni = NuleSifre::DopuniBezPrefiksa;

// With no match the proposal is "1", and a code without digits gets "1" appended. A 23-digit
// number still counts up, so the increment is not limited to an integer type.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, PredlogSifre,
    ::testing::Values(
        SlucajPredloga{"ArticleDropsLeadingZeros", "AB0099", 2, bez, "AB100"},
        SlucajPredloga{"ArticleNoMatchGivesOne", "", 2, bez, "1"},
        SlucajPredloga{"ArticleCodeWithoutNumber", "AB", 2, bez, "AB1"},
        SlucajPredloga{"ArticleDigitsOfThePrefixStay", "AB0099", 4, bez, "AB00100"},
        SlucajPredloga{"ArticleWholePrefixIsTheCode", "AB12", 4, bez, "AB121"},
        SlucajPredloga{"ArticleSeparatorInside", "K-100", 1, bez, "K-101"},
        SlucajPredloga{"ArticleNumberLongerThanAnyInteger", "X99999999999999999999999", 1, bez,
                       "X100000000000000000000000"},
        SlucajPredloga{"PartnerKeepsTheWidthWithNothingTyped", "000123", 0, dopuni, "000124"},
        SlucajPredloga{"PartnerCarryAcrossZeros", "000999", 0, dopuni, "001000"},
        SlucajPredloga{"PartnerWidthGrowsWhenFull", "999999", 0, dopuni, "1000000"},
        SlucajPredloga{"PartnerNoCodesGivesOne", "", 0, dopuni, "1"},
        SlucajPredloga{"PartnerLettersBeforeTheNumberBecomeZeros", "Z3", 0, dopuni, "04"},
        SlucajPredloga{"PartnerCodeWithoutNumber", "ABC", 0, dopuni, "ABC1"},
        SlucajPredloga{"PartnerWithAPrefixLikeArticles", "P0099", 1, dopuni, "P100"}),
    [](const auto& info) { return std::string(info.param.ime); });

} // namespace
