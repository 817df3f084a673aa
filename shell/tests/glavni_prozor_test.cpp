/*
 * Tests the main window from start to its menus. It covers how command-line arguments choose the
 * company and year or bring up the selection dialog, what ends a start with a message, how
 * settings shape menus and item pages, and how menu commands open books, reports, document lists
 * and documents. Each test builds a Run, whose start() passes the arguments and a scripted company
 * selection to FormCreate and counts how often the selection appears. Most tests then call
 * FormActivate, which applies the settings, before using the menus. Stored results are checked
 * directly through test-server connections to the company databases.
 */
#include "admin/podaci_firme.h"
#include "books/az_kuf.h"
#include "books/dodatak_pdv_prijave.h"
#include "books/otvaranje_kufa.h"
#include "catalogue/dijalog_perioda.h"
#include "core/db/data_set.h"
#include "core/global_tables.h"
#include "core/paths.h"
#include "core/shipped_data.h"
#include "documents/lista_dokumenata.h"
#include "documents/otvorene_stavke.h"
#include "documents/prozor_dokumenta.h"
#include "documents/stavke_dokumenta.h"
#include "reports/my_rep.h"
#include "reports/tests/pdf_text.h"
#include "reports/tests/scripted_layout_chooser.h"
#include "shell/administracija.h"
#include "shell/glavni_prozor.h"
#include "shell/izbor_firme.h"
#include "shell/tests/shell_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace velmora;
using namespace velmora::admin;
using namespace velmora::books;
using namespace velmora::catalogue;
using namespace velmora::documents;
using namespace velmora::reports;
using namespace velmora::shell;
using velmora::testing::RecordingPrompt;

class StartUp : public velmora::testing::ShellFixture {
  protected:
    // The company ids the tests below register or refer to, handed to the base fixture before its
    // SetUp.
    StartUp() { ids = {968, 969, 964, 965}; }

    // The modules and window of one run of the program.
    struct Run : velmora::testing::ProgramRun {
        // Counts how often FormCreate needed the selection dialog; it stays 0 when arguments name
        // both company and year.
        int selectionShown = 0;

        // With confirm false the dialog is cancelled. Otherwise pickId is typed as the company
        // code.
        bool start(const std::vector<std::string>& arguments, bool confirm = true, int pickId = 0) {
            forma.registrujParametre(arguments);
            // FormCreate calls this only when it needs a selection, and uses the returned value as
            // whether the selection succeeded.
            return forma.FormCreate([&](TFormIzborFirme& izbor) {
                ++selectionShown;
                if (!confirm) {
                    izbor.odustani();
                    return false;
                }
                // Same steps as a user: activate, type the code, leave the field so it is looked
                // up, then continue.
                izbor.FormActivate();
                izbor.sifra = std::to_string(pickId);
                izbor.izlazIzSifreFirme();
                izbor.nastaviDalje();
                return izbor.rezultat() == IzborRezultat::Ok;
            });
        }
    };
};

TEST_F(StartUp, PreselectedCompanyAndYearSkipTheSelection) {
    registruj(968, "Čelik d.o.o.", 2026);
    Run run;
    // Company and year as arguments: no dialog is shown.
    ASSERT_TRUE(run.start({"968", "2026"}));
    EXPECT_EQ(run.selectionShown, 0);
    EXPECT_EQ(run.forma.naslov(), "Velmora - KIF, KUF, akcizne markice... verzija:19.4.22.1 - FIRMA: Čelik "
                                  "d.o.o. (968) - poslovna godina:2026");
    // The sales database name is built from company and year: 968 and 2026 give prodaja_968_2026.
    EXPECT_EQ(run.dm1.dbPr, "prodaja_968_2026");
    EXPECT_TRUE(run.dm1.konekcija().isOpen());
    EXPECT_EQ(run.dm1.tabela("placanje").recordCount(), 4u);

    run.forma.FormActivate();
    EXPECT_EQ(run.forma.stanje(), StanjeProzora::nista);
    EXPECT_FALSE(run.forma.dokumentPanelPrikazan());
    // Activation writes the settings' defaults, so the parameter has a value without anyone
    // setting it.
    EXPECT_EQ(run.dm1.getParam("faktura_ID"), "1") << "activation writes the defaults of the settings";
    // With nothing open, the window may close; FormClose then closes the connection.
    EXPECT_TRUE(run.forma.FormCloseQuery());
    run.forma.FormClose();
    EXPECT_FALSE(run.dm1.konekcija().isOpen());
}

