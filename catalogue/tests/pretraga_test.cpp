/*
 * Tests of TFPretraga, the catalogue look-up, run on the Katalog fixture's connection. Each test
 * builds settings with setPartner, setArtikal, setUsluga, setKIF or setKUF, constructs TFPretraga
 * over the connection and calls otvori. It may then change the attribute, the manner or the text,
 * and it reads rezultat, id, naziv and vrijednost. Other tests check that a bad table or column
 * name is refused with db::DbError before any statement reaches the server, and that a search that
 * fails or is skipped keeps the previous rows.
 */
#include "catalogue/pretraga.h"
#include "catalogue/tests/katalog_fixture.h"
#include "core/db/error.h"

#include <vector>

namespace {

using velmora::catalogue::TFPretraga;
using velmora::testing::Katalog;

// Collects the "id" of each row of rezultat in the order the search returned them, so an
// expectation checks both which rows were found and their order.
std::vector<std::string> idovi(const TFPretraga& p) {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < p.rezultat().size(); ++i)
        ids.push_back(p.rezultat().at(i, "id").asString());
    return ids;
}

using Strings = std::vector<std::string>;

TEST_F(Katalog, PartnerSearchOpenedWithALetterFindsItAnywhereInTheName) {
    TFPretraga p(*conn, velmora::catalogue::setPartner("partner", "M"));
    p.otvori();
    EXPECT_EQ(p.natpisiAtributa(),
              (Strings{"Šifra (ID)", "Šifra (ID2)", "Naziv", "Poreski broj", "Identifikacioni broj"}));
    // "mjesto" is shown although it has no caption in natpisiAtributa, so its heading in
    // nasloviKolona falls back to the bare column name.
    EXPECT_EQ(p.prikazaneKolone(), "id;id2;naziv;porbroj;identbroj;mjesto");
    EXPECT_EQ(p.nasloviKolona(), (Strings{"Šifra (ID)", "Šifra (ID2)", "Naziv", "Poreski broj",
                                          "Identifikacioni broj", "mjesto"}))
        << "the list is headed by captions, not by column names";
    // The ids are not in id order: row 0 is "Ekonomik d.o.o." (id 2) and row 1 is "Market Đurđa"
    // (id 1). id and naziv read the current row, which starts at row 0.
    EXPECT_EQ(idovi(p), (Strings{"2", "1", "3"}));
    EXPECT_EQ(p.id(), "2");
    EXPECT_EQ(p.naziv(), "Ekonomik d.o.o.");
    // Moving the current row to 1 makes naziv and vrijednost read partner 1.
    p.postaviTekuciRed(1);
    EXPECT_EQ(p.naziv(), "Market Đurđa");
    EXPECT_EQ(p.vrijednost("mjesto"), "Mostar");
}

// One parameterised case. kljuc is the index of the searched attribute in the order of
// natpisiAtributa (1 ID2, 2 Naziv, 3 Poreski broj, 4 Identifikacioni broj). In the cases, nacin 0
// matches from the start and 1 matches anywhere. ime names the generated test.
struct SlucajPartnera {
    const char* ime = nullptr;
    int kljuc;
    int nacin;
    const char* tekst = nullptr;
    Strings idovi;
};

class PretragaPartnera : public velmora::testing::Katalog,
                         public ::testing::WithParamInterface<SlucajPartnera> {};

// The search is opened with empty text, and then the attribute, manner and text are changed in
// that order. listaVidljiva must be true exactly when rows were found.
TEST_P(PretragaPartnera, FindsByTheChosenAttributeAndManner) {
    TFPretraga p(*conn, velmora::catalogue::setPartner("partner", ""));
    p.otvori();
    p.promijeniAtribut(GetParam().kljuc);
    p.promijeniNacin(GetParam().nacin);
    p.promijeniTekst(GetParam().tekst);
    EXPECT_EQ(idovi(p), GetParam().idovi);
    EXPECT_EQ(p.listaVidljiva(), !GetParam().idovi.empty());
}

// "ž" finds the name starting with Ž while "z" finds nothing, so the Bosnian letters are told
// apart. "urđ" finds nothing from the start, but "đurđ" finds partner 1 anywhere. "_" anywhere
// finds nothing because the underscore is taken literally. The tax number "2000000000" matches all
// three partners.
INSTANTIATE_TEST_SUITE_P(Slucajevi, PretragaPartnera,
                         ::testing::Values(SlucajPartnera{"AlternativeCode", 1, 0, "b", {"2"}},
                                           SlucajPartnera{"NameStartsWithZCaron", 2, 0, "ž", {"3"}},
                                           SlucajPartnera{"PlainZIsNotZCaron", 2, 0, "z", {}},
                                           SlucajPartnera{"DStrokeAnywhere", 2, 1, "đurđ", {"1"}},
                                           SlucajPartnera{"StartsNotAnywhere", 2, 0, "urđ", {}},
                                           SlucajPartnera{"EmptyTextLooksForALeadingSpace", 2, 0, "", {}},
                                           SlucajPartnera{"TaxNumber", 3, 0, "2000000000", {"1", "2", "3"}},
                                           SlucajPartnera{"IdNumberAnywhere", 4, 1, "03", {"3"}},
                                           SlucajPartnera{"Underscore", 2, 1, "_", {}}),
                         [](const auto& info) { return std::string(info.param.ime); });

