/*
 * Tests DijalogPerioda against a scratch database holding vrstadok, placanje and partner tables.
 * The tests cover its lists, the default period for each business year, the rules that keep
 * months, year and dates consistent, the single-purpose modes, list choices, the caller's radio
 * group, the partner search and the address condition. The search opener given to the dialog
 * receives the TFPretraga after its first search. It answers whether the current row is taken, and
 * that row's id becomes the partner.
 */
#include "catalogue/dijalog_perioda.h"
#include "catalogue/pretraga.h"
#include "core/table_ddl.h"
#include "core/tests/test_database.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using velmora::testing::ScratchDatabase;

// d builds a Datum from year, month and day; s renders it as SQL text such as "2026-01-01".
Datum d(int g, int m, int dan) {
    return Datum{g, m, dan};
}
std::string s(const Datum& x) {
    return x.uSql();
}

// The catalogues the dialog lists: kinds, payments and partners, one with double quotes in
// its name and some with Bosnian letters.
class DijalogFixture : public ::testing::Test {
  protected:
    // The partner rows include a name in double quotes, Bosnian letters, a street with "%" and
    // quotes, a street starting with "Put 500", and one null street, so the search and address
    // cases have edge rows.
    void SetUp() override {
        conn = baza.connect();
        for (const char* tabela : {"vrstadok", "placanje", "partner"})
            conn->execute(creationStatements().at(tabela));
        conn->execute("insert into vrstadok(id,opis) values(1,'Faktura'),(2,'Otpremnica'),(5,'Reklamacija')");
        conn->execute("insert into placanje(id,opis) values(1,'Gotovina'),(2,'Virman')");
        conn->execute(
            "insert into partner(id,naziv,mjesto,ulica) values(1,'Žitopromet','Bihać','Put 50% \"Bor\" 3'),"
            "(2,'\"ABC\" d.o.o.','Tuzla','Put 500 Bor'),(3,'Čajana Đurđa','Mostar','Bihaćka 1'),"
            "(4,'Ekonomik','Zenica',null)");
    }

    // By default the business year is 2026, today is 20 May 2026, the flag is false and there is
    // no opener; a default IzvoriDijaloga reads the local tables.
    DijalogPerioda napravi(int godina = 2026, Datum danas = d(2026, 5, 20), bool tekst = false,
                           OtvaracPretrage otvarac = {}) {
        return DijalogPerioda(*conn, IzvoriDijaloga{}, godina, danas, tekst, std::move(otvarac));
    }

    ScratchDatabase baza{"dijalog"};
    std::unique_ptr<db::Connection> conn;
};

TEST_F(DijalogFixture, ListsAreReadAndPartnersOrderedByName) {
    DijalogPerioda dlg = napravi();
    std::vector<std::string> nazivi;
    for (const StavkaListe& p : dlg.partneri())
        nazivi.push_back(p.tekst);
    // The server's collation puts the quoted name first and the Bosnian letters with their bases.
    EXPECT_EQ(nazivi, (std::vector<std::string>{"\"ABC\" d.o.o.", "Čajana Đurđa", "Ekonomik", "Žitopromet"}));
    ASSERT_EQ(dlg.vrsteDokumenta().size(), 3u);
    EXPECT_EQ(dlg.placanja().size(), 2u);
    // No document kind, payment or partner is chosen when the dialog is created.
    EXPECT_FALSE(dlg.vrstaDokumenta() || dlg.placanje() || dlg.partner());
}

// ---- Defaults at creation ----

struct Pocetak {
    const char* ime;
    int godina;
    Datum danas;
    const char* od;
    const char* do_;
    int mjesec;
};

class PocetakPerioda : public DijalogFixture, public ::testing::WithParamInterface<Pocetak> {};

