/*
 * Tests the menu command that prints a fiscal receipt for the open document, the device settings
 * that turn it on or off, and the administration window's fiscal reports. All of them run against
 * a simulated device that trades files through folders in a per-process temporary directory. The
 * fixture registers company 922 for 2026 with demo sales data and builds the simulator and a
 * VirtualWait over it in SetUp. Each test then starts a program run for one device kind through
 * start() and opens a document through otvori(). Results are checked through the simulator's
 * request count and last receipt number, the stored fracbr column and the fiscal journal.
 */
#include "catalogue/upit_datuma.h"
#include "core/datum.h"
#include "core/db/data_set.h"
#include "documents/prozor_dokumenta.h"
#include "documents/stavke_dokumenta.h"
#include "fiscal/device_folder.h"
#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/pregled_fiskalnog_dnevnika.h"
#include "fiscal/sim/tring_simulator.h"
#include "fiscal/tests/virtual_wait.h"
#include "shell/administracija.h"
#include "shell/postavke_aplikacije.h"
#include "shell/tests/shell_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using namespace velmora::shell;
using namespace velmora::documents;
using velmora::fiscal::sim::TringSimulator;
using velmora::fiscal::testing::VirtualWait;

// The same id goes into ids, the registration, the run's parameters and the database name
// prodaja_922_2026, so all of them must stay equal.
constexpr int kFirma = 922;