// The own article table is qualified with the database name and joined to asortiman as s. Its
// columns therefore need the alias a to stay unambiguous. "porez" comes back as text with two
// decimals.
TEST_F(Katalog, ArticleSearchJoinsTheAssortmentAndQualifiesTheOwnTable) {
    const auto postavke = velmora::catalogue::setArtikal(baza.name(), "artikal", 3, "čaj");
    EXPECT_EQ(postavke.izvor, baza.name() + ".artikal a left join asortiman s on a.asortimanid=s.id");
    TFPretraga p(*conn, postavke);
    p.otvori();
    EXPECT_EQ(idovi(p), (Strings{"1", "2"}));
    EXPECT_EQ(p.vrijednost("porez"), "0.00");
    EXPECT_EQ(p.prikazaneKolone(), "id;kat_br;barkod;naziv;cijenabp;cijena;porez");
}

// A table name that already carries a database is used as given and does not get the first
// argument as a prefix. A name that is not an identifier makes setArtikal itself throw, before any
// query.
TEST_F(Katalog, SharedArticleTableIsUsedUnchanged) {
    EXPECT_EQ(velmora::catalogue::setArtikal("prodaja_1_2026", "prodaja_5_2026.artikal", 0, "").izvor,
              "prodaja_5_2026.artikal a left join asortiman s on a.asortimanid=s.id");
    EXPECT_THROW(velmora::catalogue::setArtikal("prodaja_1_2026", "artikal a; drop", 0, ""),
                 velmora::db::DbError);
}

TEST_F(Katalog, ServiceSearchStartsWithTheNameAnywhere) {
    TFPretraga p(*conn, velmora::catalogue::setUsluga(baza.name(), "usluga", "robe"));
    p.otvori();
    EXPECT_EQ(idovi(p), Strings{"2"});
    EXPECT_EQ(p.naziv(), "Prevoz robe");
}

// izvor can be a parenthesised subquery with an alias. "R-2" matches only the number
// concat('R-',id) built for partner 2, and saldo reads back as the server writes the integer 10.
TEST_F(Katalog, InvoiceSearchOverAQueryReturnsItsRow) {
    TFPretraga p(*conn, velmora::catalogue::setKIF(
                            "(select concat('R-',id) as extbrojdok,naziv,curdate() as datum,10 as dug,"
                            "0 as pot,10 as saldo,id,id as idp from partner) k",
                            0, 0, "R-2"));
    p.otvori();
    EXPECT_EQ(idovi(p), Strings{"2"});
    EXPECT_EQ(p.vrijednost("saldo"), "10");
}

// The row's id is null, so id() gives "" instead of failing. After a text that matches nothing
// there is no current row, and naziv is "" too.
TEST_F(Katalog, SearchWithoutIdOrNameColumnGivesEmptyResult) {
    TFPretraga p(
        *conn, velmora::catalogue::setKUF("(select 'U-7' as brfakture,'Žito' as naziv,curdate() as dfakture,"
                                          "0 as pot,1 as dug,1 as saldo,null as id,1 as idp) k",
                                          1, 1, "ito"));
    p.otvori();
    ASSERT_TRUE(p.listaVidljiva());
    EXPECT_EQ(p.id(), "");
    EXPECT_EQ(p.naziv(), "Žito");
    p.promijeniTekst("nema");
    EXPECT_EQ(p.naziv(), "");
}

// "*" leaves the result as it is. After the table is dropped the search query fails, and
// promijeniTekst keeps the old rows instead of clearing them or throwing.
TEST_F(Katalog, StarAndAFailingSearchKeepThePreviousResult) {
    TFPretraga p(*conn, velmora::catalogue::setPartner("partner", "Market"));
    p.otvori();
    ASSERT_EQ(idovi(p), Strings{"1"});
    p.promijeniTekst("*");
    EXPECT_EQ(idovi(p), Strings{"1"});
    conn->execute("drop table partner");
    p.promijeniTekst("Eko");
    EXPECT_EQ(idovi(p), Strings{"1"});
}

// otvori refuses the side column's name with DbError, and the count of 3 afterwards proves the
// embedded drop never ran.
TEST_F(Katalog, SearchRefusesAColumnThatIsNotAName) {
    auto postavke = velmora::catalogue::setPartner("partner", "x");
    postavke.sporedne.push_back({"mjesto from partner; drop table partner; --", ""});
    TFPretraga p(*conn, postavke);
    EXPECT_THROW(p.otvori(), velmora::db::DbError);
    EXPECT_EQ(conn->query("select count(*) n from partner").at(0, "n").asInt(), 3);
}

} // namespace
