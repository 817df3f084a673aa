// The stock line of an article.

#include "core/db/error.h"
#include "core/parameter_store.h"
#include "documents/stock_links.h"
#include "documents/tests/stock_fixture.h"

namespace {

using namespace velmora;
using namespace velmora::documents;
using velmora::testing::StavkaDok;

// Article 30 carries the whole scenario; article 31 only gets 50 on VP and the 9 pieces on receipt
// 6, which the AnotherArticle case turns into VP 50, MP -9, total 41.
constexpr int artikal = 30;
constexpr int otvoreni = 50; // the open document in the working database

// Article 30: received 10 on VP and 6 on VP2; issued 3 from VP by the calculation linked to
// stored invoice 2; 2 on stored invoice 1, which the stock application has not taken in;
// 100 on an incoming document; 1 on the open document plus 7 on the item being corrected.
// On MP: received 20, and 4 sold through the cash register taken in by the turnover
// calculation up to receipt 5; receipts 6 (3 pieces) and an old year's 7 (2) are not.
class StanjeArtikla : public velmora::testing::StockFixture {
  protected:
    void SetUp() override {
        StockFixture::SetUp();
        using velmora::testing::StavkaKalk;
        stavka({.kalkid = kalkulacija({.vrsta = "10", .ukonto = "VP"}), .artikal = artikal, .kolicina = 10});
        // Issue from VP tied to stored invoice 2 through kif, so that invoice's 3 pieces are taken
        // off once: VP 10 - 3 - 2 (invoice 1) - 1 (open item) = 4.
        stavka({.kalkid = kalkulacija({.vrsta = "96", .ikonto = "VP", .kif = 2}),
                .artikal = artikal,
                .kolicina = 3});
        stavka({.kalkid = kalkulacija({.vrsta = "11", .ukonto = "MP"}), .artikal = artikal, .kolicina = 20});
        int promet = kalkulacija({.vrsta = "41", .ikonto = "MP", .brojd = "AOD:41:000000005/24"});
        stavka({.kalkid = promet, .artikal = artikal, .kolicina = 4});
        // An earlier turnover calculation with no items and no account; with the cash register
        // included MP falls only from 16 to 13, by receipt 6, so receipt 5 still counts as taken
        // in.
        kalkulacija({.vrsta = "41", .brojd = "AOD:41:000000004/24"});
        // Counted only when kontaVP lists VP2 as well: SeveralAccounts gives VP 4 + 6 = 10.
        stavka({.kalkid = kalkulacija({.vrsta = "10", .ukonto = "VP2"}), .artikal = artikal, .kolicina = 6});
        stavka(
            {.kalkid = kalkulacija({.vrsta = "10", .ukonto = "VP"}), .artikal = artikal + 1, .kolicina = 50});

        dokument(*firme, 1, 1);
        stavka(*firme, StavkaDok{.dokument = 1, .artikal = artikal, .kolicina = 2});
        dokument(*firme, 2, 1);
        stavka(*firme, StavkaDok{.dokument = 2, .artikal = artikal, .kolicina = 3});
        // Document type 3 is the incoming kind in vrstadok, and its 100 pieces show in none of the
        // expected lines.
        dokument(*firme, 3, 3);
        stavka(*firme, StavkaDok{.dokument = 3, .artikal = artikal, .kolicina = 100});

        dokument(*radnaKonekcija, otvoreni, 1);
        stavka(*radnaKonekcija, StavkaDok{.dokument = otvoreni, .artikal = artikal, .kolicina = 1});
        // The id is kept so upit can exclude this item; with stavkaId 0 its 7 pieces count too and
        // VP drops to 4 - 7 = -3.
        ispravljana =
            stavka(*radnaKonekcija, StavkaDok{.dokument = otvoreni, .artikal = artikal, .kolicina = 7});

        // Receipt 7 falls in 2023, outside poslovnaGodina 2024, and receipt 5 is already in the
        // turnover, so only receipt 6 lowers MP when ukljuciKasu is set.
        kasaKonekcija->execute(
            "insert into racun(id,datum) values(5,'2024-02-01'),(6,'2024-02-02'),(7,'2023-12-31')");
        kasaKonekcija->execute(
            "insert into artrac(racunid,artikalid,kolicina) values(5,30,4),(6,30,3),(7,30,2),(6,31,9)");
    }

