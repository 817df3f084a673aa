/*
 * Exercises the item side of the document window against scratch company, stock and working
 * databases. It covers taking articles and services over with their prices, discounts and special
 * partner conditions, reading Bosnian numbers and dates typed into the item boxes, and keeping the
 * header totals equal to what the stored items sum to. The fixture builds the three databases,
 * opens the company and working data modules, creates the window and then the item logic, which
 * talks back to the window through two callbacks. Each test first confirms a header with
 * otvoriDokument, then drives the items the way the window would: new item, choose, leave boxes,
 * confirm or cancel. Messages, notices and questions go to a recording prompt, so tests check
 * their exact texts.
 */
#include "core/bosnian_number.h"
#include "core/data_module.h"
#include "core/db/data_set.h"
#include "core/parameter_store.h"
#include "core/radna_baza_firme.h"
#include "core/table_ddl.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "documents/katalozi.h"
#include "documents/prozor_dokumenta.h"
#include "documents/stavke_dokumenta.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using namespace velmora::documents;
using velmora::testing::RecordingPrompt;
using velmora::testing::ScratchDatabase;

// Short names for the two item pages, passed to the methods that serve both pages, such as
// izlazIzSifre, izlazIzPolja, izlazIzBrojaPaketa and brisiStavku.
constexpr auto A = StranicaStavki::artikli;
constexpr auto U = StranicaStavki::usluge;

// The company, stock and working databases of one workstation, the header logic of the
// window and its item side, with a small catalogue:
//   assortment 1 plain 17 %, 2 discount 5 % (partner discount allowed), 3 partner discount
//   allowed, 4 "usluge za period", 5 services;
//   article 1 retail 11.70 only, 2 wholesale 8.50 in group 2, 3 retail 11.70 in group 3,
//   4 wholesale 10.00, 5 wholesale 2.50, 6 wholesale 1.50 with 12 in a package;
//   service 1 monthly upkeep (group 4), 2 transport (group 5);
//   partner 1 with a 10 % discount, partner 2 without.
class Stavke : public ::testing::Test {
  protected:
    // Builds everything in the order it depends on: tables and catalogue rows first, then the
    // company module with both database names, then the working module, and last the window and
    // the item logic that read from both.
    void SetUp() override {
        // Creates every company table the data module lists, then seeds the catalogue from the
        // fixture comment; the document kinds give outgoing 1, internal 8 and incoming 9 and 10,
        // which tests choose between to switch behaviour.
        auto p = prodaja.connect();
        for (const std::string& tabela : TDataModule1::tabeleFirme())
            p->execute(creationStatements().at(tabela));
        // Articles 1 and 3 carry only a retail price with VAT (cijenabp 0) and the others only a
        // wholesale price, so each pricing path has its own article; service 2 packs 50 and
        // service 1 sits in the period assortment 4.
        p->executeBatch(
            "insert into asortiman(id,opis,popust,porez,mozepopustp) values(1,'Roba',0,17,'ne'),"
            "(2,'Akcija',5,17,'da'),(3,'Partnerski',0,17,'da'),(4,'usluge za period',0,17,'ne'),"
            "(5,'Usluge',0,17,'ne');"
            "insert into artikal(id,barkod,naziv,mjera,cijena,cijenabp,asortimanid,kolpaketa,kat_br) values"
            "(1,'3870001','Mlijeko "
            "1l','kom',11.70,0,1,1,'ML-1'),(2,'3870002','Jogurt','kom',0,8.5,2,1,'JG-2'),"
            "(3,'3870003','Sir','kg',11.70,0,3,1,'SR-3'),(4,'3870004','Maslac','kom',0,10,1,1,'MS-4'),"
            "(5,'3870005','Kefir','kom',0,2.5,1,1,'KF-5'),(6,'3870006','Pavlaka','kom',0,1.5,1,12,'PV-6');"
            "insert into usluga(id,naziv,mjera,cijena,cijenabp,asortimanid,kolpaketa) values"
            "(1,'Mjesečno održavanje','mj',117,100,4,1),(2,'Prevoz','km',1.17,1,5,50);"
            "insert into partner(id,naziv,popust) values(1,'Kupac d.o.o.',10),(2,'Drugi kupac',0);"
            "insert into vrstadok(id,opis,ui) values(1,'Faktura','izlaz'),(8,'Interna','interno'),"
            "(9,'Primka','ulaz'),(10,'Otkup','ulaz');"
            "insert into placanje(id,opis) values(2,'Virman')");
        // The stock database only gets the calculation tables; the calculation kinds inserted here
        // are the ones the stock-price, last-purchase and stock-line tests write rows under.
        auto m = materijal.connect();
        for (const char* tabela : {"vrstakalk", "kalkulacija", "artkalk"})
            m->execute(creationStatements().at(tabela));
        m->execute("insert into vrstakalk(id,naziv) values('00','Početno'),('10','Nabavka'),('01','Ulaz'),"
                   "('11','Prijem MP'),('18','Nivelacija VP')");
        // The working database holds the editable copy of a document with its article and service
        // items.
        auto r = radnaBaza.connect();
        for (const char* tabela : {"dokument", "artdok", "usldok"})
            r->execute(creationStatements().at(tabela));

        // Both database names must be set before srediKonekciju; its result is asserted, so a
        // failed connection stops the test here rather than showing up later as empty datasets.
        firma.dbPr = prodaja.name();
        firma.dbMat = materijal.name();
        ASSERT_TRUE(firma.srediKonekciju(prompt));
        firma.otvoriTabele();
        ASSERT_TRUE(radna.srediKonekciju(prompt));
        radna.otvoriTabele();
        // The window comes before the item logic because StavkeDokumenta is given the window's
        // settings, and its callbacks call into the window.
        prozor = std::make_unique<ProzorDokumenta>(firma, radna, prompt);
        // Services are the default revenue basis here, so the header's ukBPusluge follows the item
        // totals unless a test applies another basis through postavi.
        postavke.defOsnovPrihodaZaKontKIF = "usluge";
        prozor->primijeniPostavke(postavke);
        // Year 2024 for dated lookups; the first callback lets the item logic move the window
        // between its item and browse states, the second refreshes the header after totals change.
        stavke = std::make_unique<StavkeDokumenta>(
            firma, radna, prozor->postavke(), 2024, prompt,
            [this](StanjeProzora stanje) { prozor->setujKontroleZaEdit(stanje); },
            [this] { prozor->zaglavlje().refresh(); });
    }

    // Re-applies postavke after a test changes them; the search-box and milk tests show the
    // already built item logic then sees the new values.
    void postavi() { prozor->primijeniPostavke(postavke); }

    // A confirmed header of the kind for the partner; the item sets are filtered to it.
    int otvoriDokument(int vrsta = 1, int partner = 1) {
        // Starts a new header, sets the document kind and partner, and confirms it; the returned
        // id is the header's id, used to filter items and in the SQL checks.
        prozor->zapocniNoviDokument();
        prozor->zaglavlje().setField("vdokid", db::Value::of(std::int64_t{vrsta}));
        prozor->zaglavlje().setField("partnerid", db::Value::of(std::int64_t{partner}));
        prozor->potvrdiZaglavlje();
        return static_cast<int>(prozor->zaglavlje().field("id").asInt());
    }

    // A new article item taken over, with the quantity typed and left, not yet confirmed.
    void unesiArtikal(int artikal, const char* kolicina) {
        // Choosing an article must come before entering the package box, which refuses while no
        // article is chosen; the quantity is then typed and its box left, so VAT and amount are
        // computed but the item is still open.
        stavke->novaStavkaArtikla();
        stavke->izaberiArtikal(artikal);
        ASSERT_TRUE(stavke->ulazUBrojPaketa());
        stavke->artikli().setField("kolicina", kolicina);
        stavke->izlazIzKolicineIliCijene(A);
    }

    void dodajArtikal(int artikal, const char* kolicina) {
        unesiArtikal(artikal, kolicina);
        // Confirming posts the item and recomputes the header totals, leaving the window in
        // browse.
        stavke->potvrdiStavkuArtikla();
    }

    // The catalogue is changed after SetUp, so the company tables are closed and reopened to let
    // the item logic read the new or updated rows.
    void katalog(const std::string& sql) {
        prodaja.connect()->executeBatch(sql);
        firma.zatvoriTabele();
        firma.otvoriTabele();
    }

    // Reads a header total from the window as a number, for comparing with expected sums.
    double zaglavlje(const char* polje) { return prozor->zaglavlje().field(polje).asDouble(); }
    // The working database where the document window keeps this company's documents.
    std::unique_ptr<db::Connection> radnaFirme() const {
        return velmora::testing::connectToTestServer(radnaBazaFirme(radnaBaza.name(), prodaja.name()));
    }
    double artikl(const char* polje) { return stavke->artikli().field(polje).asDouble(); }
    double usluga(const char* polje) { return stavke->usluge().field(polje).asDouble(); }

    // Declared before the modules, so the databases are built first and destroyed last; radna
    // takes the working database's name when it is constructed.
    ScratchDatabase prodaja{"prodaja"}, materijal{"materijal"}, radnaBaza{"radna"};
    RecordingPrompt prompt;
    TDataModule1 firma;
    TDMlokalni radna{radnaBaza.name()};
    PostavkeDokumenta postavke;
    // Both are built in SetUp once the connections exist; stavke is declared after prozor, so it
    // is destroyed first while its callbacks' window is still alive.
    std::unique_ptr<ProzorDokumenta> prozor;
    std::unique_ptr<StavkeDokumenta> stavke;
};