TEST_F(StartUp, OneArgumentShowsTheSelectionAndCancelEndsTheStart) {
    registruj(968, "Čelik d.o.o.", 2026);
    Run cancelled;
    // A single argument is not enough to skip the dialog, and cancelling it marks the start as
    // ended.
    EXPECT_FALSE(cancelled.start({"968"}, false));
    EXPECT_EQ(cancelled.selectionShown, 1);
    EXPECT_TRUE(cancelled.forma.startPrekinut());

    Run confirmed;
    // With no arguments at all, the dialog shows once and its choice becomes the company.
    EXPECT_TRUE(confirmed.start({}, true, 968));
    EXPECT_EQ(confirmed.selectionShown, 1);
    EXPECT_EQ(confirmed.forma.firma().id, 968);
}

TEST_F(StartUp, ZeroZeroOpensTheArchiveDatabases) {
    Run run;
    // Company and year 0 select the archive, which uses the x_ databases and marks the title.
    ASSERT_TRUE(run.start({"0", "0"}));
    EXPECT_EQ(run.selectionShown, 0);
    EXPECT_TRUE(run.forma.firma().arhivski);
    EXPECT_TRUE(run.forma.arhivskiPanelPrikazan());
    EXPECT_EQ(run.dm1.dbPr, "x_prodaja");
    EXPECT_EQ(run.forma.naslov().find(
                  "Velmora - KIF, KUF, akcizne markice... verzija:19.4.22.1 - ARHIVSKI PODACI - FIRMA: "),
              0u);
    auto conn = velmora::testing::connectToTestServer();
    EXPECT_FALSE(conn->query("show tables from x_finansije like 'konto'").empty());
}

TEST_F(StartUp, AMissingKindIsReportedAndTheStartGoesOn) {
    registruj(968, "Čelik d.o.o.", 2026);
    auto conn = velmora::testing::connectToTestServer();
    // Removes one of the company's registered database entries, so the start has to report it.
    conn->execute("delete from " + globalTable("baza") + " where fid=968 and vbid=4");
    Run run;
    ASSERT_TRUE(run.start({"968", "2026"}));
    ASSERT_EQ(run.prompt.messages.size(), 1u);
    // rfind at position 0 is a starts-with test; the rest of the message varies.
    EXPECT_EQ(run.prompt.messages[0].rfind("Nema odgovarajuće baze podataka:upit=", 0), 0u);
    // The start goes on, and the database name for the missing entry stays empty.
    EXPECT_TRUE(run.forma.firma().dbOp.empty());
}

TEST_F(StartUp, UnopenableTablesEndTheStartWithTheirMessage) {
    registruj(968, "Čelik d.o.o.", 2026);
    // One missing table in the company's sales database is enough to stop the start.
    velmora::testing::connectToTestServer()->execute("drop table prodaja_968_2026.vif");
    Run run;
    EXPECT_FALSE(run.start({"968", "2026"}));
    EXPECT_TRUE(run.forma.startPrekinut());
    EXPECT_EQ(
        run.prompt.messages.back(),
        "Neke tabele ne mogu da otvorim! Aplikacija neće biti pokrenuta.\r\nUđite u Morkel, odaberite opciju "
        "\"ostalo\"\r\npa \"kreiraj sve baze i sve tabele za sve firme\"\r\npa opciju \"u tekućim i "
        "prethodnim "
        "godinama\"");
}

TEST_F(StartUp, UnknownPreselectedCompanyEndsWithAMessage) {
    Run run;
    // Company 969 is not registered in this test, so the preselection names an unknown company.
    EXPECT_FALSE(run.start({"969", "2026"}));
    EXPECT_EQ(run.prompt.messages.back(),
              "Firma sa šifrom \"969\" ne postoji. Aplikacija neće biti pokrenuta.");
}

TEST_F(StartUp, SettingsShapeTheMenusAndItemPages) {
    registruj(968, "Čelik d.o.o.", 2026);
    struct Case {
        const char* name = nullptr;
        const char* otkup = nullptr;
        const char* tip = nullptr;
        const char* sadrzaj = nullptr;
        bool otkupVisible, sdtVisible;
        std::vector<std::string> pages;
    } cases[] = {
        {"defaults", "ne", "preduzece", "artikli", false, false, {"STAVKE DOKUMENTA - ARTIKLI"}},
        {"sole_trader_services",
         "DA",
         "samostalnaDjelatnost",
         "usluge",
         true,
         true,
         {"STAVKE DOKUMENTA - USLUGE"}},
        {"association_combined",
         "ne",
         "udruzenje",
         "kombinovano",
         false,
         false,
         {"STAVKE DOKUMENTA - ARTIKLI", "STAVKE DOKUMENTA - USLUGE"}},
    };
    // Each case gets a new run. The settings are set after the start and applied by FormActivate.
    for (const Case& c : cases) {
        Run run;
        ASSERT_TRUE(run.start({"968", "2026"}));
        run.dm1.setParam("otkupMlijeka", c.otkup);
        run.dm1.setParam("OrganizacioniTip", c.tip);
        run.dm1.setParam("sadrzajDokumenta", c.sadrzaj);
        run.forma.FormActivate();
        // The buying-up menu shows only for "DA", and the two sole-trader books only for that
        // organisation type.
        EXPECT_EQ(run.forma.stavka("Otkup")->vidljiva, c.otkupVisible) << c.name;
        EXPECT_EQ(run.forma.stavka("Knjiga prihoda i rashoda")->vidljiva, c.sdtVisible) << c.name;
        EXPECT_EQ(run.forma.stavka("EPO - potraživanja i obaveze")->vidljiva, c.sdtVisible) << c.name;
        EXPECT_EQ(run.forma.straniceStavki(), c.pages) << c.name;
    }
}

