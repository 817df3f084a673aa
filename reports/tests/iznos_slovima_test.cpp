/*
 * Checks iznosSlovima, which spells an amount in words run together. A fraction is added as " i
 * NN/100" and left out when zero; a negative amount starts with "minus "; zero gives an empty
 * string.
 */
#include "reports/iznos_slovima.h"

#include <gtest/gtest.h>

namespace {

struct Slucaj {
    double iznos;
    const char* rijeci = nullptr;
};

class IznosSlovima : public ::testing::TestWithParam<Slucaj> {};

TEST_P(IznosSlovima, Rijeci) { EXPECT_EQ(velmora::reports::iznosSlovima(GetParam().iznos), GetParam().rijeci); }

// The cases pin the number and gender forms: "jedna"/"dvije" before hiljada and milijarda,
// "trihiljade" against "dvanaesthiljada", and "jedanbilion". An amount below one prints only its
// fraction, as in 0.5 giving "50/100".
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, IznosSlovima,
    ::testing::Values(Slucaj{1234.56, "jednahiljadadvjestotridesetčetiri i 56/100"},
                      Slucaj{117.5, "stosedamnaest i 50/100"}, Slucaj{0.5, "50/100"}, Slucaj{1.5, "jedna i 50/100"},
                      Slucaj{2014.2, "dvijehiljadečetrnaest i 20/100"}, Slucaj{112000, "stodvanaesthiljada"},
                      Slucaj{3000, "trihiljade"}, Slucaj{2000000, "dvamiliona"},
                      Slucaj{11000000, "jedanaestmilion"}, Slucaj{0, ""}, Slucaj{45, "četrdesetpet"},
                      Slucaj{1000, "jednahiljada"}, Slucaj{12000, "dvanaesthiljada"},
                      Slucaj{1000000000, "jednamilijarda"}, Slucaj{11000000000, "jedanaestmilijardi"},
                      Slucaj{3000000000, "trimilijarde"}, Slucaj{1000000000000, "jedanbilion"},
                      Slucaj{-45.5, "minus četrdesetpet i 50/100"}, Slucaj{-0.5, "minus 50/100"}));

} // namespace