class FiskalniIsjecak : public velmora::testing::ShellFixture {
  protected:
    // Set in the constructor so the base fixture sees the company id before its own SetUp runs.
    FiskalniIsjecak() { ids = {kFirma}; }
    void SetUp() override {
        ShellFixture::SetUp();
        registruj(kFirma, "Kasa d.o.o.", 2026);
        // The database name must match the company and year registered on the line above, or the
        // run and the checks would look at different data.
        prodaja = velmora::testing::connectToTestServer("prodaja_922_2026");
        ucitajDemoPodatke(*prodaja);
        // The process id keeps parallel test processes out of each other's folders, and remove_all
        // clears whatever an earlier run left under the same name.
        root = std::filesystem::temp_directory_path() / ("velmora-isjecak-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        // Both paths end with a separator. The same strings reach the simulator here and the run's
        // parameters in start(), so the program and the simulator meet in the same folders.
        komande = (root / "xml").string() + "/";
        odgovori = (root / "xml" / "odgovori").string() + "/";
        // The simulator is built on the command folder first and the answer folder second.
        sim = std::make_unique<TringSimulator>(fiscal::deviceFolder(komande), fiscal::deviceFolder(odgovori));
        // Every receipt and report in these tests waits through this one object.
        wait = std::make_unique<VirtualWait>(*sim, 2);
    }
    void TearDown() override {
        // The folders go before the base teardown, so nothing from this run is left for the next.
        std::filesystem::remove_all(root);
        ShellFixture::TearDown();
    }

    // A run of the program on the company with the device kind `varijanta`.
    std::unique_ptr<velmora::testing::ProgramRun> start(const std::string& varijanta) {
        // The caller owns the run. Its form and modules live only as long as the returned pointer.
        auto run = std::make_unique<velmora::testing::ProgramRun>();
        // Company and year are given as arguments, so the selection dialog is skipped. If it were
        // shown, the callback would cancel it and the EXPECT on FormCreate would fail.
        run->forma.registrujParametre({std::to_string(kFirma), "2026"});
        EXPECT_TRUE(run->forma.FormCreate([](shell::TFormIzborFirme&) { return false; }));
        // The device kind and folders are set after creation but before FormActivate, because
        // activation is where the menu reads them.
        run->forma.distributer().setParam("fiskalnaVarijanta", varijanta);
        run->forma.distributer().setParam("TRING_CommandPath", komande);
        run->forma.distributer().setParam("TRING_AnswerPath", odgovori);
        run->forma.FormActivate();
        return run;
    }
    // A new document of kind `vdokid` for partner 1 with article 1 twice, browsed; a
    // complaint with the refunded receipt's number typed as `fracbr`.
    void otvori(velmora::testing::ProgramRun& run, int vdokid, const std::string& fracbr = "") {
        // The document kind is set by leaving its field, so the window runs the same lookup as
        // when a user types it.
        run.forma.dokument().zapocniNoviDokument();
        run.forma.dokument().izlazIzPolja(KontrolaProzora::vrstaDokumenta, std::to_string(vdokid));
        run.forma.dokument().zaglavlje().setField("partnerid", "1");
        // A receipt number is typed only for a complaint that names the receipt it refunds.
        // Otherwise the field keeps its default.
        if (!fracbr.empty()) run.forma.dokument().izlazIzPolja(KontrolaProzora::fiskalniRacun, fracbr);
        run.forma.dokument().potvrdiZaglavlje();
        StavkeDokumenta& s = run.forma.stavke();
        // One article item: article 1 with quantity 2. It is entered in the window's own order of
        // choosing, package, quantity and confirm.
        s.novaStavkaArtikla();
        s.izaberiArtikal(1);
        s.ulazUBrojPaketa();
        s.artikli().setField("kolicina", "2");
        s.izlazIzKolicineIliCijene(StranicaStavki::artikli);
        s.potvrdiStavkuArtikla();
        // Tells the form the document changed, so the menu items that depend on an open document
        // are re-evaluated before the test reads them.
        run.forma.dokumentPromijenjen();
    }
    std::int64_t storedFracbr(std::int64_t id) {
        db::ResultSet r = prodaja->query("select fracbr from dokument where id=" + std::to_string(id));
        // Gives -1 when the row is missing or fracbr is NULL, so a missing number is told apart
        // from a stored 0.
        return r.empty() || r.at(0, "fracbr").isNull() ? -1 : r.at(0, "fracbr").asInt();
    }
    std::vector<fiscal::ZapisDnevnika> journal() {
        // Returns every journal entry. The tests below expect the newest entry first.
        return fiscal::FiskalniDnevnik(*prodaja, "x").sviZapisi();
    }

    // Connection to the company's sales database, used for direct checks behind the program's
    // back.
    std::unique_ptr<db::Connection> prodaja;
    std::filesystem::path root;
    std::string komande, odgovori;
    std::unique_ptr<TringSimulator> sim;
    std::unique_ptr<VirtualWait> wait;
};

TEST_F(FiskalniIsjecak, TheMenuEntryNeedsADeviceKindAndABrowsedDocument) {
    struct Slucaj {
        const char* varijanta;
        bool omogucena;
    } slucajevi[] = {{"tring", true}, {"TRING", true}, {"tremol", true}, {"", false}, {"nema", false}};
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.varijanta);
        auto run = start(s.varijanta);
        // The command stays off until a document is open, whatever the device kind.
        EXPECT_FALSE(run->forma.stavka("Štampaj fiskalni isječak")->omogucena) << "no document is open";
        otvori(*run, 1);
        EXPECT_EQ(run->forma.stavka("Štampaj fiskalni isječak")->omogucena, s.omogucena);
        EXPECT_EQ(run->forma.imaFiskalniUredjaj(), s.omogucena);
        if (!s.omogucena) {
            // The command is called only where it is off, and it must refuse.
            EXPECT_FALSE(run->forma.stampajFiskalniIsjecak(*wait));
        }
        // No case sends anything, because the enabled cases never call the command.
        EXPECT_EQ(sim->requestsTaken(), 0);
        // The database is shared across the loop's runs, so each document is deleted before the
        // next case opens its own.
        run->forma.dokument().brisiDokument(
            static_cast<int>(run->forma.dokument().zaglavlje().field("id").asInt()));
    }
}

