/*
 * Tests the article window over the stock fixture's company, stock and cash register databases.
 * The fixture fills the article table and binds the parameter store to the company connection. The
 * window is built lazily, so a test can set parameters first, or reset it to rebuild it. The tests
 * cover catalogue number proposals, hidden columns, refusing a duplicate preferred code, typing an
 * id, the stock key, adding an assortment, and merging duplicate catalogue numbers.
 */
#include "core/db/data_set.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/tests/recording_prompt.h"
#include "documents/az_artikal.h"
#include "documents/az_asortiman.h"
#include "documents/katalozi.h"
#include "documents/tests/stock_fixture.h"

#include <deque>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using namespace velmora::documents;
using velmora::testing::RecordingPrompt;

// --- The window ------------------------------------------------------------------------

// Answers the input box with a given text and records what it asked.
struct PromptSaUnosom : RecordingPrompt {
    // Records each request as "title|question" and answers with odgovor; an empty optional gives
    // the window no text.
    std::optional<std::string> input(const std::string& naslov, const std::string& pitanje,
                                     const std::string&) override {
        unosi.push_back(naslov + "|" + pitanje);
        return odgovor;
    }
    std::optional<std::string> odgovor;
    std::vector<std::string> unosi;
};

// The company, stock and cash register databases of the stock fixture with an article
// table, and the article window over it.
class AzArtikal : public velmora::testing::StockFixture {
  protected:
    void SetUp() override {
        StockFixture::SetUp();
        // Only the article and assortment tables are created here; the stock and cash tables come
        // from StockFixture.
        for (const char* tabela : {"artikal", "asortiman"})
            firme->execute(creationStatements().at(tabela));
        firme->execute("insert into asortiman(id,opis,porez) values(1,'Roba',17)");
        // The catalogue numbers "A_1", "S%20" and "A\"B" hold characters that are special in LIKE
        // patterns or in quoting. The proposal and duplicate tests depend on these.
        firme->execute("insert into artikal(id,barkod,naziv,mjera,kat_br,cijenabp) values"
                       "(1,'3871001','Kafa Zlatna džezva','kom','AB0099',4.5),"
                       "(2,'3871002','Čokolada Kraš','kom','AB0098',2.1),"
                       "(3,'3871003','Šećer kristal','kg','A_1',1.6),"
                       "(4,'3871004','Ulje suncokret','l','AX7',3.2),"
                       "(5,'3871005','Sok od jabuke','l','S%20',2.4),"
                       "(6,'3871006','Mlijeko 2,8%','l','SA30',1.9),"
                       "(7,'3871007','Navodnik','kom','A\"B',1)");
        // Settings and global settings both go to the company connection.
        parametri.postaviKonekcijuFirme(firme.get());
        parametri.postaviGlobalnuKonekciju(firme.get());
        artikliSet = std::make_unique<db::DataSet>(db::DataSet::table(*firme, "artikal"));
        artikli().open();
    }

    // Built on the first call with the current parameters and the 2024 environment; resetting
    // prozor_ makes the next call read the settings anew.
    TFormAzArtikal& prozor() {
        if (!prozor_) {
            prozor_ =
                std::make_unique<TFormAzArtikal>(artikli(), *firme, prompt,
                                                 OkolinaArtikala{parametri, prodaja.name(), materijal.name(),
                                                                 kasa.name(), kasaKonekcija.get(), 2024});
        }
        return *prozor_;
    }

    // Runs the command whose caption matches exactly; an unknown caption fails the test.
    void komanda(const std::string& naziv) {
        for (KomandaProzora& k : prozor().komande())
            if (k.naziv == naziv) return k.akcija();
        FAIL() << "no command " << naziv;
    }
    // Moves the grid's cursor to the article; false when no row has that id.
    bool naArtiklu(int id) { return artikli().locate("id", db::Value::of(std::int64_t{id})); }