    // Account lists are comma-separated double-quoted codes; the test with "xxx" shows that value
    // makes the setting come from the parameter store instead.
    UpitStanja upit() const {
        UpitStanja u;
        u.artikalId = artikal;
        u.dokumentId = otvoreni;
        u.stavkaId = ispravljana;
        u.kontaMP = "\"MP\"";
        u.kontaVP = "\"VP\"";
        u.vrstakalkPrometKase = "41";
        u.poslovnaGodina = 2024;
        return u;
    }

    // Only the host varies between calls; with any host other than localhost the open document's
    // item is not subtracted, so server2 gives VP 4 + 1 = 5.
    velmora::documents::StanjeArtikla stanje(const UpitStanja& u, const std::string& host = "localhost") {
        return stanjeArtikla(veze(), *radnaKonekcija, kasaKonekcija.get(), host, u);
    }

    int ispravljana = 0;
};

// Base expectation: VP 4, MP 20 - 4 = 16, total 20, with veleprodajno holding the VP figure as a
// number.
TEST_F(StanjeArtikla, WholesaleStockLessStoredAndOpenDocuments) {
    velmora::documents::StanjeArtikla s = stanje(upit());
    EXPECT_EQ(s.tekst, "stanje -> VP: 4,00 ... MP: 16,00 ... UKUPNO: 20,00");
    EXPECT_DOUBLE_EQ(s.veleprodajno, 4);
}

// name becomes the test-name suffix through the generator at the end of the instantiation, so each
// name must be unique and a valid identifier.
struct StanjeCase {
    const char* name = nullptr;
    std::function<void(UpitStanja&)> promjena;
    const char* host = nullptr;
    const char* tekst = nullptr;
};

class StanjeArtiklaCase : public StanjeArtikla, public ::testing::WithParamInterface<StanjeCase> {};

TEST_P(StanjeArtiklaCase, Line) {
    UpitStanja u = upit();
    // Each case edits a fresh query from upit, so one case's change never reaches another.
    GetParam().promjena(u);
    EXPECT_EQ(stanje(u, GetParam().host).tekst, GetParam().tekst);
}

INSTANTIATE_TEST_SUITE_P(
    Stock, StanjeArtiklaCase,
    ::testing::Values(StanjeCase{"CashRegisterSalesAfterTheLastTurnover",
                                 [](UpitStanja& u) { u.ukljuciKasu = true; }, "localhost",
                                 "stanje -> VP: 4,00 ... MP: 13,00 ... UKUPNO: 17,00"},
                      StanjeCase{"NewItemCountsEveryOpenItem", [](UpitStanja& u) { u.stavkaId = 0; },
                                 "localhost", "stanje -> VP: -3,00 ... MP: 16,00 ... UKUPNO: 13,00"},
                      StanjeCase{"OpenDocumentOnlyOnTheCompanysOwnServer", [](UpitStanja&) {}, "server2",
                                 "stanje -> VP: 5,00 ... MP: 16,00 ... UKUPNO: 21,00"},
                      StanjeCase{"SeveralAccounts", [](UpitStanja& u) { u.kontaVP = "\"VP\", \"VP2\""; },
                                 "localhost", "stanje -> VP: 10,00 ... MP: 16,00 ... UKUPNO: 26,00"},
                      StanjeCase{"AnotherArticle",
                                 [](UpitStanja& u) {
                                     u.artikalId = artikal + 1;
                                     u.ukljuciKasu = true;
                                 },
                                 "localhost", "stanje -> VP: 50,00 ... MP: -9,00 ... UKUPNO: 41,00"},
                      StanjeCase{"NothingAnywhere", [](UpitStanja& u) { u.artikalId = 999; }, "localhost",
                                 "stanje -> VP: 0,00 ... MP: 0,00 ... UKUPNO: 0,00"}),
    [](const ::testing::TestParamInfo<StanjeCase>& info) { return std::string(info.param.name); });

// The linked calculation receives 6 on VP, yet the expected line equals the base one, so that
// receipt is not added to VP.
TEST_F(StanjeArtikla, ReceiptOfALinkedCalculationCountsOut) {
    int prijenos = kalkulacija({.vrsta = "10", .ukonto = "VP", .vezanKid = 1});
    stavka({.kalkid = prijenos, .artikal = artikal, .kolicina = 6});
    EXPECT_EQ(stanje(upit()).tekst, "stanje -> VP: 4,00 ... MP: 16,00 ... UKUPNO: 20,00");
}

TEST_F(StanjeArtikla, SettingsGivenAsXxxAreReadFromTheParameterStore) {
    // Only kontaVP is stored beforehand, as VP2, giving VP 6 - 2 (invoice 1) - 1 (open item) = 3;
    // the issue by calculation 96 is on VP and drops out.
    TDistributerParametara parametri(nullptr, firme.get());
    parametri.setParam("kontaVP", "\"VP2\"");
    UpitStanja u = upit();
    u.kontaMP = u.kontaVP = u.vrstakalkPrometKase = "xxx";
    u.ukljuciKasu = true;
    u.parametri = &parametri;
    EXPECT_EQ(stanje(u).tekst, "stanje -> VP: 3,00 ... MP: 13,00 ... UKUPNO: 16,00");
    EXPECT_EQ(parametri.getParam("kontaMP"), "\"MP\"") << "a missing setting is written with its default";
    EXPECT_EQ(parametri.getParam("vrstakalkPrometKase"), "41");
}

TEST_F(StanjeArtikla, AccountListThatIsNotAListOfCodesIsRefusedBeforeAnyStatement) {
    struct Losa {
        std::string kontaMP, kontaVP, postavka;
    };
    // Each entry breaks the code-list form another way: trailing SQL, parentheses, unquoted code,
    // an appended union, an empty list; postavka names the setting the error message must blame.
    for (const Losa& losa :
         {Losa{"\"MP\"", "\"VP\") or 1=1 -- ", "kontaVP"}, Losa{"\"MP\"", "(\"VP\")", "kontaVP"},
          Losa{"\"MP\"", "VP", "kontaVP"}, Losa{"\"MP\" union select 1", "\"VP\"", "kontaMP"},
          Losa{"", "\"VP\"", "kontaMP"}}) {
        UpitStanja u = upit();
        u.kontaMP = losa.kontaMP;
        u.kontaVP = losa.kontaVP;
        u.ukljuciKasu = true;
        std::int64_t firmePrije = naredbe(*firme), radnaPrije = naredbe(*radnaKonekcija),
                     kasaPrije = naredbe(*kasaKonekcija);
        try {
            stanje(u);
            ADD_FAILURE() << "accepted " << losa.kontaMP << " / " << losa.kontaVP;
        } catch (const db::DbError& e) {
            EXPECT_NE(std::string(e.what()).find("Postavka " + losa.postavka + " nije ispravna"),
                      std::string::npos)
                << e.what();
        }
        // A delta of 1 is just the naredbe call itself, so the refusal happens before any
        // statement reaches the company, working or cash register database.
        EXPECT_EQ(naredbe(*firme) - firmePrije, 1);
        EXPECT_EQ(naredbe(*radnaKonekcija) - radnaPrije, 1);
        EXPECT_EQ(naredbe(*kasaKonekcija) - kasaPrije, 1);
    }
}

} // namespace