// The default period runs from 1 January of the business year to today. An earlier year ends on 31
// December instead, and a later year ends on 1 January, so the end never comes before the start.
// Both month boxes show today's month.
TEST_P(PocetakPerioda, DefaultPeriodStaysInsideTheBusinessYear) {
    const Pocetak& c = GetParam();
    DijalogPerioda dlg = napravi(c.godina, c.danas);
    EXPECT_EQ(s(dlg.datumOd()), c.od);
    EXPECT_EQ(s(dlg.datumDo()), c.do_);
    EXPECT_EQ(dlg.odMjeseca(), c.mjesec);
    EXPECT_EQ(dlg.doMjeseca(), c.mjesec);
    EXPECT_EQ(dlg.godina(), c.godina);
    EXPECT_FALSE(ranije(dlg.datumDo(), dlg.datumOd()));
}

// For example, year 2027 with today 13 December 2026 gives 2027-01-01 to 2027-01-01 with month 12.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, PocetakPerioda,
    ::testing::Values(
        Pocetak{"ThisYear", 2026, d(2026, 5, 20), "2026-01-01", "2026-05-20", 5},
        Pocetak{"EarlierYearEndsOnItsLastDay", 2025, d(2026, 5, 20), "2025-01-01", "2025-12-31", 5},
        Pocetak{"LaterYearDoesNotEndBeforeItStarts", 2027, d(2026, 12, 13), "2027-01-01", "2027-01-01", 12},
        Pocetak{"NewYearsDay", 2026, d(2026, 1, 1), "2026-01-01", "2026-01-01", 1}),
    [](const auto& info) { return std::string(info.param.ime); });

// ---- Period rules ----

struct Pravilo {
    const char* ime;
    std::function<void(DijalogPerioda&)> radnja;
    int odMjeseca, doMjeseca;
    const char* od;
    const char* do_;
    bool mjeseciVidljivi = true;
};

class PravilaPerioda : public DijalogFixture, public ::testing::WithParamInterface<Pravilo> {};

// Each case acts on a dialog for 2026 on 20 May, then checks both months, both dates and whether
// the month boxes are shown.
TEST_P(PravilaPerioda, MonthsYearAndDates) {
    const Pravilo& c = GetParam();
    DijalogPerioda dlg = napravi(2026, d(2026, 5, 20));
    c.radnja(dlg);
    EXPECT_EQ(dlg.odMjeseca(), c.odMjeseca);
    EXPECT_EQ(dlg.doMjeseca(), c.doMjeseca);
    EXPECT_EQ(s(dlg.datumOd()), c.od);
    EXPECT_EQ(s(dlg.datumDo()), c.do_);
    EXPECT_EQ(dlg.vidljivostPerioda().mjeseci, c.mjeseciVidljivi);
}

