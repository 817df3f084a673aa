/*
 * Tests the article search box of an invoice item: text typed under a search mode filters the
 * catalogue, a list of matches opens, a chosen row becomes the item's article, and enter and izlaz
 * report where focus should go next. The fixture creates the company tables in a scratch prodaja
 * database and the document tables in a scratch working database, then opens both data modules. It
 * starts and confirms an invoice header and opens a new article item; only then does it build the
 * search and the box over that item. In the cases, mode 0 matches ids, 1 catalogue numbers, 2
 * barcodes and 3 names.
 */
#include "core/data_module.h"
#include "core/db/data_set.h"
#include "core/table_ddl.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "documents/okvir_pretrage.h"
#include "documents/prozor_dokumenta.h"
#include "documents/stavke_dokumenta.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::documents;
using Fokus = OkvirPretrage::Fokus;

// An open invoice whose article item is being entered, over a catalogue of twelve teas
// (ids 1-12, "Čaj 01" .. "Čaj 12") and a coffee (id 20).
class OkvirPretrageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto p = prodaja.connect();
        for (const std::string& tabela : TDataModule1::tabeleFirme())
            p->execute(creationStatements().at(tabela));
        // All twelve teas go into one insert; each value tuple ends in a comma, so the coffee row
        // appended below closes the statement.
        std::string artikli = "insert into artikal(id,naziv,barkod,kat_br,cijenabp) values";
        for (int i = 1; i <= 12; ++i) {
            // Two-digit suffix: i = 7 gives n = "07", so the row is (7,'Čaj
            // 07','3870007','C-07',1); i = 12 gives '3870012' and 'C-12'. Every tea barcode starts
            // with 3870, so the coffee's 3871020 is the only one starting with 3871.
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            artikli += "(" + std::to_string(i) + ",'Čaj " + n + "','38700" + n + "','C-" + n + "',1),";
        }
        // Besides the coffee, one tax group, partner 1 and document kind 1 are inserted; the
        // header below refers to partner 1 and kind 1.
        p->executeBatch(artikli + "(20,'Kafa','3871020','K-20',5);"
                                  "insert into asortiman(id,opis,porez) values(1,'Roba',17);"
                                  "insert into partner(id,naziv) values(1,'Kupac d.o.o.');"
                                  "insert into vrstadok(id,opis,ui) values(1,'Faktura','izlaz')");
        // The working database gets only the three document tables.
        auto r = radnaBaza.connect();
        for (const char* tabela : {"dokument", "artdok", "usldok"})
            r->execute(creationStatements().at(tabela));
        firma.dbPr = prodaja.name();
        ASSERT_TRUE(firma.srediKonekciju(prompt));
        firma.otvoriTabele();
        ASSERT_TRUE(radna.srediKonekciju(prompt));
        radna.otvoriTabele();
        prozor = std::make_unique<ProzorDokumenta>(firma, radna, prompt);
        prozor->primijeniPostavke(postavke);
        // The item editor reaches the window only through these callbacks: edit-state changes go
        // to setujKontroleZaEdit, and header refreshes go to the window's header data set.
        stavke = std::make_unique<StavkeDokumenta>(
            firma, radna, prozor->postavke(), 2026, prompt,
            [this](StanjeProzora stanje) { prozor->setujKontroleZaEdit(stanje); },
            [this] { prozor->zaglavlje().refresh(); });
        // Order matters: the header must carry a document kind and partner and be confirmed before
        // novaStavkaArtikla opens an item, and the box is built over that item.
        prozor->zapocniNoviDokument();
        prozor->zaglavlje().setField("vdokid", db::Value::of(std::int64_t{1}));
        prozor->zaglavlje().setField("partnerid", db::Value::of(std::int64_t{1}));
        prozor->potvrdiZaglavlje();
        stavke->novaStavkaArtikla();
        // The search reads the table firma reports for "artikal", so it sees the catalogue
        // inserted above.
        pretraga = std::make_unique<PretragaArtikla>(firma.konekcija(), firma.izvorTabele("artikal"));
        okvir = std::make_unique<OkvirPretrage>(*stavke, *pretraga);
    }

    // Article id on the current item row; the cases expect 0 when no article was chosen.
    std::int64_t izabrani() { return stavke->artikli().field("artikalid").asInt(); }

    velmora::testing::ScratchDatabase prodaja{"prodaja"}, radnaBaza{"radna"};
    velmora::testing::RecordingPrompt prompt;
    TDataModule1 firma;
    TDMlokalni radna{radnaBaza.name()};
    PostavkeDokumenta postavke;
    std::unique_ptr<ProzorDokumenta> prozor;
    std::unique_ptr<StavkeDokumenta> stavke;
    std::unique_ptr<PretragaArtikla> pretraga;
    std::unique_ptr<OkvirPretrage> okvir;
};