TEST_F(StartUp, PopUpCommandsAndShortcuts) {
    registruj(968, "Čelik d.o.o.", 2026);
    Run run;
    ASSERT_TRUE(run.start({"968", "2026"}));
    run.forma.FormActivate();
    // The chosen logo path is stored as given, space included, and read back by the next
    // activation.
    run.forma.izborFajlaLogotipa("/srv/slike/logo firme.png");
    EXPECT_EQ(run.dm1.getParam("putDoLoga"), "/srv/slike/logo firme.png");
    run.forma.FormActivate();
    EXPECT_EQ(run.forma.putDoLoga(), "/srv/slike/logo firme.png");

    run.forma.nekiParametriStanja();
    // The status message lists db_pr with the run's sales database name.
    EXPECT_NE(run.prompt.messages.back().find("db_pr   =\"prodaja_968_2026\""), std::string::npos);

    // Inserted behind the window's back; only the refresh reloads the payment table, from 4 rows
    // to 5.
    run.dm1.konekcija().execute("insert into placanje(opis) values('Kompenzacija')");
    run.forma.osvjeziPodatke();
    EXPECT_EQ(run.dm1.tabela("placanje").recordCount(), 5u);

    // Esc with nothing open is still taken as handled.
    EXPECT_TRUE(run.forma.FormShortCut(Tipka::Esc));
    EXPECT_TRUE(run.forma.stavka("Administracija")->omogucena);
    EXPECT_TRUE(run.forma.stavka("definicije izvještaja")->omogucena);
    EXPECT_TRUE(run.forma.stavka("Novi")->omogucena);
    EXPECT_TRUE(run.forma.stavka("Ispravi")->omogucena);
    EXPECT_TRUE(run.forma.stavka("Dokumenti za period")->omogucena);
    EXPECT_TRUE(run.forma.stavka("Otvorene stavke")->omogucena);
    for (const char* kif : {"KIF", "KIF po mjesecima", "Ažuriranje KIF-a"})
        EXPECT_TRUE(run.forma.stavka(kif)->omogucena) << kif;
    EXPECT_FALSE(run.forma.stavka("Stanje kupaca")->omogucena) << "its window is still to come";
    for (const char* komanda :
         {"Ažuriranje KUF-a - DOMAĆE TRŽIŠTE", "Ažuriranje KUF-a - UVOZ", "Narudžbe/ulaz akciznih markica",
          "KUF", "KUF - uvoz", "KUF po mjesecima", "KUF - uvoz po mjesecima"})
        EXPECT_TRUE(run.forma.stavka(komanda)->omogucena) << komanda;
    for (const char* komanda : {"PDV prijava", "Dodatak uz PDV prijavu"})
        EXPECT_TRUE(run.forma.stavka(komanda)->omogucena) << komanda;
    // The book's window opens on the business year and the working month.
    run.forma.distributer().setParam("mjesecRada", "5");
    std::vector<std::string> prikazani;
    run.forma.otvoriKUF(KnjigaKUFa::uvoz, [&](TFormAzKUF& prozor) {
        prozor.FormShow();
        prikazani.push_back(prozor.naslov() + prozor.natpisMjeseca());
    });
    EXPECT_EQ(prikazani, std::vector<std::string>{"AŽURIRANJE KNJIGE ULAZNIH FAKTURA - UVOZ   maj 2026."});
    // "KUF - uvoz" for the printer: the month-range dialog on the working month, then the
    // import layout keyed for the whole range chosen, for the preview.
    run.dm1.konekcija().execute(
        "insert into "
        "ukuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,fi_bp_d,fiznossap)"
        " values(2026,5,1,'2026-05-04',1,'2026-05-04','U-5',1,100,100),"
        "(2026,6,2,'2026-06-04',1,'2026-06-04','U-6',1,50,50)");
    std::map<std::string, std::string> kljucevi;
    int izvjestaj = 0;
    // The dialog starts on the working month with no dates and PDF on. The test widens it to June
    // and turns PDF off, so the report reaches the preview callback.
    EXPECT_TRUE(run.forma.pregledKUF(
        KnjigaKUFa::uvoz,
        [](DijalogPerioda& dijalog) {
            EXPECT_EQ(dijalog.odMjeseca(), 5);
            EXPECT_EQ(dijalog.doMjeseca(), 5);
            EXPECT_FALSE(dijalog.vidljivostPerioda().datumi);
            EXPECT_TRUE(dijalog.ispis.pdf());
            dijalog.postaviDoMjeseca(6);
            dijalog.ispis.postaviPdf(false);
            return true;
        },
        [&](reports::TMyRep& rep) {
            kljucevi = rep.kljucevi();
            izvjestaj = rep.definicija().id;
            return true;
        }));
    EXPECT_EQ(izvjestaj, 1136);
    // From the checks: p2 holds the year, p3 the first month and p4 the last month of the range.
    EXPECT_EQ(kljucevi["p3"], "5");
    EXPECT_EQ(kljucevi["p4"], "6");
    EXPECT_EQ(kljucevi["p2"], "2026");
    // "PDV prijava": the dialog on the working month with the stored report parameters; what
    // was typed is stored, and the return of May is keyed for the preview.
    run.forma.distributer().setParam("PPDV_kontBroj", "K-1");
    EXPECT_TRUE(run.forma.pdvPrijava(
        [](DijalogPerioda& dijalog) {
            EXPECT_EQ(dijalog.vrijednost, "5");
            EXPECT_EQ(dijalog.kontrolniBroj, "K-1");
            EXPECT_TRUE(dijalog.grupe.pdvPrijava);
            dijalog.kontrolniBroj = "K-2";
            dijalog.ispis.postaviPdf(false);
            return true;
        },
        [&](reports::TMyRep& rep) {
            kljucevi = rep.kljucevi();
            izvjestaj = rep.definicija().id;
            return true;
        }));
    EXPECT_EQ(izvjestaj, 6);
    // The year's last two digits and the two-digit month: 2026 and 5 give 2605.
    EXPECT_EQ(kljucevi["p4"], "2605");
    EXPECT_EQ(kljucevi["p8"], "K-2");
    EXPECT_EQ(run.forma.distributer().getParam("PPDV_kontBroj"), "K-2");
    // "Dodatak uz PDV prijavu": the window on the working month, choosing.
    std::string period;
    run.forma.dodatakUzPDVprijavu([&](velmora::books::TFdPdv& prozor) {
        period = prozor.polja.periodOd + " " + prozor.natpisDugmeta();
    });
    // The window's period starts on the first day of the working month.
    EXPECT_EQ(period, "01.05.2026 GENERIŠI");
    // Alt+A with no document to store returns false, so the key is left for others.
    EXPECT_FALSE(run.forma.FormShortCut(Tipka::AltA)) << "nothing to store: the key passes on";

    // Ctrl+N opens a new document; the window cannot close while it is open; Esc cancels it.
    EXPECT_TRUE(run.forma.FormShortCut(Tipka::CtrlN));
    EXPECT_TRUE(run.forma.dokumentPanelPrikazan());
    EXPECT_FALSE(run.forma.stavka("Novi")->omogucena);
    EXPECT_FALSE(run.forma.stavka("Ispravi")->omogucena) << "not while a document is open";
    // Closing is refused while a document is open, with a message telling the user to finish it
    // first.
    EXPECT_FALSE(run.forma.FormCloseQuery());
    EXPECT_EQ(run.prompt.messages.back(), "Prvo završite tj. ažurirajte dokument!");
    EXPECT_TRUE(run.forma.FormShortCut(Tipka::Esc));
    EXPECT_FALSE(run.forma.dokumentPanelPrikazan());
    EXPECT_TRUE(run.forma.FormCloseQuery());
}