// A "to" month of 3, below the "from" month 5, pulls "from" down to 3, covering 1 to 31 March.
// Year 2100 is no leap year, so February ends on the 28th. Year 1999 gives 2000, month 13 gives 12
// and month 0 gives 1. The whole-year cases keep month 5 while the dates cover the year. Typed
// dates leave both months at 5. With "to" at 20 May, typing "from" as 1 August moves "to" there as
// well.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, PravilaPerioda,
    ::testing::Values(Pravilo{"ToMonthBelowFromMonthPullsFromMonthDown",
                              [](auto& p) { p.postaviDoMjeseca(3); }, 3, 3, "2026-03-01", "2026-03-31"},
                      Pravilo{"FromMonthAboveToMonthPushesToMonthUp", [](auto& p) { p.postaviOdMjeseca(9); },
                              9, 9, "2026-09-01", "2026-09-30"},
                      Pravilo{"RangeOfMonths",
                              [](auto& p) {
                                  p.postaviOdMjeseca(2);
                                  p.postaviDoMjeseca(4);
                              },
                              2, 4, "2026-02-01", "2026-04-30"},
                      Pravilo{"FebruaryOfALeapYearEndsOnThe29th",
                              [](auto& p) {
                                  p.postaviGodinu(2024);
                                  p.postaviOdMjeseca(2);
                                  p.postaviDoMjeseca(2);
                              },
                              2, 2, "2024-02-01", "2024-02-29"},
                      Pravilo{"FebruaryOfAnOrdinaryYear",
                              [](auto& p) {
                                  p.postaviDoMjeseca(2);
                                  p.postaviGodinu(2100);
                              },
                              2, 2, "2100-02-01", "2100-02-28"},
                      Pravilo{"MonthsAndYearAreKeptInRange",
                              [](auto& p) {
                                  p.postaviGodinu(1999);
                                  p.postaviDoMjeseca(13);
                                  p.postaviOdMjeseca(0);
                              },
                              1, 12, "2000-01-01", "2000-12-31"},
                      Pravilo{"WholeYearHidesMonths", [](auto& p) { p.postaviCitavuGodinu(true); }, 5, 5,
                              "2026-01-01", "2026-12-31", false},
                      Pravilo{"WholeYearFollowsTheYear",
                              [](auto& p) {
                                  p.postaviCitavuGodinu(true);
                                  p.postaviGodinu(2024);
                              },
                              5, 5, "2024-01-01", "2024-12-31", false},
                      Pravilo{"ClearingWholeYearReturnsToMonths",
                              [](auto& p) {
                                  p.postaviCitavuGodinu(true);
                                  p.postaviCitavuGodinu(false);
                              },
                              5, 5, "2026-05-01", "2026-05-31"},
                      Pravilo{"TypedFromAfterToMovesTo",
                              [](auto& p) {
                                  p.postaviDatumOd(Datum{2026, 8, 1});
                              },
                              5, 5, "2026-08-01", "2026-08-01"},
                      Pravilo{"TypedToBeforeFromMovesFrom",
                              [](auto& p) {
                                  p.postaviDatumOd(Datum{2026, 3, 10});
                                  p.postaviDatumDo(Datum{2026, 2, 1});
                              },
                              5, 5, "2026-02-01", "2026-02-01"},
                      Pravilo{"MonthRangeMode", [](auto& p) { p.samoOdMjesecaDoMjeseca(11); }, 11, 11,
                              "2026-11-01", "2026-11-30"}),
    [](const auto& info) { return std::string(info.param.ime); });

// Month-range mode hides the dates, the year and the whole-year box, clears a whole year that was
// set, and leaves only the period group.
TEST_F(DijalogFixture, MonthRangeModeShowsOnlyTheMonths) {
    DijalogPerioda dlg = napravi();
    dlg.postaviCitavuGodinu(true);
    dlg.samoOdMjesecaDoMjeseca(4);
    const VidljivostPerioda& v = dlg.vidljivostPerioda();
    EXPECT_TRUE(v.mjeseci);
    EXPECT_FALSE(v.datumi || v.godina || v.citavaGodina);
    EXPECT_FALSE(dlg.citavaGodina());
    EXPECT_TRUE(dlg.grupe.period);
    EXPECT_FALSE(dlg.grupe.vrstaDokumenta || dlg.grupe.placanje || dlg.grupe.partner ||
                 dlg.grupe.slobodnaVrijednost || dlg.grupe.izborPozivaoca);
    EXPECT_EQ(dlg.odMjeseca(), 4);
    EXPECT_EQ(dlg.doMjeseca(), 4);
}

// In single-value mode only the free value and print groups remain. The partner chosen earlier now
// sits in a hidden group, so partner() answers empty.
TEST_F(DijalogFixture, SingleValueModeShowsOnlyTheFreeValue) {
    DijalogPerioda dlg = napravi();
    dlg.izaberiPartnera(2);
    dlg.samoJednaVrijednost("KIF za mjesec", "5");
    EXPECT_FALSE(dlg.grupe.period || dlg.grupe.vrstaDokumenta || dlg.grupe.placanje || dlg.grupe.partner ||
                 dlg.grupe.pdvPrijava);
    EXPECT_TRUE(dlg.grupe.slobodnaVrijednost && dlg.grupe.ispis);
    EXPECT_EQ(dlg.naslovVrijednosti, "KIF za mjesec");
    EXPECT_EQ(dlg.vrijednost, "5");
    EXPECT_FALSE(dlg.partner()) << "a hidden group's value is ignored";
}

// ---- Choices from the lists ----

