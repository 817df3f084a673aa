/*
 * Drives the document window through workstation windows of one scratch company. Leaving a header
 * field runs its rule: the kind gives KIF numbers, the date the document number, the partner the
 * payment term and delivery places, and the term the due date and remark. Confirming, storing,
 * correcting and deleting move rows between a workstation's working database and the company
 * database. The suite builds the company once with two working databases and partner 1, and SetUp
 * clears documents so numbering starts at 1. Free tests cover number extraction, the shared
 * delivery-note sequence and Datum arithmetic.
 */
#include "catalogue/pretraga.h"
#include "core/datum.h"
#include "core/db/data_set.h"
#include "core/radna_baza_firme.h"
#include "core/tests/scratch_company.h"
#include "core/tests/test_database.h"
#include "documents/prozor_dokumenta.h"
#include "documents/tests/workstation_window.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using namespace velmora::documents;

// Matches the 951 inside the company database name used throughout.
constexpr int firmaId = 951;

// Builds the expected document number as "number/two-digit year" for the current year, e.g. 1
// gives "1/26" in 2026. %2d pads a year below ten with a space, not a zero.
std::string brojGodine(int broj) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%2d", broj, tekucaGodina() % 100);
    return text;
}

// One workstation of the company.
struct Radnik : velmora::testing::WorkstationWindow {
    // Every workstation opens the same company database together with its own working database.
    explicit Radnik(const std::string& radnaBaza) : WorkstationWindow("prodaja_951_2026", radnaBaza) {}
};

class Documents : public ::testing::Test {
  protected:
    // Runs once for the suite. Partner 1's name holds a single quote, doubled inside the SQL
    // literal, and double quotes, so later reads show escaping both ways. Partner 1 gets two
    // delivery places and partner 2 one.
    static void SetUpTestSuite() {
        firmaTesta = std::make_unique<velmora::testing::ScratchCompany>(
            firmaId, "Dokumenti d.o.o.", 2026, std::vector<std::string>{"t_radna_a", "t_radna_b"});
        auto prodaja = velmora::testing::connectToTestServer("prodaja_951_2026");
        prodaja->execute("insert into partner(id,naziv,rokpldana) values(1,'O''Hara \"Trade\" d.o.o.',15)");
        prodaja->execute("insert into parmi(partnerid,mjisporuke) values(1,'Skladište "
                         "Rajlovac'),(2,'Drugi'),(1,'Ferhadija 12')");
    }
    static void TearDownTestSuite() { firmaTesta.reset(); }
    // Removing documents before each test is what lets the expected numbers start from 1.
    void SetUp() override { firmaTesta->removeDocuments(); }
    static inline std::unique_ptr<velmora::testing::ScratchCompany> firmaTesta;

    // Returns the first column of the first row. Besides counts, it reads single values such as a
    // partnerid or auto_increment, over a fresh connection each call.
    static std::int64_t count(const std::string& sql) {
        return velmora::testing::connectToTestServer("prodaja_951_2026")->query(sql).rows()[0][0].asInt();
    }
};

TEST_F(Documents, NewDocumentTakesItsDefaultsAndAFirstNumber) {
    Radnik r("t_radna_a");
    r.prozor->zapocniNoviDokument();
    auto& z = r.prozor->zaglavlje();
    EXPECT_EQ(r.prozor->stanje(), StanjeProzora::noviDokument);
    EXPECT_EQ(r.prozor->naslovPanela(), "UNOS NOVOG DOKUMENTA");
    // The new header starts with kind 1, payment 2 and today's date. The KIF fields appear only
    // once the kind field is left, and the number and KIF month only once the date is left.
    EXPECT_EQ(z.field("vdokid").asInt(), 1);
    EXPECT_EQ(z.field("placanjeid").asInt(), 2);
    EXPECT_EQ(z.field("datum").asString(), danasnjiDatum());
    EXPECT_TRUE(r.prozor->izgled().potvrdiZaglavlje);
    EXPECT_FALSE(r.prozor->izgled().novaStavka);
    r.prozor->izlazIzVrsteDokumenta();
    EXPECT_EQ(z.field("kif_id").asInt(), 1);
    EXPECT_EQ(z.field("kif_rbr").asInt(), 1);
    r.prozor->izlazIzDatuma();
    EXPECT_EQ(z.field("extbrojdok").asString(), brojGodine(1));
    EXPECT_EQ(z.field("kif_mjesec").asInt(), Datum::izSql(danasnjiDatum()).mjesec);
}

TEST_F(Documents, PartnerTermDeliveryPlacesRemarkAndPayment) {
    Radnik r("t_radna_a");
    r.prozor->zapocniNoviDokument();
    auto& z = r.prozor->zaglavlje();
    z.setField("datum", "2026-03-20");
    r.prozor->izlazIzDatuma();
    z.setField("partnerid", "1");
    z.setField("mjisporuke", "Na adresu kupca");
    r.prozor->izlazIzPartnera();
    // The term comes from partner 1's rokpldana, written as text to the public rokDana field.
    EXPECT_EQ(r.prozor->rokDana, "15");
    EXPECT_EQ(z.field("partnerNaziv").asString(), "O'Hara \"Trade\" d.o.o.");
    // The place typed in the header comes first, followed by partner 1's stored places in insert
    // order; partner 2's place is left out.
    EXPECT_EQ(r.prozor->mjestaIsporuke(),
              (std::vector<std::string>{"Na adresu kupca", "Skladište Rajlovac", "Ferhadija 12"}));
    r.prozor->izlazIzRoka();
    // The due date is the document date plus the term: 15 days from 20 March runs 11 days to the
    // month's end, then 4 more.
    EXPECT_EQ(z.field("rok").asString(), "2026-04-04");
    EXPECT_EQ(z.field("opis").asString(), "Plaćanje po ugovoru u roku od 15 dana");

    // A term that does not read as a number leaves both the stored due date and the empty remark
    // as they were.
    r.prozor->rokDana = "petnaest";
    z.setField("opis", "");
    r.prozor->izlazIzRoka();
    EXPECT_EQ(z.field("rok").asString(), "2026-04-04") << "a term that is not a number leaves the due date";

    // Payment kind 1 writes its payment-method remark. Changing back to kind 2 does not clear a
    // remark that is already there.
    z.setField("placanjeid", "1");
    r.prozor->izlazIzNacinaPlacanja();
    EXPECT_EQ(z.field("opis").asString(), "Način plaćanja: Gotovina");
    z.setField("placanjeid", "2");
    r.prozor->izlazIzNacinaPlacanja();
    EXPECT_EQ(z.field("opis").asString(), "Način plaćanja: Gotovina")
        << "back to wire transfer keeps the remark";
}

