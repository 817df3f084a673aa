/*
 * Tests the value formatters, the text an item prints and the text wrapping with tables of cases.
 * Each Vrijednost case builds a one-row result set with red and an item with stavka, and uses
 * fixed counters. It then compares the printed text and whether the label is kept.
 */
#include "core/db/result_set.h"
#include "reports/format_vrijednosti.h"
#include "reports/prelom_teksta.h"
#include "reports/vrijednost_stavke.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::reports;

struct SlucajFormata {
    const char* format = nullptr;
    double vrijednost;
    const char* tekst = nullptr;
};

class RealniFormat : public ::testing::TestWithParam<SlucajFormata> {};

TEST_P(RealniFormat, Tekst) {
    EXPECT_EQ(formatirajRealni(GetParam().format, GetParam().vrijednost), GetParam().tekst);
}

// Per these cases, an integer conversion truncates 12.9 to 12, a zero flag pads with zeros, and
// -0.001 rounded to two places prints without a minus sign.
INSTANTIATE_TEST_SUITE_P(Slucajevi, RealniFormat,
                         ::testing::Values(SlucajFormata{"%7.2f", 117.5, " 117.50"},
                                           SlucajFormata{"%10.2f", -1234.5, "  -1234.50"},
                                           SlucajFormata{"%-8.1f|", 2.25, "2.2     |"},
                                           SlucajFormata{"Ukupno %.2f KM", 10, "Ukupno 10.00 KM"},
                                           SlucajFormata{"%5d", 12.9, "   12"},
                                           SlucajFormata{"%05.1f", 3.14, "003.1"},
                                           SlucajFormata{"%.2f", -0.001, "0.00"}));

TEST(TekstFormat, SirinaIPreciznost) {
    EXPECT_EQ(formatirajTekst("%-6s|", "ab"), "ab    |");
    // Width counts letters, not bytes: "čž" takes four bytes yet gets two spaces of padding.
    EXPECT_EQ(formatirajTekst("%4s", "čž"), "  čž");
    EXPECT_EQ(formatirajTekst("%.3s", "abcdef"), "abc");
    EXPECT_EQ(formatirajCijeli("%2d.", 3), " 3.");
}

// A row of the current data: a float column "iznos", an integer "kol" and a text "naziv".
db::ResultSet red(const char* iznos) {
    // vrijednostStavke treats type 5 as real and type 3 as integer; 253 is in neither set, so
    // "naziv" prints as text.
    std::vector<db::Column> kolone = {
        {"iznos", "", 5, true}, {"kol", "", 3, true}, {"naziv", "", 253, false}};
    std::vector<std::vector<db::Value>> redovi = {
        {iznos ? db::Value(iznos) : db::Value::null(), db::Value("7"), db::Value("Čaj")}};
    return db::ResultSet(kolone, redovi);
}

StavkaIzvjestaja stavka(std::string atribut, std::string kljuc, std::string akfmt = {}) {
    StavkaIzvjestaja s;
    s.atribut = std::move(atribut);
    s.kljuc = std::move(kljuc);
    s.akfmt = std::move(akfmt);
    return s;
}

struct SlucajVrijednosti {
    const char* naziv = nullptr;
    StavkaIzvjestaja stavka;
    const char* iznosURedu = nullptr;
    std::map<std::string, std::string> kljucevi;
    const char* tekst = nullptr;
    bool opis;
};

class Vrijednost : public ::testing::TestWithParam<SlucajVrijednosti> {};

TEST_P(Vrijednost, TekstIOpis) {
    const auto& c = GetParam();
    const db::ResultSet podaci = red(c.iznosURedu);
    // These are rbr 92, rbrp 1, ukBrStr 5 and tekBrStr 3, so "#tekBrStr" with the default "%2d."
    // prints " 3.".
    const Brojaci b{92, 1, 5, 3};
    const auto v = vrijednostStavke(c.stavka, &podaci, 0, c.kljucevi, b);
    EXPECT_EQ(v.tekst, c.tekst) << c.naziv;
    EXPECT_EQ(v.opis, c.opis) << c.naziv;
}