// --- Taking an article over --------------------------------------------------------------

struct PreuzimanjeCase {
    const char* name = nullptr;
    int artikal;
    int partner;
    const char* parart = nullptr; // values of rabat,cijenabp,cijena for the partner and article, or none
    int vrsta;
    // Expected price without VAT after the article is taken over.
    double cijena;
    // Expected discount percentage; the test types 7 before choosing the article, so 7 means
    // neither the assortment nor the partner supplied one.
    double popproc;
    // Expected text after the "Cijena bez PDV:" prefix of the price status line.
    const char* status = nullptr;
    bool uslovi; // the special-condition box is shown
};

class TakeOver : public Stavke, public ::testing::WithParamInterface<PreuzimanjeCase> {};

// The discount box holds 7 before the article is chosen, so cases expecting 7 show the take-over
// left a typed percentage alone; no message may appear in any case.
TEST_P(TakeOver, PriceDiscountAndSpecialConditions) {
    const PreuzimanjeCase& c = GetParam();
    // The special row is inserted through katalog so the reopened company tables already hold it
    // when the document is opened.
    if (c.parart)
        katalog("insert into parart(partnerid,artikalid,rabat,cijenabp,cijena) values(" +
                std::to_string(c.partner) + "," + std::to_string(c.artikal) + "," + c.parart + ")");
    otvoriDokument(c.vrsta, c.partner);
    stavke->novaStavkaArtikla();
    stavke->artikli().setField("popproc", "7");
    stavke->izaberiArtikal(c.artikal);
    ASSERT_TRUE(stavke->ulazUBrojPaketa());
    EXPECT_DOUBLE_EQ(artikl("cijena"), c.cijena);
    EXPECT_DOUBLE_EQ(artikl("popproc"), c.popproc);
    EXPECT_EQ(stavke->statusCijene(), std::string("Cijena bez PDV:") + c.status);
    EXPECT_EQ(stavke->uslovi().has_value(), c.uslovi);
    // With the selection mode left as it is, the search box shows the chosen article's id.
    EXPECT_EQ(stavke->tekstPretrage(), std::to_string(c.artikal));
    EXPECT_TRUE(prompt.messages.empty());
}

// The three price-status texts the take-over cases expect; vpCijena is also the fallback expected
// by the stock-application test.
const char* mpUmanjena = "Preuzeo tekuću MP cijenu umanjenu za PDV";
const char* vpCijena = "Preuzeo tekuću VP cijenu";
const char* specijalna = "Preuzeo specijalnu VP cijenu za odabranog kupca";