// A field left with its control's text: the column takes the value, the field's rule runs
// (the date proposes the number, the partner the payment term, the term the due date), and
// nothing changes once the header is confirmed.
TEST_F(Documents, AHeaderFieldLeftWithItsTextTakesTheValueAndRunsItsRule) {
    using K = KontrolaProzora;
    Radnik r("t_radna_a");
    r.prozor->zapocniNoviDokument();
    auto& z = r.prozor->zaglavlje();
    r.prozor->izlazIzPolja(K::vrstaDokumenta, "1");
    // A two-digit year is accepted when the date is left, and it reads as 2026.
    r.prozor->izlazIzPolja(K::datum, "20.03.26");
    EXPECT_EQ(z.field("datum").asString(), "2026-03-20");
    EXPECT_EQ(z.field("extbrojdok").asString(), brojGodine(1)) << "the date proposes the number";
    EXPECT_EQ(z.field("kif_mjesec").asInt(), 3);
    r.prozor->izlazIzPolja(K::partner, "1");
    EXPECT_EQ(r.prozor->rokDana, "15") << "the partner gives the payment term";
    r.prozor->izlazIzPolja(K::rokDana, "30");
    // 30 days from 20 March runs 11 days to 31 March, then 19 more, ending on 19 April.
    EXPECT_EQ(z.field("rok").asString(), "2026-04-19") << "the term gives the due date";
    // izlazIzPolja returns whether the text was taken. Amounts use dot thousands and a comma for
    // decimals.
    EXPECT_TRUE(r.prozor->izlazIzPolja(K::iznosUNaturi, "1.012,50"));
    EXPECT_DOUBLE_EQ(z.field("iznosplnatura").asDouble(), 1012.5);
    // A rejected amount leaves the column unchanged and shows one box naming the field and the
    // expected number format.
    EXPECT_FALSE(r.prozor->izlazIzPolja(K::iznosUNaturi, "dvanaest"));
    EXPECT_DOUBLE_EQ(z.field("iznosplnatura").asDouble(), 1012.5)
        << "a text that is no number changes nothing";
    ASSERT_FALSE(r.prompt.messages.empty());
    EXPECT_EQ(
        r.prompt.messages.back(),
        "Polje \"iznos u naturi\": \"dvanaest\" nije ispravan broj. Upišite broj kao 250,50 ili 1.234,56.");
    // 31 February is rejected, and the column stays null. An empty date text also leaves it null.
    EXPECT_FALSE(r.prozor->izlazIzPolja(K::datumIsporuke, "31.02.2026"));
    EXPECT_TRUE(z.field("datisporuke").isNull()) << "an impossible date is never stored";
    r.prozor->izlazIzPolja(K::datumIsporuke, "");
    EXPECT_TRUE(z.field("datisporuke").isNull()) << "an empty date is no date";

    // After confirming, izlazIzPolja no longer writes header fields. Cancelling returns the window
    // to idle before the workstation goes away.
    r.prozor->potvrdiZaglavlje();
    r.prozor->izlazIzPolja(K::opis, "poslije potvrde");
    EXPECT_NE(z.field("opis").asString(), "poslije potvrde") << "a confirmed header takes no field";
    r.prozor->otkaziZaglavlje();
}

// A header filled with the mouse confirms fields it never left: confirming runs the partner's
// and the term's rules for the values they have not run for, and keeps what they or the user
// have already given. Dates typed as a Bosnian bookkeeper types them.
TEST_F(Documents, ConfirmingAHeaderGivesItsDueDateByWhicheverPathItWasFilled) {
    using K = KontrolaProzora;
    // fill runs after the date has been set to 20 March. rok is the due date expected in the
    // stored row. rokUNapomeni is set only when the remark keeps a term different from the final
    // one.
    const struct Case {
        const char* name;
        std::function<void(ProzorDokumenta&)> fill;
        const char* rokDana;
        const char* rok;
        const char* rokUNapomeni = nullptr; // a remark already filled keeps the term it was filled with
    } cases[] = {
        {"nothing_left_takes_the_default_term", [](ProzorDokumenta&) {}, "7", "2026-03-27"},
        {"partner_chosen_without_leaving_it",
         [](ProzorDokumenta& p) { p.zaglavlje().setField("partnerid", "1"); }, "15", "2026-04-04"},
        {"partner_left_but_not_the_term", [](ProzorDokumenta& p) { p.izlazIzPolja(K::partner, "1"); }, "15",
         "2026-04-04"},
        {"term_typed",
         [](ProzorDokumenta& p) {
             // Leaving the partner gives term 15, so confirming adds 15 days to 20 March and gives
             // 4 April.
             p.izlazIzPolja(K::partner, "1");
             p.izlazIzPolja(K::rokDana, "30");
         },
         "30", "2026-04-19"},
        {"due_date_typed_after_the_term",
         [](ProzorDokumenta& p) {
             p.izlazIzPolja(K::partner, "1");
             p.izlazIzPolja(K::rokDana, "15");
             // A due date typed after the term is kept on confirm rather than worked out again
             // from the term.
             p.izlazIzPolja(K::rok, "01.05.2026");
         },
         "15", "2026-05-01"},
        {"date_changed_after_the_term",
         [](ProzorDokumenta& p) {
             p.izlazIzPolja(K::partner, "1");
             p.izlazIzPolja(K::rokDana, "15");
             // Changing the date after the term moves the due date: 25 March plus 15 days is 9
             // April.
             p.izlazIzPolja(K::datum, "25.03.2026");
         },
         "15", "2026-04-09"},
        {"partner_changed_without_leaving_it_after_the_term",
         [](ProzorDokumenta& p) {
             // Term 30 is left first, which writes the remark. The partner set afterwards without
             // leaving its field changes the term to 15 on confirm, so the due date becomes 4
             // April while the remark keeps 30.
             p.izlazIzPolja(K::rokDana, "30");
             p.zaglavlje().setField("partnerid", "1");
         },
         "15", "2026-04-04", "30"},
    };
    // Each case uses a fresh workstation and deletes its document, answering yes, so the next case
    // starts from an empty store.
    for (const Case& c : cases) {
        Radnik r("t_radna_a");
        r.prozor->zapocniNoviDokument();
        auto& z = r.prozor->zaglavlje();
        r.prozor->izlazIzPolja(K::datum, "20.03.2026");
        c.fill(*r.prozor);
        r.prozor->potvrdiZaglavlje();
        EXPECT_EQ(r.prozor->rokDana, c.rokDana) << c.name;
        // The confirmed header is read back through the workstation's own connection, by the id
        // the header now holds.
        const db::ResultSet red = r.radna.konekcija().query("select rok, opis from dokument where id=" +
                                                            std::to_string(z.field("id").asInt()));
        ASSERT_EQ(red.size(), 1u) << c.name;
        EXPECT_EQ(red.at(0, "rok").asString(), c.rok) << c.name;
        EXPECT_EQ(red.at(0, "opis").asString(), std::string("Plaćanje po ugovoru u roku od ") +
                                                    (c.rokUNapomeni ? c.rokUNapomeni : c.rokDana) + " dana")
            << c.name;
        r.prompt.answers = {true};
        r.prozor->brisiPrikazaniDokument();
    }
}

