/*
 * Tests `TremolUredjaj` end to end against `TremolSimulator`, which works on the upiti, odgovori
 * and greske folders under a fresh temporary root. A `StepWait` runs the simulator on a virtual
 * clock through each wait, and a `RecordingPrompt` stores messages and questions and hands out
 * scripted yes/no answers. Restarts go through `SimulatorRestart`, which restarts the simulator
 * instead of running a command. Printing through `Station::print` also writes outcomes to the
 * `FiskalniDnevnik` in `prodaja` and the receipt number into the document. The tests cover sales,
 * refunds with their cash deposit, reports, every simulated fault, error files, service restarts,
 * unsettled receipts and a crash after the answer. A last group checks that the simulator itself
 * refuses malformed requests.
 */
#include "core/tests/recording_prompt.h"
#include "fiscal/device_folder.h"
#include "fiscal/sim/tremol_simulator.h"
#include "fiscal/tests/fiscal_company.h"
#include "fiscal/tests/journal_outcomes.h"
#include "fiscal/tests/killed_at_fault_point.h"
#include "fiscal/tests/step_wait.h"
#include "fiscal/tests/test_files.h"
#include "fiscal/tremol/stampaj_tremol_racun.h"
#include "fiscal/tremol/tremol_uredjaj.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace velmora::fiscal;
using namespace velmora::fiscal::tremol;
using velmora::Datum;
using velmora::fiscal::sim::TremolFault;
using velmora::fiscal::sim::TremolSimulator;
using velmora::fiscal::testing::FiscalCompany;
using velmora::fiscal::testing::StepWait;
using velmora::testing::RecordingPrompt;

using velmora::fiscal::testing::readFile;
using velmora::fiscal::testing::writeFile;

// Restarting the service restarts the simulator, and the user waits again; what was run is kept.
struct SimulatorRestart : PokretacPrograma {
    SimulatorRestart(TremolSimulator& s, StepWait<TremolSimulator>& w) : sim(s), wait(w) {}
    // Records the split argument list, restarts the simulator and resets `retries` so the user
    // waits the full `giveUpAfter` showings again. Returning 0 reports the program as having run
    // successfully.
    int pokreni(const std::vector<std::string>& argumenti) override {
        runs.push_back(argumenti);
        sim.restart();
        wait.retries = 0;
        return 0;
    }
    TremolSimulator& sim;
    StepWait<TremolSimulator>& wait;
    std::vector<std::vector<std::string>> runs;
};

// One workstation with its device service.
struct Station {
    // The members are built in declaration order, and this list follows that order. `wait` needs
    // `sim`, `restarter` needs both, and `device` needs `prompt`, `wait` and `restarter`, so
    // reordering the fields would bind references to members not yet built. Each folder path is
    // passed with a trailing slash. With a wait of 3, the user gives up after three showings.
    Station(const fs::path& root, velmora::db::Connection& prodaja, std::string restart = {})
        : sim(root / "upiti", root / "odgovori", root / "greske"), wait(sim, 3), restarter(sim, wait),
          device({(root / "upiti").string() + "/", (root / "odgovori").string() + "/",
                  (root / "greske").string() + "/", "", "", std::move(restart)},
                 prompt, wait, restarter),
          journal(prodaja, "kasa-1"), prodaja(prodaja) {}
    // Runs the full print flow: the device exchange, the journal and the stored receipt number.
    bool print(int id) { return stampajTremolRacun(prodaja, id, {}, device, journal, prompt); }
    // Lines of the simulator journal that start with a space are details; only the header lines
    // remain, one for each printed document.
    std::vector<std::string> printed() const {
        std::vector<std::string> lines;
        for (const std::string& line : sim.journal())
            if (!line.starts_with(" ")) lines.push_back(line);
        return lines;
    }

    RecordingPrompt prompt;
    TremolSimulator sim;
    StepWait<TremolSimulator> wait;
    SimulatorRestart restarter;
    TremolUredjaj device;
    FiskalniDnevnik journal;
    velmora::db::Connection& prodaja;
};

