/*
 * Checks the date rules of UpitDatuma. Each case starts on 2026-12-13, applies its radnja and
 * compares both dates, written as uSql gives them.
 */
#include "catalogue/upit_datuma.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::catalogue;

// radnja holds one case's setter calls, applied in order. od and do_ are the expected SQL dates.
struct SlucajDatuma {
    const char* ime;
    std::function<void(UpitDatuma&)> radnja;
    const char* od;
    const char* do_;
};

class PravilaDatuma : public ::testing::TestWithParam<SlucajDatuma> {};

TEST_P(PravilaDatuma, Dates) {
    UpitDatuma upit(Datum{2026, 12, 13});
    GetParam().radnja(upit);
    EXPECT_EQ(upit.datumOd().uSql(), GetParam().od);
    EXPECT_EQ(upit.datumDo().uSql(), GetParam().do_);
}

INSTANTIATE_TEST_SUITE_P(
    Slucajevi, PravilaDatuma,
    ::testing::Values(SlucajDatuma{"BothToday", [](auto&) {}, "2026-12-13", "2026-12-13"},
                      SlucajDatuma{"MonthAloneChangesNothing", [](auto& u) { u.postaviMjesec(2); },
                                   "2026-12-13", "2026-12-13"},
                      SlucajDatuma{"CheckingTakesTheMonth", [](auto& u) { u.postaviUzmiMjesec(true); },
                                   "2026-12-01", "2026-12-31"},
                      SlucajDatuma{"MonthChangedWhileChecked",
                                   [](auto& u) {
                                       u.postaviUzmiMjesec(true);
                                       // Changing the month while the box is checked rewrites both
                                       // dates again, this time for April.
                                       u.postaviMjesec(4);
                                   },
                                   "2026-04-01", "2026-04-30"},
                      SlucajDatuma{"YearOfDateFromAndLeapFebruary",
                                   [](auto& u) {
                                       // The month's year is taken from datumOd at the time the
                                       // month is applied. 2024 is a leap year, so February ends
                                       // on the 29th.
                                       u.postaviDatumOd(Datum{2024, 7, 7});
                                       u.postaviMjesec(2);
                                       u.postaviUzmiMjesec(true);
                                   },
                                   "2024-02-01", "2024-02-29"},
                      SlucajDatuma{"TypedFromAfterToMovesTo",
                                   [](auto& u) {
                                       // A from-date after the current to-date (2026-12-13) pulls
                                       // the to-date forward to the same day.
                                       u.postaviDatumOd(Datum{2027, 1, 5});
                                   },
                                   "2027-01-05", "2027-01-05"},
                      SlucajDatuma{"TypedToBeforeFromMovesFrom",
                                   [](auto& u) {
                                       // A to-date before the from-date pulls the from-date back
                                       // to it.
                                       u.postaviDatumDo(Datum{2026, 11, 30});
                                   },
                                   "2026-11-30", "2026-11-30"},
                      SlucajDatuma{"MonthKeptInRange",
                                   [](auto& u) {
                                       // 14 is clamped to 12, so checking the box gives December.
                                       u.postaviMjesec(14);
                                       u.postaviUzmiMjesec(true);
                                   },
                                   "2026-12-01", "2026-12-31"}),
    [](const auto& info) { return std::string(info.param.ime); });

} // namespace