TEST_F(DijalogFixture, ChoicesOutsideTheListsAndCancellingTheChoice) {
    // Kind 5 is in the list and is kept. Payment 3 is not, so the payment stays empty.
    // ponistiIzbor clears the partner, and hiding a group empties its choice even though it was
    // set.
    DijalogPerioda dlg = napravi();
    dlg.izaberiVrstuDokumenta(5);
    dlg.izaberiPlacanje(3); // no such payment kind
    dlg.izaberiPartnera(2);
    EXPECT_EQ(dlg.vrstaDokumenta(), 5);
    EXPECT_FALSE(dlg.placanje());
    EXPECT_EQ(dlg.partner(), 2);
    dlg.ponistiIzbor();
    EXPECT_FALSE(dlg.partner());
    dlg.grupe.vrstaDokumenta = false;
    EXPECT_FALSE(dlg.vrstaDokumenta());
}

// There is no radio group until the caller sets one, so izbor() is -1. Index 3 is outside the
// three options and is ignored; 2 is taken.
TEST_F(DijalogFixture, CallersRadioGroup) {
    DijalogPerioda dlg = napravi();
    EXPECT_FALSE(dlg.grupe.izborPozivaoca);
    EXPECT_EQ(dlg.izbor(), -1);
    dlg.postaviIzborPozivaoca("Sortiranje", {"po datumu", "po partneru", "po broju"}, 1);
    EXPECT_TRUE(dlg.grupe.izborPozivaoca);
    EXPECT_EQ(dlg.izbor(), 1);
    dlg.izaberi(3);
    EXPECT_EQ(dlg.izbor(), 1);
    dlg.izaberi(2);
    EXPECT_EQ(dlg.izbor(), 2);
}

// ---- The partner search ----

TEST_F(DijalogFixture, SearchFindsTheQuotedPartnerAndChoosesIt) {
    // The typed text, with its quote, becomes the search's initial text unchanged. Only the quoted
    // partner is found, and taking row 0 makes the partner 2.
    std::string pocetniTekst;
    std::vector<std::string> nadjeni;
    DijalogPerioda dlg = napravi(2026, d(2026, 5, 20), false, [&](TFPretraga& p) {
        pocetniTekst = p.postavke().tekst;
        for (std::size_t r = 0; r < p.rezultat().size(); ++r)
            nadjeni.push_back(p.rezultat().at(r, "naziv").asString());
        p.postaviTekuciRed(0);
        return true;
    });
    ASSERT_TRUE(dlg.traziPartnera("\"ABC"));
    EXPECT_EQ(pocetniTekst, "\"ABC");
    EXPECT_EQ(nadjeni, std::vector<std::string>{"\"ABC\" d.o.o."});
    EXPECT_EQ(dlg.partner(), 2);
}

// A refused search keeps partner 4. Once accepted, the current row, which starts at 0, gives
// partner 1, the only name containing "Ž".
TEST_F(DijalogFixture, SearchWithABosnianLetterAndCancelledSearch) {
    bool prihvati = false;
    std::vector<std::string> nadjeni;
    DijalogPerioda dlg = napravi(2026, d(2026, 5, 20), false, [&](TFPretraga& p) {
        nadjeni.clear();
        for (std::size_t r = 0; r < p.rezultat().size(); ++r)
            nadjeni.push_back(p.rezultat().at(r, "id").asString());
        return prihvati;
    });
    dlg.izaberiPartnera(4);
    EXPECT_FALSE(dlg.traziPartnera("Ž"));
    EXPECT_EQ(nadjeni, std::vector<std::string>{"1"});
    EXPECT_EQ(dlg.partner(), 4) << "a cancelled search keeps the choice";
    prihvati = true;
    EXPECT_TRUE(dlg.traziPartnera("Ž"));
    EXPECT_EQ(dlg.partner(), 1);
}