// Name search ignores the case of Č/č: "čaj" matches all twelve teas, yet the list shows seven
// lines. "čaj 1" matches only Čaj 10-12, so three lines, and a text with no match hides the list.
TEST_F(OkvirPretrageTest, TwelveMatchesShowSevenLinesAndScroll) {
    okvir->promijeniNacin(3);
    okvir->promjenaTeksta("čaj");
    EXPECT_TRUE(okvir->listaVidljiva());
    EXPECT_EQ(okvir->lista().size(), 12u);
    EXPECT_EQ(okvir->linijeListe(), 7);
    okvir->promjenaTeksta("čaj 1");
    EXPECT_EQ(okvir->linijeListe(), 3);
    okvir->promjenaTeksta("čajnik");
    EXPECT_FALSE(okvir->listaVidljiva());
    EXPECT_EQ(okvir->linijeListe(), 0);
}

// A new item's search text starts as "*", and that text opens no list.
TEST_F(OkvirPretrageTest, StarOfANewItemSearchesNothing) {
    EXPECT_EQ(stavke->tekstPretrage(), "*");
    okvir->promjenaTeksta("*");
    EXPECT_FALSE(okvir->listaVidljiva());
}

// The matches of "Čaj 0" are Čaj 01..09, and row 2 is Čaj 03 with id 3. Choosing it writes the
// article's name back as the search text and closes the list.
TEST_F(OkvirPretrageTest, ChosenRowBecomesTheItemsArticle) {
    okvir->promijeniNacin(3);
    okvir->promjenaTeksta("Čaj 0");
    okvir->izaberiRed(2);
    EXPECT_EQ(izabrani(), 3);
    EXPECT_EQ(stavke->tekstPretrage(), "Čaj 03");
    EXPECT_FALSE(okvir->listaVidljiva());
}

// One leave case: the mode and text typed, whether focus leaves toward the cancel button, the
// focus izlaz must return and the article chosen afterwards.
struct SlucajIzlaza {
    const char* ime = nullptr;
    int nacin;
    const char* tekst = nullptr;
    bool premaDugmetu;
    Fokus fokus;
    std::int64_t artikal; // chosen after leaving, 0 none
};

class IzlazIzOkvira : public OkvirPretrageTest, public ::testing::WithParamInterface<SlucajIzlaza> {};

TEST_P(IzlazIzOkvira, DecidesWhereTheFocusGoes) {
    const auto& c = GetParam();
    okvir->promijeniNacin(c.nacin);
    okvir->promjenaTeksta(c.tekst);
    EXPECT_EQ(okvir->izlaz(c.tekst, c.premaDugmetu), c.fokus);
    EXPECT_EQ(izabrani(), c.artikal);
}

// With one match, leaving chooses it and moves on; several send focus into the list; none returns
// to the box. Leaving toward the cancel button always moves on and chooses nothing, even for the
// single match "kaf".
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, IzlazIzOkvira,
    ::testing::Values(SlucajIzlaza{"OneRowIsChosen", 3, "kaf", false, Fokus::dalje, 20},
                      SlucajIzlaza{"OneBarcodeIsChosen", 2, "3871", false, Fokus::dalje, 20},
                      SlucajIzlaza{"ManyRowsGoToTheList", 1, "C-", false, Fokus::lista, 0},
                      SlucajIzlaza{"NoRowReturnsToTheBox", 3, "mlijeko", false, Fokus::okvir, 0},
                      SlucajIzlaza{"CancelButtonIsNotTested", 3, "mlijeko", true, Fokus::dalje, 0},
                      SlucajIzlaza{"CancelButtonChoosesNothing", 3, "kaf", true, Fokus::dalje, 0}),
    [](const auto& info) { return std::string(info.param.ime); });

// One Enter case: the mode and text typed, the focus enter must return and the article chosen
// afterwards.
struct SlucajEntera {
    const char* ime = nullptr;
    int nacin;
    const char* tekst = nullptr;
    Fokus fokus;
    std::int64_t artikal; // chosen after Enter, 0 none
};

