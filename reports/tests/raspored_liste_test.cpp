/*
 * Tests three list helpers. rasporediKolone lays out the columns and chooses an upright or turned
 * page and a letter size. skratiNaSirinu shortens a cell to a width with an ellipsis. prelomiListu
 * splits rows into pages. Each parameterised case states the expected result, and the column and
 * page tests also check properties that must hold for every case.
 */
#include "reports/raspored_liste.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora::reports;

// Natural column widths, then the expected page turn, letter size and final widths.
struct SlucajKolona {
    const char* naziv;
    std::vector<double> prirodne;
    bool polozena;
    int velicina;
    std::vector<double> sirine;
};

class RasporedKolonaListe : public ::testing::TestWithParam<SlucajKolona> {};

TEST_P(RasporedKolonaListe, StaneNaStranuBezPreklapanja) {
    const SlucajKolona& c = GetParam();
    const RasporedKolona r = rasporediKolone(c.prirodne);
    EXPECT_EQ(r.polozena, c.polozena) << c.naziv;
    EXPECT_EQ(r.velicina, c.velicina) << c.naziv;
    ASSERT_EQ(r.sirina.size(), c.sirine.size()) << c.naziv;
    for (std::size_t k = 0; k < c.sirine.size(); ++k)
        EXPECT_NEAR(r.sirina[k], c.sirine[k], 0.01) << c.naziv << " column " << k;
    // Never past the right margin, never over the next column.
    const double strana = r.polozena ? lista::sirinaPolozene : lista::sirinaUspravne;
    // The last column's right edge may not pass the right margin of the chosen page; 1e-6 absorbs
    // rounding.
    EXPECT_LE(r.desno(), strana - lista::margina + 1e-6) << c.naziv;
    if (!r.lijevo.empty()) {
        // The first column starts at the left margin.
        EXPECT_DOUBLE_EQ(r.lijevo.front(), lista::margina);
    }
    // Each column starts where the one before it ends, plus the fixed gap.
    for (std::size_t k = 0; k + 1 < r.lijevo.size(); ++k)
        EXPECT_NEAR(r.lijevo[k + 1], r.lijevo[k] + r.sirina[k] + lista::razmakKolona, 1e-9) << c.naziv;
}

// When the letters shrink, every width scales by size / 11. At size 9, a 450-wide column becomes
// 450 * 9 / 11.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, RasporedKolonaListe,
    ::testing::Values(
        SlucajKolona{"tri uske kolone ostaju uspravno", {50, 200, 100}, false, 11, {50, 200, 100}},
        SlucajKolona{"malo ispod sirine uspravne strane", {260, 260}, false, 11, {260, 260}},
        SlucajKolona{"malo preko sirine uspravne strane okrece stranu", {300, 260}, true, 11, {300, 260}},
        SlucajKolona{"siroke kolone na okrenutoj strani dobiju sitnija slova",
                     {450, 450},
                     true,
                     9,
                     {450 * 9 / 11.0, 450 * 9 / 11.0}},
        // The turned page's row: 842 points less the margins and the two gaps, less the first column.
        SlucajKolona{"ni sa 8 ne stanu: najsire se sijeku na zajednicku sirinu",
                     {60, 1000, 2000},
                     true,
                     8,
                     {60 * 8 / 11.0, 359.58, 359.58}},
        SlucajKolona{"jedna preduga kolona ispuni red", {5000}, true, 8, {784.4}},
        SlucajKolona{"bez kolona", {}, false, 11, {}}));

// A text, the width it must fit, and the expected shortened text.
struct SlucajSkracivanja {
    const char* tekst;
    double sirina;
    const char* rezultat;
};

// Six points a letter, whatever the letter: a Bosnian letter is two bytes and still one letter.
double sestPoSlovu(std::string_view tekst) {
    // Counts bytes that are not UTF-8 continuation bytes (10xxxxxx), so each code point adds 6
    // once. "Č" is two bytes, and "…" three, but each counts as one letter.
    double s = 0;
    for (char c : tekst)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) s += 6;
    return s;
}

// Eight letters fit 48 exactly. At 47.9, the result keeps as many whole letters as fit together
// with the ellipsis: "Saraje…" is 7 * 6 = 42, while one more letter would need 48. "Čač…" fits 24
// exactly. A width of 6 leaves only "…", and a width of 5 cannot even hold that, so the result is
// empty.
TEST(SkracivanjeCelije, CijelaSlovaPaTriTacke) {
    const SlucajSkracivanja slucajevi[] = {
        {"Sarajevo", 48, "Sarajevo"},
        {"Sarajevo", 47.9, "Saraje…"},
        {"Čačak", 24, "Čač…"},
        {"Đurđevik", 12, "Đ…"},
        {"abc", 6, "…"},
        {"abc", 5, ""},
        {"", 0, ""},
    };
    for (const SlucajSkracivanja& c : slucajevi)
        EXPECT_EQ(skratiNaSirinu(c.tekst, c.sirina, sestPoSlovu), c.rezultat) << c.tekst << " / " << c.sirina;
}

// A row count, the page turn, and each page's first row, row count and top.
struct SlucajPreloma {
    const char* naziv;
    std::size_t redova;
    bool polozena;
    std::vector<StranaListe> strane;
};

class PrelomListe : public ::testing::TestWithParam<SlucajPreloma> {};

TEST_P(PrelomListe, RedoviPoStranama) {
    const SlucajPreloma& c = GetParam();
    const std::vector<StranaListe> strane = prelomiListu(c.redova, c.polozena);
    ASSERT_EQ(strane.size(), c.strane.size()) << c.naziv;
    for (std::size_t s = 0; s < strane.size(); ++s) {
        EXPECT_EQ(strane[s].prviRed, c.strane[s].prviRed) << c.naziv << " page " << s;
        EXPECT_EQ(strane[s].brojRedova, c.strane[s].brojRedova) << c.naziv << " page " << s;
        EXPECT_EQ(strane[s].vrhRedova, c.strane[s].vrhRedova) << c.naziv << " page " << s;
        // The last row still lies on the page with room for its letters.
        const int zadnji = strane[s].vrhRedova + korakReda * static_cast<int>(strane[s].brojRedova);
        EXPECT_LE(zadnji, c.polozena ? 850 - 100 : 1100 - 100) << c.naziv;
    }
}

// Even an empty list has one page. The first page's rows start at 155, and those of later pages at
// 90.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, PrelomListe,
    ::testing::Values(
        SlucajPreloma{"prazna lista ima jednu stranu", 0, false, {{0, 0, 155}}},
        SlucajPreloma{"jedan red", 1, false, {{0, 1, 155}}},
        SlucajPreloma{"prva strana do reda na 9,55", 41, false, {{0, 41, 155}}},
        SlucajPreloma{"red vise ide na drugu stranu", 42, false, {{0, 41, 155}, {41, 1, 90}}},
        // 0.9 + 43 * 0.2 lands exactly on 9.5, which is not below it: the page goes on to 9.7.
        SlucajPreloma{"red tacno na dnu ostaje na strani", 86, false, {{0, 41, 155}, {41, 45, 90}}},
        SlucajPreloma{"treca strana", 87, false, {{0, 41, 155}, {41, 45, 90}, {86, 1, 90}}},
        SlucajPreloma{"okrenuta strana je niza", 29, true, {{0, 29, 155}}},
        SlucajPreloma{"okrenuta druga strana", 61, true, {{0, 29, 155}, {29, 32, 90}}},
        SlucajPreloma{"okrenuta treca strana", 62, true, {{0, 29, 155}, {29, 32, 90}, {61, 1, 90}}}));

} // namespace