// A stored document opened again reads its term from its dates and keeps its due date when
// its header is confirmed; one stored without a due date gets it then.
TEST_F(Documents, AnOpenedHeaderReadsItsTermAndKeepsItsDueDate) {
    using K = KontrolaProzora;
    Radnik r("t_radna_a");
    r.prozor->zapocniNoviDokument();
    r.prozor->izlazIzPolja(K::datum, "20.03.2026");
    r.prozor->izlazIzPolja(K::partner, "1");
    // 45 days from 20 March is 4 May, the due date checked in the company database after storing.
    r.prozor->izlazIzPolja(K::rokDana, "45");
    r.prozor->potvrdiZaglavlje();
    const int id = static_cast<int>(r.prozor->zaglavlje().field("id").asInt());
    ASSERT_TRUE(r.prozor->skloniDokument());
    auto prodaja = velmora::testing::connectToTestServer("prodaja_951_2026");
    const std::string rok = "select rok from dokument where id=" + std::to_string(id);
    ASSERT_EQ(prodaja->query(rok).at(0, "rok").asString(), "2026-05-04");

    Radnik drugi("t_radna_b");
    drugi.prozor->zapocniNoviDokument();
    // The second workstation leaves term 3 in an abandoned header, which shows that opening a
    // document does not reuse the window's last term.
    drugi.prozor->izlazIzPolja(K::rokDana, "3");
    drugi.prozor->otkaziZaglavlje();
    // Opening a stored document derives the term from its date and due date, giving 45. Confirming
    // again keeps the stored due date.
    drugi.prozor->ispraviDokument(id);
    EXPECT_EQ(drugi.prozor->rokDana, "45") << "not the term of the window's last header";
    drugi.prozor->ispraviZaglavlje();
    drugi.prozor->potvrdiZaglavlje();
    ASSERT_TRUE(drugi.prozor->skloniDokument());
    EXPECT_EQ(prodaja->query(rok).at(0, "rok").asString(), "2026-05-04");

    // With the due date removed, opening the document falls back to partner 1's term of 15.
    // Confirming then stores 20 March plus 15 days.
    prodaja->execute("update dokument set rok=null where id=" + std::to_string(id));
    drugi.prozor->ispraviDokument(id);
    EXPECT_EQ(drugi.prozor->rokDana, "15") << "the partner's term";
    drugi.prozor->ispraviZaglavlje();
    drugi.prozor->potvrdiZaglavlje();
    ASSERT_TRUE(drugi.prozor->skloniDokument());
    EXPECT_EQ(prodaja->query(rok).at(0, "rok").asString(), "2026-04-04");
}

TEST_F(Documents, TheFocusGoesOnAfterThePartnerSearchAndIsAskedOnce) {
    Radnik r("t_radna_a");
    r.prozor->zapocniNoviDokument();
    // preuzmiFokus hands out a pending focus request once, then returns nijedna until something
    // sets a new one.
    EXPECT_EQ(r.prozor->preuzmiFokus(), KontrolaProzora::vrstaDokumenta);
    EXPECT_EQ(r.prozor->preuzmiFokus(), KontrolaProzora::nijedna)
        << "taken once; later refreshes leave the focus where the user is";

    // A partner picked in the search runs the same rules as leaving the partner field, then moves
    // the focus one field on in tab order.
    r.prozor->partnerIzPretrage("1");
    EXPECT_EQ(r.prozor->zaglavlje().field("partnerid").asInt(), 1);
    EXPECT_EQ(r.prozor->rokDana, "15") << "the partner rules ran";
    EXPECT_EQ(r.prozor->preuzmiFokus(), KontrolaProzora::mjestoIsporuke)
        << "on in tab order: the payment term and the due date are still ahead";
    // An empty choice clears partnerid and keeps the focus request on the partner box.
    r.prozor->partnerIzPretrage("");
    EXPECT_TRUE(r.prozor->zaglavlje().field("partnerid").isNull());
    EXPECT_EQ(r.prozor->preuzmiFokus(), KontrolaProzora::partner)
        << "without a partner the focus stays in its box";
    // enterNapusta returns whether Enter leaves the field. For the partner and payment boxes it
    // also takes the given value; empty text is refused and, for payment, leaves the column null.
    EXPECT_FALSE(r.prozor->enterNapusta(KontrolaProzora::partner, ""))
        << "Enter does not leave an empty partner box";
    EXPECT_TRUE(r.prozor->enterNapusta(KontrolaProzora::partner, "1"));
    EXPECT_EQ(r.prozor->zaglavlje().field("partnerid").asInt(), 1) << "Enter takes the partner chosen";

    EXPECT_FALSE(r.prozor->enterNapusta(KontrolaProzora::nacinPlacanja, ""));
    EXPECT_TRUE(r.prozor->zaglavlje().field("placanjeid").isNull());
    EXPECT_TRUE(r.prozor->enterNapusta(KontrolaProzora::nacinPlacanja, "1"));
    EXPECT_TRUE(r.prozor->enterNapusta(KontrolaProzora::opis, "")) << "Enter leaves any other field";
    r.prozor->preuzmiFokus();
    // Leaving the payment method, the last field before the remark in this path, moves the focus
    // to the confirm button.
    r.prozor->izlazIzNacinaPlacanja();
    EXPECT_EQ(r.prozor->preuzmiFokus(), KontrolaProzora::potvrdiUnos);
    r.prozor->otkaziZaglavlje();
}