// The settings window opens over an open document: choosing "nema" there ends the reminder
// and the receipt command at once; the settings the document keeps are held back, and the
// item page its user is on stays.
TEST_F(FiskalniIsjecak, TheDeviceIsChangedInTheSettingsWhileADocumentIsOpen) {
    auto run = start("tring");
    // The item layout is changed and the window activated again, so both item pages exist before
    // the document opens.
    run->forma.distributer().setParam("sadrzajDokumenta", "kombinovano");
    run->forma.FormActivate();
    otvori(*run, 1);
    // Switches to the services page; the check after storing the settings shows this choice
    // survives.
    run->forma.postaviAktivnuStranicu(false);
    ASSERT_TRUE(run->forma.stavka("postavke aplikacije")->omogucena);
    ASSERT_TRUE(run->forma.stavka("Štampaj fiskalni isječak")->omogucena);

    shell::TFpostavkeFAKT postavke(run->dm1, run->forma.distributer(), run->dmFirma, run->prompt);
    run->forma.ucitajPostavkeAplikacije(postavke);
    // While a document is open, its item layout is held back, but the device kind is not.
    EXPECT_TRUE(postavke.zadrzana("sadrzajDokumenta"));
    EXPECT_FALSE(postavke.zadrzana("fiskalnaVarijanta"));
    // The choice is checked by its resulting value before storing, so a change in the list's order
    // fails here.
    postavke.izaberi("fiskalnaVarijanta", 4);
    ASSERT_EQ(postavke.polje("fiskalnaVarijanta"), "nema");
    ASSERT_TRUE(postavke.snimi());
    // Tells the form the settings were stored, which is what turns the receipt command off at
    // once.
    run->forma.postavkeSnimljene();

    EXPECT_FALSE(run->forma.stavka("Štampaj fiskalni isječak")->omogucena);
    EXPECT_FALSE(run->forma.stranicaArtikala()) << "the services page stays";
    // Earlier messages are cleared, so only what storing says is checked next.
    run->prompt.messages.clear();
    ASSERT_TRUE(run->forma.dokument().skloniDokument());
    // With no device left, storing gives no reminder about a missing receipt.
    EXPECT_TRUE(run->prompt.messages.empty()) << ::testing::PrintToString(run->prompt.messages);
    EXPECT_TRUE(run->forma.stavka("postavke aplikacije")->omogucena);
}

TEST_F(FiskalniIsjecak, AnInvoiceIsStoredPrintedAndKeepsItsNumber) {
    // Mixed case on purpose: it must still count as a device kind.
    auto run = start("Tring");
    otvori(*run, 1);
    const std::int64_t id = run->forma.dokument().zaglavlje().field("id").asInt();
    ASSERT_TRUE(run->forma.stampajFiskalniIsjecak(*wait)) << ::testing::PrintToString(run->prompt.messages);
    EXPECT_TRUE(run->prompt.messages.empty()) << "no reminder of a missing receipt while printing it: "
                                              << ::testing::PrintToString(run->prompt.messages);
    ASSERT_GT(sim->lastReceiptNumber(), 0);
    // The receipt's number from the device is written to the stored document and to the open
    // header.
    EXPECT_EQ(storedFracbr(id), sim->lastReceiptNumber());
    EXPECT_EQ(run->forma.dokument().zaglavlje().field("fracbr").asInt(), sim->lastReceiptNumber())
        << "the number is taken into the open document";
    const db::ResultSet stavke =
        prodaja->query("select count(*) as n from artdok where dokumentid=" + std::to_string(id));
    // otvori() adds one item, so exactly one stored item row shows the document was stored before
    // the device was asked.
    EXPECT_EQ(stavke.at(0, "n").asInt(), 1) << "the document was stored before it was sent";

    // A second receipt is refused before anything is stored or sent.
    EXPECT_FALSE(run->forma.stampajFiskalniIsjecak(*wait));
    EXPECT_EQ(run->prompt.messages.back(), "Fiskalni isječak za ovu fakturu je već odštampan!");
    // Two requests in total: the operator login and the one receipt. The refused second attempt
    // reached no device.
    EXPECT_EQ(sim->requestsTaken(), 2) << "the operator login and the one receipt";

    // Storing keeps the number and gives no reminder.
    ASSERT_TRUE(run->forma.dokument().skloniDokument());
    EXPECT_EQ(storedFracbr(id), sim->lastReceiptNumber());
    EXPECT_EQ(std::count(run->prompt.messages.begin(), run->prompt.messages.end(),
                         "UPOZORENJE: Niste štampali fiskalni isječak!"),
              0);

    // The next invoice of the run goes without another login.
    otvori(*run, 1);
    ASSERT_TRUE(run->forma.stampajFiskalniIsjecak(*wait));
    std::vector<std::string> vrste;
    for (const fiscal::ZapisDnevnika& z : journal())
        vrste.push_back(z.vrsta);
    // Newest first: the two receipts, then the login that came before them.
    EXPECT_EQ(vrste, (std::vector<std::string>{"racun", "racun", "prijava"}));
}