    PromptSaUnosom prompt;
    TDistributerParametara parametri{nullptr, nullptr};
    std::unique_ptr<db::DataSet> artikliSet;
    db::DataSet& artikli() { return *artikliSet; }
    std::unique_ptr<TFormAzArtikal> prozor_;
};

// Per the expected values, the number after the prefix is raised by one without keeping leading
// zeros: AB0099 gives AB100. A prefix that matches nothing gives "1".
TEST_F(AzArtikal, AtSignInTheCatalogueNumberProposesTheNextNumberOfItsPrefix) {
    prozor().FormShow();
    prozor().dodaj();
    struct Slucaj {
        std::string tekst, prijedlog;
    };
    // "_" and "%" of the prefix match only themselves: "A_" is not "AB…", "S%" is not "SA…".
    for (const Slucaj& s : {Slucaj{"AB", "AB100"}, Slucaj{"A_", "A_2"}, Slucaj{"S%", "S%21"},
                            Slucaj{"ZZ", "1"}, Slucaj{"A\"", "A\"B1"}})
        EXPECT_EQ(prozor().znakUPolju("kat_br", s.tekst, '@'), s.prijedlog) << s.tekst;
    // Another key or another field proposes nothing.
    EXPECT_EQ(prozor().znakUPolju("kat_br", "AB", 'x'), std::nullopt);
    EXPECT_EQ(prozor().znakUPolju("naziv", "AB", '@'), std::nullopt);
}

// "KAT_BR" hides id and barcode, "BARKOD" hides id and catalogue number. An empty setting or a
// lowercase "kat_br" behaves alike, so the setting is matched case-sensitively.
TEST_F(AzArtikal, GridColumnsFollowThePreferredCodeAndThePurchasePriceStaysHidden) {
    struct Slucaj {
        std::string prioritet;
        std::set<std::string> skrivene;
    };
    for (const Slucaj& s :
         {Slucaj{"KAT_BR", {"id", "barkod", "nc"}}, Slucaj{"BARKOD", {"id", "kat_br", "nc"}},
          Slucaj{"", {"kat_br", "nc"}}, Slucaj{"kat_br", {"kat_br", "nc"}}}) {
        parametri.setParam("prioritetSifArt", s.prioritet);
        // The window reads prioritetSifArt when shown, so each case needs a new window.
        prozor_.reset();
        prozor().FormShow();
        EXPECT_EQ(prozor().skriveneKolone(), s.skrivene) << s.prioritet;
    }
    // nc is the only described field; it starts hidden and is shown only by postaviVidljivNc.
    ASSERT_EQ(prozor().opisiPolja().size(), 1u);
    EXPECT_TRUE(prozor().opisiPolja()[0].kolona == "nc" && prozor().opisiPolja()[0].skriveno);
    prozor().postaviVidljivNc(true);
    EXPECT_FALSE(prozor().skriveneKolone().count("nc"));
    EXPECT_FALSE(prozor().opisiPolja()[0].skriveno);
}

// --- Unique preferred code ---------------------------------------------------------------

struct DuplikatCase {
    // name becomes the suffix of the test name in INSTANTIATE_TEST_SUITE_P.
    const char* name = nullptr;
    const char* prioritet = nullptr;
    int ispravlja;                // the article corrected, 0 for a new one
    const char* kolona = nullptr; // the column given the value
    const char* vrijednost = nullptr;
    const char* poruka = nullptr; // the refusal, or nullptr when the row is stored
};

// The refusals join their lines with "\n\r".
const char* const istiKatBr =
    "Ažuriranje nemoguće:\n\rVeć postoji artikal sa istim kataloškim brojem!\n\rTabela:artikal";
const char* const istiBarkod =
    "Ažuriranje nemoguće:\n\rVeć postoji artikal sa istim barkodom!\n\rTabela:artikal";

class DuplicateCode : public AzArtikal, public ::testing::WithParamInterface<DuplikatCase> {};