// poId2 adds the alternative-code box just before the partner box. Payment in kind, switched on
// through the settings, adds its amount as the last field. poljeNakon follows the visual row, so
// the due date goes on to the delivery date, and the last field leads to potvrdiUnos.
TEST_F(Documents, OnlyEditableHeaderFieldsAreInTheTabOrder) {
    struct Case {
        const char* name = nullptr;
        bool poId2;
        bool natura;
        std::vector<KontrolaProzora> polja;
    };
    using K = KontrolaProzora;
    const Case cases[] = {
        {"plain",
         false,
         false,
         {K::vrstaDokumenta, K::datum, K::broj, K::partner, K::mjestoIsporuke, K::rokDana, K::rok,
          K::datumIsporuke, K::nacinPlacanja, K::opis, K::kifId, K::kifRbr}},
        {"alternative_partner_code_and_payment_in_kind",
         true,
         true,
         {K::vrstaDokumenta, K::datum, K::broj, K::sifraPartnera, K::partner, K::mjestoIsporuke, K::rokDana,
          K::rok, K::datumIsporuke, K::nacinPlacanja, K::opis, K::kifId, K::kifRbr, K::iznosUNaturi}},
    };
    for (const Case& c : cases) {
        Radnik r("t_radna_a");
        PostavkeDokumenta postavke;
        postavke.placanjeUNaturiNaFakturi = c.natura;
        r.prozor->primijeniPostavke(postavke);
        r.prozor->postaviPartneraPoId2(c.poId2);
        r.prozor->zapocniNoviDokument();
        EXPECT_EQ(r.prozor->poljaZaglavlja(), c.polja) << c.name;
        EXPECT_EQ(r.prozor->poljeNakon(K::partner), K::mjestoIsporuke) << c.name;
        EXPECT_EQ(r.prozor->poljeNakon(K::rok), K::datumIsporuke)
            << c.name << ": the row goes on to the right";
        EXPECT_EQ(r.prozor->poljeNakon(K::datumIsporuke), K::nacinPlacanja) << c.name;
        EXPECT_EQ(r.prozor->poljeNakon(c.polja.back()), K::potvrdiUnos) << c.name;
        EXPECT_EQ(r.prozor->poljeNakon(K::datum), K::broj) << c.name;
        r.prozor->otkaziZaglavlje();
    }
}

// A complaint takes the number of the receipt it refunds, typed after the other fields; the
// number does not stay with a new document whose kind is changed away from the complaint.
TEST_F(Documents, AComplaintTakesTheNumberOfTheReceiptItRefunds) {
    using K = KontrolaProzora;
    Radnik r("t_radna_a");
    r.prozor->primijeniPostavke(PostavkeDokumenta{});
    r.prozor->zapocniNoviDokument();
    EXPECT_EQ(r.prozor->poljaZaglavlja().back(), K::kifRbr) << "an invoice has no such field";
    // Kind 5 appends the fiscal receipt field after the KIF fields, so it becomes the last field
    // before confirming.
    r.prozor->izlazIzPolja(K::vrstaDokumenta, "5");
    ASSERT_EQ(r.prozor->poljaZaglavlja().back(), K::fiskalniRacun);
    EXPECT_EQ(r.prozor->poljeNakon(K::kifRbr), K::fiskalniRacun);
    EXPECT_EQ(r.prozor->poljeNakon(K::fiskalniRacun), K::potvrdiUnos);
    struct Slucaj {
        const char* tekst;
        std::int64_t fracbr;
        bool poruka;
    } slucajevi[] = {
        {"77", 77, false}, {"x7", 77, true}, {"-3", 77, true}, {"", 0, false}, {"12345678", 12345678, false}};
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.tekst);
        const std::size_t poruka = r.prompt.messages.size();
        r.prozor->izlazIzPolja(K::fiskalniRacun, s.tekst);
        EXPECT_EQ(r.prozor->zaglavlje().field("fracbr").asInt(), s.fracbr);
        EXPECT_EQ(r.prompt.messages.size(), poruka + (s.poruka ? 1 : 0));
    }
    // Switching the kind back to an invoice clears fracbr and removes the field again.
    r.prozor->izlazIzPolja(K::vrstaDokumenta, "1");
    EXPECT_EQ(r.prozor->zaglavlje().field("fracbr").asInt(), 0);
    EXPECT_EQ(r.prozor->poljaZaglavlja().back(), K::kifRbr);
    r.prozor->otkaziZaglavlje();
}

TEST_F(Documents, ANewDocumentClearsTheNoticeLine) {
    Radnik r("t_radna_a");
    std::vector<std::string> shown;
    // The listener records every change of the notice-line text in order.
    r.prozor->obavjestenja().naPromjenu([&](const std::string& tekst) { shown.push_back(tekst); });
    r.prozor->ispraviDokument(1);
    r.prozor->obavjestenja().message("Greška!");
    // message and question pass through to the workstation's prompt. With no answer scripted, the
    // recorded question returns false.
    EXPECT_EQ(r.prompt.messages, std::vector<std::string>{"Greška!"}) << "errors go on to the box";
    EXPECT_EQ(r.prozor->obavjestenja().question("Da?"), false);
    EXPECT_EQ(r.prompt.questions, std::vector<std::string>{"Da?"}) << "questions too";
    // The notice from the failed correction is cleared by starting a new document, and the
    // listener receives the empty text.
    r.prozor->zapocniNoviDokument();
    EXPECT_EQ(r.prozor->obavjestenja().tekst(), "");
    EXPECT_EQ(shown, (std::vector<std::string>{"Nema ažuriranih dokumenata !", ""}))
        << "the view is told at once";
    r.prozor->otkaziZaglavlje();
}