// Under "-", the value -250 prints 250.00, and 0 prints nothing but keeps the label. Under "--",
// 12 loses both text and label. "datum" reorders "2024-03-15" to "15-03-2024". "%8.#dc#f" with
// dc=3 becomes "%8.3f"; without dc it becomes "%8.f", which has zero decimals.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, Vrijednost,
    ::testing::Values(
        SlucajVrijednosti{"realna kolona bez formata", stavka("iznos", ""), "117.5", {}, " 117.50", true},
        SlucajVrijednosti{"cijela kolona bez formata", stavka("kol", ""), "1", {}, "    7", true},
        SlucajVrijednosti{"tekst kolona", stavka("naziv", ""), "1", {}, "Čaj", true},
        SlucajVrijednosti{
            "null kolona ide na kljuc", stavka("iznos", "p1"), nullptr, {{"p1", "57"}}, "57", true},
        SlucajVrijednosti{
            "minus zbir negativan", stavka("", "-$iznos", "%.2f"), "1", {{"$iznos", "-250"}}, "250.00", true},
        SlucajVrijednosti{"minus zbir nula", stavka("", "-$iznos", "%.2f"), "1", {{"$iznos", "0"}}, "", true},
        SlucajVrijednosti{"dvostruki minus skriva opis",
                          stavka("", "--$iznos", "%.2f"),
                          "1",
                          {{"$iznos", "12"}},
                          "",
                          false},
        SlucajVrijednosti{
            "plus pozitivan", stavka("", "++$$iznos", "%.2f"), "1", {{"$$iznos", "12"}}, "12.00", true},
        SlucajVrijednosti{"datum", stavka("", "datum"), "1", {{"datum", "2024-03-15"}}, "15-03-2024", true},
        SlucajVrijednosti{"tekuca strana", stavka("", "#tekBrStr"), "1", {}, " 3.", true},
        SlucajVrijednosti{"redni broj", stavka("", "#rbr", "%d"), "1", {}, "92", true},
        SlucajVrijednosti{"ukupno strana", stavka("", "#ukBrStr"), "1", {}, " 5.", true},
        SlucajVrijednosti{
            "obican kljuc s formatom", stavka("", "p2", "[%s]"), "1", {{"p2", "O'Hara"}}, "[O'Hara]", true},
        SlucajVrijednosti{"nepoznat kljuc", stavka("", "nema"), "1", {}, "", true},
        SlucajVrijednosti{"decimale iz kljuca",
                          stavka("iznos", "", "%8.#dc#f"),
                          "12.3456",
                          {{"dc", "3"}},
                          "  12.346",
                          true},
        SlucajVrijednosti{"decimale i sirina iz kljuceva",
                          stavka("iznos", "", "%#s#.#dc#f KM"),
                          "12.3456",
                          {{"s", "6"}, {"dc", "1"}},
                          "  12.3 KM",
                          true},
        SlucajVrijednosti{"format kljuca iz kljuca",
                          stavka("", "$iznos", "%.#dc#f"),
                          "1",
                          {{"$iznos", "7.5"}, {"dc", "2"}},
                          "7.50",
                          true},
        SlucajVrijednosti{
            "kljuc formata nije dat", stavka("iznos", "", "%8.#dc#f"), "12.3456", {}, "      12", true}));

// A break falls after a space or comma, and each piece keeps that separator. A word with no break
// within the width is cut at the width.
TEST(Prelom, LomiPoslijeRazmakaIZareza) {
    EXPECT_EQ(prelomiTekst("Trgovina i usluge, Sarajevo", 12),
              (std::vector<std::string>{"Trgovina i ", "usluge, ", "Sarajevo"}));
    EXPECT_EQ(prelomiTekst("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    EXPECT_EQ(prelomiTekst("kratko", 10), (std::vector<std::string>{"kratko"}));
}

// These expect surrounding spaces to be dropped and the odd spare space to go right: "ab" in 7
// gets 2 left and 3 right. A text wider than the width keeps its last letters.
TEST(Prelom, CentriranjeUSirini) {
    EXPECT_EQ(centrirajRed("  ab ", 7), "  ab   ");
    EXPECT_EQ(centrirajRed("čćž", 6), " čćž  ");
    EXPECT_EQ(centrirajRed("abcdef", 4), "cdef");
}

} // namespace