// "Ispravi" from the start: the list shows the stored invoice, OK opens it, an item is
// changed through the item panel and the document is stored again under its id and number.
TEST_F(StartUp, IspraviCorrectsAStoredDocumentChosenFromTheList) {
    registruj(964, "Čelik d.o.o.", 2026);
    ucitajDemoPodatke(*velmora::testing::connectToTestServer("prodaja_964_2026"));
    Run run;
    ASSERT_TRUE(run.start({"964", "2026"}));
    run.forma.FormActivate();
    StavkeDokumenta& s = run.forma.stavke();
    auto stavka = [&](int artikal, const char* kolicina) {
        s.novaStavkaArtikla();
        s.izaberiArtikal(artikal);
        s.ulazUBrojPaketa();
        s.artikli().setField("kolicina", kolicina);
        s.izlazIzKolicineIliCijene(StranicaStavki::artikli);
        s.potvrdiStavkuArtikla();
    };
    // Leaving the kind and date fields runs their checks with the default values.
    run.forma.dokument().zapocniNoviDokument();
    run.forma.dokument().izlazIzVrsteDokumenta();
    run.forma.dokument().izlazIzDatuma();
    run.forma.dokument().zaglavlje().setField("partnerid", "1");
    run.forma.dokument().potvrdiZaglavlje();
    stavka(1, "2");
    stavka(2, "3");
    // Alt+A stores the new document with both items before the list is used.
    ASSERT_TRUE(run.forma.FormShortCut(Tipka::AltA));
    auto firma = velmora::testing::connectToTestServer("prodaja_964_2026");
    const db::ResultSet prije = firma->query("select id, extbrojdok, uiznos from dokument");
    ASSERT_EQ(prije.size(), 1u);
    const std::int64_t id = prije.at(0, "id").asInt();

    // Esc leaves everything as it was.
    velmora::testing::ScriptedLayoutChooser izbor;
    // Esc in the list returns false and leaves the window with no document.
    EXPECT_FALSE(run.forma.ispraviIzListe([](ListaDokumenata& l) { l.esc(); }, izbor));
    EXPECT_EQ(run.forma.stanje(), StanjeProzora::nista);

    EXPECT_TRUE(run.forma.ispraviIzListe(
        [&](ListaDokumenata& l) {
            ASSERT_EQ(l.brojRedova(), 1u);
            // The one row is the stored invoice, matched on its document number.
            EXPECT_EQ(l.polje(0, "brojDokumenta").asString(), prije.at(0, "extbrojdok").asString());
            l.ok();
        },
        izbor));
    EXPECT_EQ(run.forma.dokument().naslovPanela(), "ISPRAVKA DOKUMENTA");
    EXPECT_EQ(run.forma.dokument().zaglavlje().field("id").asInt(), id);
    EXPECT_FALSE(run.forma.stavka("Ispravi")->omogucena);
    // The first item from 2 to 5 pieces.
    s.artikli().first();
    s.ispraviStavkuArtikla();
    s.artikli().setField("kolicina", "5");
    s.izlazIzKolicineIliCijene(StranicaStavki::artikli);
    s.potvrdiStavkuArtikla();
    ASSERT_TRUE(run.forma.FormShortCut(Tipka::AltA)) << ::testing::PrintToString(run.prompt.messages);
    EXPECT_EQ(run.forma.stanje(), StanjeProzora::nista);

    const db::ResultSet poslije = firma->query("select id, extbrojdok, uiznos from dokument");
    ASSERT_EQ(poslije.size(), 1u);
    EXPECT_EQ(poslije.at(0, "id").asInt(), id);
    EXPECT_EQ(poslije.at(0, "extbrojdok").asString(), prije.at(0, "extbrojdok").asString());
    const db::ResultSet stavke = firma->query(
        "select kolicina, iznos from artdok where dokumentid=" + std::to_string(id) + " order by id");
    // Storing again replaces the item rows, so two rows remain, not four.
    ASSERT_EQ(stavke.size(), 2u) << "the items are replaced, not added";
    EXPECT_DOUBLE_EQ(stavke.at(0, "kolicina").asDouble(), 5);
    EXPECT_DOUBLE_EQ(stavke.at(1, "kolicina").asDouble(), 3);
    // The document total equals the sum of the item amounts to within half a cent.
    EXPECT_NEAR(poslije.at(0, "uiznos").asDouble(),
                stavke.at(0, "iznos").asDouble() + stavke.at(1, "iznos").asDouble(), 0.005);
    // The total grew by more than 1, so the stored total was recomputed after the change.
    EXPECT_GT(poslije.at(0, "uiznos").asDouble(), prije.at(0, "uiznos").asDouble() + 1);
}