class EnterUOkviru : public OkvirPretrageTest, public ::testing::WithParamInterface<SlucajEntera> {};

TEST_P(EnterUOkviru, GoesToThePackageCountOnceTheArticleIsKnown) {
    const auto& c = GetParam();
    okvir->promijeniNacin(c.nacin);
    okvir->promjenaTeksta(c.tekst);
    EXPECT_EQ(okvir->enter(c.tekst), c.fokus);
    EXPECT_EQ(izabrani(), c.artikal);
    // Only a successful enter is checked for closing the list.
    if (c.fokus == Fokus::brojPaketa) {
        EXPECT_FALSE(okvir->listaVidljiva());
    }
}

// Enter needs a whole value or a single match: the coffee's full barcode or catalogue number, or
// the id text "20" matching only it. "1" starts ids 1, 10, 11 and 12, so the list takes focus,
// while a text with no match and the "*" of a new item keep focus in the box.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, EnterUOkviru,
    ::testing::Values(SlucajEntera{"AWholeBarcodeChoosesItsArticle", 2, "3871020", Fokus::brojPaketa, 20},
                      SlucajEntera{"AWholeCatalogueNumber", 1, "K-20", Fokus::brojPaketa, 20},
                      SlucajEntera{"AnIdWithOneMatch", 0, "20", Fokus::brojPaketa, 20},
                      SlucajEntera{"AnIdThatStartsSeveralGoesToTheList", 0, "1", Fokus::lista, 0},
                      SlucajEntera{"ANameThatMatchesNothingStays", 3, "mlijeko", Fokus::okvir, 0},
                      SlucajEntera{"TheStarOfANewItemStays", 0, "*", Fokus::okvir, 0}),
    [](const auto& info) { return std::string(info.param.ime); });

// After enter the text becomes the chosen name "Kafa". Enter again on exactly that text goes on,
// as when an existing item is edited, but "Kaf" no longer equals the chosen value and stays.
TEST_F(OkvirPretrageTest, EnterOnTheChosenArticlesValueGoesOnAndOnAnotherTextStays) {
    okvir->promijeniNacin(3);
    okvir->promjenaTeksta("kafa");
    ASSERT_EQ(okvir->enter("kafa"), Fokus::brojPaketa);
    EXPECT_EQ(stavke->tekstPretrage(), "Kafa");
    EXPECT_EQ(okvir->enter("Kafa"), Fokus::brojPaketa) << "as when an item is corrected";
    EXPECT_EQ(okvir->enter("Kaf"), Fokus::okvir);
}

// No mode is set here. "20" chooses the coffee, and leaving again on the same text still goes on,
// but a different text, "2", keeps focus in the box.
TEST_F(OkvirPretrageTest, BoxHoldingTheChosenArticlesValueMayBeLeft) {
    okvir->promjenaTeksta("20");
    ASSERT_EQ(okvir->izlaz("20", false), Fokus::dalje);
    EXPECT_EQ(izabrani(), 20);
    EXPECT_EQ(okvir->izlaz("20", false), Fokus::dalje);
    EXPECT_EQ(okvir->izlaz("2", false), Fokus::okvir);
}

// Choosing the coffee and then typing "čaj" reopens the list. Switching mode closes it and
// rewrites the text to the chosen article's value in the new mode, first barcode and then
// catalogue number. While the text is that value, kat_br is not among the shown columns; once "K"
// is typed it leads them.
TEST_F(OkvirPretrageTest, SwitchingToBarcodeShowsTheChosenArticlesBarcode) {
    okvir->promijeniNacin(3);
    okvir->promjenaTeksta("kafa");
    okvir->izaberiRed(0);
    okvir->promjenaTeksta("čaj");
    okvir->promijeniNacin(2);
    EXPECT_FALSE(okvir->listaVidljiva());
    EXPECT_EQ(stavke->tekstPretrage(), "3871020");
    okvir->promijeniNacin(1);
    EXPECT_EQ(stavke->tekstPretrage(), "K-20");
    EXPECT_EQ(okvir->prikazaneKolone(), "naziv;mjera;cijenabp;cijena");
    okvir->promjenaTeksta("K");
    EXPECT_EQ(okvir->prikazaneKolone(), "kat_br;naziv;mjera;cijenabp;cijena");
}

} // namespace