TEST_P(DuplicateCode, IsRefusedOnlyForThePreferredCode) {
    const DuplikatCase& c = GetParam();
    parametri.setParam("prioritetSifArt", c.prioritet);
    prozor().FormShow();
    // A correction starts on an existing article, while a new row gets a name so that it can be
    // stored.
    if (c.ispravlja) {
        ASSERT_TRUE(naArtiklu(c.ispravlja));
        prozor().ispravi();
    } else {
        prozor().dodaj();
        artikli().setField("naziv", "Novi artikal");
    }
    artikli().setField(c.kolona, c.vrijednost);
    const bool snimljeno = prozor().potvrdi();
    // A refusal must leave exactly one message, a failed confirmation and the row still in edit.
    if (c.poruka) {
        EXPECT_FALSE(snimljeno);
        EXPECT_EQ(prompt.messages, std::vector<std::string>{c.poruka});
        EXPECT_NE(artikli().state(), db::DataSetState::Browse) << "the row stays in edit";
    } else {
        EXPECT_TRUE(snimljeno);
        EXPECT_TRUE(prompt.messages.empty());
        // A stored correction is found by its id, a new row by its name.
        const std::string red = c.ispravlja ? "id=" + std::to_string(c.ispravlja) : "naziv='Novi artikal'";
        EXPECT_EQ(firme->query("select " + std::string(c.kolona) + " v from artikal where " + red)
                      .at(0, "v")
                      .asString(),
                  c.vrijednost);
    }
}

// A duplicate is refused only in the column named by prioritetSifArt, and a corrected article
// keeping its own value is not a duplicate. An empty setting checks nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateCode,
    ::testing::Values(
        DuplikatCase{"NewCatalogueNumberTaken", "KAT_BR", 0, "kat_br", "AB0099", istiKatBr},
        DuplikatCase{"NewCatalogueNumberWithAQuoteTaken", "KAT_BR", 0, "kat_br", "A\"B", istiKatBr},
        DuplikatCase{"NewCatalogueNumberFree", "KAT_BR", 0, "kat_br", "NOVI-1", nullptr},
        DuplikatCase{"CorrectedKeepsItsOwnCatalogueNumber", "KAT_BR", 1, "kat_br", "AB0099", nullptr},
        DuplikatCase{"CorrectedTakesAnotherCatalogueNumber", "KAT_BR", 2, "kat_br", "AB0099", istiKatBr},
        DuplikatCase{"NewBarcodeTaken", "BARKOD", 0, "barkod", "3871003", istiBarkod},
        DuplikatCase{"NewBarcodeFree", "BARKOD", 0, "barkod", "NOVI-1", nullptr},
        DuplikatCase{"CorrectedKeepsItsOwnBarcode", "BARKOD", 3, "barkod", "3871003", nullptr},
        DuplikatCase{"CorrectedTakesAnotherBarcode", "BARKOD", 4, "barkod", "3871003", istiBarkod},
        DuplikatCase{"BarcodeModeAllowsADuplicateCatalogueNumber", "BARKOD", 0, "kat_br", "AB0099", nullptr},
        DuplikatCase{"CatalogueModeAllowsADuplicateBarcode", "KAT_BR", 0, "barkod", "3871003", nullptr},
        DuplikatCase{"OtherwiseNothingIsChecked", "", 2, "kat_br", "AB0099", nullptr}),
    [](const ::testing::TestParamInfo<DuplikatCase>& info) { return std::string(info.param.name); });

// --- Typed id ------------------------------------------------------------------------------

TEST_F(AzArtikal, IdOfANewArticleCanBeTypedWhenTheSettingUnlocksIt) {
    // With "DA", a new or copied article puts the focus on the id field; a correction still starts
    // at barkod.
    parametri.setParam("otkljucajIDnovogArtikla", "DA");
    prozor().FormShow();
    EXPECT_TRUE(prozor().idOtkljucan());
    prozor().dodaj();
    EXPECT_EQ(prozor().poljeZaFokus(), "id");
    prozor().otkazi();
    ASSERT_TRUE(naArtiklu(2));
    prozor().ispravi();
    EXPECT_EQ(prozor().poljeZaFokus(), "barkod") << "a corrected article keeps its id";
    prozor().otkazi();
    prozor().kopiraj();
    EXPECT_EQ(prozor().poljeZaFokus(), "id");
}