// The idle window shows no notice of the document that was open; what the store itself
// says about the stored document stays (TwoWorkstationsNeverStoreTheSameNumber).
TEST_F(Documents, TheIdleWindowShowsNoNoticeOfTheClosedDocument) {
    // Both closing paths are run: a cancelled header and a stored document. After each, the window
    // is idle and the notice given while it was open is gone.
    Radnik r("t_radna_a");
    const std::string obavjestenje = "Nema podataka o zadnjoj nabavci!";
    const struct {
        const char* name;
        std::function<void()> otvori, zatvori;
    } slucajevi[] = {
        {"a new header cancelled", [&] { r.prozor->zapocniNoviDokument(); },
         [&] { r.prozor->otkaziZaglavlje(); }},
        {"a document stored", [&] { r.noviDokument(); }, [&] { ASSERT_TRUE(r.prozor->skloniDokument()); }},
    };
    for (const auto& s : slucajevi) {
        s.otvori();
        r.prozor->obavjestenja().notice(obavjestenje);
        s.zatvori();
        EXPECT_EQ(r.prozor->stanje(), StanjeProzora::nista) << s.name;
        EXPECT_EQ(r.prozor->obavjestenja().tekst().find(obavjestenje), std::string::npos) << s.name;
    }
}

TEST_F(Documents, EmptyTemplateTableGetsItsDefaultRowForInvoicesOnly) {
    auto prodaja = velmora::testing::connectToTestServer("prodaja_951_2026");
    // With no template rows, leaving the term adds the default row with id 1 and uses its text for
    // an invoice. Count 1 shows it is added once. For kind 2 the remark stays empty.
    prodaja->execute("delete from txtsablon");
    Radnik r("t_radna_a");
    r.prozor->zapocniNoviDokument();
    r.prozor->rokDana = "10";
    r.prozor->izlazIzRoka();
    EXPECT_EQ(r.prozor->zaglavlje().field("opis").asString(), "Plaćanje po ugovoru u roku od 10 dana");
    EXPECT_EQ(count("select count(*) from txtsablon where id=1"), 1);
    r.prozor->zaglavlje().setField("opis", "");
    r.prozor->zaglavlje().setField("vdokid", "2");
    r.prozor->izlazIzRoka();
    EXPECT_EQ(r.prozor->zaglavlje().field("opis").asString(), "");
    r.prozor->otkaziZaglavlje();
}

TEST_F(Documents, TemplatePlaceholdersAreFilledFromTheHeader) {
    auto prodaja = velmora::testing::connectToTestServer("prodaja_951_2026");
    prodaja->execute("delete from txtsablon");
    // Each row's uvdok_ids lists between # marks the kinds it applies to. Both rows name kind 1,
    // so the invoice remark joins both texts with CRLF in id order.
    prodaja->execute("insert into txtsablon(id,tekst,uvdok_ids) values(1,'Rok #rokDana# dana','#1#'),"
                     "(2,'Poziv na broj #pozNaBr#, isporuka #KRdati# (#dati#), obračun od #KRdati1m# / "
                     "#dati1m#','#3#1#')");
    Radnik r("t_radna_a");
    r.prozor->zapocniNoviDokument();
    auto& z = r.prozor->zaglavlje();
    z.setField("extbrojdok", "AB/15/26");
    z.setField("datisporuke", "2026-03-07");
    r.prozor->rokDana = "30";
    r.prozor->izlazIzRoka();
    // The call number is the part of the number before its last slash, giving 15. Short and long
    // delivery dates fill #KRdati# and #dati#. Both 1m placeholders give the first day of the
    // delivery month in long form.
    EXPECT_EQ(z.field("opis").asString(), "Rok 30 dana\r\nPoziv na broj 15, isporuka 07.03.26 (07.03.2026.), "
                                          "obračun od 01.03.2026 / 01.03.2026.");
    r.prozor->otkaziZaglavlje();
    prodaja->execute("delete from txtsablon");
}

TEST_F(Documents, CancelConsumesNoIdAndConfirmDoes) {
    Radnik r("t_radna_a");
    // Reads the table's next auto_increment value, so the test can tell whether an id was used up.
    auto nextId = [] {
        return count(
            "select auto_increment from information_schema.tables where table_schema='prodaja_951_2026' and "
            "table_name='dokument'");
    };
    const auto before = nextId();
    r.prozor->zapocniNoviDokument();
    r.prozor->otkaziZaglavlje();
    EXPECT_EQ(r.prozor->stanje(), StanjeProzora::nista);
    EXPECT_EQ(nextId(), before);
    EXPECT_EQ(count("select count(*) from dokument"), 0);

    // noviDokument stores a placeholder header under the next id and leaves the window browsing.
    // Storing is then enabled and starting another document is not.
    int id = r.noviDokument();
    EXPECT_EQ(id, before);
    EXPECT_EQ(r.prozor->stanje(), StanjeProzora::laviranje);
    EXPECT_EQ(count("select count(*) from dokument where id=" + std::to_string(id)), 1)
        << "the placeholder row";
    EXPECT_TRUE(r.prozor->komandaOmogucena("Skloni (ažuriraj)"));
    EXPECT_FALSE(r.prozor->komandaOmogucena("Novi"));
}