class TremolDevice : public FiscalCompany {
  protected:
    // Dropping the journal table means no outcome from an earlier test can be found. `freshFolder`
    // empties this process's temporary root, and a new `Station` gets a new simulator. Loop tests
    // call `SetUp` and `TearDown` themselves for each case.
    void SetUp() override {
        FiscalCompany::SetUp();
        prodaja->execute("drop table if exists fiskalni_dnevnik");
        root = velmora::fiscal::testing::freshFolder("tremol");
        station = std::make_unique<Station>(root, *prodaja);
    }
    void TearDown() override { fs::remove_all(root); }
    // Returns the journal outcomes for one document and kind, such as "potvrdjeno/1"
    // (state/number).
    std::vector<std::string> outcomes(int id, const std::string& kind) {
        return velmora::fiscal::testing::outcomes(station->journal, id, kind);
    }

    fs::path root;
    std::unique_ptr<Station> station;
};

// The tax-group totals 140.40 ("2") and 50.00 ("4") add up to the 190.40 in the drawer. The
// device's first number, 1, is stored in fracbr, and the answer file stays in odgovori.
TEST_F(TremolDevice, ASaleGetsItsNumberIntoTheStoredDocumentAndTheJournal) {
    invoice1234();
    ASSERT_TRUE(station->print(1234)) << ::testing::PrintToString(station->prompt.messages);
    EXPECT_EQ(fracbr(1234), 1);
    EXPECT_EQ(outcomes(1234, "racun"), std::vector<std::string>{"potvrdjeno/1"});
    EXPECT_EQ(station->printed(), std::vector<std::string>{"FISKALNI RAČUN br. 1  kupac Šimić   sinovi d.o"});
    EXPECT_DOUBLE_EQ(station->sim.dailyTotals().at("2"), 140.40);
    EXPECT_DOUBLE_EQ(station->sim.dailyTotals().at("4"), 50.00);
    EXPECT_DOUBLE_EQ(station->sim.cashDrawer(), 190.40);
    EXPECT_EQ(station->wait.poruke.front(), "DAJEM VRIJEME ZA ODGOVOR NA SLANJE KOMANDE FISKALNOM UREĐAJU!");
    EXPECT_TRUE(fs::exists(root / "odgovori" / "00001234.out"));
    EXPECT_TRUE(station->prompt.messages.empty());
}

// Document 1 is paid by transfer, so the drawer holds nothing before the refund. The refund
// deposits 117.00 first and then pays it out, which leaves 0. The deposit is journalled as
// "potvrdjeno/0", and the refund takes number 2 after receipt 1. A second print of the complaint
// is refused with a message that names the earlier refund.
TEST_F(TremolDevice, ARefundDepositsItsAmountFirstAndIsRefundedOnce) {
    document(1, 1, 1, 1, "1/26", 0, {{1, 117.00}});
    complaint1235();
    prodaja->execute("update dokument set fracbr = 1 where id = 1235");
    prodaja->execute("update dokument set placanjeid = 2 where id = 1");
    ASSERT_TRUE(station->print(1));
    // Paid by transfer: no cash in the drawer before the refund's deposit.
    ASSERT_TRUE(station->print(1235)) << ::testing::PrintToString(station->prompt.messages);
    EXPECT_EQ(station->printed(),
              (std::vector<std::string>{"FISKALNI RAČUN br. 1  kupac Šimić   sinovi d.o", "UNOS NOVCA 117.00",
                                        "POVRAT br. 2 (za račun 1)  kupac Žuti cvijet"}));
    EXPECT_DOUBLE_EQ(station->sim.cashDrawer(), 0);
    EXPECT_EQ(fracbr(1235), 1);
    EXPECT_EQ(outcomes(1235, "povrat"), std::vector<std::string>{"potvrdjeno/2"});
    EXPECT_EQ(outcomes(1235, "unos_novca"), std::vector<std::string>{"potvrdjeno/0"});
    EXPECT_FALSE(station->print(1235));
    EXPECT_EQ(station->prompt.messages.back(),
              "Ova reklamacija je već fiskalno vraćena isječkom broj 2; povrat se ne štampa ponovo!");
}