// A partner table in another database, named through IzvoriDijaloga.partneri, feeds both the list
// and the search.
TEST_F(DijalogFixture, SharedPartnerTableIsListedAndSearched) {
    ScratchDatabase druga{"partneri"};
    auto drugaConn = druga.connect();
    drugaConn->execute(creationStatements().at("partner"));
    drugaConn->execute("insert into partner(id,naziv) values(7,'Zajednički partner')");
    IzvoriDijaloga izvori;
    izvori.partneri = druga.name() + ".partner";
    bool otvorena = false;
    DijalogPerioda dlg(*conn, izvori, 2026, d(2026, 5, 20), false, [&](TFPretraga& p) {
        otvorena = true;
        return p.rezultat().size() == 1;
    });
    ASSERT_EQ(dlg.partneri().size(), 1u);
    EXPECT_EQ(dlg.partneri()[0].tekst, "Zajednički partner");
    EXPECT_TRUE(dlg.traziPartnera("Zaj"));
    EXPECT_TRUE(otvorena);
    EXPECT_EQ(dlg.partner(), 7);
}

// ---- The address panel as a condition ----

struct SlucajAdrese {
    const char* ime;
    const char* mjesto;
    bool mjestoPocinje;
    const char* naselje;
    bool naseljePocinje;
    std::vector<int> idovi;
};

class UslovAdrese : public DijalogFixture, public ::testing::WithParamInterface<SlucajAdrese> {};

// While the address panel is hidden the condition is empty. Once it is shown, the condition is
// appended directly after "where 1", so it carries its own joining word and is empty when nothing
// is typed.
TEST_P(UslovAdrese, SelectsThePartnersOfTheAddress) {
    const SlucajAdrese& c = GetParam();
    DijalogPerioda dlg = napravi();
    dlg.mjesto = c.mjesto;
    dlg.mjestoPocinjeSa = c.mjestoPocinje;
    dlg.naselje = c.naselje;
    dlg.naseljePocinjeSa = c.naseljePocinje;
    EXPECT_EQ(dlg.uslovAdrese(*conn, "mjesto", "ulica"), "") << "the panel is hidden";
    dlg.grupe.adresa = true;
    const auto redovi = conn->query("select id from partner where 1" +
                                    dlg.uslovAdrese(*conn, "mjesto", "ulica") + " order by id");
    std::vector<int> idovi;
    for (std::size_t r = 0; r < redovi.size(); ++r)
        idovi.push_back(static_cast<int>(redovi.at(r, "id").asInt()));
    EXPECT_EQ(idovi, c.idovi);
}

// "Bih" begins Bihać and selects 1, "zl" inside Tuzla selects 2, and "hać" begins no place. The
// street "50% \"Bor\"" matches literally, and "0%" matches "Put 50% ..." but not "Put 500 Bor".
// Place "Mostar" with a street beginning "Bihać" selects 3.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, UslovAdrese,
    ::testing::Values(SlucajAdrese{"NothingTyped", "", false, "", false, {1, 2, 3, 4}},
                      SlucajAdrese{"PlaceBeginsWith", "Bih", true, "", false, {1}},
                      SlucajAdrese{"PlaceAnywhere", "zl", false, "", false, {2}},
                      SlucajAdrese{"PlaceBeginsWithButOnlyInside", "hać", true, "", false, {}},
                      SlucajAdrese{
                          "StreetWithPercentAndQuotesIsLiteral", "", false, "50% \"Bor\"", false, {1}},
                      SlucajAdrese{"PercentAloneIsNoWildcard", "", false, "0%", false, {1}},
                      SlucajAdrese{"BothMustHold", "Mostar", true, "Bihać", true, {3}}),
    [](const auto& info) { return std::string(info.param.ime); });

// Space, printable ASCII and the Bosnian letters open the search. NUL, tab, carriage return,
// escape, delete and U+0085 do not.
TEST(ZnakPretrage, PrintableCharactersOpenTheSearch) {
    for (char32_t z :
         {U' ', U'A', U'z', U'~', U'0', U'Č', U'Ć', U'Đ', U'Š', U'Ž', U'č', U'ć', U'đ', U'š', U'ž'})
        EXPECT_TRUE(DijalogPerioda::znakOtvaraPretragu(z)) << static_cast<unsigned>(z);
    for (char32_t z : {U'\0', U'\t', U'\r', U'\x1b', U'\x7f', U'\x85'})
        EXPECT_FALSE(DijalogPerioda::znakOtvaraPretragu(z)) << static_cast<unsigned>(z);
}

} // namespace