TEST_F(AzArtikal, IdIsLockedByDefaultUntilTheCommandUnlocksIt) {
    prozor().FormShow();
    // Showing the window writes the default "ne" when the setting is missing.
    EXPECT_EQ(parametri.getParam("otkljucajIDnovogArtikla"), "ne") << "the default is written";
    prozor().dodaj();
    EXPECT_EQ(prozor().poljeZaFokus(), "barkod");
    prozor().otkazi();
    // The command unlocks the id in this window only, and a typed id of 50 is stored as given.
    komanda("otključaj ID");
    prozor().dodaj();
    EXPECT_EQ(prozor().poljeZaFokus(), "id");
    artikli().setField("id", "50");
    artikli().setField("naziv", "Brašno T-500");
    ASSERT_TRUE(prozor().potvrdi());
    EXPECT_EQ(firme->query("select naziv from artikal where id=50").at(0, "naziv").asString(),
              "Brašno T-500");
}

// --- Stock on the key S ----------------------------------------------------------------------

TEST_F(AzArtikal, KeySShowsTheStockOfTheArticleWithTheCashRegister) {
    // Received 10 and issued 3 on VP, 1 more on a stored invoice not yet in stock;
    // received 5 on MP, 2 sold at the cash register.
    stavka({.kalkid = kalkulacija({.vrsta = "10", .ukonto = "VP"}), .artikal = 1, .kolicina = 10});
    // VP: 10 in, 3 out, and 1 on stored document 5, which no calculation takes over, giving 6.
    stavka({.kalkid = kalkulacija({.vrsta = "96", .ikonto = "VP"}), .artikal = 1, .kolicina = 3});
    stavka({.kalkid = kalkulacija({.vrsta = "11", .ukonto = "MP"}), .artikal = 1, .kolicina = 5});
    dokument(*firme, 5, 1);
    stavka(*firme, {.dokument = 5, .artikal = 1, .kolicina = 1});
    // Receipt 1 carries 2 of article 1, which lowers MP from 5 to 3. The 7 of article 2 must not
    // count.
    kasaKonekcija->execute("insert into racun(id,datum) values(1,'2024-03-01')");
    kasaKonekcija->execute("insert into artrac(racunid,artikalid,kolicina) values(1,1,2),(1,2,7)");
    prozor().FormShow();
    ASSERT_TRUE(naArtiklu(1));
    // Only S is handled by the grid; another key shows nothing.
    EXPECT_FALSE(prozor().tipkaMreze('x'));
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_TRUE(prozor().tipkaMreze('S'));
    EXPECT_EQ(prompt.messages, std::vector<std::string>{
                                   "STANJE ARTIKLA:\n\rstanje -> VP: 6,00 ... MP: 3,00 ... UKUPNO: 9,00"});
    // After the key, kontaVP in the settings is "\"VP\"".
    EXPECT_EQ(parametri.getParam("kontaVP"), "\"VP\"") << "the account lists come from the settings";
}

TEST_F(AzArtikal, KeySOnAnEmptyCatalogueShowsNothing) {
    // With no article under the cursor, the key is not handled and no stock is read.
    firme->execute("delete from artikal");
    prozor().FormShow();
    EXPECT_FALSE(prozor().tipkaMreze('S'));
    EXPECT_TRUE(prompt.messages.empty());
}

// --- A new assortment group --------------------------------------------------------------------