// With `giveUpAfter` at 100, no wait is abandoned. The first daily report is declined at its
// question and sends nothing, so only three requests reach the simulator: X, the period report and
// one Z.
TEST_F(TremolDevice, ReportsAndTheDailyReportAsksFirst) {
    station->wait.giveUpAfter = 100;
    TremolUredjaj& d = station->device;
    EXPECT_TRUE(d.presjekStanja());
    EXPECT_TRUE(d.periodicniIzvjestaj(Datum{2024, 3, 1}, Datum{2024, 3, 31}));
    station->prompt.answers = {false, true};
    EXPECT_FALSE(d.dnevniIzvjestaj());
    EXPECT_TRUE(d.dnevniIzvjestaj());
    EXPECT_EQ(station->sim.requestsTaken(), 3);
    EXPECT_EQ(station->printed(),
              (std::vector<std::string>{"PRESJEK STANJA (X)", "PERIODIČNI IZVJEŠTAJ 2024-03-01 - 2024-03-31",
                                        "DNEVNI IZVJEŠTAJ (Z)"}));
    EXPECT_TRUE(station->prompt.messages.empty());
}

// The fault applies to one request. The device's error code, OPOS code and text are shown,
// followed by a second message for the failed command.
TEST_F(TremolDevice, AReportWithAnErrorCodeFailsWithItsCodeAndText) {
    station->sim.setFault(TremolFault::errorAnswer, 1);
    EXPECT_FALSE(station->device.presjekStanja());
    EXPECT_EQ(
        station->prompt.messages,
        (std::vector<std::string>{"GREŠKA - KOMANDA NIJE PROŠLA!\nGreška fiskalnog uređaja 12 (OPOS 106): "
                                  "Nema papira",
                                  "Neuspješna komanda za nuliranje i reset artikala!"}));
}

// One simulated fault with what `stampajRacun` must return, whether confirmed and which number,
// and the single message it must show.
struct FaultCase {
    const char* name;
    TremolFault fault;
    bool printed;
    std::optional<int> number;
    std::string message;
};

// Each case starts from a fresh station and folder and calls `device.stampajRacun` directly, not
// `print`, so only the device result and its prompt message are checked. A non-numeric receipt
// number still counts as confirmed, because the device did print, but it gives no number.
TEST_F(TremolDevice, EachFaultOfTheServiceAndTheProgramsAnswer) {
    const std::string failed = "GREŠKA - IZGLEDA DA NIJE PROŠLA KOMANDA ZA STAVKE RAČUNA!\n";
    const FaultCase cases[] = {
        {"service stopped", TremolFault::serviceStopped, false, std::nullopt,
         failed + "Fiskalni uređaj nije odgovorio. Zahtjev je povučen prije nego što ga je uređaj preuzeo."},
        {"no answer", TremolFault::noAnswer, false, std::nullopt,
         failed + "Fiskalni uređaj nije odgovorio. Uređaj je zahtjev preuzeo: provjerite na uređaju da li je "
                  "izvršen!"},
        {"late answer", TremolFault::lateAnswer, false, std::nullopt,
         failed + "Fiskalni uređaj nije odgovorio. Uređaj je zahtjev preuzeo: provjerite na uređaju da li je "
                  "izvršen!"},
        {"error code", TremolFault::errorAnswer, false, std::nullopt,
         failed + "Greška fiskalnog uređaja 12 (OPOS 106): Nema papira"},
        {"half-written answer", TremolFault::halfWrittenAnswer, false, std::nullopt,
         failed + "Fiskalni uređaj nije odgovorio. Neispravan odgovor: odgovor nije potpun XML dokument. "
                  "Uređaj je "
                  "zahtjev preuzeo: provjerite na uređaju da li je izvršen!"},
        {"receipt number that is no number", TremolFault::nonNumericReceiptNumber, true, std::nullopt,
         "Fiskalni uređaj je odštampao isječak, ali je vratio neispravan broj računa \"A1?\". Provjerite na "
         "uređaju broj odštampanog isječka prije bilo kakvog ponovnog štampanja!"},
    };
    for (const FaultCase& c : cases) {
        SetUp();
        invoice1234();
        station->sim.setFault(c.fault, 1);
        PripremaRacuna p = pripremiRacun(*prodaja, 1234, {});
        ASSERT_TRUE(p.racun);
        RezultatRacuna r = station->device.stampajRacun(procitajTremolRacun(*prodaja, *p.racun));
        EXPECT_EQ(r.potvrdjen, c.printed) << c.name;
        EXPECT_EQ(r.brojRacuna, c.number) << c.name;
        EXPECT_EQ(station->prompt.messages, std::vector<std::string>{c.message}) << c.name;
        TearDown();
    }
}