TEST_F(FiskalniIsjecak, AWorkingCopyThatNeverLearntTheNumberDoesNotEraseIt) {
    auto run = start("tring");
    otvori(*run, 1);
    const std::int64_t id = run->forma.dokument().zaglavlje().field("id").asInt();
    ASSERT_TRUE(run->forma.stampajFiskalniIsjecak(*wait));
    // As if the program had died between the device's answer and taking the number.
    db::DataSet& zaglavlje = run->forma.dokument().zaglavlje();
    // The number in the open header is overwritten with 0 and posted, as if it had never been
    // taken in.
    zaglavlje.edit();
    zaglavlje.setField("fracbr", "0");
    zaglavlje.post();
    ASSERT_TRUE(run->forma.dokument().skloniDokument());
    // Storing keeps the number already in the database instead of writing the header's 0 over it.
    EXPECT_EQ(storedFracbr(id), sim->lastReceiptNumber());
}

TEST_F(FiskalniIsjecak, OnlyInvoicesAndComplaintsAreSentAndNothingIsStoredBeforeTheCheck) {
    auto run = start("tring");
    otvori(*run, 2); // a pro-forma invoice
    const std::int64_t id = run->forma.dokument().zaglavlje().field("id").asInt();
    EXPECT_FALSE(run->forma.stampajFiskalniIsjecak(*wait));
    EXPECT_EQ(run->prompt.messages.back(), "Fiskalni isječak se štampa samo za FAKTURU i REKLAMACIJU!");
    EXPECT_EQ(sim->requestsTaken(), 0);
    // The kind check comes before storing, so no item rows exist for this document.
    EXPECT_TRUE(prodaja->query("select id from artdok where dokumentid=" + std::to_string(id)).empty())
        << "nothing was stored";
    // A complaint without the number of the receipt it refunds is stored, then refused by
    // the receipt's own check; the device is not asked to print.
    run->forma.dokument().brisiDokument(static_cast<int>(id));
    // A complaint (kind 5) without a typed receipt number.
    otvori(*run, 5);
    EXPECT_FALSE(run->forma.stampajFiskalniIsjecak(*wait));
    EXPECT_EQ(run->prompt.messages.back(),
              "Upišite broj fiskalnog isječka koji se reklamira (polje broja fiskalnog računa)!");
    // The login was sent, so the complaint's own check runs after the login and stops before any
    // print request.
    EXPECT_EQ(sim->requestsTaken(), 1) << "only the operator login";
}

TEST_F(FiskalniIsjecak, AComplaintRefundsTheReceiptWhoseNumberIsTyped) {
    auto run = start("tring");
    otvori(*run, 1);
    ASSERT_TRUE(run->forma.stampajFiskalniIsjecak(*wait));
    const std::int64_t racun = sim->lastReceiptNumber();
    ASSERT_TRUE(run->forma.dokument().skloniDokument());
    // The complaint names the receipt printed for the first invoice.
    otvori(*run, 5, std::to_string(racun));
    const std::int64_t id = run->forma.dokument().zaglavlje().field("id").asInt();
    ASSERT_TRUE(run->forma.stampajFiskalniIsjecak(*wait)) << ::testing::PrintToString(run->prompt.messages);
    // A complaint keeps the refunded receipt's number, not the number of its own refund.
    EXPECT_EQ(storedFracbr(id), racun) << "the refunded receipt's number stays";
    EXPECT_EQ(run->forma.dokument().zaglavlje().field("fracbr").asInt(), racun);
    const std::vector<fiscal::ZapisDnevnika> z = journal();
    ASSERT_GE(z.size(), 2u);
    // The refund is the newest entry and carries the device's latest number. The entry just before
    // it is a cash entry.
    EXPECT_EQ(z[0].vrsta, "povrat");
    EXPECT_EQ(z[0].brojRacuna, sim->lastReceiptNumber()) << "the refund's own number";
    EXPECT_EQ(z[1].vrsta, "unos_novca");
    // A second refund of the same complaint is refused.
    EXPECT_FALSE(run->forma.stampajFiskalniIsjecak(*wait)) << "a complaint is refunded once";
}

} // namespace