// "Kreiraj fakturu" in the list leaves the new invoice open in the main window; storing it
// stores the invoice and turns the delivery note into an invoiced one.
TEST_F(StartUp, AnInvoiceCreatedFromTheListIsStoredFromTheMainWindow) {
    registruj(969, "Otpremnice d.o.o.", 2026);
    auto firma = velmora::testing::connectToTestServer("prodaja_969_2026");
    ucitajDemoPodatke(*firma);
    // A delivery note (kind 3) with one item: 30 at 1.8 is 54, plus 9.18 tax gives 63.18.
    firma->execute("insert into dokument(id,vdokid,partnerid,datum,extbrojdok,placanjeid,uiznos) values"
                   "(1,3,1,'2026-12-01','2/26',2,63.18)");
    firma->execute(
        "insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,iznos) values(1,3,30,1.8,9.18,63.18)");
    Run run;
    ASSERT_TRUE(run.start({"969", "2026"}));
    run.forma.FormActivate();
    velmora::testing::ScriptedLayoutChooser izbor;
    EXPECT_TRUE(run.forma.ispraviIzListe(
        [](ListaDokumenata& l) {
            ASSERT_EQ(l.brojRedova(), 1u);
            // Creating the invoice closes the list but leaves the invoice open, in the browsing
            // state.
            EXPECT_TRUE(l.kreirajFakturu());
        },
        izbor));
    EXPECT_EQ(run.forma.dokument().stanje(), StanjeProzora::laviranje);
    EXPECT_TRUE(run.forma.stavka("Skloni (ažuriraj)")->omogucena);
    EXPECT_TRUE(run.prompt.messages.empty()) << ::testing::PrintToString(run.prompt.messages);
    ASSERT_TRUE(run.forma.FormShortCut(Tipka::AltA));
    EXPECT_EQ(run.forma.stanje(), StanjeProzora::nista) << ::testing::PrintToString(run.prompt.messages);
    // Storing the invoice also changes the delivery note's kind.
    EXPECT_EQ(firma->query("select vdokid from dokument where id=1").rows()[0][0].asInt(), 6);
    const db::ResultSet f = firma->query("select id, opis from dokument where vdokid=1");
    ASSERT_EQ(f.size(), 1u);
    // The invoice's description names the delivery note's number.
    EXPECT_EQ(f.at(0, "opis").asString(), "Na osnovu otpremnice br.2/26");
    EXPECT_EQ(firma->query("select count(*) from artdok where dokumentid=" + f.at(0, "id").asString())
                  .rows()[0][0]
                  .asInt(),
              1);
}