// Two steps let the simulator take the hand-written request and write its error file. The refund
// of receipt "77", which the device never printed, is then refused through an error file of its
// own. The device shows that file's text after "OPIS GREŠKE:".
TEST_F(TremolDevice, AnErrorFileFailsAtOnceAndIsShownLineByLine) {
    invoice1234();
    // The program writes an item line the service cannot read: a description it refuses.
    writeFile(root / "upiti" / "00000099.xml", "<?xml version=\"1.0\"?>\n<x/>\n");
    station->sim.step(0);
    station->sim.step(1000);
    EXPECT_EQ(readFile(root / "greske" / "00000099.xml"),
              "Neispravan zahtjev: prvi red nije XML deklaracija s CR LF\r\n");
    // A refund of a receipt the device never printed: refused in an error file.
    complaint1235();
    PripremaRacuna p = pripremiRacun(*prodaja, 1235, {});
    ASSERT_TRUE(p.racun);
    RezultatRacuna r = station->device.posaljiRacun(procitajTremolRacun(*prodaja, *p.racun));
    EXPECT_FALSE(r.potvrdjen);
    EXPECT_EQ(
        station->prompt.messages,
        std::vector<std::string>{"GREŠKA - IZGLEDA DA NIJE PROŠLA KOMANDA ZA STAVKE RAČUNA!\nOPIS "
                                 "GREŠKE:\n\rNeispravan zahtjev: reklamira se nepostojeći račun \"77\""});
    // Answered within the first wait: no "NEDOSTUPAN" prompt.
    EXPECT_EQ(station->wait.poruke.size(), 1u);
    // The other request's error file is not this exchange's to remove.
    EXPECT_TRUE(fs::exists(root / "greske" / "00000099.xml"));
}

// The service stays stopped until the restart. Answering yes runs the command once, split into
// three arguments with the quoted "tremol fp" kept whole, and the print then succeeds with number
// 1. The question is asked exactly once.
TEST_F(TremolDevice, AStoppedServiceIsRestartedOnceWhenTheUserAgrees) {
    station = std::make_unique<Station>(root, *prodaja, "/usr/bin/systemctl restart \"tremol fp\"");
    invoice1234();
    station->sim.setFault(TremolFault::serviceStopped);
    station->prompt.answers = {true};
    ASSERT_TRUE(station->print(1234)) << ::testing::PrintToString(station->prompt.messages);
    EXPECT_EQ(fracbr(1234), 1);
    ASSERT_EQ(station->restarter.runs.size(), 1u);
    EXPECT_EQ(station->restarter.runs[0],
              (std::vector<std::string>{"/usr/bin/systemctl", "restart", "tremol fp"}));
    EXPECT_EQ(station->prompt.questions,
              std::vector<std::string>{
                  "Tremol FP Server ne odgovara. Da li da ga ponovo pokrenem i sačekam odgovor?"});
}