TEST_F(AzArtikal, NewAssortmentAddedFromTheArticleBecomesItsGroup) {
    db::DataSet asortiman = db::DataSet::table(*firme, "asortiman");
    TFormAzAsortiman asortimani(asortiman, *firme, prompt);
    std::vector<std::string> otvoreni;
    // Stands in for the window opened by the "ASORTIMAN" button. It fills and confirms a new group
    // and returns the value of vratiSe, or nothing when the confirmation fails.
    prozor().postaviOtvarac([&](const std::string& dugme) -> std::optional<std::string> {
        otvoreni.push_back(dugme);
        asortimani.postaviIzbor(true);
        asortimani.FormShow();
        asortiman.setField("opis", "Pića");
        asortiman.setField("mozepopustp", "da");
        if (!asortimani.potvrdi()) return std::nullopt;
        return asortimani.vratiSe();
    });
    prozor().FormShow();
    prozor().dodaj();
    artikli().setField("naziv", "Mineralna voda");
    komanda("dodaj novi asortiman");
    EXPECT_EQ(otvoreni, std::vector<std::string>{"ASORTIMAN"});
    // The article is stored with the new group's id in asortimanid.
    ASSERT_TRUE(prozor().potvrdi());
    EXPECT_EQ(firme
                  ->query("select s.opis,s.mozepopustp from artikal a join asortiman s on a.asortimanid=s.id "
                          "where a.naziv='Mineralna voda'")
                  .at(0, "opis")
                  .asString(),
              "Pića");
}

TEST_F(AzArtikal, AssortmentWindowShowsThePartnerDiscountAsACheckBox) {
    db::DataSet asortiman = db::DataSet::table(*firme, "asortiman");
    TFormAzAsortiman asortimani(asortiman, *firme, prompt);
    // The assortment window describes only the partner discount column, as a check box with its
    // question.
    const std::vector<OpisPolja> opisi = asortimani.opisiPolja();
    ASSERT_EQ(opisi.size(), 1u);
    EXPECT_EQ(opisi[0].kolona, "mozepopustp");
    EXPECT_EQ(opisi[0].natpis, "dozvoliti popust partneru za artikle iz ovog asortimana?");
    EXPECT_TRUE(opisi[0].kvacica);
    EXPECT_EQ(asortimani.poljeZaFokus(), "opis");
}

// --- Merging duplicate catalogue numbers -------------------------------------------------------

// Articles 8 and 9 repeat the catalogue number of 1, article 10 that of 4; their items sit
// in documents, stock calculations and cash receipts.
class DupliKatBrojevi : public AzArtikal {
  protected:
    void SetUp() override {
        AzArtikal::SetUp();
        auto server = velmora::testing::connectToTestServer();
        // The global parameter table lives in its own database, created once and kept across
        // tests.
        server->execute("create database if not exists " + globalDatabase() + " character set utf8");
        server->useDatabase(globalDatabase());
        server->execute(creationStatements().at("gparametri"));
        // Removing the code row makes each test start from the default code.
        ocistiSifru();
        // Articles 8 and 9 repeat AB0099 of article 1, and article 10 repeats AX7 of article 4.
        firme->execute("insert into artikal(id,naziv,kat_br) values(8,'Kafa (stara šifra)','AB0099'),"
                       "(9,'Kafa 2','AB0099'),(10,'Ulje 1l','AX7')");
        // Document 1 gets items for 8, 9, 10 and the unrelated 2, a stock calculation gets items
        // for 9 and 10, and a receipt gets an item for 8.
        for (int artikal : {8, 9, 10, 2})
            stavka(*firme, {.dokument = 1, .artikal = artikal, .kolicina = 1});
        const int kalk = kalkulacija({.vrsta = "10", .ukonto = "VP"});
        for (int artikal : {9, 10})
            stavka({.kalkid = kalk, .artikal = artikal, .kolicina = 1});
        kasaKonekcija->execute("insert into artrac(racunid,artikalid,kolicina) values(1,8,1)");
    }
    void TearDown() override { ocistiSifru(); }
    void ocistiSifru() {
        firme->execute("delete from " + globalTable("gparametri") + " where id=\"sifraBrisanjaDuplihKatBr\"");
    }

    // Item articles in id order, for example "8,9,10,2".
    static std::string artikliU(db::Connection& baza, const std::string& tabela) {
        return baza.query("select group_concat(artikalid order by id) g from " + tabela)
            .at(0, "g")
            .asString();
    }
    std::string katalog() {
        return firme->query("select group_concat(id order by id) g from artikal").at(0, "g").asString();
    }
};