// "Dokumenti za period" through the query dialog and "Otvorene stavke" with its statement,
// both written as PDFs with the shipped layouts of a fresh company.
TEST_F(StartUp, PeriodListAndStatementOfOpenItemsFromTheMenus) {
    // The shipped report layouts must be on disk for the PDFs to be written.
    polozInstalacioneFajlove();
    registruj(965, "Pregledi d.o.o.", 2026);
    auto prodaja = velmora::testing::connectToTestServer("prodaja_965_2026");
    ucitajDemoPodatke(*prodaja);
    // Two March invoices, for partners 1 and 2, and one April invoice.
    prodaja->execute("insert into dokument(vdokid,partnerid,datum,extbrojdok,placanjeid,uporez,uiznos) values"
                     "(1,1,'2026-03-02','11/26',2,17,117),(1,2,'2026-03-09','12/"
                     "26',2,34,234),(1,1,'2026-04-01','13/26',2,1.7,11.7)");
    // A ledger debit for partner 2, which the statement of open items must show.
    velmora::testing::connectToTestServer("finansije_965_2026")
        ->execute("insert into konnal(nalogid,rbr,kontoid,partnerid,duguje,potrazuje,datum) "
                  "values(1,1,'2110',2,15000000,0,'2026-01-05')");
    const auto bin = dataFolder() / "pregled_bin_962";
    std::filesystem::create_directories(bin);
    // An opener script that exits with 0 is put first on PATH, so opening a PDF shows nothing. The
    // old PATH is kept to be put back.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string staraPutanja = std::getenv("PATH");
    setenv("PATH", (bin.string() + ":" + staraPutanja).c_str(), 1);

    Run run;
    ASSERT_TRUE(run.start({"965", "2026"}));
    run.forma.FormActivate();
    const auto lista = dataFolder() / "dokumenti_za_period.pdf";
    std::filesystem::remove(lista);
    bool pregledan = false;
    // The cancelled dialog returns false and writes no file.
    EXPECT_FALSE(run.forma.dokumentiZaPeriod([](DijalogPerioda&) { return false; }, {},
                                             [&](reports::TMyRep&) { return pregledan = true; }));
    EXPECT_FALSE(std::filesystem::exists(lista)) << "cancel prints nothing";
    // March with partner 2 selects only invoice 12/26; 11/26 belongs to partner 1 and must be
    // absent.
    EXPECT_TRUE(run.forma.dokumentiZaPeriod(
        [](DijalogPerioda& d) {
            EXPECT_TRUE(d.ispis.pdf());
            EXPECT_FALSE(d.ispis.vrstaOmogucena()) << "windows printing only";
            d.postaviGodinu(2026);
            d.postaviOdMjeseca(3);
            d.postaviDoMjeseca(3);
            d.izaberiPartnera(2);
            return true;
        },
        {}, [&](reports::TMyRep&) { return pregledan = true; }));
    // With PDF chosen, the preview callback is not called.
    EXPECT_FALSE(pregledan);
    ASSERT_TRUE(std::filesystem::exists(lista)) << ::testing::PrintToString(run.prompt.messages);
    const std::string t = velmora::testing::tekstPdfa(lista);
    EXPECT_NE(t.find("12/26"), std::string::npos) << t;
    EXPECT_EQ(t.find("11/26"), std::string::npos) << t;
    EXPECT_NE(t.find("Pregledi d.o.o."), std::string::npos) << t;

    // Without PDF the pages go to the preview and the printer.
    EXPECT_TRUE(run.forma.dokumentiZaPeriod(
        [](DijalogPerioda& d) {
            d.ispis.postaviPdf(false);
            return true;
        },
        {}, [&](reports::TMyRep& rep) { return pregledan = rep.brojStrana() == 1; }));
    EXPECT_TRUE(pregledan);

    // "Stanje akciznih markica": the range is asked in the retitled block and read as numbers.
    const auto markice = dataFolder() / "stanje_akciznih_markica.pdf";
    std::filesystem::remove(markice);
    run.prompt.messages.clear();
    // "12a" is refused as a number with its message, and no report is made.
    EXPECT_FALSE(run.forma.stanjeAkciznihMarkica(
        [](DijalogPerioda& d) {
            EXPECT_EQ(d.naslovRaznih, "Stanje akciznih markica");
            EXPECT_EQ(d.natpisiRaznih, (std::vector<std::string>{"Od računa br.", "do računa br."}));
            EXPECT_FALSE(d.grupe.period);
            EXPECT_TRUE(d.kontrolniBroj.empty() && d.regionalniCentar.empty());
            d.kontrolniBroj = "12a";
            return true;
        },
        [&](reports::TMyRep&) { return pregledan = true; }));
    EXPECT_EQ(run.prompt.messages,
              std::vector<std::string>{"Broj računa \"12a\" nije cijeli broj od 0 do 999999!"});
    // Adds a stamp type, so the report has a row to print.
    run.dm1.konekcija().execute("insert into tipakmar(id,opis) values(2,'Cigarete')");
    EXPECT_TRUE(run.forma.stanjeAkciznihMarkica(
        [](DijalogPerioda& d) {
            d.regionalniCentar = "40";
            return true;
        },
        {}));
    ASSERT_TRUE(std::filesystem::exists(markice)) << ::testing::PrintToString(run.prompt.messages);
    EXPECT_NE(velmora::testing::tekstPdfa(markice).find("svi do broja 40"), std::string::npos);

    const auto ios = dataFolder() / "saldo_otvorenih_stavki.pdf";
    std::filesystem::remove(ios);
    bool odstampan = false;
    run.forma.prikaziOtvoreneStavke([&](OtvoreneStavke& o) {
        // Printing the statement before the view is built fails, because there is no row yet.
        EXPECT_FALSE(run.forma.stampajIOS(o)) << "no row before the view is built";
        ASSERT_TRUE(o.generisiPregled());
        ASSERT_EQ(o.redovi().size(), 1u);
        // The single row is partner 2 with the ledger debit, printed as "15000000.00 KM".
        odstampan = run.forma.stampajIOS(o);
    });
    EXPECT_TRUE(odstampan) << ::testing::PrintToString(run.prompt.messages);
    ASSERT_TRUE(std::filesystem::exists(ios));
    const std::string izvod = velmora::testing::tekstPdfa(ios);
    EXPECT_NE(izvod.find("15000000.00 KM"), std::string::npos) << izvod;
    EXPECT_NE(izvod.find("Đurić i sinovi d.o.o."), std::string::npos) << izvod;
    setenv("PATH", staraPutanja.c_str(), 1);
}