// The default `Station` has an empty restart command. A stopped service then just fails the print,
// with no program run and no question asked.
TEST_F(TremolDevice, WithoutARestartCommandNothingIsRunOrAsked) {
    invoice1234();
    station->sim.setFault(TremolFault::serviceStopped);
    EXPECT_FALSE(station->print(1234));
    EXPECT_TRUE(station->restarter.runs.empty());
    EXPECT_TRUE(station->prompt.questions.empty());
}

// Commands are split on spaces and tabs. Double quotes group words and `""` yields an empty
// argument, while `;` has no special meaning and stays inside its word. A blank command gives no
// arguments at all. `SistemskiPokretac` returns the program's exit status, and a program that
// cannot be started returns 127.
TEST(TremolRestartCommand, IsCutIntoArgumentsWithoutAShell) {
    EXPECT_EQ(argumentiKomande("  a b\t\"c d\" \"\" e;rm"),
              (std::vector<std::string>{"a", "b", "c d", "", "e;rm"}));
    EXPECT_TRUE(argumentiKomande("   ").empty());
    SistemskiPokretac pokretac;
    EXPECT_EQ(pokretac.pokreni({"/bin/sh", "-c", "exit 3"}), 3);
    EXPECT_EQ(pokretac.pokreni({"/nonexistent/program"}), 127);
}

// The first print loses its answer and leaves the receipt unsettled. On the retry the user must
// first say whether it was printed. Yes means nothing is sent again and fracbr stays 0. No means
// the receipt is sent again, two requests are taken, and the device's second number, 2, is stored.
TEST_F(TremolDevice, AnUnsettledReceiptIsNotPrintedAgainBeforeTheUserSays) {
    for (bool printed : {true, false}) {
        SetUp();
        invoice1234();
        station->sim.setFault(TremolFault::noAnswer, 1);
        EXPECT_FALSE(station->print(1234));
        EXPECT_EQ(station->prompt.messages.back(), "Račun nije ažuriran!");
        station->prompt.answers = {printed};
        station->wait.retries = 0; // the user is patient again
        EXPECT_EQ(station->print(1234), !printed);
        ASSERT_EQ(station->prompt.questions.size(), 1u);
        EXPECT_TRUE(
            station->prompt.questions[0].starts_with("PAŽNJA! IZUZETNO VAŽNO JE DA TAČNO ODGOVORITE:"));
        EXPECT_EQ(station->sim.requestsTaken(), printed ? 1 : 2);
        EXPECT_EQ(fracbr(1234), printed ? 0 : 2);
        TearDown();
    }
}

// For each fault point, the print runs with its own connection and station on the same folders and
// is expected to be killed at that point, before fracbr is written. A new print must then recover
// number 1 without the simulator taking any request and must journal one confirmed outcome.
TEST_F(TremolDevice, TheNumberSurvivesACrashAfterTheAnswer) {
    for (const char* point : {"fiskal-odgovor-primljen", "fiskal-odgovor-upisan"}) {
        SetUp();
        invoice1234();
        ASSERT_TRUE(velmora::fiscal::testing::killedAtFaultPoint(point, [&] {
            auto own = velmora::testing::connectToTestServer(velmora::fiscal::testing::kProdaja);
            Station crashing(root, *own);
            crashing.print(1234);
        }));
        EXPECT_EQ(fracbr(1234), 0) << point;
        EXPECT_TRUE(station->print(1234)) << point;
        EXPECT_EQ(fracbr(1234), 1) << point;
        EXPECT_EQ(station->sim.requestsTaken(), 0) << point;
        EXPECT_EQ(outcomes(1234, "racun"), std::vector<std::string>{"potvrdjeno/1"});
        TearDown();
    }
}

} // namespace