// Retail 11.70 / 1.17 gives 10.00. Article 2's assortment gives 5 % even though partner 1 has 10
// %; article 3's assortment allows the partner's 10 %; article 1's does not, so 7 stays. A special
// row of null,0,0 gives price 0 and keeps 7; 9.456 becomes 9.46 with rabat 12; all-null columns
// fall back to the retail path but still show the box; kind 8 ignores the special row.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakeOver,
    ::testing::Values(
        PreuzimanjeCase{"retail_11_70_less_vat_is_10", 1, 2, nullptr, 1, 10.00, 7, mpUmanjena, false},
        PreuzimanjeCase{"wholesale_price", 4, 2, nullptr, 1, 10.00, 7, vpCijena, false},
        PreuzimanjeCase{"assortment_5_beats_partner_10", 2, 1, nullptr, 1, 8.50, 5, vpCijena, false},
        PreuzimanjeCase{"partner_10_where_allowed", 3, 1, nullptr, 1, 10.00, 10, mpUmanjena, false},
        PreuzimanjeCase{"no_partner_discount_keeps_the_percentage", 1, 1, nullptr, 1, 10.00, 7, mpUmanjena,
                        false},
        PreuzimanjeCase{"special_price_0_is_a_price", 4, 1, "null,0,0", 1, 0, 7, specijalna, true},
        PreuzimanjeCase{"special_price_and_discount", 4, 1, "12,9.456,11.06", 1, 9.46, 12, specijalna, true},
        PreuzimanjeCase{"empty_special_columns_fall_back", 3, 1, "null,null,null", 1, 10.00, 10, mpUmanjena,
                        true},
        PreuzimanjeCase{"kinds_with_purchase_prices_have_no_special_conditions", 4, 1, "12,0,0", 8, 10.00, 7,
                        vpCijena, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stavke, SpecialConditionBoxShowsTheRowAndIsHiddenOnConfirm) {
    // Partner 1 gets rabat 3, price without VAT 9 and price 10.53 for article 4; the box shows
    // them with two decimals.
    katalog("insert into parart(partnerid,artikalid,rabat,cijenabp,cijena) values(1,4,3,9,10.53)");
    otvoriDokument();
    unesiArtikal(4, "1");
    ASSERT_TRUE(stavke->uslovi());
    EXPECT_EQ(stavke->uslovi()->rabat.asString(), "3.00");
    EXPECT_EQ(stavke->uslovi()->cijenaBP.asString(), "9.00");
    EXPECT_EQ(stavke->uslovi()->cijena.asString(), "10.53");
    EXPECT_STREQ(StavkeDokumenta::naslovUslova, " ZA OVAJ ARTIKAL I KUPCA VRIJEDE SLJEDEĆI USLOVI:");
    // Confirming hides the box, and a following article with no row for this partner keeps it
    // hidden.
    stavke->potvrdiStavkuArtikla();
    EXPECT_FALSE(stavke->uslovi());

    unesiArtikal(1, "1");
    EXPECT_FALSE(stavke->uslovi()) << "an article without conditions clears the box";
}

// A new item with nothing chosen shows "*" in the search box, refuses the package box so focus
// returns to choosing, and shows no conditions.
TEST_F(Stavke, NoArticleChosenSendsTheFocusBack) {
    otvoriDokument();
    stavke->novaStavkaArtikla();
    EXPECT_EQ(stavke->tekstPretrage(), "*");
    EXPECT_FALSE(stavke->ulazUBrojPaketa());
    EXPECT_FALSE(stavke->uslovi());
}

TEST_F(Stavke, LeavingTheBoxesOfTheArticle) {
    katalog("insert into parart(partnerid,artikalid,rabat,cijenabp,cijena) values(1,4,3,9,10.53)");
    otvoriDokument();
    stavke->novaStavkaArtikla();
    stavke->izaberiArtikal(4);
    stavke->izlazIzBarkodaArtikla();
    EXPECT_DOUBLE_EQ(artikl("cijena"), 10.00) << "the barcode box takes the catalogue price only";
    EXPECT_FALSE(stavke->uslovi());
    stavke->izlazIzNazivaArtikla();
    EXPECT_DOUBLE_EQ(artikl("cijena"), 9.00) << "the name box applies the special conditions";
    EXPECT_DOUBLE_EQ(artikl("popproc"), 3);
    stavke->artikli().setField("cijena", "4");
    stavke->izlazIzKatBrojaArtikla();
    EXPECT_DOUBLE_EQ(artikl("cijena"), 4) << "the catalogue-number box only refills the search box";
}

// --- Search box ----------------------------------------------------------------------------

struct PretragaCase {
    const char* name = nullptr;
    // Selection mode as the settings hold it: "0" to "3" pick id, catalogue number, barcode and
    // name, and the last case expects any other text to act as id.
    const char* biraSeArtikalPo = nullptr;
    const char* tekst = nullptr;
};

class SearchBox : public Stavke, public ::testing::WithParamInterface<PretragaCase> {};

// Choosing and correcting both show article 2 by the mode, confirming empties the box, and the
// correction leaves the window in its item state.
TEST_P(SearchBox, ShowsTheChosenArticleByMode) {
    const PretragaCase& c = GetParam();
    postavke.biraSeArtikalPo = c.biraSeArtikalPo;
    postavi();
    otvoriDokument();
    stavke->novaStavkaArtikla();
    stavke->izaberiArtikal(2);
    EXPECT_EQ(stavke->tekstPretrage(), c.tekst);
    stavke->potvrdiStavkuArtikla();
    EXPECT_EQ(stavke->tekstPretrage(), "") << "confirming clears the box";
    stavke->ispraviStavkuArtikla();
    EXPECT_EQ(stavke->tekstPretrage(), c.tekst) << "correcting shows the item's article";
    EXPECT_EQ(prozor->stanje(), StanjeProzora::stavke);
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchBox,
                         ::testing::Values(PretragaCase{"by_id", "0", "2"},
                                           PretragaCase{"by_catalogue_number", "1", "JG-2"},
                                           PretragaCase{"by_barcode", "2", "3870002"},
                                           PretragaCase{"by_name", "3", "Jogurt"},
                                           PretragaCase{"unknown_mode_is_id", "x", "2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Stock application -----------------------------------------------------------------------

TEST_F(Stavke, CurrentPricesFromTheStockApplication) {
    // With prices taken from stock documents, kind "10" with 9.125 without VAT gives 9.12 (half to
    // even), kind "11" with retail 11.70 gives 10.00 after VAT, and kind "18" for article 5 has
    // quantity 0, so its 3 is ignored and the catalogue 2.50 applies.
    postavke.cijenuUzmiSaMatDok = true;
    postavi();
    auto m = materijal.connect();
    m->executeBatch(
        "insert into kalkulacija(id,vrstakalkid,datumk) values(1,'10','2024-01-10'),(2,'11','2024-01-11'),"
        "(3,'18','2024-01-12');"
        "insert into artkalk(kalkid,artikalid,kolicina,cijenabp,cijena,rbr) values(1,4,5,9.125,0,1),"
        "(2,1,5,0,11.70,1),(3,5,0,3,0,1)");
    otvoriDokument(1, 2);
    struct {
        int artikal;
        double cijena;
        const char* status = nullptr;
    } slucajevi[] = {
        {4, 9.12, "Tekuću VP cijenu našao po osnovu ulazne kalkulacije/nivelacije"},
        {1, 10.00, "Tekuću MP cijenu (umanjenu za PDV) našao po osnovu ulazne kalkulacije/nivelacije"},
        {5, 2.50, vpCijena}, // a revaluation without quantity is no current price
    };
    for (const auto& c : slucajevi) {
        stavke->novaStavkaArtikla();
        stavke->izaberiArtikal(c.artikal);
        ASSERT_TRUE(stavke->ulazUBrojPaketa());
        EXPECT_DOUBLE_EQ(artikl("cijena"), c.cijena) << c.artikal;
        EXPECT_EQ(stavke->statusCijene(), std::string("Cijena bez PDV:") + c.status) << c.artikal;
        // Each case is cancelled so the next starts from a fresh item on a document still without
        // items.
        stavke->otkaziStavkuArtikla();
    }
}

TEST_F(Stavke, LastPurchaseSetsThePurchasePriceAndTheMargin) {
    // Purchase price 8 from kind "10" against price 10 gives margin (10 − 8) / 8 = 25 %; a 10 %
    // discount lowers the price to 9 and the margin to 12,50 %. Article 5 has no purchase: a
    // notice rather than a message, purchase price "0", and the margin shows infinity.
    postavke.gledajNabavke = true;
    postavi();
    materijal.connect()->executeBatch(
        "insert into kalkulacija(id,vrstakalkid,datumk) values(1,'10','2024-01-10');"
        "insert into artkalk(kalkid,artikalid,kolicina,nc,cijenabp,rbr) values(1,4,5,8,10,1)");
    otvoriDokument(1, 2);
    unesiArtikal(4, "2");
    // The last-purchase panel shows while the item is open and hides once it is confirmed.
    EXPECT_TRUE(stavke->zadnjaNabavkaVidljiva());
    EXPECT_DOUBLE_EQ(artikl("ncijena"), 8);
    EXPECT_EQ(stavke->marza(), "25,00");
    stavke->artikli().setField("popproc", "10");
    stavke->izlazIzPostotkaPopusta();
    EXPECT_EQ(stavke->marza(), "12,50");
    EXPECT_TRUE(prompt.messages.empty());
    stavke->potvrdiStavkuArtikla();
    EXPECT_FALSE(stavke->zadnjaNabavkaVidljiva());

    stavke->novaStavkaArtikla();
    stavke->izaberiArtikal(5);
    ASSERT_TRUE(stavke->ulazUBrojPaketa());
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(prompt.notices, std::vector<std::string>{"Nema podataka o zadnjoj nabavci!"});
    EXPECT_EQ(stavke->artikli().field("ncijena").asString(), "0");
    EXPECT_EQ(stavke->marza(), "beskonačno") << "the margin that follows the price sees no purchase price";
}

// Kind 9 is incoming, so with purchases watched there is still no last-purchase panel and no
// message.
TEST_F(Stavke, PurchasesAreCheckedOnlyForOutgoingAndInternalKinds) {
    postavke.gledajNabavke = true;
    postavi();
    otvoriDokument(9, 2);
    unesiArtikal(4, "2");
    EXPECT_FALSE(stavke->zadnjaNabavkaVidljiva());
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(Stavke, StockLineWarnsWithoutWholesaleStock) {
    // A kind "10" calculation into VP gives article 4 a stock of 10, with nothing in retail.
    postavke.vidiStanjeArtikla = true;
    postavi();
    materijal.connect()->executeBatch(
        "insert into kalkulacija(id,vrstakalkid,datumk,ukonto,ikonto) values(1,'10','2024-01-10','VP','');"
        "insert into artkalk(kalkid,artikalid,kolicina,rbr) values(1,4,10,1)");
    otvoriDokument(1, 2);
    unesiArtikal(4, "3");
    EXPECT_EQ(stavke->statusStanja().tekst, "stanje -> VP: 10,00 ... MP: 0,00 ... UKUPNO: 10,00");
    EXPECT_FALSE(stavke->statusStanja().bezZalihe);
    // Confirming goes back to browsing, which clears the stock status line.
    stavke->potvrdiStavkuArtikla();
    EXPECT_EQ(stavke->statusStanja().tekst, "") << "entering laviranje clears the status lines";

    // Article 5 has no stock row, so the no-stock flag is raised; after cancelling, article 4
    // shows 10 − 3 = 7, since the confirmed item of the open document is already counted.
    unesiArtikal(5, "1");
    EXPECT_TRUE(stavke->statusStanja().bezZalihe);
    stavke->otkaziStavkuArtikla();
    unesiArtikal(4, "1");
    EXPECT_EQ(stavke->statusStanja().tekst, "stanje -> VP: 7,00 ... MP: 0,00 ... UKUPNO: 7,00")
        << "the confirmed item of the open document is counted";
}

// --- Line, packages, discount fields ---------------------------------------------------------

TEST_F(Stavke, StoredValuesAreRoundedHalfToEven) {
    // 2.50 × 17 % = 0.425 and 1.50 × 17 % = 0.255 round half to even to 0.42 and 0.26, and the
    // amounts 2.925 and 1.755 to 2.92 and 1.76; the header sums the rounded item values.
    otvoriDokument(1, 2);
    struct {
        int artikal;
        double porez, iznos;
    } slucajevi[] = {{5, 0.42, 2.92}, {6, 0.26, 1.76}}; // VAT 0.425 and 0.255, amounts 2.925 and 1.755
    for (const auto& c : slucajevi) {
        unesiArtikal(c.artikal, "1");
        stavke->potvrdiStavkuArtikla();
        // Compared exactly, since stored values are expected to be the rounded decimals
        // themselves.
        EXPECT_EQ(artikl("porez"), c.porez) << c.artikal;
        EXPECT_EQ(artikl("iznos"), c.iznos) << c.artikal;
    }
    EXPECT_DOUBLE_EQ(zaglavlje("uiznos"), 2.92 + 1.76);
    EXPECT_DOUBLE_EQ(zaglavlje("uporez"), 0.42 + 0.26);
}

TEST_F(Stavke, TypedTextIsReadWithADecimalComma) {
    otvoriDokument(1, 2);
    // "1,5" is read as 1.5: 1.5 × 10 = 15, plus 17 % VAT gives 17.55, and the confirmed quantity
    // is stored as "1.50".
    unesiArtikal(4, "1,5");
    EXPECT_DOUBLE_EQ(artikl("iznos"), 17.55);
    stavke->potvrdiStavkuArtikla();
    EXPECT_EQ(stavke->artikli().field("kolicina").asString(), "1.50");
    EXPECT_EQ(stavke->artikli().field("iznos").asString(), "17.55");
}

// The item boxes as the window leaves them: the text goes to its column and the column's
// rule runs; the code box chooses by id; nothing is taken while no item is entered.
TEST_F(Stavke, AnItemFieldLeftWithItsTextTakesTheValueAndRunsItsRule) {
    // izlazIzSifre chooses by id from the code text, izlazIzPolja puts the text in its column and
    // runs that column's rule; non-numeric codes keep the chosen article, and confirmed items
    // accept no field.
    otvoriDokument(1, 2);
    stavke->novaStavkaArtikla();
    stavke->izlazIzSifre(A, "4");
    ASSERT_TRUE(stavke->ulazUBrojPaketa());
    stavke->izlazIzPolja(A, "kolicina", "1,5");
    EXPECT_DOUBLE_EQ(artikl("iznos"), 17.55) << "the quantity computes the line";
    stavke->izlazIzSifre(A, "četiri");
    EXPECT_EQ(artikl("artikalid"), 4) << "a code that is no number leaves the article";
    stavke->potvrdiStavkuArtikla();
    stavke->izlazIzPolja(A, "kolicina", "7");
    EXPECT_EQ(stavke->artikli().field("kolicina").asString(), "1.50") << "a confirmed item takes no field";

    stavke->novaStavkaUsluge();
    stavke->izlazIzSifre(U, "2");
    // Service 2 at price 100 gives 117 with 17 % VAT.
    stavke->izlazIzPolja(U, "cijena", "100");
    EXPECT_DOUBLE_EQ(usluga("iznos"), 117);
    // "01.03.26" reads as 2026-03-01 with a two-digit year, and the masked empty date "  .  .  "
    // sets the column to null.
    stavke->izlazIzPolja(U, "datumOd", "01.03.26");
    stavke->izlazIzPolja(U, "datumDo", "  .  .  ");
    EXPECT_EQ(stavke->usluge().field("datumOd").asString(), "2026-03-01");
    EXPECT_TRUE(stavke->usluge().field("datumDo").isNull());
    stavke->otkaziStavkuUsluge();
}

// What a Bosnian bookkeeper types into the item boxes: read as meant, or refused naming the
// box, and the item keeps what it had.
TEST_F(Stavke, ItemBoxesReadBosnianNumbersAndDatesOrRefuseThem) {
    // Dots group thousands and the comma marks decimals, so "1.234,5" is 1234.5; 1234.5 × 2.34 =
    // 2888.73, which with 17 % VAT gives 3379.81.
    otvoriDokument(1, 2);
    stavke->novaStavkaArtikla();
    stavke->izlazIzSifre(A, "4");
    ASSERT_TRUE(stavke->ulazUBrojPaketa());
    EXPECT_TRUE(stavke->izlazIzPolja(A, "kolicina", "1.234,5"));
    EXPECT_DOUBLE_EQ(artikl("kolicina"), 1234.5);
    EXPECT_TRUE(stavke->izlazIzPolja(A, "cijena", "2,34"));
    EXPECT_DOUBLE_EQ(artikl("cijena"), 2.34);
    EXPECT_NEAR(artikl("iznos"), 3379.81, 0.005) << "1234.5 x 2.34 with 17 % VAT";
    const struct {
        const char* kolona;
        const char* tekst;
        const char* poruka;
    } odbijeni[] = {
        {"kolicina", "2,3,4",
         "Polje \"količina\": \"2,3,4\" nije ispravan broj. Upišite broj kao 250,50 ili 1.234,56."},
        {"kolicina", "1,555", "Polje \"količina\": \"1,555\" ima previše decimala (najviše 2)."},
        {"cijena", "dva",
         "Polje \"cijena bez PDV\": \"dva\" nije ispravan broj. Upišite broj kao 250,50 ili 1.234,56."},
    };
    // Each refused text returns false and gives one message naming the box by its caption; the
    // quantity allows at most two decimals. After all refusals the item still holds 1234.5 and
    // 2.34.
    for (const auto& o : odbijeni) {
        prompt.messages.clear();
        EXPECT_FALSE(stavke->izlazIzPolja(A, o.kolona, o.tekst)) << o.tekst;
        EXPECT_EQ(prompt.messages, std::vector<std::string>{o.poruka});
    }
    EXPECT_DOUBLE_EQ(artikl("kolicina"), 1234.5);
    EXPECT_DOUBLE_EQ(artikl("cijena"), 2.34);
    stavke->otkaziStavkuArtikla();

    stavke->novaStavkaUsluge();
    stavke->izlazIzSifre(U, "2");
    // Dates are typed day.month.year; 31 February is refused by name of the "do" box and the
    // column stays null.
    EXPECT_TRUE(stavke->izlazIzPolja(U, "datumOd", "13.12.2026"));
    EXPECT_EQ(stavke->usluge().field("datumOd").asString(), "2026-12-13");
    prompt.messages.clear();
    EXPECT_FALSE(stavke->izlazIzPolja(U, "datumDo", "31.02.2026"));
    EXPECT_EQ(prompt.messages,
              std::vector<std::string>{
                  "Polje \"do\": \"31.02.2026\" nije ispravan datum. Upišite datum kao 13.12.2026."});
    EXPECT_TRUE(stavke->usluge().field("datumDo").isNull());
    stavke->otkaziStavkuUsluge();
}

TEST_F(Stavke, AQuantityThatIsNoNumberCountsAsZero) {
    otvoriDokument(1, 2);
    // "tri" is no number, so kolicinaPropusta rejects it, amount and VAT are 0, the confirmed
    // quantity is stored as "0.00" and the header total stays 0.
    unesiArtikal(4, "tri");
    EXPECT_FALSE(kolicinaPropusta(stavke->artikli().field("kolicina").asString()));
    EXPECT_DOUBLE_EQ(artikl("iznos"), 0);
    EXPECT_DOUBLE_EQ(artikl("porez"), 0);
    stavke->potvrdiStavkuArtikla();
    EXPECT_EQ(stavke->artikli().field("kolicina").asString(), "0.00");
    EXPECT_DOUBLE_EQ(zaglavlje("uiznos"), 0);
}

TEST_F(Stavke, PackagesGiveTheQuantity) {
    // Article 6 packs 12: 0 packages keep the typed quantity 5, and 3 packages give 36. Service 2
    // packs 50, so 2 packages give 100.
    otvoriDokument(1, 2);
    stavke->novaStavkaArtikla();
    stavke->izaberiArtikal(6);
    ASSERT_TRUE(stavke->ulazUBrojPaketa());
    stavke->artikli().setField("kolicina", "5");
    stavke->artikli().setField("brojpaketa", "0");
    stavke->izlazIzBrojaPaketa(A);
    EXPECT_DOUBLE_EQ(artikl("kolicina"), 5) << "no packages leave the quantity alone";
    stavke->artikli().setField("brojpaketa", "3");
    stavke->izlazIzBrojaPaketa(A);
    EXPECT_DOUBLE_EQ(artikl("kolicina"), 36);
    stavke->otkaziStavkuArtikla();

    stavke->novaStavkaUsluge();
    stavke->izaberiUslugu(2);
    stavke->usluge().setField("brojpaketa", "2");
    stavke->izlazIzBrojaPaketa(U);
    EXPECT_DOUBLE_EQ(usluga("kolicina"), 100);
}

TEST_F(Stavke, DiscountAmountGivesThePercentage) {
    // Article 4 × 2 is 20 before discount; a discount amount of 5 is 25 %, leaving 15 with VAT
    // 2.55 and total 17.55. A 10 % discount then gives 2 off, 18 base and 21.06.
    otvoriDokument(1, 2);
    unesiArtikal(4, "2");
    stavke->artikli().setField("popust", "5");
    stavke->izlazIzPopusta();
    EXPECT_DOUBLE_EQ(artikl("popproc"), 25);
    EXPECT_DOUBLE_EQ(artikl("popust"), 5);
    EXPECT_DOUBLE_EQ(artikl("porez"), 2.55);
    EXPECT_DOUBLE_EQ(artikl("iznos"), 17.55);
    stavke->artikli().setField("popproc", "10");
    stavke->izlazIzPostotkaPopusta();
    EXPECT_DOUBLE_EQ(artikl("popust"), 2);
    EXPECT_DOUBLE_EQ(artikl("iznos"), 21.06);
}

TEST_F(Stavke, MilkBuyOutVariant) {
    // With milk buy-out on, kind 10 keeps the standard captions and kind 9 shows the fat-unit box
    // and its captions.
    postavke.otkupMlijeka = true;
    postavi();
    otvoriDokument(10, 2);
    stavke->varUnosa();
    EXPECT_FALSE(stavke->natpisi().masjedVidljivo) << "kind 10 is a standard document by default";
    EXPECT_EQ(stavke->natpisi().brojPaketa, "broj paketa");

    prozor->ispraviZaglavlje();
    prozor->zaglavlje().setField("vdokid", "9");
    prozor->potvrdiZaglavlje();
    stavke->varUnosa();
    EXPECT_TRUE(stavke->natpisi().masjedVidljivo);
    EXPECT_EQ(stavke->natpisi().masjed, "masnaJedinica");
    EXPECT_EQ(stavke->natpisi().brojPaketa, "količina(lit)");
    EXPECT_EQ(stavke->natpisi().kolicina, "ukup.mas.jed.");
    EXPECT_EQ(stavke->natpisi().cijena, "cijena mas.jed.");
    // 120 litres at fat unit 3,6 give 432 fat units as the quantity.
    stavke->novaStavkaArtikla();
    stavke->artikli().setField("brojpaketa", "120");
    stavke->artikli().setField("masjed", "3,6");
    stavke->izlazIzMasneJedinice();
    EXPECT_DOUBLE_EQ(artikl("kolicina"), 432);

    // Turning the setting off and calling varUnosa restores the standard captions and hides the
    // fat-unit box.
    postavke.otkupMlijeka = false;
    postavi();
    stavke->varUnosa();
    EXPECT_FALSE(stavke->natpisi().masjedVidljivo);
    EXPECT_EQ(stavke->natpisi().kolicina, "količina");
}

// --- Confirm, cancel, delete, reverse -----------------------------------------------------------

TEST_F(Stavke, AnEmptyItemStaysOpen) {
    otvoriDokument();
    // Member pointers let the same empty-item check run on the article and the service page.
    struct {
        void (StavkeDokumenta::*nova)();
        bool (StavkeDokumenta::*potvrdi)();
        void (StavkeDokumenta::*otkazi)();
        db::DataSet& (StavkeDokumenta::*stavke)();
    } stranice[] = {
        {&StavkeDokumenta::novaStavkaArtikla, &StavkeDokumenta::potvrdiStavkuArtikla,
         &StavkeDokumenta::otkaziStavkuArtikla, &StavkeDokumenta::artikli},
        {&StavkeDokumenta::novaStavkaUsluge, &StavkeDokumenta::potvrdiStavkuUsluge,
         &StavkeDokumenta::otkaziStavkuUsluge, &StavkeDokumenta::usluge},
    };
    StavkeDokumenta& s = *stavke;
    // An item with nothing chosen is refused on confirm with one message, stays in insert and
    // keeps the window on items; cancelling returns to browse and leaves the page empty.
    for (const auto& stranica : stranice) {
        prompt.messages.clear();
        (s.*stranica.nova)();
        EXPECT_FALSE((s.*stranica.potvrdi)());
        EXPECT_EQ(prompt.messages,
                  std::vector<std::string>{"Nedovršena (prazna) stavka! Dovršite unos ili ga otkažite!"});
        EXPECT_EQ(prozor->stanje(), StanjeProzora::stavke);
        EXPECT_EQ((s.*stranica.stavke)().state(), db::DataSetState::Insert);
        (s.*stranica.otkazi)();
        EXPECT_EQ(prozor->stanje(), StanjeProzora::laviranje);
        EXPECT_TRUE((s.*stranica.stavke)().isEmpty());
    }
}

TEST_F(Stavke, ConfirmedItemsRecomputeTheHeader) {
    // 3 × 10 = 30 plus 5.10 VAT is 35.10, counted in full under services as set in SetUp. A
    // cancelled correction keeps quantity 3 and the total; a confirmed correction to 4 gives 46.80
    // and still only one item.
    otvoriDokument(1, 2);
    dodajArtikal(4, "3");
    EXPECT_EQ(prozor->stanje(), StanjeProzora::laviranje);
    EXPECT_DOUBLE_EQ(zaglavlje("uiznos"), 35.10);
    EXPECT_DOUBLE_EQ(zaglavlje("uporez"), 5.10);
    EXPECT_DOUBLE_EQ(zaglavlje("ukBPusluge"), 35.10);

    stavke->ispraviStavkuArtikla();
    stavke->artikli().setField("kolicina", "4");
    stavke->izlazIzKolicineIliCijene(A);
    stavke->otkaziStavkuArtikla();
    EXPECT_DOUBLE_EQ(artikl("kolicina"), 3) << "a cancelled correction changes nothing";
    EXPECT_DOUBLE_EQ(zaglavlje("uiznos"), 35.10);

    stavke->ispraviStavkuArtikla();
    stavke->artikli().setField("kolicina", "4");
    stavke->izlazIzKolicineIliCijene(A);
    stavke->potvrdiStavkuArtikla();
    EXPECT_DOUBLE_EQ(zaglavlje("uiznos"), 46.80);
    EXPECT_EQ(stavke->artikli().recordCount(), 1u);
}

TEST_F(Stavke, GoodsBasisReportsTheRecomputedRevenue) {
    // With goods as the basis each confirm sends a notice of the recomputed goods revenue; the
    // expected texts show "bilo: 0,00" both times, and ukBProba ends at 46.80.
    postavke.defOsnovPrihodaZaKontKIF = "roba";
    postavi();
    otvoriDokument(1, 2);
    dodajArtikal(4, "3");
    dodajArtikal(4, "1");
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(prompt.notices,
              (std::vector<std::string>{
                  "Prihod po osnovu robe automatski preračunat!\r\n bilo: 0,00\r\n sada: 35,10",
                  "Prihod po osnovu robe automatski preračunat!\r\n bilo: 0,00\r\n sada: 46,80"}));
    EXPECT_DOUBLE_EQ(zaglavlje("ukBProba"), 46.80);
}

TEST_F(Stavke, ReversingAnItemNetsTheDocumentToZero) {
    // Purchase value 3 × 8 = 24.
    otvoriDokument(1, 2);
    unesiArtikal(4, "3");
    stavke->artikli().setField("ncijena", "8");
    stavke->potvrdiStavkuArtikla();
    EXPECT_DOUBLE_EQ(zaglavlje("uniznos"), 24);
    const auto izvorna = stavke->artikli().field("id").asInt();

    // The reversal asks nothing, appends an item with quantity −3 and negated VAT and amount,
    // keeps price, purchase price and article with discount 0, makes the original current again,
    // and brings all totals to 0.
    stavke->stornirajStavku();
    EXPECT_TRUE(prompt.questions.empty());
    EXPECT_EQ(stavke->artikli().field("id").asInt(), izvorna) << "the reversed item is current again";
    ASSERT_EQ(stavke->artikli().recordCount(), 2u);
    stavke->artikli().last();
    EXPECT_DOUBLE_EQ(artikl("kolicina"), -3);
    EXPECT_DOUBLE_EQ(artikl("porez"), -5.10);
    EXPECT_DOUBLE_EQ(artikl("iznos"), -35.10);
    EXPECT_DOUBLE_EQ(artikl("popust"), 0);
    EXPECT_DOUBLE_EQ(artikl("cijena"), 10);
    EXPECT_DOUBLE_EQ(artikl("ncijena"), 8);
    EXPECT_EQ(stavke->artikli().field("artikalid").asInt(), 4);
    EXPECT_DOUBLE_EQ(zaglavlje("uiznos"), 0);
    EXPECT_DOUBLE_EQ(zaglavlje("uporez"), 0);
    EXPECT_DOUBLE_EQ(zaglavlje("uniznos"), 0);
}

TEST_F(Stavke, ReversingWithoutArticleItemsDoesNothing) {
    // With no article items there is nothing to reverse and the page stays empty.
    otvoriDokument(1, 2);
    stavke->stornirajStavku();
    EXPECT_TRUE(stavke->artikli().isEmpty());
}

TEST_F(Stavke, DeletingAsksFirst) {
    // The first answer declines and the second accepts, each delete asking once; the remaining
    // item 4 × 3 gives 35.10. An empty service page asks nothing.
    otvoriDokument(1, 2);
    dodajArtikal(4, "3");
    dodajArtikal(5, "2");
    prompt.answers = {false, true};
    stavke->brisiStavku(A);
    EXPECT_EQ(stavke->artikli().recordCount(), 2u);
    stavke->brisiStavku(A);
    EXPECT_EQ(prompt.questions, (std::vector<std::string>(2, "Zaista želite obrisati odabranu stavku?")));
    EXPECT_EQ(stavke->artikli().recordCount(), 1u);
    EXPECT_DOUBLE_EQ(zaglavlje("uiznos"), 35.10);
    EXPECT_EQ(prozor->stanje(), StanjeProzora::laviranje);

    stavke->brisiStavku(U);
    EXPECT_EQ(prompt.questions.size(), 2u) << "a page without items asks nothing";
}

// --- Amounts beyond their columns, totals kept from the changed item ----------------------------

// A price of a billion typed the Bosnian way is refused in its box; a line amount its column
// cannot hold refuses the item: the message names the field, the item stays open and nothing
// reaches the working copy.
TEST_F(Stavke, AmountsBeyondTheirColumnsAreRefusedWithTheFieldNamed) {
    // The price column holds at most 99999999,9999, so a billion is refused in its box. 99,999,999
    // × 2 × 1.17 passes the amount column's 99999999,99, so confirm fails, the item stays in
    // insert, and the working copy keeps no items and a zero total.
    otvoriDokument(1, 2);
    stavke->novaStavkaArtikla();
    stavke->izlazIzSifre(A, "4");
    ASSERT_TRUE(stavke->ulazUBrojPaketa());
    EXPECT_FALSE(stavke->izlazIzPolja(A, "cijena", "1.000.000.000,00"));
    EXPECT_EQ(prompt.messages,
              std::vector<std::string>{"Polje \"cijena bez PDV\": broj \"1.000.000.000,00\" je "
                                       "prevelik (najviše 99999999,9999)."});
    ASSERT_TRUE(stavke->izlazIzPolja(A, "cijena", "99.999.999,00"));
    ASSERT_TRUE(stavke->izlazIzPolja(A, "kolicina", "2,00"));
    prompt.messages.clear();
    EXPECT_FALSE(stavke->potvrdiStavkuArtikla());
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_TRUE(prompt.messages[0].starts_with("Polje \"iznos\": broj \"")) << prompt.messages[0];
    EXPECT_NE(prompt.messages[0].find("je prevelik (najviše 99999999,99)."), std::string::npos);
    EXPECT_EQ(stavke->artikli().state(), db::DataSetState::Insert) << "the item stays open";
    EXPECT_EQ(prozor->stanje(), StanjeProzora::stavke);
    auto r = radnaFirme();
    EXPECT_EQ(r->query("select count(*) from artdok").rows()[0][0].asInt(), 0);
    EXPECT_DOUBLE_EQ(r->query("select uiznos from dokument").rows()[0][0].asDouble(), 0);

    // Corrected, the same item goes in.
    ASSERT_TRUE(stavke->izlazIzPolja(A, "kolicina", "0,50"));
    EXPECT_TRUE(stavke->potvrdiStavkuArtikla());
    EXPECT_EQ(r->query("select count(*) from artdok").rows()[0][0].asInt(), 1);
}

// Each line fits its column, but the second would carry the document total past the header's:
// it is refused naming the total, and the total stays that of the first.
TEST_F(Stavke, AnItemThatWouldCarryTheTotalPastItsColumnIsRefused) {
    // Each line is 5,000,000 × 10 × 1.17 = 58,500,000; two give 117,000,000, past the header
    // total's limit, so only the first confirm succeeds and the header equals the stored sum.
    otvoriDokument(1, 2);
    for (int i = 0; i < 2; ++i) {
        stavke->novaStavkaArtikla();
        stavke->izlazIzSifre(A, "4");
        ASSERT_TRUE(stavke->ulazUBrojPaketa());
        ASSERT_TRUE(stavke->izlazIzPolja(A, "cijena", "5.000.000,00"));
        ASSERT_TRUE(stavke->izlazIzPolja(A, "kolicina", "10"));
        EXPECT_EQ(stavke->potvrdiStavkuArtikla(), i == 0);
    }
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"Polje \"UKUPNO SA PDV\": broj \"117.000.000,00\" je "
                                                        "prevelik (najviše 99999999,99)."});
    EXPECT_EQ(stavke->artikli().state(), db::DataSetState::Insert);
    auto r = radnaFirme();
    EXPECT_EQ(r->query("select count(*) from artdok").rows()[0][0].asInt(), 1);
    EXPECT_DOUBLE_EQ(zaglavlje("uiznos"), r->query("select sum(iznos) from artdok").rows()[0][0].asDouble());
}

// The item and the totals it gives go in together or not at all: header totals that cannot be
// written take the item back with them.
TEST_F(Stavke, AnItemWhoseTotalsCannotBeWrittenIsNotWrittenEither) {
    // One item for article 1 is stored before the trigger makes every header update fail.
    otvoriDokument(1, 2);
    dodajArtikal(1, "2");
    auto r = radnaFirme();
    // The trigger is dropped right after the confirm so the queries below can read the working
    // copy normally.
    r->execute("create trigger odbij_ukupno before update on dokument for each row "
               "signal sqlstate '45000' set message_text='ukupno odbijeno'");
    unesiArtikal(2, "3");
    EXPECT_FALSE(stavke->potvrdiStavkuArtikla());
    r->execute("drop trigger odbij_ukupno");
    ASSERT_FALSE(prompt.messages.empty());
    // The test expects the failed totals to take the item back: a message starting "Stavka nije
    // upisana:", still one stored item, the panel matching, and the header total equal to the
    // stored sum.
    EXPECT_EQ(prompt.messages.back().rfind("Stavka nije upisana:", 0), 0u) << prompt.messages.back();
    EXPECT_EQ(r->query("select count(*) from artdok").rows()[0][0].asInt(), 1);
    EXPECT_EQ(stavke->artikli().recordCount(), 1u) << "the item panel shows what the working copy holds";
    EXPECT_DOUBLE_EQ(r->query("select uiznos from dokument").rows()[0][0].asDouble(),
                     r->query("select sum(iznos) from artdok").rows()[0][0].asDouble());
}

// The header totals follow every change of the items from the change alone, and equal what
// the stored items sum to: added, corrected, deleted and reversed items of both pages.
TEST_F(Stavke, TotalsEqualTheSumsOfTheItemsAfterEveryChange) {
    // Purchase prices like 0,3333 give products with more than two decimals, which the SQL below
    // sums and rounds once at the end; the header's uniznos is expected to match that.
    auto artikal = [this](int id, const char* kolicina, const char* ncijena) {
        unesiArtikal(id, kolicina);
        stavke->izlazIzPolja(A, "ncijena", ncijena);
        ASSERT_TRUE(stavke->potvrdiStavkuArtikla());
    };
    auto usluga = [this](const char* cijena) {
        stavke->novaStavkaUsluge();
        stavke->izlazIzSifre(U, "2");
        stavke->izlazIzPolja(U, "cijena", cijena);
        ASSERT_TRUE(stavke->potvrdiStavkuUsluge());
    };
    auto ispravi = [this](const char* kolicina) {
        stavke->ispraviStavkuArtikla();
        stavke->izlazIzPolja(A, "kolicina", kolicina);
        ASSERT_TRUE(stavke->potvrdiStavkuArtikla());
    };
    // Each case is a sequence of item changes; several steps chain helpers with the comma
    // operator, which runs them left to right.
    const struct {
        const char* name;
        std::function<void()> korak;
    } slucajevi[] = {
        {"added", [&] { artikal(4, "3", "0,3333"), artikal(5, "1,25", "1,1111"), usluga("100"); }},
        {"corrected", [&] { artikal(4, "3", "0,3333"), ispravi("1,37"); }},
        {"corrected_back", [&] { artikal(2, "2", "7,7777"), ispravi("5"), ispravi("2"); }},
        {"cancelled_correction",
         [&] {
             artikal(4, "3", "0,3333");
             stavke->ispraviStavkuArtikla();
             stavke->izlazIzPolja(A, "kolicina", "9");
             stavke->otkaziStavkuArtikla();
         }},
        {"deleted",
         [&] {
             artikal(4, "3", "0,3333"), artikal(5, "2", "1,1111");
             prompt.answers = {true};
             stavke->brisiStavku(A);
         }},
        {"service_deleted",
         [&] {
             usluga("250,55"), usluga("19,99");
             prompt.answers = {true};
             stavke->brisiStavku(U);
         }},
        {"reversed",
         [&] { artikal(4, "3", "0,3333"), artikal(3, "1,5", "2,2222"), stavke->stornirajStavku(); }},
    };
    auto r = radnaFirme();
    for (const auto& s : slucajevi) {
        // Each case opens its own document for partner 1, so the SQL restricts itself to that id
        // and totals from earlier cases do not mix in.
        const int id = otvoriDokument(1, 1);
        s.korak();
        const std::string n = std::to_string(id);
        // Sums discount, VAT and amount over both item tables and purchase value over articles,
        // each rounded to two decimals, and counts items so a document left without items fails.
        const db::ResultSet zbir = r->query(
            "select d.upopust, d.uporez, d.uiznos, d.uniznos, d.ukBPusluge,"
            " round(ifnull((select sum(popust) from artdok where dokumentid=d.id),0)"
            " + ifnull((select sum(popust) from usldok where dokumentid=d.id),0), 2) as popust,"
            " round(ifnull((select sum(porez) from artdok where dokumentid=d.id),0)"
            " + ifnull((select sum(porez) from usldok where dokumentid=d.id),0), 2) as porez,"
            " round(ifnull((select sum(iznos) from artdok where dokumentid=d.id),0)"
            " + ifnull((select sum(iznos) from usldok where dokumentid=d.id),0), 2) as iznos,"
            " round(ifnull((select sum(kolicina*ncijena) from artdok where dokumentid=d.id),0), 2) as "
            "nabavna,"
            " (select count(*) from artdok where dokumentid=d.id) + (select count(*) from usldok where "
            "dokumentid=d.id) as stavki from dokument d where d.id=" +
            n);
        ASSERT_EQ(zbir.size(), 1u) << s.name;
        EXPECT_GT(zbir.at(0, "stavki").asInt(), 0) << s.name;
        for (const auto& [total, suma] : {std::pair{"upopust", "popust"}, std::pair{"uporez", "porez"},
                                          std::pair{"uiznos", "iznos"}, std::pair{"uniznos", "nabavna"}}) {
            // Text comparison shows any difference in the stored decimals, and the window must
            // show the same totals as the stored header.
            EXPECT_EQ(zbir.at(0, total).asString(), zbir.at(0, suma).asString()) << s.name << " " << total;
            EXPECT_DOUBLE_EQ(zaglavlje(total), zbir.at(0, total).asDouble())
                << s.name << " the window shows " << total;
        }
        // Under the services basis, ukBPusluge equals the total with VAT.
        EXPECT_EQ(zbir.at(0, "ukBPusluge").asString(), zbir.at(0, "uiznos").asString())
            << s.name << ": the revenue split follows the total";
    }
}

// The store sums the items once more: items that reached the working copy without their
// totals are counted, and a total its column cannot hold refuses the store with the total
// named, keeping the working copy and leaving the company tables as they were.
TEST_F(Stavke, TheStoreSumsTheItemsAndRefusesATotalBeyondItsColumn) {
    const int id = otvoriDokument(1, 2);
    dodajArtikal(4, "3");
    auto r = radnaFirme();
    // A row inserted straight into the working copy skips the item logic; storing still counts it,
    // 35.10 + 11.70 = 46.80.
    r->execute("insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,iznos) values(" +
               std::to_string(id) + ",4,1,10,1.70,11.70)");
    ASSERT_TRUE(prozor->azurirajDokument(id));
    auto p = prodaja.connect();
    EXPECT_DOUBLE_EQ(
        p->query("select uiznos from dokument where id=" + std::to_string(id)).rows()[0][0].asDouble(),
        46.80);

    // A second raw row of 99,999,999 makes 100,000,045.80, past the header limit: the store is
    // refused with two messages, the working copy keeps all three rows, and the company tables
    // keep the earlier two items and 46.80.
    r->execute("insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,iznos) values(" +
               std::to_string(id) + ",4,1,99999999,0,99999999)");
    prompt.messages.clear();
    EXPECT_FALSE(prozor->skloniDokument());
    EXPECT_EQ(prompt.messages,
              (std::vector<std::string>{
                  "Polje \"UKUPNO SA PDV\": broj \"100.000.045,80\" je prevelik (najviše 99999999,99).",
                  "Dokument nije snimljen u bazu firme.\r\nRadna kopija dokumenta je sačuvana."}));
    EXPECT_EQ(
        r->query("select count(*) from artdok where dokumentid=" + std::to_string(id)).rows()[0][0].asInt(),
        3);
    EXPECT_EQ(p->query("select count(*) from artdok").rows()[0][0].asInt(), 2);
    EXPECT_DOUBLE_EQ(
        p->query("select uiznos from dokument where id=" + std::to_string(id)).rows()[0][0].asDouble(),
        46.80);
}

// --- Services -----------------------------------------------------------------------------------

TEST_F(Stavke, ServicesWithoutVatBasis) {
    // Without the VAT basis, 100 × 1.17 = 117 goes to the total but only the 100 base to
    // ukBPusluge, and the goods and other bases stay 0; service 2 is outside the period
    // assortment, so no period shows.
    postavke.defOsnovPrihodaZaKontKIF = "usluge-bez-PDV";
    postavi();
    otvoriDokument(1, 2);
    stavke->novaStavkaUsluge();
    EXPECT_EQ(prozor->stanje(), StanjeProzora::stavke);
    stavke->izaberiUslugu(2);
    stavke->izlazIzNazivaIliBarkodaUsluge();
    EXPECT_FALSE(stavke->periodVidljiv());
    stavke->usluge().setField("cijena", "100");
    stavke->izlazIzKolicineIliCijene(U);
    EXPECT_DOUBLE_EQ(usluga("iznos"), 117);
    stavke->potvrdiStavkuUsluge();
    EXPECT_EQ(prozor->stanje(), StanjeProzora::laviranje);
    EXPECT_DOUBLE_EQ(zaglavlje("uiznos"), 117);
    EXPECT_DOUBLE_EQ(zaglavlje("uporez"), 17);
    EXPECT_DOUBLE_EQ(zaglavlje("ukBPusluge"), 100);
    EXPECT_DOUBLE_EQ(zaglavlje("ukBProba"), 0);
    EXPECT_DOUBLE_EQ(zaglavlje("ukBPostalo"), 0);
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(Stavke, ServiceDiscountFollowsTheRule) {
    // Once the services assortment 5 allows partner discounts, partner 1's 10 % is taken.
    katalog("update asortiman set mozepopustp='da' where id=5");
    otvoriDokument(1, 1);
    stavke->novaStavkaUsluge();
    stavke->izaberiUslugu(2);
    stavke->izlazIzNazivaIliBarkodaUsluge();
    EXPECT_DOUBLE_EQ(usluga("popproc"), 10);
}

// The catalogue price of a chosen service, for an ordinary and a construction firm.
struct CijenaUslugeCase {
    const char* name;
    const char* cijenabp;
    const char* cijena;
    // Rounding places applied through postavke.zaokruzenje.
    int decimale;
    // A construction firm, which fills the works performed instead of the price when a wholesale
    // price exists.
    bool gradjevinska;
    const char* ocekivanaCijena;   // null: the price stays empty
    const char* ocekivanoIzvedeno; // null: the works performed stay empty
    const char* poruka;
};

class ServicePrice : public Stavke, public ::testing::WithParamInterface<CijenaUslugeCase> {};

TEST_P(ServicePrice, TakenFromTheCatalogue) {
    // The test service goes in as id 7 in assortment 5; tekst formats a value with four decimals
    // and a comma, or "null".
    const CijenaUslugeCase& c = GetParam();
    katalog(std::string("insert into usluga(id,naziv,mjera,cijena,cijenabp,asortimanid,kolpaketa) "
                        "values(7,'Test','kom',") +
            c.cijena + "," + c.cijenabp + ",5,1)");
    postavke.zaokruzenje = c.decimale;
    postavke.gradjevinskaFirma = c.gradjevinska;
    postavi();
    otvoriDokument(1, 2);
    stavke->novaStavkaUsluge();
    stavke->izaberiUslugu(7);
    stavke->izlazIzNazivaIliBarkodaUsluge();
    auto tekst = [&](const char* polje) {
        const db::Value v = stavke->usluge().field(polje);
        return v.isNull() ? std::string("null") : napisiBroj(v.asDouble(), 4);
    };
    EXPECT_EQ(tekst("cijena"), c.ocekivanaCijena ? c.ocekivanaCijena : "null");
    EXPECT_EQ(tekst("izvedeno"), c.ocekivanoIzvedeno ? c.ocekivanoIzvedeno : "null");
    EXPECT_EQ(stavke->statusCijene(), std::string("Cijena bez PDV:") + c.poruka);
    if (!c.gradjevinska) {
        // The line follows the price taken over (quantity 1, VAT 17 %).
        EXPECT_NEAR(usluga("iznos"), usluga("cijena") * 1.17, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServicePrice,
    ::testing::Values(CijenaUslugeCase{"WholesalePriceAsIs", "300", "351", 2, false, "300,0000", nullptr,
                                       "Preuzeo tekuću cijenu(bez PDV)"},
                      CijenaUslugeCase{"WholesalePriceIsNotRounded", "12.55", "0", 1, false, "12,5500",
                                       nullptr, "Preuzeo tekuću cijenu(bez PDV)"},
                      CijenaUslugeCase{"RetailPriceLessVat", "0", "11.70", 2, false, "10,0000", nullptr,
                                       "Preuzeo tekuću cijenu umanjenu za PDV"},
                      CijenaUslugeCase{"RetailPriceLessVatRounded", "0", "10", 2, false, "8,5500", nullptr,
                                       "Preuzeo tekuću cijenu umanjenu za PDV"},
                      CijenaUslugeCase{"ConstructionFirmGetsTheWorksPerformed", "12.50", "14.63", 0, true,
                                       nullptr, "12,0000", "Preuzeo tekuću cijenu(bez PDV)"},
                      CijenaUslugeCase{"ConstructionFirmWithoutWholesalePrice", "0", "11.70", 2, true,
                                       "10,0000", nullptr, "Preuzeo tekuću cijenu umanjenu za PDV"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stavke, ATypedServicePriceStaysUntilAnotherServiceIsChosen) {
    // Service 1 brings 100 and the typed 95 survives leaving the name box again; choosing service
    // 2 brings its 1; the typed 3 is stored, kept on correction, and 3 × 1.17 gives 3.51.
    otvoriDokument(1, 2);
    stavke->novaStavkaUsluge();
    stavke->izaberiUslugu(1);
    stavke->izlazIzNazivaIliBarkodaUsluge();
    EXPECT_DOUBLE_EQ(usluga("cijena"), 100);
    stavke->usluge().setField("cijena", "95");
    stavke->izlazIzKolicineIliCijene(U);
    stavke->izlazIzNazivaIliBarkodaUsluge();
    EXPECT_DOUBLE_EQ(usluga("cijena"), 95) << "leaving the name again keeps the typed price";
    stavke->izaberiUslugu(2);
    stavke->izlazIzNazivaIliBarkodaUsluge();
    EXPECT_DOUBLE_EQ(usluga("cijena"), 1) << "another service brings its own price";
    stavke->usluge().setField("cijena", "3");
    stavke->izlazIzKolicineIliCijene(U);
    stavke->potvrdiStavkuUsluge();

    stavke->ispraviStavkuUsluge();
    stavke->izlazIzNazivaIliBarkodaUsluge();
    EXPECT_DOUBLE_EQ(usluga("cijena"), 3) << "correcting an item keeps its stored price";
    stavke->potvrdiStavkuUsluge();
    EXPECT_DOUBLE_EQ(zaglavlje("uiznos"), 3.51);
}

TEST_F(Stavke, ServicePeriodFollowsTheLastBilling) {
    // A company document billed service 1 to partner 1 for January 2024, so the next period here
    // runs 2024-02-01 to 2024-02-29 in the leap year.
    prodaja.connect()->executeBatch(
        "insert into dokument(id,vdokid,partnerid,extbrojdok,datum) values(500,1,1,'1/24','2024-01-31');"
        "insert into usldok(dokumentid,uslugaid,kolicina,cijena,iznos,datumOd,datumDo) values"
        "(500,1,1,100,117,'2024-01-01','2024-01-31')");
    otvoriDokument(1, 1);
    stavke->novaStavkaUsluge();
    stavke->izaberiUslugu(1);
    stavke->izlazIzNazivaIliBarkodaUsluge();
    EXPECT_TRUE(stavke->periodVidljiv());
    EXPECT_EQ(stavke->usluge().field("datumOd").asString(), "2024-02-01");
    EXPECT_EQ(stavke->usluge().field("datumDo").asString(), "2024-02-29");

    // A start date already typed is kept, and the earlier-billings query returns that one
    // document.
    stavke->usluge().setField("datumOd", "2024-05-01");
    stavke->izlazIzNazivaIliBarkodaUsluge();
    EXPECT_EQ(stavke->usluge().field("datumOd").asString(), "2024-05-01") << "a period already typed stays";

    auto pregled = stavke->ranijeNaplateUsluge();
    ASSERT_TRUE(pregled);
    ASSERT_EQ(pregled->size(), 1u);
    EXPECT_EQ(pregled->at(0, "extbrojdok").asString(), "1/24");
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(Stavke, AServiceNeverBilledSaysSo) {
    // Partner 2 never had service 1 billed: the period shows but stays empty, there is no
    // overview, and one notice says so.
    otvoriDokument(1, 2);
    stavke->novaStavkaUsluge();
    stavke->izaberiUslugu(1);
    stavke->izlazIzNazivaIliBarkodaUsluge();
    EXPECT_TRUE(stavke->periodVidljiv());
    EXPECT_TRUE(stavke->usluge().field("datumOd").isNull());
    EXPECT_FALSE(stavke->ranijeNaplateUsluge());
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(prompt.notices, std::vector<std::string>{"Ovom kupcu odabrana usluga još nije fakturisana!"});
}

TEST_F(Stavke, ConstructionFirmComputesTheLineBackwards) {
    // The line is worked backwards from the amount charged: 1170 with 17 % VAT leaves base 1000
    // and VAT 170; with a 10 % discount the gross is 1000 / 0.9 = 1111.11, the discount 111.11,
    // and over quantity 2 a price of 555.5556.
    postavke.gradjevinskaFirma = true;
    postavi();
    otvoriDokument(1, 2);
    stavke->novaStavkaUsluge();
    stavke->izaberiUslugu(2);
    stavke->usluge().setField("kolicina", "2");
    stavke->usluge().setField("popproc", "10");
    stavke->usluge().setField("izvedeno", "2340");
    stavke->usluge().setField("naplaceno", "1170");
    stavke->rekalkStavkaU();
    EXPECT_DOUBLE_EQ(usluga("iznos"), 1170);
    EXPECT_DOUBLE_EQ(usluga("porez"), 170);
    EXPECT_NEAR(usluga("popust"), 1000.0 / 9, 1e-9);
    EXPECT_NEAR(usluga("cijena"), 5000.0 / 9, 1e-9);
    // Confirmed, the discount is stored with two decimals and the price with four.
    stavke->potvrdiStavkuUsluge();
    EXPECT_EQ(stavke->usluge().field("popust").asString(), "111.11");
    EXPECT_EQ(stavke->usluge().field("cijena").asString(), "555.5556");
    EXPECT_DOUBLE_EQ(zaglavlje("uiznos"), 1170);

    // With the amount charged emptied, the recalculation leaves amount, VAT, discount and price
    // null.
    stavke->ispraviStavkuUsluge();
    stavke->usluge().setField("naplaceno", "");
    stavke->rekalkStavkaU();
    for (const char* polje : {"iznos", "porez", "popust", "cijena"})
        EXPECT_TRUE(stavke->usluge().field(polje).isNull()) << polje;
}

TEST_F(Stavke, PendingItemsArePostedBeforeStoring) {
    // An item left open is posted by posaljiOtvoreneStavke before the document is stored; article
    // 5's VAT 0.425 is stored as 0.42.
    otvoriDokument(1, 2);
    unesiArtikal(5, "1");
    stavke->posaljiOtvoreneStavke();
    EXPECT_EQ(stavke->artikli().state(), db::DataSetState::Browse);
    EXPECT_EQ(stavke->artikli().field("porez").asString(), "0.42");
}

// --- Adding an article or a service from the item ----------------------------------------

// The catalogue windows opened by their button caption, driven as the user would: a new
// row named and priced, confirmed, and returned to the document.
class DodavanjeUKatalog : public Stavke {
  protected:
    // The company module gets a parameter distributor over its own connection before any catalogue
    // window is built.
    void SetUp() override {
        Stavke::SetUp();
        firma.postaviDistributera(&parametri);
    }

    // Returns a catalogue opener that records the button caption, builds that catalogue window in
    // selection mode, fills name, price 6.5 and assortment 5, confirms, and returns what vratiSe
    // gives; a refused confirm returns nullopt as a closed window would.
    OtvaracKataloga otvarac(const std::string& naziv) {
        return [this, naziv](const std::string& dugme) -> std::optional<std::string> {
            otvoreni.push_back(dugme);
            auto prozor = napraviKatalog(*katalogZaDugme(dugme), firma, prompt);
            prozor->postaviIzbor(true);
            prozor->FormShow();
            prozor->podaci().setField("naziv", naziv);
            prozor->podaci().setField("cijenabp", "6.5");
            prozor->podaci().setField("asortimanid", "5");
            if (!prozor->potvrdi()) return std::nullopt;
            return prozor->vratiSe();
        };
    }
    // Finds the new row's id by name, quoting the name through the company connection.
    std::int64_t id(const std::string& tabela, const std::string& naziv) {
        return firma.konekcija()
            .query("select id from " + tabela + " where naziv=" + firma.konekcija().quote(naziv))
            .at(0, "id")
            .asInt();
    }

    // Works over the company connection; its address is given to firma in SetUp.
    TDistributerParametara parametri{nullptr, &firma.konekcija()};
    // Captions of the catalogue windows opened, in order, so tests see which catalogue opened or
    // that none did.
    std::vector<std::string> otvoreni;
};

TEST_F(DodavanjeUKatalog, NewArticleBecomesTheItemsArticleAndIsTakenOver) {
    // The new article replaces article 1 on the item and its rules run: assortment 5 has no
    // discount, so the 6.5 price without VAT is taken over as the price, and the search box shows
    // the new id.
    otvoriDokument();
    stavke->novaStavkaArtikla();
    stavke->izaberiArtikal(1);
    ASSERT_TRUE(stavke->dodajNoviArtikal(otvarac("Kajmak 250g")));
    EXPECT_EQ(otvoreni, std::vector<std::string>{"ARTIKAL"});
    const std::int64_t novi = id("artikal", "Kajmak 250g");
    EXPECT_EQ(stavke->artikli().field("artikalid").asInt(), novi);
    EXPECT_EQ(stavke->artikli().field("nazivArtikla").asString(), "Kajmak 250g");
    EXPECT_DOUBLE_EQ(artikl("cijena"), 6.5) << "the article's rules ran";
    EXPECT_EQ(stavke->tekstPretrage(), std::to_string(novi));
}

TEST_F(DodavanjeUKatalog, ClosedCatalogueLeavesTheItemsArticle) {
    // An opener that returns nothing leaves the chosen article 4 and the add reports false.
    otvoriDokument();
    stavke->novaStavkaArtikla();
    stavke->izaberiArtikal(4);
    EXPECT_FALSE(stavke->dodajNoviArtikal([](const std::string&) { return std::nullopt; }));
    EXPECT_EQ(stavke->artikli().field("artikalid").asInt(), 4);
}

TEST_F(DodavanjeUKatalog, NothingIsAddedWhileNoItemIsEntered) {
    // Outside an item neither add opens a catalogue.
    otvoriDokument();
    EXPECT_FALSE(stavke->dodajNoviArtikal(otvarac("Ne dodaje se")));
    EXPECT_FALSE(stavke->dodajNovuUslugu(otvarac("Ne dodaje se")));
    EXPECT_TRUE(otvoreni.empty());
}

TEST_F(DodavanjeUKatalog, NewServiceBecomesTheItemsService) {
    otvoriDokument();
    stavke->novaStavkaUsluge();
    ASSERT_TRUE(stavke->dodajNovuUslugu(otvarac("Montaža klime")));
    EXPECT_EQ(otvoreni, std::vector<std::string>{"USLUGA"});
    EXPECT_EQ(stavke->usluge().field("uslugaid").asInt(), id("usluga", "Montaža klime"));
    EXPECT_EQ(stavke->usluge().field("nazivUsluge").asString(), "Montaža klime");
}

TEST_F(DodavanjeUKatalog, SearchWithoutARowEmptiesTheItemsArticle) {
    // postaviArtikal with an id chooses that article; empty text clears the article and the search
    // box, and the package box is refused again.
    otvoriDokument();
    stavke->novaStavkaArtikla();
    stavke->postaviArtikal("2");
    EXPECT_EQ(stavke->artikli().field("nazivArtikla").asString(), "Jogurt");
    stavke->postaviArtikal("");
    EXPECT_TRUE(stavke->artikli().field("artikalid").isNull());
    EXPECT_EQ(stavke->tekstPretrage(), "");
    EXPECT_FALSE(stavke->ulazUBrojPaketa()) << "no article is chosen any more";
}

// "traži uslugu": the search starts with the item's service name on the name key, and the
// service it returns becomes the item's with the service rules run.
TEST_F(DodavanjeUKatalog, ServiceSearchStartsWithTheItemsServiceAndChoosesTheFoundOne) {
    // pretragaUsluge gives nothing outside a service item; inside, the search starts from the
    // item's service name on the name key, and the one row found for "mjesečno" becomes the item's
    // service 1 through postaviUslugu.
    otvoriDokument();
    EXPECT_FALSE(stavke->pretragaUsluge()) << "no service item is being entered";
    stavke->novaStavkaUsluge();
    stavke->postaviUslugu("2");
    const auto postavke = stavke->pretragaUsluge();
    ASSERT_TRUE(postavke);
    EXPECT_EQ(postavke->tekst, "Prevoz");
    EXPECT_EQ(postavke->kljucevi[static_cast<std::size_t>(postavke->kljuc)].kolona, "naziv");

    TFPretraga pretraga(firma.konekcija(), *postavke);
    pretraga.otvori();
    pretraga.promijeniTekst("mjesečno");
    ASSERT_EQ(pretraga.rezultat().size(), 1u);
    stavke->postaviUslugu(pretraga.id());
    EXPECT_EQ(stavke->usluge().field("uslugaid").asInt(), 1);
    EXPECT_EQ(stavke->usluge().field("nazivUsluge").asString(), "Mjesečno održavanje");
}

} // namespace
