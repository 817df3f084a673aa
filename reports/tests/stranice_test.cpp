/*
 * Checks the paging arithmetic of Stranicenje against fixed cases: how many pages a row count
 * needs, how many extra rows a page gets, which rows land on a given page and how groups of rows
 * break over pages. st fills Stranicenje by position, with the last two values defaulting to 0.2
 * and 3.
 */
#include "reports/stranice.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora::reports;

struct SlucajStrana {
    const char* naziv = nullptr;
    Stranicenje s;
    long long redova;
    int strana;
};

Stranicenje st(int detRps, int detRpsMax, bool h, bool f, double razmak = 0.2, double dioD = 3) {
    return {detRps, detRpsMax, h, f, razmak, dioD};
}

class BrojStrana : public ::testing::TestWithParam<SlucajStrana> {};

TEST_P(BrojStrana, IzFormule) {
    EXPECT_EQ(brojStrana(GetParam().redova, GetParam().s), GetParam().strana) << GetParam().naziv;
}

// Worked example: 95 rows at 40 a page give 40, 40 and 15, so three pages. With 35 and 45, the
// cases expect 80 rows (45 plus a remainder of exactly 35) to stay on two pages, and 85 rows (45
// plus 40) to take a third. Zero rows give zero pages.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, BrojStrana,
    ::testing::Values(SlucajStrana{"95 redova, 40 po strani, podnozje svuda", st(40, 0, true, true), 95, 3},
                      SlucajStrana{"120 redova puni tri strane", st(40, 0, true, true), 120, 3},
                      SlucajStrana{"podnozje samo na kraju dobija trecu stranu", st(35, 45, true, false), 90, 3},
                      SlucajStrana{"ostatak veci od det_rps dobija stranu", st(35, 45, true, false), 85, 3},
                      SlucajStrana{"ostatak jednak det_rps ne dobija stranu", st(35, 45, true, false), 80, 2},
                      SlucajStrana{"bez redova nema strana", st(40, 0, true, true), 0, 0},
                      SlucajStrana{"dodatni redovi: 91 red na dvije strane", st(40, 0, false, true, 0.25), 91, 2},
                      SlucajStrana{"dodatni redovi: 92 reda na tri", st(40, 0, false, true, 0.25), 92, 3},
                      SlucajStrana{"kratak izvjestaj s dodatnim redovima", st(40, 0, false, true, 0.25), 10, 1},
                      SlucajStrana{"dodatni redovi: ostatak preko det_rps+E", st(10, 20, false, false, 0.25), 20 + 31 + 22, 4}),
    [](const auto& info) { return "slucaj" + std::to_string(info.index); });

// The expected counts are 13 at spacing 0.2 and 11 at 0.25 for the same 3. There are none when the
// third flag is set or the spacing is zero.
TEST(DodatniRedovi, KolicnikUBinarnomZarezuPaOdsjecen) {
    EXPECT_EQ(dodatnihRedova(st(40, 0, false, true, 0.2, 3)), 13);
    EXPECT_EQ(dodatnihRedova(st(40, 0, false, true, 0.25, 3)), 11);
    EXPECT_EQ(dodatnihRedova(st(40, 0, true, true, 0.25, 3)), 0);
    EXPECT_EQ(dodatnihRedova(st(40, 0, false, true, 0, 3)), 0);
}

struct SlucajRedova {
    Stranicenje s;
    long long redova;
    int strana;
    std::size_t od, broj;
};

class RedoviJedneStrane : public ::testing::TestWithParam<SlucajRedova> {};

TEST_P(RedoviJedneStrane, OdIBroj) {
    const auto r = redoviStrane(GetParam().strana, GetParam().redova, GetParam().s);
    EXPECT_EQ(r.od, GetParam().od);
    EXPECT_EQ(r.broj, GetParam().broj);
}

// At spacing 0.25, the 11 extra rows go only to later pages: page 1 holds 40 rows, page 2 starts
// at 40 with 51, and page 3 starts at 91. This matches 91 rows fitting on two pages and 92 needing
// three. A page past the data gets an empty range at 90.
INSTANTIATE_TEST_SUITE_P(Slucajevi, RedoviJedneStrane,
                         ::testing::Values(SlucajRedova{st(40, 0, true, true), 95, 1, 0, 40},
                                           SlucajRedova{st(40, 0, true, true), 95, 3, 80, 15},
                                           SlucajRedova{st(40, 0, false, true, 0.25), 200, 1, 0, 40},
                                           SlucajRedova{st(40, 0, false, true, 0.25), 200, 2, 40, 51},
                                           SlucajRedova{st(40, 0, false, true, 0.25), 200, 3, 91, 51},
                                           SlucajRedova{st(35, 45, true, false), 90, 3, 90, 0}));

// Each group starts a new page: first 3 rows, then 40 of the 50, then their last 10 flagged as a
// continuation, then the 7 rows from row 53.
TEST(GrupneStrane, DugaGrupaSeNastavlja) {
    const auto strane = grupneStrane({3, 50, 7}, st(40, 0, true, true));
    ASSERT_EQ(strane.size(), 4u);
    const std::size_t od[] = {0, 3, 43, 53}, broj[] = {3, 40, 10, 7};
    const bool nastavak[] = {false, false, true, false};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(strane[i].od, od[i]) << i;
        EXPECT_EQ(strane[i].broj, broj[i]) << i;
        EXPECT_EQ(strane[i].nastavak, nastavak[i]) << i;
    }
}

// With 30 and 45 given, a page takes 45 rows, so 50 rows split as 45 and 5.
TEST(GrupneStrane, VeciOdDvaBrojaOdredjujeStranu) {
    const auto strane = grupneStrane({50}, st(30, 45, true, true));
    ASSERT_EQ(strane.size(), 2u);
    EXPECT_EQ(strane[0].broj, 45u);
    EXPECT_EQ(strane[1].broj, 5u);
}

} // namespace