// "Pregledaj" of an open invoice: a company without its seller details is told once per
// run which are missing and where to write them; the document is printed all the same.
TEST_F(StartUp, FirstPrintNamesMissingCompanyDetailsAndPrintsAnyway) {
    registruj(968, "Čelik d.o.o.", 2026);
    ucitajDemoPodatke(*velmora::testing::connectToTestServer("prodaja_968_2026"));
    // A stand-in desktop opener, so that nothing is shown and nothing else is said.
    const auto bin = dataFolder() / "pregled_bin_968";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string staraPutanja = std::getenv("PATH");
    // PATH is replaced with the script's folder alone, not prefixed as in the earlier test.
    setenv("PATH", bin.c_str(), 1);
    const auto pdf = dataFolder() / "my_preview.pdf";
    // Counts the messages that start with the company-details notice.
    auto obavjesti = [](const RecordingPrompt& prompt) {
        return std::count_if(prompt.messages.begin(), prompt.messages.end(),
                             [](const std::string& m) { return m.rfind("Podaci o firmi", 0) == 0; });
    };
    // An invoice for partner 1 with one article item.
    auto otvoriFakturu = [](Run& run) {
        run.forma.dokument().zapocniNoviDokument();
        run.forma.dokument().zaglavlje().setField("partnerid", "1");
        run.forma.dokument().potvrdiZaglavlje();
        StavkeDokumenta& s = run.forma.stavke();
        s.novaStavkaArtikla();
        s.izaberiArtikal(1);
        s.ulazUBrojPaketa();
        s.artikli().setField("kolicina", "2");
        s.izlazIzKolicineIliCijene(StranicaStavki::artikli);
        s.potvrdiStavkuArtikla();
    };
    velmora::testing::ScriptedLayoutChooser bezIzbora; // the invoice has a layout of its own
    // The PDF is removed before each print, so finding it proves this call wrote it.
    auto pregledaj = [&](Run& run) {
        std::filesystem::remove(pdf);
        bool odstampano = run.forma.pregledaj(bezIzbora);
        EXPECT_TRUE(std::filesystem::exists(pdf));
        return odstampano;
    };
    {
        Run run;
        ASSERT_TRUE(run.start({"968", "2026"}));
        run.forma.FormActivate();
        // With no document open, there is nothing to print.
        EXPECT_FALSE(run.forma.pregledaj(bezIzbora)) << "no document is open";
        otvoriFakturu(run);
        EXPECT_TRUE(pregledaj(run)) << ::testing::PrintToString(run.prompt.messages);
        EXPECT_EQ(obavjesti(run.prompt), 1);
        const auto obavjest =
            std::find_if(run.prompt.messages.begin(), run.prompt.messages.end(),
                         [](const std::string& m) { return m.rfind("Podaci o firmi", 0) == 0; });
        ASSERT_NE(obavjest, run.prompt.messages.end());
        // The notice names the missing fields with their parameter names and where to write them.
        for (const char* dio :
             {"JIB (JIB_JMB)", "ulica (ulica)", "Detalji firme", "velmora-cli company create"})
            EXPECT_NE(obavjest->find(dio), std::string::npos) << dio;
        EXPECT_TRUE(pregledaj(run));
        // The second print in the same run gives no further notice.
        EXPECT_EQ(obavjesti(run.prompt), 1) << "once per run";
        run.forma.dokument().skloniDokument();
    }
    {
        Run run;
        ASSERT_TRUE(run.start({"968", "2026"}));
        run.forma.FormActivate();
        // With the seller details written, a new run prints without the notice.
        upisiPodatkeFirme(run.forma.distributer(), PodaciFirme::demo("Čelik d.o.o."));
        otvoriFakturu(run);
        EXPECT_TRUE(pregledaj(run));
        EXPECT_EQ(obavjesti(run.prompt), 0) << ::testing::PrintToString(run.prompt.messages);
        run.forma.dokument().skloniDokument();
    }
    // The invoice never asked for a layout choice in either run.
    EXPECT_EQ(bezIzbora.shown, 0);
    setenv("PATH", staraPutanja.c_str(), 1);
}

TEST_F(StartUp, AdministrationCreatesTheDatabaseWithItsLog) {
    registruj(968, "Čelik d.o.o.", 2026);
    Run run;
    ASSERT_TRUE(run.start({"968", "2026"}));
    TFAdministracija administracija(run.dm1, run.dmLokalni, run.prompt);
    // On success the log starts with the create statement for the configured working database and
    // ends with the success line.
    ASSERT_TRUE(administracija.kreirajBazuPodataka());
    EXPECT_EQ(administracija.log().back(), "KREIRANJE BAZE PODATAKA USPJEŠNO ZAVRŠENO!");
    EXPECT_EQ(administracija.log().front(),
              "create database if not exists " + db::ConnectionSettings::load().workingDatabase + ";");
    // After creation the first administration button is enabled.
    EXPECT_TRUE(administracija.dugmad().front().omoguceno);

    // A name that is not a plain database name makes creation fail with a message containing
    // "Neispravan naziv".
    run.dm1.dbPr = "ime baze; drop database zalvo";
    EXPECT_FALSE(administracija.kreirajBazuPodataka());
    EXPECT_NE(run.prompt.messages.back().find("Neispravan naziv"), std::string::npos);
}

} // namespace