// Only invoices warn about an unprinted fiscal receipt, and only for the device names listed as
// warning. The " HCP" case shows surrounding spaces and capitals are ignored. After storing, the
// company database holds the item and the partner, the working copy is emptied, and the window is
// idle.
TEST_F(Documents, StoringReplacesTheCompanyRowsAndWarnsOnlyForInvoicesWithAFiscalDevice) {
    struct Case {
        const char* name = nullptr;
        int kind;
        const char* fiskalnaVarijanta = nullptr;
        bool warns;
    } cases[] = {{"invoice", 1, "tring", true},
                 {"invoice_tremol", 1, "tremol", true},
                 {"invoice_hcp_in_capitals", 1, " HCP", true},
                 {"invoice_text_file_device", 1, "fiskal-1", true},
                 {"invoice_without_a_device", 1, "", false},
                 {"invoice_device_nema", 1, "nema", false},
                 {"invoice_unknown_device", 1, "epson", false},
                 {"complaint", 5, "tring", false},
                 {"pro_forma", 2, "tring", false}};
    for (const Case& c : cases) {
        Radnik r("t_radna_a");
        PostavkeDokumenta postavke;
        postavke.fiskalnaVarijanta = c.fiskalnaVarijanta;
        r.prozor->primijeniPostavke(postavke);
        int id = r.noviDokument(c.kind);
        ASSERT_TRUE(r.prozor->skloniDokument()) << c.name;
        bool warned = std::count(r.prompt.messages.begin(), r.prompt.messages.end(),
                                 "UPOZORENJE: Niste štampali fiskalni isječak!") == 1;
        EXPECT_EQ(warned, c.warns) << c.name;
        EXPECT_EQ(count("select count(*) from artdok where dokumentid=" + std::to_string(id)), 1) << c.name;
        EXPECT_EQ(count("select partnerid from dokument where id=" + std::to_string(id)), 1) << c.name;
        auto working = velmora::testing::connectToTestServer("t_radna_a");
        EXPECT_TRUE(working->query("select * from dokument where id=" + std::to_string(id)).empty())
            << c.name;
        EXPECT_EQ(r.prozor->stanje(), StanjeProzora::nista);
    }
}

// nizBrojeva returns the kinds that share one number sequence with the given kind. otpremnica_ID
// and otpremnica_r_ID share one sequence, which defaults to 3 and 6. Once they are moved, 3 and 6
// count alone, and if both are set to the same kind the sequence holds that kind once.
TEST(NizBrojeva, OtpremniceIFakturisaneOtpremniceDijeleJedanNiz) {
    PostavkeDokumenta zadane;
    PostavkeDokumenta druge;
    druge.otpremnica_ID = 4;
    druge.otpremnica_r_ID = 9;
    PostavkeDokumenta iste;
    iste.otpremnica_ID = iste.otpremnica_r_ID = 7;
    const struct {
        const PostavkeDokumenta* postavke = nullptr;
        int vrsta;
        std::vector<int> niz;
    } slucajevi[] = {{&zadane, 3, {3, 6}}, {&zadane, 6, {3, 6}}, {&zadane, 1, {1}},
                     {&zadane, 5, {5}},    {&druge, 9, {4, 9}},  {&druge, 4, {4, 9}},
                     {&druge, 3, {3}},     {&druge, 6, {6}},     {&iste, 7, {7}}};
    for (const auto& s : slucajevi)
        EXPECT_EQ(s.postavke->nizBrojeva(s.vrsta), s.niz)
            << s.vrsta << " uz otpremnice " << s.postavke->otpremnica_ID << "/"
            << s.postavke->otpremnica_r_ID;
}

// Documents stored one after another: delivery notes (3) and invoiced delivery notes (6)
// take their numbers from one sequence whichever of the two comes, other kinds count alone.
TEST_F(Documents, DeliveryNotesShareOneNumberSequence) {
    const struct {
        int vrsta;
        int broj;
    } redom[] = {{6, 1}, {3, 2}, {6, 3}, {6, 4}, {1, 1}, {3, 5}, {5, 1}, {1, 2}, {6, 6}};
    Radnik r("t_radna_a");
    for (const auto& d : redom) {
        r.noviDokument(d.vrsta);
        EXPECT_EQ(r.prozor->zaglavlje().field("extbrojdok").asString(), brojGodine(d.broj))
            << "vrsta " << d.vrsta;
        ASSERT_TRUE(r.prozor->skloniDokument());
    }
}

// A delivery note and an invoiced delivery note opened at the same time propose the same
// number; the one stored second gives way to the next free number of the shared sequence.
TEST_F(Documents, ADeliveryNoteAndAnInvoicedOneNeverStoreTheSameNumber) {
    for (const auto& [prva, druga] : {std::pair{3, 6}, std::pair{6, 3}}) {
        // SetUp is called by hand so each order starts with no documents. Both workstations
        // propose number 1.
        SetUp();
        Radnik a("t_radna_a");
        Radnik b("t_radna_b");
        a.noviDokument(prva);
        b.noviDokument(druga);
        EXPECT_EQ(b.prozor->zaglavlje().field("extbrojdok").asString(), brojGodine(1));
        ASSERT_TRUE(a.prozor->skloniDokument());
        // The document stored second finds its number taken within the shared sequence and is
        // stored as 2.
        ASSERT_TRUE(b.prozor->skloniDokument());
        auto rows = velmora::testing::connectToTestServer("prodaja_951_2026")
                        ->query("select vdokid, extbrojdok from dokument order by id");
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows.at(0, "extbrojdok").asString(), brojGodine(1)) << prva << " pa " << druga;
        EXPECT_EQ(rows.at(1, "extbrojdok").asString(), brojGodine(2)) << prva << " pa " << druga;
    }
}