TEST_F(DupliKatBrojevi, WrongOrNoCodeIsRefusedAndChangesNothing) {
    prozor().FormShow();
    // The code is compared case-sensitively, so "KAT_BR" is wrong; giving no answer is refused the
    // same way.
    for (std::optional<std::string> odgovor :
         {std::optional<std::string>("KAT_BR"), std::optional<std::string>()}) {
        prompt.messages.clear();
        prompt.odgovor = odgovor;
        komanda("briši duple kataloške brojeve");
        EXPECT_EQ(prompt.messages, std::vector<std::string>{"Pogrešna šifra!"});
    }
    EXPECT_EQ(prompt.unosi.front(), "Promjena šifara artikala u dokumentima i uklanjanje duplih kataloških "
                                    "brojeva.|Unesite šifru za pokretanje ove opcije:");
    // After both refusals, no item or article has changed.
    EXPECT_EQ(artikliU(*firme, "artdok"), "8,9,10,2");
    EXPECT_EQ(katalog(), "1,2,3,4,5,6,7,8,9,10");
}

TEST_F(DupliKatBrojevi, DuplicatesMoveToTheSmallestIdEverywhereAndAreDeleted) {
    prozor().FormShow();
    prompt.odgovor = "kat_br";
    // Each duplicate moves to the smallest id with its catalogue number: 8 and 9 become 1, and 10
    // becomes 4.
    ASSERT_TRUE(prozor().brisiDupleKatBrojeve());
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(parametri.izGlobPar("sifraBrisanjaDuplihKatBr"), "kat_br") << "the default code is written";
    EXPECT_EQ(artikliU(*firme, "artdok"), "1,1,4,2");
    EXPECT_EQ(artikliU(*stock, "artkalk"), "1,4");
    EXPECT_EQ(artikliU(*kasaKonekcija, "artrac"), "1");
    // Articles 8 to 10 are deleted and the grid shows the remaining seven.
    EXPECT_EQ(katalog(), "1,2,3,4,5,6,7");
    EXPECT_EQ(artikli().recordCount(), 7u) << "the grid is re-read";
}

TEST_F(DupliKatBrojevi, TheCodeIsAGlobalSetting) {
    // A code already in the global settings replaces the default, so "kat_br" is refused.
    parametri.uGlobPar("sifraBrisanjaDuplihKatBr", "nov_ko");
    prozor().FormShow();
    prompt.odgovor = "kat_br";
    EXPECT_FALSE(prozor().brisiDupleKatBrojeve());
    prompt.odgovor = "nov_ko";
    EXPECT_TRUE(prozor().brisiDupleKatBrojeve());
    EXPECT_EQ(katalog(), "1,2,3,4,5,6,7");
}

TEST_F(DupliKatBrojevi, MissingStockDatabaseDoesNotStopTheCompanysOwnMerge) {
    // The stock database named here does not exist and no cash connection is given.
    prozor_ = std::make_unique<TFormAzArtikal>(
        artikli(), *firme, prompt,
        OkolinaArtikala{parametri, prodaja.name(), "t_nema_baze_materijala", kasa.name(), nullptr, 2024});
    prozor().FormShow();
    prompt.odgovor = "kat_br";
    ASSERT_TRUE(prozor().brisiDupleKatBrojeve());
    // The failure on the stock table is reported once, naming that table, and the merge goes on.
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.messages[0].find("t_nema_baze_materijala.artkalk"), std::string::npos)
        << prompt.messages[0];
    EXPECT_EQ(artikliU(*firme, "artdok"), "1,1,4,2");
    // The stock items stay as they were, while the company's documents, cash receipts and
    // catalogue are merged.
    EXPECT_EQ(artikliU(*stock, "artkalk"), "9,10");
    EXPECT_EQ(artikliU(*kasaKonekcija, "artrac"), "1");
    EXPECT_EQ(katalog(), "1,2,3,4,5,6,7");
}

} // namespace
