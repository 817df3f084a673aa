/*
 * Table tests of sljedecaSifra, which proposes the next code from the largest existing code with
 * the typed prefix. Each case gives that largest code ("" when none), the prefix, the zero mode
 * and the expected proposal. The test compares the returned text.
 */
#include "catalogue/sljedeca_sifra.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::catalogue;

struct SlucajPredloga {
    const char* ime = nullptr;
    const char* najveca = nullptr; // the largest code with the prefix, "" when none
    const char* prefiks = nullptr; // what was typed before "@"
    // Izostavi writes the incremented number without its leading zeros ("AB0099" gives "AB100").
    // DopuniBezPrefiksa keeps the width of the old number, so "000999" gives "001000", and the
    // width grows only when every digit carries.
    NuleSifre nule;
    const char* predlog = nullptr;
};

class SljedecaSifra : public ::testing::TestWithParam<SlucajPredloga> {};

TEST_P(SljedecaSifra, CountsUpTheTrailingNumber) {
    const auto& c = GetParam();
    EXPECT_EQ(sljedecaSifra(c.najveca, c.prefiks, c.nule), c.predlog);
}

constexpr auto bez = NuleSifre::Izostavi;
constexpr auto dopuni = NuleSifre::DopuniBezPrefiksa;

// The number is read only after the prefix. With prefix "AB1", "AB199" has the number 99 and gives
// "AB1100". The prefix is measured in characters: "ČA1" is 3 characters, so "CA12" keeps "CA1" and
// the 2 becomes 3. A 23-digit number still counts up digit by digit, past any integer type.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, SljedecaSifra,
    ::testing::Values(SlucajPredloga{"LeadingZerosAreNotKept", "AB0099", "AB", bez, "AB100"},
                      SlucajPredloga{"NoMatchGivesOnlyTheOne", "", "AB", bez, "1"},
                      SlucajPredloga{"NoMatchWithoutPrefix", "", "", bez, "1"},
                      SlucajPredloga{"CodeEndingInALetterGetsOne", "AB12X", "AB", bez, "AB12X1"},
                      SlucajPredloga{"CodeThatIsThePrefixGetsOne", "AB", "AB", bez, "AB1"},
                      SlucajPredloga{"NumberIsCutNeverInsideThePrefix", "AB199", "AB1", bez, "AB1100"},
                      SlucajPredloga{"DigitsOfThePrefixStay", "AB0099", "AB00", bez, "AB00100"},
                      SlucajPredloga{"DigitsOnly", "000123", "", bez, "124"},
                      SlucajPredloga{"AllZeros", "AB000", "AB", bez, "AB1"},
                      SlucajPredloga{"Separator", "K-100", "K-", bez, "K-101"},
                      SlucajPredloga{"BosnianLetterInThePrefix", "ŠA9", "Š", bez, "ŠA10"},
                      SlucajPredloga{"AccentInsensitiveMatchCountsThePrefixInCharacters", "CA12", "ČA1", bez,
                                     "CA13"},
                      SlucajPredloga{"NumberLongerThanAnyInteger", "X99999999999999999999999", "X", bez,
                                     "X100000000000000000000000"},
                      SlucajPredloga{"PartnerKeepsTheWidthWithNothingTyped", "000123", "", dopuni, "000124"},
                      SlucajPredloga{"PartnerCarryAcrossZeros", "000999", "", dopuni, "001000"},
                      SlucajPredloga{"PartnerWidthGrowsWhenFull", "999999", "", dopuni, "1000000"},
                      SlucajPredloga{"PartnerNoCodesGivesOne", "", "", dopuni, "1"},
                      SlucajPredloga{"PartnerLettersBeforeTheNumberBecomeZeros", "Z3", "", dopuni, "04"},
                      SlucajPredloga{"PartnerCodeWithoutNumber", "ABC", "", dopuni, "ABC1"},
                      SlucajPredloga{"PartnerWithAPrefixLikeArticles", "P0099", "P", dopuni, "P100"}),
    [](const auto& info) { return std::string(info.param.ime); });

} // namespace
