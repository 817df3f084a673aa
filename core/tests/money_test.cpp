/*
 * Checks velmora::zaokruzi, which rounds to a given number of decimals with halves going to the
 * even digit, judged on the decimal value rather than its binary approximation, and checks that a
 * comma-decimal locale leaves the results unchanged.
 */
#include "core/money.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

struct RoundingCase {
    const char* name = nullptr;
    double value;
    int decimals;
    double expected;
};

class Rounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(Rounding, HalvesGoToEvenOnTheDecimalValue) {
    const RoundingCase& c = GetParam();
    EXPECT_EQ(velmora::zaokruzi(c.value, c.decimals), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rounding,
    ::testing::Values(RoundingCase{"quarter_eighth_down_to_even", 0.125, 2, 0.12},
                      RoundingCase{"binary_below_half_still_half", 1.005, 2, 1.00},
                      RoundingCase{"half_up_to_even", 1.015, 2, 1.02},
                      RoundingCase{"negative_half_to_even", -2.5, 0, -2.0},
                      RoundingCase{"negative_half_odd", -3.5, 0, -4.0},
                      RoundingCase{"above_half", 2.675001, 2, 2.68},
                      RoundingCase{"below_half", 10.004999, 2, 10.00},
                      RoundingCase{"carry_through_nines", 9.995, 2, 10.00},
                      RoundingCase{"four_decimals_price", 11.70085, 4, 11.7008},
                      RoundingCase{"already_rounded", 35.1, 2, 35.1},
                      RoundingCase{"large_amount", 1234567.125, 2, 1234567.12},
                      RoundingCase{"vat_of_hundred", 100.0 * 17.0 / 117.0, 2, 14.53},
                      RoundingCase{"negative_to_zero", -0.004, 2, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoundingLocale, CommaDecimalLocaleDoesNotChangeResults) {
    // The name is copied into a string before the next setlocale call, because that call may
    // overwrite the text the returned pointer shows.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    std::string saved = previous ? previous : "C";
    // Bosnian is tried first, then German, both with decimal commas; the test is skipped when
    // neither is installed.
    if (!std::setlocale(LC_ALL, "bs_BA.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    EXPECT_EQ(velmora::zaokruzi(1.015, 2), 1.02);
    EXPECT_EQ(velmora::zaokruzi(1234.5, 0), 1234.0);
    std::setlocale(LC_ALL, saved.c_str());
}

} // namespace