namespace {

// The simulator refuses every request that breaks the layout, with its reason in the error file.
TEST(TremolService, RefusesMalformedRequests) {
    // Each case is one malformed request. The simulator must answer it only in greske, prefixed
    // "Neispravan zahtjev: ", and issue no receipt number.
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n";
    const std::string item = "<Item Description=\"Uk.tarif.grupa 2\" Quantity=\"1.000\" Price=\"10.00\" "
                             "VatInfo=\"2\" Department=\"1\" "
                             "UnitName=\"01\"/>\r\n";
    const std::string open = "<TremolFpServer Command=\"Receipt\">\r\n", close = "</TremolFpServer>\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"declaration without CR", "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n" + open + item + close,
         "prvi red nije XML deklaracija s CR LF"},
        {"attributes out of order",
         head + "<TremolFpServer Command=\"Receipt\" CompanyName=\"A\" CompanyID=\"1\">\r\n" + item + close,
         "atribut CompanyID elementa TremolFpServer nije na svom mjestu"},
        {"unescaped ampersand",
         head + "<TremolFpServer Command=\"Receipt\" CompanyName=\"A & B\">\r\n" + item + close,
         "znak & koji nije escapiran"},
        {"customer name longer than 18",
         head + "<TremolFpServer Command=\"Receipt\" CompanyName=\"Devetnaest znakova!\">\r\n" + item + close,
         "CompanyName je duži od 18 znakova"},
        {"two elements on one line", head + open + item.substr(0, item.size() - 2) + item + close,
         "red elementa Item nije propisanog oblika"},
        {"payment before an item",
         head + open + "<Payment Type=\"Gotovina\" Amount=\"10.00\" />\r\n" + item + close,
         "element Item nije na svom mjestu"},
        {"quantity with the wrong decimals",
         head + open +
             "<Item Description=\"A\" Quantity=\"12.500\" Price=\"10.00\" VatInfo=\"2\" Department=\"1\" "
             "UnitName=\"01\"/>\r\n" +
             close,
         "količina nije propisanog oblika: 12.500"},
        {"payment that is not the total",
         head + open + item + "<Payment Type=\"Gotovina\" Amount=\"9.00\" />\r\n" + close,
         "plaćanje nije jednako zbiru stavki"},
        {"refund with a payment",
         head + open +
             "<Item Description=\"A\" Quantity=\"1.000\" Price=\"-10.00\" VatInfo=\"2\" Department=\"1\" "
             "UnitName=\"01\"/>\r\n<Payment Type=\"Gotovina\" Amount=\"10.00\" />\r\n" +
             close,
         "povrat s plaćanjem"},
        {"report with a body", head + "<TremolFpServer Command=\"Report\" Type=\"DailyX\">\r\n" + close,
         "oblik elementa TremolFpServer ne odgovara komandi Report"},
        {"period backwards",
         head + "<TremolFpServer Command=\"Report\" Type=\"Date\" Start=\"2024-04-01\" End=\"2024-03-31\" "
                "/>\r\n",
         "period počinje poslije kraja"},
        {"cash out of an empty drawer",
         head + "<TremolFpServer Command=\"CashOut\">\r\n<Cash Amount=\"1.00\" />\r\n" + close,
         "nema dovoljno gotovine u kasi"},
    };
    // The root is emptied again before each case, and a new simulator is built, so an error file
    // or drawer amount from one case cannot reach the next. Cash out is refused only because each
    // new simulator starts with an empty drawer.
    const fs::path root = velmora::fiscal::testing::freshFolder("tremol-sim");
    for (const Case& c : cases) {
        fs::remove_all(root);
        TremolSimulator sim(root / "upiti", root / "odgovori", root / "greske");
        writeFile(root / "upiti" / "00000001.xml", c.bytes);
        sim.step(0);
        sim.step(1000);
        EXPECT_EQ(readFile(root / "greske" / "00000001.xml"),
                  std::string("Neispravan zahtjev: ") + c.reason + "\r\n")
            << c.name;
        EXPECT_FALSE(fs::exists(root / "odgovori" / "00000001.out")) << c.name;
        EXPECT_EQ(sim.lastReceiptNumber(), 0) << c.name;
    }
    fs::remove_all(root);
}

} // namespace