TEST_F(Documents, TwoWorkstationsNeverStoreTheSameNumber) {
    Radnik a("t_radna_a");
    Radnik b("t_radna_b");
    int first = a.noviDokument();
    int second = b.noviDokument();
    EXPECT_EQ(a.prozor->zaglavlje().field("extbrojdok").asString(),
              b.prozor->zaglavlje().field("extbrojdok").asString());
    ASSERT_TRUE(a.prozor->skloniDokument());
    ASSERT_TRUE(b.prozor->skloniDokument());
    // The second store gets the next document number and the next KIF number, and tells both in
    // the notice line, not in a box.
    EXPECT_EQ(b.prozor->obavjestenja().tekst(),
              "Broj dokumenta " + brojGodine(1) +
                  " je u međuvremenu dodijeljen drugom dokumentu.\r\n"
                  "Dokument dobija broj " +
                  brojGodine(2) +
                  ".\r\nKIF broj 1 je u međuvremenu dodijeljen drugom dokumentu.\r\n"
                  "Dokument dobija KIF broj 2.")
        << "the new number is told in the notice line";
    auto rows = velmora::testing::connectToTestServer("prodaja_951_2026")
                    ->query("select id, extbrojdok from dokument order by id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at(0, "id").asInt(), first);
    EXPECT_EQ(rows.at(0, "extbrojdok").asString(), brojGodine(1));
    EXPECT_EQ(rows.at(1, "id").asInt(), second);
    EXPECT_EQ(rows.at(1, "extbrojdok").asString(), brojGodine(2));
}

TEST_F(Documents, AFailedItemCopyKeepsTheWorkingCopy) {
    Radnik r("t_radna_a");
    int id = r.noviDokument();
    auto prodaja = velmora::testing::connectToTestServer("prodaja_951_2026");
    // With the company's item table renamed away, copying the items fails and skloniDokument
    // returns false.
    prodaja->execute("rename table artdok to artdok_skriveno");
    EXPECT_FALSE(r.prozor->skloniDokument());
    prodaja->execute("rename table artdok_skriveno to artdok");
    // The working copy keeps both the header and the item after the failure. Storing again
    // succeeds once the table is back.
    auto working = velmora::testing::connectToTestServer(radnaBazaFirme("t_radna_a", "prodaja_951_2026"));
    EXPECT_EQ(working->query("select * from artdok where dokumentid=" + std::to_string(id)).size(), 1u);
    EXPECT_EQ(working->query("select * from dokument where id=" + std::to_string(id)).size(), 1u);
    EXPECT_NE(r.prompt.messages.back().find("Radna kopija dokumenta je sačuvana"), std::string::npos);
    EXPECT_TRUE(r.prozor->skloniDokument()) << "storing again succeeds once the table is back";
    EXPECT_EQ(count("select count(*) from artdok where dokumentid=" + std::to_string(id)), 1);
}

TEST_F(Documents, CorrectingAStoredDocument) {
    Radnik r("t_radna_a");
    // Correcting when nothing is stored reports in the notice line, not in a box.
    r.prozor->ispraviDokument(1);
    EXPECT_EQ(r.prozor->obavjestenja().tekst(), "Nema ažuriranih dokumenata !") << "told in the notice line";
    EXPECT_TRUE(r.prompt.messages.empty()) << "not in a box";

    int id = r.noviDokument();
    ASSERT_TRUE(r.prozor->skloniDokument());
    r.prozor->ispraviDokument(id);
    EXPECT_EQ(r.prozor->stanje(), StanjeProzora::laviranje);
    EXPECT_EQ(r.prozor->naslovPanela(), "ISPRAVKA DOKUMENTA");
    // Opening a stored document copies its one item into the working database.
    EXPECT_EQ(r.radna.tabela("artdok").recordCount(), 1u);

    // Leave the working copy changed, then correct the document again: "No" reloads it.
    r.radna.konekcija().execute("update artdok set kolicina=99 where dokumentid=" + std::to_string(id));
    r.prompt.answers = {false};
    // When the working copy already holds the document, a question is asked. No reloads the item
    // from the company database, back to quantity 3; yes keeps the changed 99.
    r.prozor->ispraviDokument(id);
    EXPECT_EQ(r.prompt.questions.back(),
              "Izabrani dokument postoji u pomoćnoj tabeli. Da li želite nastaviti njegovu obradu?");
    EXPECT_EQ(r.radna.tabela("artdok").field("kolicina").asDouble(), 3.0);
    r.radna.konekcija().execute("update artdok set kolicina=99 where dokumentid=" + std::to_string(id));
    r.prompt.answers = {true};
    r.prozor->ispraviDokument(id);
    EXPECT_EQ(r.radna.tabela("artdok").field("kolicina").asDouble(), 99.0) << "Yes keeps the working copy";

    auto prodaja = velmora::testing::connectToTestServer("prodaja_951_2026");
    prodaja->execute("update dokument set retro='da' where id=" + std::to_string(id));
    Radnik other("t_radna_b");
    // A document marked retro='da' is refused with a box, and the window stays idle.
    other.prozor->ispraviDokument(id);
    EXPECT_EQ(other.prompt.messages.back(), "Odabrali ste retroaktivno ažurirani dokument. Ispravka takvog "
                                            "dokumenta na uobičajeni način nije dozvoljena!");
    EXPECT_EQ(other.prozor->stanje(), StanjeProzora::nista);
}

TEST_F(Documents, DeleteAsksAndRemovesEveryRow) {
    Radnik r("t_radna_a");
    int id = r.noviDokument();
    // Answering no leaves the document and the browsing state. Yes removes the company header and
    // the working copy's items and returns the window to idle.
    r.prompt.answers = {false};
    r.prozor->brisiPrikazaniDokument();
    EXPECT_EQ(r.prozor->stanje(), StanjeProzora::laviranje);
    EXPECT_EQ(count("select count(*) from dokument where id=" + std::to_string(id)), 1);
    r.prompt.answers = {true};
    r.prozor->brisiPrikazaniDokument();
    EXPECT_EQ(r.prompt.questions.back(), "Zaista želite obrisati prikazani dokument?");
    EXPECT_EQ(r.prozor->stanje(), StanjeProzora::nista);
    EXPECT_EQ(count("select count(*) from dokument where id=" + std::to_string(id)), 0);
    auto working = velmora::testing::connectToTestServer("t_radna_a");
    EXPECT_TRUE(working->query("select * from artdok where dokumentid=" + std::to_string(id)).empty());
}

// Partners with alternative codes that need escaping, two sharing one code, and a delivery
// place; removed again when the test ends.
struct PartneriSaSifrom {
    PartneriSaSifrom() {
        baza->execute("insert into partner(id,id2,naziv,rokpldana) values(21,'P''1','Bosnaprevoz',30),"
                      "(22,'D2','Dvojnik A',7),(23,'D2','Dvojnik B',7),(24,'Q\"\\\\','Kvaka d.o.o.',10)");
        baza->execute("insert into parmi(partnerid,mjisporuke) values(21,'Terminal Halilovići')");
    }
    // Removes only partners above 1 and places of partners above 20, keeping the suite's partner 1
    // and its places.
    ~PartneriSaSifrom() {
        baza->execute("delete from partner where id>1");
        baza->execute("delete from parmi where partnerid>20");
    }
    std::unique_ptr<db::Connection> baza = velmora::testing::connectToTestServer("prodaja_951_2026");
};

TEST_F(Documents, PartnerChosenByItsAlternativeCode) {
    PartneriSaSifrom partneri;
    Radnik r("t_radna_a");
    r.prozor->postaviPartneraPoId2(true);
    r.prozor->zapocniNoviDokument();
    auto& z = r.prozor->zaglavlje();
    EXPECT_EQ(r.prozor->sifraPartnera(), "");

    // A code lookup runs the same partner rules as choosing by name: term 30 and only partner 21's
    // place.
    ASSERT_TRUE(r.prozor->unesiSifruPartnera("P'1"));
    EXPECT_EQ(z.field("partnerid").asInt(), 21);
    EXPECT_EQ(r.prozor->sifraPartnera(), "P'1");
    EXPECT_EQ(r.prozor->rokDana, "30") << "the partner rules run as when the partner is chosen by name";
    EXPECT_EQ(r.prozor->mjestaIsporuke(), std::vector<std::string>{"Terminal Halilovići"});

    ASSERT_TRUE(r.prozor->unesiSifruPartnera("Q\"\\"));
    EXPECT_EQ(z.field("partnerNaziv").asString(), "Kvaka d.o.o.");

    struct Odbijena {
        const char* sifra = nullptr;
        const char* poruka = nullptr;
    } odbijene[] = {
        {"X' or '1'='1", "Ne postoji partner sa alternativnom šifrom \"X' or '1'='1\"!"},
        {"D2", "Više partnera ima alternativnu šifru \"D2\"!\nIzaberite partnera po nazivu."},
    };
    // An unknown code and a code shared by two partners each give one box and return false.
    // Partner 24 stays from the last accepted code.
    for (const Odbijena& o : odbijene) {
        r.prompt.messages.clear();
        EXPECT_FALSE(r.prozor->unesiSifruPartnera(o.sifra)) << o.sifra;
        EXPECT_EQ(r.prompt.messages, std::vector<std::string>{o.poruka});
        EXPECT_EQ(z.field("partnerid").asInt(), 24) << "the partner stays as it was";
    }

    // A partner added at another workstation after the catalogue was read.
    partneri.baza->execute("insert into partner(id,id2,naziv) values(25,'N5','Novi partner')");
    ASSERT_TRUE(r.prozor->unesiSifruPartnera("N5"));
    EXPECT_EQ(z.field("partnerNaziv").asString(), "Novi partner");
}

TEST_F(Documents, WithoutAlternativeCodesTheCodeBoxShowsTheIdAndTakesNothing) {
    PartneriSaSifrom partneri;
    Radnik r("t_radna_a");
    r.prozor->zapocniNoviDokument();
    auto& z = r.prozor->zaglavlje();
    z.setField("partnerid", "22");
    r.prozor->izlazIzPartnera();
    // Without alternative codes, the code box shows the partner id, and entering a code is refused
    // silently with the partner left unchanged.
    EXPECT_FALSE(r.prozor->partnerPoId2());
    EXPECT_EQ(r.prozor->sifraPartnera(), "22");
    EXPECT_FALSE(r.prozor->unesiSifruPartnera("P'1"));
    EXPECT_EQ(z.field("partnerid").asInt(), 22);
    EXPECT_TRUE(r.prompt.messages.empty());
}

TEST_F(Documents, PartnerSearchFromTheCodeBoxStartsOnTheAlternativeCode) {
    Radnik r("t_radna_a");
    r.prozor->zapocniNoviDokument();
    r.prozor->zaglavlje().setField("partnerid", "1");
    for (bool poId2 : {true, false}) {
        r.prozor->postaviPartneraPoId2(poId2);
        // With alternative codes, the search opens on the code key with the typed text. Without
        // them, it opens on the name key with the current partner's name.
        const PostavkePretrage p = r.prozor->pretragaIzSifrePartnera("P'");
        ASSERT_LT(static_cast<std::size_t>(p.kljuc), p.kljucevi.size());
        EXPECT_EQ(p.kljucevi[static_cast<std::size_t>(p.kljuc)].natpis, poId2 ? "Šifra (ID2)" : "Naziv");
        EXPECT_EQ(p.tekst, poId2 ? "P'" : "O'Hara \"Trade\" d.o.o.");
    }
}

TEST(IzdvojiBrojRN, TakesTheNumberBeforeTheLastSlash) {
    struct Case {
        const char* number = nullptr;
        const char* reference = nullptr;
    } cases[] = {{"15/24", "15"}, {"AB/15/24", "15"}, {"A/7/24", "7"},
                 {"007", "007"},  {"/24", "/24"},     {"", ""}};
    // The part between the last slash and the one before it is returned. Text without a slash, or
    // with nothing before its only slash, is returned whole.
    for (const Case& c : cases)
        EXPECT_EQ(IzdvojiBrojRN(c.number), c.reference) << c.number;
}

TEST(Datum, MonthStepsAndFormats) {
    struct Case {
        const char* from = nullptr;
        const char* nextMonth = nullptr;
    } cases[] = {{"2026-01-31", "2026-02-28"},
                 {"2028-01-31", "2028-02-29"},
                 {"2026-03-15", "2026-04-15"},
                 {"2026-12-31", "2027-01-31"}};
    for (const Case& c : cases)
        EXPECT_EQ(Datum::izSql(c.from).plusMjesec().uSql(), c.nextMonth) << c.from;
    // An empty SQL date still formats to a short date rather than failing.
    EXPECT_EQ(Datum::izSql("").kratko(), "30.12.99");
    EXPECT_EQ(Datum::izSql("2026-02-05").dugo(), "05.02.2026");
    EXPECT_EQ(dodajDane("2026-02-27", 2), "2026-03-01");
    // daniIzmedju counts from the first date to the second and is negative when the second is
    // earlier: 27 December to 13 December is −15.
    EXPECT_EQ(daniIzmedju("2026-02-27", "2026-03-01"), 2);
    EXPECT_EQ(daniIzmedju("2028-02-01", "2028-03-01"), 29);
    EXPECT_EQ(daniIzmedju("2026-12-28", "2026-12-13"), -15);
    EXPECT_EQ(daniIzmedju("2026-03-20", "2026-03-20"), 0);
    EXPECT_EQ(Datum::izUnosa("29.02.28")->uSql(), "2028-02-29");
    // izUnosa returns an empty result for days that do not exist, letters or empty text; 29
    // February passes only in a leap year.
    for (const char* bad : {"29.02.26", "aa.bb.cc", "", "31.04.26"})
        EXPECT_FALSE(Datum::izUnosa(bad)) << bad;
}

} // namespace