namespace {

TEST_F(FiskalniIsjecak, TheAdministrationWindowSendsTheThreeReportsAndShowsTheJournal) {
    {
        // This run lives only inside the block, so it ends before the second run starts.
        auto run = start("nema");
        shell::TFAdministracija admin(run->dm1, run->dmLokalni, run->prompt);
        for (const shell::DugmeAdministracije& d : admin.dugmad())
            if (d.grupa == "FISKALNA KASA") {
                // Without a device, only the journal button of the fiscal group is enabled.
                EXPECT_EQ(d.omoguceno, d.natpis == "FISKALNI DNEVNIK") << d.natpis;
            }
    }
    auto run = start("tring");
    shell::TFAdministracija admin(run->dm1, run->dmLokalni, run->prompt);
    for (const shell::DugmeAdministracije& d : admin.dugmad())
        if (d.grupa == "FISKALNA KASA") {
            EXPECT_TRUE(d.omoguceno) << d.natpis;
        }

    // The daily report asks first; "no" sends nothing.
    run->prompt.answers = {false, true};
    EXPECT_FALSE(admin.dnevniFiskalniIzvjestaj(*wait));
    EXPECT_EQ(sim->requestsTaken(), 0);
    EXPECT_TRUE(admin.dnevniFiskalniIzvjestaj(*wait)) << ::testing::PrintToString(run->prompt.messages);
    // Both attempts ask the same question. The first attempt stops at it and sends nothing.
    EXPECT_EQ(run->prompt.questions,
              std::vector<std::string>(2, "Ovaj izvještaj \"nulira\" vrijednosti!  Želite li nastaviti?"));
    // The state report asks nothing.
    EXPECT_TRUE(admin.presjekStanja(*wait));
    // The period dialog cancelled ends the periodic report; accepted, its dates go to the device.
    EXPECT_FALSE(admin.periodicniIzvjestaj(*wait, [](catalogue::UpitDatuma&) { return false; }));
    // Two requests: the daily report and the state report. The cancelled period dialog sent
    // nothing.
    EXPECT_EQ(sim->requestsTaken(), 2);
    // February 1 to 28. The check below shows the device gets the start date at 00:00:00 and the
    // end date at 23:59:59, written as day.month.year.
    EXPECT_TRUE(admin.periodicniIzvjestaj(*wait, [](catalogue::UpitDatuma& upit) {
        upit.postaviDatumOd(Datum{2026, 2, 1});
        upit.postaviDatumDo(Datum{2026, 2, 28});
        return true;
    }));
    EXPECT_EQ(sim->requestsTaken(), 3);

    // Counts calls so the test can see the viewer opened exactly once.
    int prikazano = 0;
    admin.fiskalniDnevnik([&](fiscal::PregledFiskalnogDnevnika& pregled) {
        ++prikazano;
        // Three rows, newest first. Column 1 holds the report kind and column 4 the confirmation
        // state.
        ASSERT_EQ(pregled.brojRedova(), 3u);
        EXPECT_EQ(pregled.celija(0, 1), "periodični izvještaj");
        EXPECT_EQ(pregled.celija(1, 1), "presjek stanja");
        EXPECT_EQ(pregled.celija(2, 1), "dnevni izvještaj");
        for (std::size_t r = 0; r < 3; ++r)
            EXPECT_EQ(pregled.celija(r, 4), "potvrđeno");
        EXPECT_NE(pregled.zapis(0).zahtjev.find("01.02.2026 00:00:00"), std::string::npos);
        EXPECT_NE(pregled.zapis(0).zahtjev.find("28.02.2026 23:59:59"), std::string::npos);
    });
    EXPECT_EQ(prikazano, 1);
}

} // namespace
