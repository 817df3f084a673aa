/*
 * Tests the HCP fiscal device path end to end against a file-based simulator. A Station wires a
 * simulator, a step wait, a PLU counter, the shared device state, the device service and the
 * journal over one sales connection. Its spavaj override records each command file the program
 * writes and advances the simulator's virtual clock, so the device's own waits drive the simulated
 * service. The HcpDevice fixture gives every test a fresh folder and station with the PLU counter
 * and refund mark reset; some tests fork children with their own connections to exercise the
 * device lock and PLU allocation across processes. The free tests at the end check command-file
 * encoding, receipt-state parsing and the simulator's refusals.
 */
#include "core/format_broja.h"
#include "core/global_tables.h"
#include "core/tests/recording_prompt.h"
#include "fiscal/hcp/hcp_uredjaj.h"
#include "fiscal/hcp/komandni_fajl.h"
#include "fiscal/hcp/stampaj_hcp_racun.h"
#include "fiscal/sim/hcp_simulator.h"
#include "fiscal/tests/fiscal_company.h"
#include "fiscal/tests/journal_outcomes.h"
#include "fiscal/tests/killed_at_fault_point.h"
#include "fiscal/tests/step_wait.h"
#include "fiscal/tests/test_files.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace velmora::fiscal;
using namespace velmora::fiscal::hcp;
using velmora::Datum;
using velmora::fiscal::sim::HcpFault;
using velmora::fiscal::sim::HcpSimulator;
using velmora::fiscal::testing::FiscalCompany;
using velmora::fiscal::testing::StepWait;
using velmora::testing::RecordingPrompt;

// This executable's own PLU counter in the installation settings.
constexpr const char* kPlu = "test_hcp_plu";
// Its own lock and refund mark of the device, which wait for nobody.
constexpr const char* kShared = "test_hcp";

using velmora::fiscal::testing::readFile;
using velmora::fiscal::testing::writeFile;

// One workstation with its device service. A silent wait lets the simulator work on the
// virtual clock and keeps every command file the program wrote, in the order written.
struct Station : Spavanje {
    // Members are built in declaration order, so prompt, sim, wait, plu and shared already exist
    // when device takes references to them, and *this is passed as the Spavanje it sleeps through.
    // The device gets the root with a trailing slash plus the silent flag. plu and shared use the
    // constructor parameter prodaja, which shadows the member of the same name.
    Station(const fs::path& root, velmora::db::Connection& prodaja, bool tiho = true)
        : root(root), sim(root), wait(sim, 3), plu(prodaja, kPlu, kZadnjiPluHcp, kPocetakPluHcp),
          shared(prodaja, kShared, 0), device({root.string() + "/", tiho}, plu, shared, prompt, wait, *this),
          journal(prodaja, "kasa-1"), prodaja(prodaja) {}
    // Called by the device whenever it waits. Each call counts a sleep, then snapshots every .xml
    // in to_fp before moving the clock, so a file the simulator takes on this step is still
    // recorded.
    void spavaj(int ms) override {
        ++sleeps;
        for (const auto& e : fs::directory_iterator(root / "to_fp")) {
            if (e.path().extension() != ".xml") continue;
            std::pair<std::string, std::string> f{e.path().filename().string(), readFile(e.path())};
            // Only the last entry is compared, so a file still waiting over several sleeps is kept
            // once. The same name with new bytes is appended again, as CMD_00001236.xml is several
            // times in the refund test.
            if (sent.empty() || sent.back() != f) sent.push_back(f);
        }
        // now is the running virtual time: three sleeps of 100 ms step the simulator to 100, 200
        // and 300.
        sim.step(now += ms);
    }
    // The empty braces pass a default-constructed argument to stampajHcpRacun; the result is
    // whether the receipt counts as printed.
    bool print(int id) { return stampajHcpRacun(prodaja, id, {}, device, journal, prompt); }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& [name, bytes] : sent)
            n.push_back(name);
        return n;
    }
    // Substring match over every message the prompt recorded, so callers can check a fragment
    // without the full text.
    bool said(const std::string& part) const {
        return std::any_of(prompt.messages.begin(), prompt.messages.end(),
                           [&](const std::string& m) { return m.find(part) != std::string::npos; });
    }
    // Exact match against a whole line of the simulator's printed journal, padding spaces
    // included.
    bool printedLine(const std::string& line) const {
        return std::find(sim.journal().begin(), sim.journal().end(), line) != sim.journal().end();
    }

    fs::path root;
    // Records messages, questions and queued answers. Tests set answers before a print that is
    // expected to ask.
    RecordingPrompt prompt;
    HcpSimulator sim;
    StepWait<HcpSimulator> wait;
    PluBrojacUPostavkama plu;
    DijeljenoStanjeUredjaja shared;
    HcpUredjaj device;
    FiskalniDnevnik journal;
    velmora::db::Connection& prodaja;
    // Virtual milliseconds summed over all sleeps; never reset during a station's life.
    std::int64_t now = 0;
    // Counts spavaj calls. The fault test compares it with 10 and 100 to tell a fast failure from
    // a full timeout.
    int sleeps = 0;
    // File name and bytes of each distinct command file, in the order first seen; tests clear it
    // to look at one print.
    std::vector<std::pair<std::string, std::string>> sent;
};

class HcpDevice : public FiscalCompany {
  protected:
    // SetUp is also called again inside the looping tests. Each call replaces the folder and the
    // station, so every case starts from an empty device and folder.
    void SetUp() override {
        FiscalCompany::SetUp();
        // Drops the journal table left by an earlier test before the new Station builds its
        // FiskalniDnevnik, so outcome lists start with only this test's records.
        prodaja->execute("drop table if exists fiskalni_dnevnik");
        root = velmora::fiscal::testing::freshFolder("hcp");
        station = std::make_unique<Station>(root, *prodaja);
        station->plu.ponisti();
        // Clears any refund mark, so povratUToku reads 0 at the start.
        station->shared.zavrsiPovrat();
    }
    void TearDown() override { fs::remove_all(root); }
    // Reads the raw counter row of kPlu from the global parameter table; at(0) requires that row
    // to exist.
    std::string counter() {
        return prodaja
            ->query("select value from " + velmora::globalTable("gparametri") +
                    " where id=" + prodaja->quote(kPlu))
            .at(0, "value")
            .asString();
    }
    // Journal outcomes of one document and kind, as "state/number" strings such as "potvrdjeno/1".
    std::vector<std::string> outcomes(int id, const std::string& kind) {
        return velmora::fiscal::testing::outcomes(station->journal, id, kind);
    }

    fs::path root;
    std::unique_ptr<Station> station;
};

TEST_F(HcpDevice, ASaleSendsItsDialogueByteForByteAndStoresItsNumber) {
    invoice1234();
    // Another exchange's answer and a file of someone else: the program leaves them alone.
    writeFile(root / "from_fp" / "RCP_00009999.ok", "");
    writeFile(root / "to_fp" / "napomena.txt", "x");
    ASSERT_TRUE(station->print(1234)) << ::testing::PrintToString(station->prompt.messages);
    // Each fixture name carries its send position as a "N_" prefix; substr(2) strips it to get the
    // file name the device must write.
    const std::vector<std::string> fixtures = {"1_PLU_00001234.xml", "2_clients.xml", "3_CMD_00001234.xml",
                                               "4_CMD_00001234.xml", "5_footer.xml",  "6_RCP_00001234.xml",
                                               "7_CMD_00001234.xml"};
    ASSERT_EQ(station->sent.size(), fixtures.size()) << ::testing::PrintToString(station->names());
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        EXPECT_EQ(station->sent[i].first, fixtures[i].substr(2));
        EXPECT_EQ(station->sent[i].second,
                  readFile(fs::path(VELMORA_FISCAL_FIXTURES) / "hcp_1234" / fixtures[i]))
            << fixtures[i];
    }
    // The prompt must stay silent on a clean sale.
    EXPECT_TRUE(station->prompt.messages.empty()) << station->prompt.messages.front();
    // The fiscal number the simulator gave, stored on the invoice.
    EXPECT_EQ(fracbr(1234), 1);
    EXPECT_EQ(outcomes(1234, "racun"), std::vector<std::string>{"potvrdjeno/1"});
    // The journal keeps the dialogue's files and the receipt state the number came from.
    const ZapisDnevnika z = station->journal.zapisi(1234, "racun").at(0);
    EXPECT_EQ(z.datoteka, "RCP_00001234.xml");
    EXPECT_NE(z.zahtjev.find(readFile(fs::path(VELMORA_FISCAL_FIXTURES) / "hcp_1234" / "6_RCP_00001234.xml")),
              std::string::npos);
    EXPECT_NE(z.odgovor.find("RECEIPT_NUMBER=\"1\" "), std::string::npos) << z.odgovor;
    // Worked example: the counter starts at kPocetakPluHcp and the invoice's two articles
    // (sim.plu().size() is 2 in the daily-report test) take two numbers, giving "12". The daily
    // report later resets it to "10".
    EXPECT_EQ(counter(), "12");
    EXPECT_TRUE(station->printedLine("FISKALNI RAČUN br. 1"));
    EXPECT_TRUE(station->printedLine("  KUPAC 420012345678 Šimić & sinovi d.o.o.   "));
    EXPECT_TRUE(station->printedLine("  UKUPNO 190.40"));
    // Nothing of the exchange is left behind (no request, no answer, no receipt state) and
    // nothing else was removed.
    std::set<std::string> left;
    // Collects what is left in both exchange folders, prefixed by folder name, for one set
    // comparison.
    for (const char* sub : {"from_fp", "to_fp"})
        for (const auto& e : fs::directory_iterator(root / sub))
            left.insert(std::string(sub) + "/" + e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"from_fp/RCP_00009999.ok", "to_fp/napomena.txt"}));
    // A second print of the invoice is refused by the number it now carries.
    station->sent.clear();
    // The stored number makes the second print fail before any file is written.
    EXPECT_FALSE(station->print(1234));
    EXPECT_TRUE(station->sent.empty());
}

TEST_F(HcpDevice, ARefundWithoutPartnerDepositsSwitchesToRefundAndIsRefundedOnce) {
    invoice1234();
    // Document 1236 is the complaint refunded against invoice 1234, carrying "R-2/26" and one item
    // of 117.00.
    document(1236, 5, 0, 1, "R-2/26", 1, {{1, 117.00}});
    ASSERT_TRUE(station->print(1234));
    station->sent.clear();
    ASSERT_TRUE(station->print(1236)) << ::testing::PrintToString(station->prompt.messages);
    // Order of the refund dialogue: cash deposit, refund switch, articles, footer off, footer,
    // receipt, then the closing command, all under the complaint's number except the numberless
    // deposit.
    EXPECT_EQ(
        station->names(),
        (std::vector<std::string>{"CMD_00000000.xml", "CMD_00001236.xml", "PLU_00001236.xml",
                                  "CMD_00001236.xml", "footer.xml", "RCP_00001236.xml", "CMD_00001236.xml"}));
    // Checks that a whole line of file i is present, framed by CR LF on both sides, so a prefix
    // match cannot pass.
    auto line = [&](std::size_t i, const std::string& l) {
        EXPECT_NE(station->sent.at(i).second.find("\r\n" + l + "\r\n"), std::string::npos)
            << station->sent.at(i).second;
    };
    line(0, "<DATA CMD=\"CASH_IN\" VALUE=\"117.00\"/>");
    line(1, "<DATA CMD=\"REFUND_ON\" NUM=\"1\"/>");
    // No partner: itemised, no customer file, no customer set.
    line(2, "<DATA BCR=\"13\" VAT=\"1\" MES=\"0\" DEP=\"0\" DSC=\"Hljeb                           \" "
            "PRC=\"117.00\"/>");
    line(3, "<DATA CMD=\"FOOTER_OFF\"/>");
    // The refund footer cites the refunded receipt's fiscal number, 1 from the sale above.
    line(4, "<DATA TEXT=\"Fisk.br.rekl.rn: 1              \" BOLD=\"false\"/>");
    line(4, "<DATA TEXT=\"Broj računa: 00001236           \" BOLD=\"false\"/>");
    line(4, "<DATA TEXT=\"Broj povrata:R-2/26             \" BOLD=\"false\"/>");
    line(5, "<DATA BCR=\"13\" VAT=\"1\" MES=\"0\" DEP=\"0\" DSC=\"Hljeb                           \" "
            "PRC=\"117.00\" "
            "AMN=\"-1.000\"/>");
    line(5, "<DATA PAY=\"0\" AMN=\"0.00\"/>");
    // The simulator's refund counter starts at 1 on this first refund.
    EXPECT_EQ(station->sim.lastRefundNumber(), 1);
    EXPECT_TRUE(station->printedLine("POVRAT br. 1 (za račun 1)"));
    EXPECT_EQ(outcomes(1236, "povrat"), std::vector<std::string>{"potvrdjeno/1"});
    EXPECT_EQ(outcomes(1236, "unos_novca"), std::vector<std::string>{"potvrdjeno/0"});
    EXPECT_EQ(fracbr(1236), 1) << "the refunded receipt's number stays in the complaint";
    // The 117.00 deposited covers the 117.00 refunded, so the drawer ends at the sale's 190.40.
    EXPECT_DOUBLE_EQ(station->sim.cashDrawer(), 190.40);
    // "Broj povrata" belongs to refunds only: the sale's footer had none.
    station->sent.clear();
    // A refunded complaint is refused before anything is sent, and the message names refund
    // receipt 1.
    EXPECT_FALSE(station->print(1236));
    EXPECT_TRUE(station->sent.empty());
    EXPECT_TRUE(station->said("već fiskalno vraćena isječkom broj 1"));
}

// A refund dialogue that stops after switching the device to refund leaves a mark, so the
// next sale of any workstation is not printed as a refund unless the user says the device is
// back to normal; a refund receipt that went through removes the mark.
TEST_F(HcpDevice, ARefundStoppedMidwayKeepsTheNextSaleFromPrintingAsARefund) {
    invoice1234();
    document(1236, 5, 0, 1, "R-2/26", 1, {{1, 117.00}});
    Station& s = *station;
    // FOOTER_OFF comes after REFUND_ON in the dialogue, so refusing it stops the refund with the
    // device still switched over. The empty name lifts the refusal again, and the shared mark must
    // then hold 1236.
    auto refundFails = [&] {
        s.sim.refuseCommand("FOOTER_OFF");
        EXPECT_FALSE(s.print(1236));
        s.sim.refuseCommand("");
        EXPECT_TRUE(s.sim.refundMode()) << "the device was left switched to refund";
        EXPECT_EQ(s.shared.povratUToku(), 1236);
    };
    ASSERT_TRUE(s.print(1234));
    // Forgets questions from the sale so the count below measures only the next print.
    s.prompt.questions.clear();
    const std::string zaostao = "ostao uključen za povrat reklamacije (dokument 1236)";

    refundFails();
    // A sale while the mark stands: "no" sends nothing.
    document(1237, 1, 1, 1, "13/26", 0, {{1, 117.00}});
    const std::size_t taken = s.sim.filesTaken().size();
    // The one queued answer declines the question about the device left in refund mode.
    s.prompt.answers = {false};
    EXPECT_FALSE(s.print(1237));
    ASSERT_EQ(s.prompt.questions.size(), 1u);
    EXPECT_NE(s.prompt.questions[0].find(zaostao), std::string::npos) << s.prompt.questions[0];
    EXPECT_EQ(s.sim.filesTaken().size(), taken) << "nothing reached the device";
    // The declined sale is journaled as withdrawn with no number.
    EXPECT_EQ(outcomes(1237, "racun"), std::vector<std::string>{"povuceno/0"});
    EXPECT_TRUE(s.said("Prvo ponovo odštampajte fiskalni isječak reklamacije (dokument 1236)"));

    // The refund printed after all uses the mode up: the sale then goes without a question.
    ASSERT_TRUE(s.print(1236)) << ::testing::PrintToString(s.prompt.messages);
    EXPECT_EQ(s.shared.povratUToku(), 0);
    s.prompt.questions.clear();
    ASSERT_TRUE(s.print(1237)) << ::testing::PrintToString(s.prompt.messages);
    EXPECT_TRUE(s.prompt.questions.empty());

    // "Yes, the device is back to normal" clears the mark and sends the sale.
    document(1238, 5, 0, 1, "R-3/26", 1, {{1, 117.00}});
    // A second stopped refund, 1238, sets the mark again for the "yes" branch.
    s.sim.refuseCommand("FOOTER_OFF");
    EXPECT_FALSE(s.print(1238));
    s.sim.refuseCommand("");
    EXPECT_EQ(s.shared.povratUToku(), 1238);
    // The device is power-cycled here, so the sale below is sent after the user answers yes.
    s.sim.powerCycle();
    document(1239, 1, 1, 1, "14/26", 0, {{1, 117.00}});
    s.prompt.answers = {true};
    EXPECT_TRUE(s.print(1239)) << ::testing::PrintToString(s.prompt.messages);
    EXPECT_EQ(s.shared.povratUToku(), 0);
}

// One workstation at a time on the device: while another process holds it, neither a
// receipt nor a report is sent; when that process dies, the server lets the device go.
TEST_F(HcpDevice, TheDeviceServesOneWorkstationAtATime) {
    invoice1234();
    // Two one-way pipes: the child reports whether it got the lock, then blocks until the parent
    // lets it exit.
    int pipeToChild[2], pipeToParent[2];
    ASSERT_EQ(pipe(pipeToChild), 0);
    ASSERT_EQ(pipe(pipeToParent), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child takes the lock through its own connection, as another workstation's process
        // would.
        auto own = velmora::testing::connectToTestServer(velmora::fiscal::testing::kProdaja);
        DijeljenoStanjeUredjaja other(*own, kShared, 0);
        const char held = other.zauzmi() ? 'y' : 'n';
        char go = 0;
        if (write(pipeToParent[1], &held, 1) != 1 || read(pipeToChild[0], &go, 1) != 1) _exit(2);
        _exit(0); // dies holding the device
    }
    char held = 0;
    ASSERT_EQ(read(pipeToParent[0], &held, 1), 1);
    // The parent goes on only once the child surely holds the lock.
    ASSERT_EQ(held, 'y');

    Station& s = *station;
    // An answer is queued in case the print asks; the print must still fail because the device is
    // busy.
    s.prompt.answers = {true};
    EXPECT_FALSE(s.print(1234));
    EXPECT_FALSE(s.device.presjekStanja());
    EXPECT_FALSE(s.device.dnevniIzvjestaj());
    EXPECT_TRUE(s.sent.empty());
    EXPECT_TRUE(s.sim.filesTaken().empty());
    EXPECT_EQ(fracbr(1234), 0);
    EXPECT_TRUE(station->journal.sviZapisi().empty()) << "nothing was sent, so nothing is unsettled";
    EXPECT_TRUE(s.said("Fiskalni uređaj koristi drugo radno mjesto"));
    // Refusal comes before any PLU number is taken, so the counter is still at its start value.
    EXPECT_EQ(counter(), std::to_string(kPocetakPluHcp)) << "no PLU numbers taken";

    // Lets the child exit with the lock still held; the server must release it once that
    // connection is gone.
    ASSERT_EQ(write(pipeToChild[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {pipeToChild[0], pipeToChild[1], pipeToParent[0], pipeToParent[1]})
        close(fd);
    // The same station succeeds now, with no retry or release on its side.
    EXPECT_TRUE(s.print(1234)) << ::testing::PrintToString(s.prompt.messages);
    EXPECT_GT(fracbr(1234), 0);
}

TEST_F(HcpDevice, ReportsSendTheirCommand) {
    struct Case {
        const char* name;
        std::function<bool(HcpUredjaj&)> run;
        std::string line;
        std::string printed;
    } cases[] = {
        {"x", [](HcpUredjaj& u) { return u.presjekStanja(); }, "<DATA CMD=\"X_REPORT\"/>",
         "PRESJEK STANJA (X)"},
        {"periodic",
         [](HcpUredjaj& u) {
             // Dates go out as DDMMYY: 1 March 2026 becomes "010326" and 31 March becomes
             // "310326".
             return u.periodicniIzvjestaj({2026, 3, 1}, {2026, 3, 31});
         },
         "<DATA CMD=\"SUMMARY_REPORT\" FROM=\"010326\" TO=\"310326\"/>",
         "PERIODIČNI IZVJEŠTAJ 010326 - 310326"},
    };
    for (const Case& c : cases) {
        station->sent.clear();
        EXPECT_TRUE(c.run(station->device)) << c.name;
        ASSERT_EQ(station->sent.size(), 1u) << c.name;
        // Reports carry no document, so their command file is numbered 00000000.
        EXPECT_EQ(station->sent[0].first, "CMD_00000000.xml") << c.name;
        // Full expected bytes: the XML declaration, the COMMAND root and the one DATA line, each
        // ended by CR LF.
        EXPECT_EQ(station->sent[0].second,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<COMMAND>\r\n" + c.line +
                      "\r\n</COMMAND>\r\n")
            << c.name;
        EXPECT_TRUE(station->printedLine(c.printed)) << c.name;
    }
    // The next answer from the service is an error; its text is shown split by "\n\r", as in the
    // expected message.
    station->sim.setFault(HcpFault::errorAnswer, 1);
    EXPECT_FALSE(station->device.presjekStanja());
    EXPECT_TRUE(station->said("OPIS GREŠKE:\n\rGreška 12\n\rNema papira"));
    // The last message is the advice that follows the error description.
    EXPECT_EQ(station->prompt.messages.back(), "Pokušajte ponovo ili zovite servis!");
}

TEST_F(HcpDevice, TheDailyReportAsksThenResetsTheArticlesAndOnlyThenTheCounter) {
    invoice1234();
    ASSERT_TRUE(station->print(1234));
    ASSERT_EQ(station->sim.plu().size(), 2u);
    station->sent.clear();
    // Declining the daily report's question sends nothing at all.
    station->prompt.answers = {false};
    EXPECT_FALSE(station->device.dnevniIzvjestaj());
    EXPECT_TRUE(station->sent.empty());

    // The device refuses to delete its articles: the day is closed, the counter stays.
    station->sim.refuseCommand("DELETE_ALL_PLU");
    station->prompt.answers = {true};
    EXPECT_TRUE(station->device.dnevniIzvjestaj());
    EXPECT_TRUE(station->said("GREŠKA - KOMANDA \"DELETE_ALL_PLU\" NIJE PROŠLA!\nOPIS GREŠKE:\n\rGreška 31"));
    EXPECT_EQ(counter(), "12");
    EXPECT_EQ(station->sim.plu().size(), 2u);

    station->sim.refuseCommand("");
    station->sent.clear();
    station->prompt.answers = {true};
    // With deletion allowed, the Z report, the sold-PLU reset and the deletion go out in that
    // order, and only then does the counter return to its start.
    EXPECT_TRUE(station->device.dnevniIzvjestaj());
    std::vector<std::string> commands;
    for (const auto& [name, bytes] : station->sent)
        commands.push_back(bytes.substr(bytes.find("CMD=")));
    EXPECT_EQ(commands, (std::vector<std::string>{"CMD=\"Z_REPORT\"/>\r\n</COMMAND>\r\n",
                                                  "CMD=\"RESET_SOLD_PLU\"/>\r\n</COMMAND>\r\n",
                                                  "CMD=\"DELETE_ALL_PLU\"/>\r\n</COMMAND>\r\n"}));
    EXPECT_EQ(counter(), "10");
    EXPECT_TRUE(station->sim.plu().empty());
    EXPECT_TRUE(station->sim.dailyTotals().empty());
}

// Each fault of the service and what the program makes of it. A fault on the articles
// (the first file) leaves nothing printed; a receipt printed without a readable number is
// unsettled and asks before any reprint.
TEST_F(HcpDevice, EachFaultOfTheServiceAndTheProgramsAnswer) {
    // printed is whether the receipt counts as on paper, outcome the journal state, message a
    // fragment the user must see, and fastFailure whether the error answer should end the wait
    // early.
    struct Case {
        HcpFault fault;
        bool printed;
        const char* outcome;
        const char* message;
        bool fastFailure;
    } cases[] = {
        {HcpFault::noAnswer, false, "povuceno/0", "Uređaj je komandu preuzeo", false},
        {HcpFault::lateAnswer, false, "povuceno/0", "Uređaj je komandu preuzeo", false},
        {HcpFault::errorAnswer, false, "greska/0", "OPIS GREŠKE:\n\rGreška 12\n\rNema papira", true},
        {HcpFault::serviceStopped, false, "povuceno/0", "Komanda je povučena", false},
        {HcpFault::noReceiptState, true, "neispravan_broj/0", "nije vratio njegov broj", false},
        {HcpFault::nonNumericReceiptNumber, true, "neispravan_broj/0", "neispravan broj računa \"A1?\"",
         false},
    };
    for (const Case& c : cases) {
        SetUp();
        invoice1234();
        // serviceStopped gets -1 and every other fault gets 1 as setFault's second argument.
        station->sim.setFault(c.fault, c.fault == HcpFault::serviceStopped ? -1 : 1);
        // Faults are told apart in failure output by their enum value.
        const std::string name = std::to_string(static_cast<int>(c.fault));
        EXPECT_EQ(station->print(1234), c.printed) << name;
        EXPECT_TRUE(station->said(c.message)) << name << ::testing::PrintToString(station->prompt.messages);
        if (!c.printed) {
            EXPECT_TRUE(station->said("GREŠKA - NIJE PROŠLA KOMANDA ZA PROGRAMIRANJE ARTIKALA!")) << name;
            EXPECT_EQ(station->prompt.messages.back(), "Račun nije ažuriran!") << name;
            // Each unprinted case fails on the first file, the articles, so nothing after it is
            // written.
            EXPECT_EQ(station->names(), std::vector<std::string>{"PLU_00001234.xml"}) << name;
        }
        if (c.fastFailure) {
            // An error answer ends the wait after fewer than 10 sleeps, while a missing or late
            // answer and a stopped service wait 100 sleeps before giving up.
            EXPECT_LT(station->sleeps, 10) << name;
        } else if (!c.printed) {
            EXPECT_EQ(station->sleeps, 100) << name;
        }
        EXPECT_EQ(fracbr(1234), 0) << name;
        EXPECT_EQ(outcomes(1234, "racun"), std::vector<std::string>{c.outcome}) << name;
        // Printing again: a receipt that may be on paper is not sent before the user says
        // it was not printed; one that surely is not goes without a question.
        station->sim.setFault(HcpFault::none);
        // The reprint runs on a restarted simulator with no fault. The queued false answers the
        // question that only the printed cases ask.
        station->sim.restart();
        station->prompt.answers = {false};
        EXPECT_TRUE(station->print(1234)) << name;
        EXPECT_EQ(station->prompt.questions.size(), c.printed ? 1u : 0u) << name;
        // Worked example: in printed cases the faulty attempt already used fiscal number 1, so the
        // reprint gets 2; unprinted cases get 1.
        EXPECT_EQ(fracbr(1234), c.printed ? 2 : 1) << name;
        // Removes this case's folder; the next iteration's SetUp makes a new one.
        TearDown();
    }
}

// The articles of a dialogue: a line per tax group with a customer, a line per item (with
// the price the customer pays) without one; the tax label by the company's VAT status.
TEST_F(HcpDevice, ArticlesByCustomerRateAndVatStatus) {
    struct Case {
        const char* name;
        int partner;
        int artikal;
        // kolicina is the item quantity and iznos its total amount, written with 3 and 2 decimals.
        double kolicina, iznos;
        bool uPDV;
        std::string line;
    } cases[] = {
        {"customer, 17 %", 1, 1, 1, 12.00, true,
         "<DATA BCR=\"11\" VAT=\"1\" MES=\"0\" DEP=\"0\" DSC=\"Ukupno stavke iz por.tarif.grupe\" "
         "PRC=\"12.00\" AMN=\"1.000\"/>"},
        {"no customer, 0 %, price per piece", 0, 3, 2, 23.40, true,
         "<DATA BCR=\"11\" VAT=\"3\" MES=\"0\" DEP=\"0\" DSC=\"Knjiga                          \" "
         "PRC=\"11.70\" AMN=\"2.000\"/>"},
        {"no customer, price that does not divide: one piece of the amount", 0, 1, 3, 10.00, true,
         "<DATA BCR=\"11\" VAT=\"1\" MES=\"0\" DEP=\"0\" DSC=\"Hljeb                           \" "
         "PRC=\"10.00\" AMN=\"1.000\"/>"},
        {"not in the VAT system", 1, 3, 1, 12.00, false,
         "<DATA BCR=\"11\" VAT=\"0\" MES=\"0\" DEP=\"0\" DSC=\"Ukupno stavke iz por.tarif.grupe\" "
         "PRC=\"12.00\" AMN=\"1.000\"/>"},
    };
    for (const Case& c : cases) {
        SetUp();
        // Starts each case with no VAT-status row, then adds "ne" only for the company outside the
        // VAT system.
        prodaja->execute("delete from parametar where id = 'firma_uPDVsistemu'");
        if (!c.uPDV) prodaja->execute("insert into parametar(id,value) values('firma_uPDVsistemu','ne')");
        // The document is made without items so exactly one artdok row, this case's, can be
        // inserted below.
        document(1240, 1, c.partner, 1, "40/26", 0, {});
        prodaja->execute("insert into artdok(dokumentid,artikalid,kolicina,iznos) values(1240," +
                         std::to_string(c.artikal) + "," + velmora::brojSTackom(c.kolicina, 3) + "," +
                         velmora::brojSTackom(c.iznos, 2) + ")");
        // Prepares the invoice and builds its dialogue without sending anything, so only the
        // generated files are checked.
        PripremaRacuna p = pripremiRacun(*prodaja, 1240, {});
        ASSERT_TRUE(p.racun) << c.name << ": " << p.poruka;
        const Dijalog d = station->device.dijalog(procitajHcpRacun(*prodaja, *p.racun));
        // Takes the receipt file out of the dialogue's steps; every case here has one.
        const KomandniFajl& rcp = std::find_if(d.koraci.begin(), d.koraci.end(), [](const KorakDijaloga& k) {
                                      return k.fajl.vrsta == VrstaFajla::receipt;
                                  })->fajl;
        EXPECT_NE(rcp.bajtovi().find("\r\n" + c.line + "\r\n"), std::string::npos) << c.name << "\n"
                                                                                   << rcp.bajtovi();
        EXPECT_TRUE(d.upozorenje.empty()) << c.name;
        // With a customer the dialogue has 7 steps, as in the first test's files; without one it
        // has 5.
        EXPECT_EQ(d.koraci.size(), c.partner ? 7u : 5u) << c.name;
        prodaja->execute("delete from parametar where id = 'firma_uPDVsistemu'");
        TearDown();
    }
    // A rate that is neither 0 % nor 17 % (group 3) goes with label "2" and a warning.
    HcpRacun r;
    r.kupacPronadjen = true;
    r.racun.grupe[3] = 12;
    const Dijalog d = station->device.dijalog(r);
    EXPECT_EQ(d.koraci.front().fajl.artikli.at(0).vat, "2");
    EXPECT_EQ(d.upozorenje, "Greška? Pojavila se PDV stopa koja nije ni 0% ni 17% !");
}

TEST_F(HcpDevice, AnOldAnswerIsNeverTakenForANewCommand) {
    invoice1234();
    // A stale ".ok" for this very PLU file and a stale receipt state with number 999 sit in the
    // answer folder before anything is sent.
    writeFile(root / "from_fp" / "PLU_00001234.ok", "");
    writeFile(root / "from_fp" / "bill_state.xml",
              "<DATA RECEIPT_NUMBER=\"999\" REFOUND_RECEIPT_NUMBER=\"0\" RECEIPT_TO_REFUND=\"0\" />\r\n");
    station->sim.setFault(HcpFault::serviceStopped);
    // With the service stopped, the stale files must not count as answers, so no number is stored.
    EXPECT_FALSE(station->print(1234));
    EXPECT_EQ(fracbr(1234), 0);
    station->sim.restart();
    // The stale state is written again after the restart; the print must still take the real
    // number 1 rather than 999.
    writeFile(root / "from_fp" / "bill_state.xml",
              "<DATA RECEIPT_NUMBER=\"999\" REFOUND_RECEIPT_NUMBER=\"0\" RECEIPT_TO_REFUND=\"0\" />\r\n");
    EXPECT_TRUE(station->print(1234));
    EXPECT_EQ(fracbr(1234), 1);
}

TEST_F(HcpDevice, WithoutSilentModeTheUserWaitsAndMayGiveUp) {
    invoice1234();
    // A second station on the same folder, without silent mode, so the wait reports to the user
    // and counts retries.
    Station prompted(root, *prodaja, false);
    prompted.sim.setFault(HcpFault::noAnswer);
    EXPECT_FALSE(prompted.print(1234));
    EXPECT_EQ(prompted.wait.poruke.front(), "DAJEM VRIJEME ZA ODGOVOR NA SLANJE KOMANDE FISKALNOM UREĐAJU!");
    EXPECT_EQ(prompted.wait.poruke.back(), "NEDOSTUPAN ODGOVOR FISKALNOG PRINTERA DA JE KOMANDA IZVRŠENA!");
    EXPECT_EQ(prompted.wait.retries, 4); // three tries again, the fourth gives up
    prompted.sim.setFault(HcpFault::none);
    // Clears the retry count so the clean print starts from zero.
    prompted.wait.retries = 0;
    EXPECT_TRUE(prompted.print(1234));
    EXPECT_EQ(fracbr(1234), 1);
}

TEST_F(HcpDevice, TheNumberSurvivesACrashAfterTheAnswer) {
    for (const char* point : {"fiskal-odgovor-primljen", "fiskal-odgovor-upisan"}) {
        SetUp();
        invoice1234();
        // The print runs on a connection of its own and must be killed at the named point, once
        // after the answer arrives and once after it is written.
        ASSERT_TRUE(velmora::fiscal::testing::killedAtFaultPoint(point, [&] {
            auto own = velmora::testing::connectToTestServer(velmora::fiscal::testing::kProdaja);
            Station crashing(root, *own);
            crashing.print(1234);
        }));
        // The server frees the killed child's device lock once it sees its connection gone;
        // the station itself does not wait for it.
        DijeljenoStanjeUredjaja cekanje(*prodaja, kShared, 10);
        ASSERT_TRUE(cekanje.zauzmi()) << point;
        cekanje.oslobodi();
        EXPECT_EQ(fracbr(1234), 0) << point;
        // The receipt was printed but its number never stored: the user is asked first.
        station->prompt.answers = {true};
        // The receipt may be on paper, so the print asks first and, even with this answer, sends
        // nothing.
        EXPECT_FALSE(station->print(1234)) << point;
        EXPECT_EQ(station->prompt.questions.size(), 1u) << point;
        EXPECT_TRUE(station->sent.empty()) << point;
        TearDown();
    }
}

// Two workstations dispatching receipts on one device at the same time never get the same
// PLU number: each process takes the numbers of its dialogues through its own connection.
TEST_F(HcpDevice, TwoConcurrentDispatchesNeverShareAPluNumber) {
    invoice1234();
    // Enough dialogues per process that the two children's counter updates interleave.
    constexpr int kDialogues = 150;
    std::vector<pid_t> children;
    for (int w = 0; w < 2; ++w) {
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto own = velmora::testing::connectToTestServer(velmora::fiscal::testing::kProdaja);
            // Each child writes into its own subfolder so the two simulators do not share files.
            Station s(root / ("ws" + std::to_string(w)), *own);
            PripremaRacuna p = pripremiRacun(*own, 1234, {});
            const HcpRacun racun = procitajHcpRacun(*own, *p.racun);
            std::ofstream out(root / ("plu" + std::to_string(w)));
            for (int i = 0; i < kDialogues; ++i) {
                // Each dialogue takes fresh PLU numbers for the articles of its first step; only
                // the numbers are written out.
                const Dijalog d = s.device.dijalog(racun);
                for (const ArtikalData& a : d.koraci.front().fajl.artikli)
                    out << a.bcr << '\n';
            }
            // Closing explicitly flushes and checks the stream, because _exit skips destructors.
            out.close(); // _exit flushes nothing
            _exit(out ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<int> all;
    std::size_t taken = 0;
    for (int w = 0; w < 2; ++w) {
        std::ifstream in(root / ("plu" + std::to_string(w)));
        for (int n; in >> n; ++taken) {
            // Every number handed out is above the start value.
            EXPECT_GT(n, kPocetakPluHcp);
            all.insert(n);
        }
    }
    // Worked example: 2 processes × 150 dialogues × 2 articles gives 600 numbers.
    EXPECT_EQ(taken, 2u * kDialogues * 2);
    // A number given twice would collapse in the set and make it smaller than the count.
    EXPECT_EQ(all.size(), taken) << "a PLU number was given twice";
    // The counter ends exactly 600 above its start, so no number was skipped either.
    EXPECT_EQ(counter(), std::to_string(kPocetakPluHcp + 2 * kDialogues * 2));
}

} // namespace

namespace {

TEST(HcpCommandFile, PadsCutsAndEscapesEveryValue) {
    struct Case {
        const char* name;
        std::function<void(KomandniFajl&)> fill;
        std::string line;
    } cases[] = {
        {"name of 30 characters cut to 24",
         [](KomandniFajl& f) {
             f.vrsta = VrstaFajla::clients;
             // The 30-character name is cut to 24 characters counted as letters, not UTF-8 bytes:
             // "Trgovinsko preduzeće Žut" has 24 characters and more bytes.
             f.klijent = ClientsData{"1", "Trgovinsko preduzeće Žuta ruža", "A", "B"};
         },
         "<DATA IBK=\"1\" NAME=\"Trgovinsko preduzeće Žut\" ADDRESS=\"A                       \" "
         "TOWN=\"B                       \"/>"},
        {"ampersand written after padding, longer than 24",
         [](KomandniFajl& f) {
             f.vrsta = VrstaFajla::clients;
             // Padding and cutting come before escaping: "A&B" is padded to 24 characters, then &
             // becomes &amp;, so the written value is longer than 24. IBK gets escaped but not
             // padded.
             f.klijent = ClientsData{"<1&'\">", "A&B", "", ""};
         },
         "<DATA IBK=\"&lt;1&amp;&#39;&quot;&gt;\" NAME=\"A&amp;B                     \" "
         "ADDRESS=\"                        \" TOWN=\"                        \"/>"},
        {"article name and payment code",
         [](KomandniFajl& f) {
             f.vrsta = VrstaFajla::receipt;
             // The article name is padded to 32 and its quotes escaped. The price is written with
             // 2 decimals, the amount with 3 and the discount value with 2.
             f.artikli.push_back({7, "1", "0", "0", "Vino \"Žilavka\" 0,75", 12.5, 2, 1.25, true});
             f.placanja.push_back({"K<1>", 23.75});
         },
         "<DATA BCR=\"7\" VAT=\"1\" MES=\"0\" DEP=\"0\" DSC=\"Vino &quot;Žilavka&quot; 0,75             \" "
         "PRC=\"12.50\" AMN=\"2.000\" DS_VALUE=\"1.25\" DISCOUNT=\"true\"/>\r\n<DATA PAY=\"K&lt;1&gt;\" "
         "AMN=\"23.75\"/>"},
        {"footer text cut to 32",
         [](KomandniFajl& f) {
             f.vrsta = VrstaFajla::footer;
             // The footer line is cut to 32 characters, ending at "što", before its & is escaped.
             f.podnozje.push_back("Broj povrata:R-1/26 & ostalo što je predugo");
         },
         "<DATA TEXT=\"Broj povrata:R-1/26 &amp; ostalo što\" BOLD=\"false\"/>"},
        {"command argument",
         [](KomandniFajl& f) {
             // Command arguments are escaped but not padded.
             f = komanda("SET_CLIENT", {{"NUM", "12\"3"}}, "00000057");
         },
         "<DATA CMD=\"SET_CLIENT\" NUM=\"12&quot;3\"/>"},
    };
    for (const Case& c : cases) {
        KomandniFajl f;
        c.fill(f);
        const std::string b = f.bajtovi();
        EXPECT_NE(b.find("\r\n" + c.line + "\r\n"), std::string::npos) << c.name << "\n" << b;
    }
    // A command without a document number is named with eight zeros.
    EXPECT_EQ(komanda("X_REPORT").imeFajla(), "CMD_00000000.xml");
    EXPECT_EQ(brojFajla(57), "00000057");
    // The answer name keeps the base name and swaps the extension.
    EXPECT_EQ(imeOdgovora("clients.xml", ".err"), "clients.err");
}

TEST(HcpReceiptState, ReadsEachNumberByItsName) {
    struct Case {
        std::string bytes;
        std::optional<std::array<std::string, 3>> numbers;
    } cases[] = {
        {"<?xml?>\r\n<X>\r\n<DATA RECEIPT_NUMBER=\"15\" REFOUND_RECEIPT_NUMBER=\"3\" RECEIPT_TO_REFUND=\"9\" "
         "/>\r\n",
         std::array<std::string, 3>{"15", "3", "9"}},
        {"<DATA REFOUND_RECEIPT_NUMBER=\"4\" RECEIPT_NUMBER=\"16\" RECEIPT_TO_REFUND=\"0\" />",
         std::array<std::string, 3>{"16", "4", "0"}},
        {"<DATA REFOUND_RECEIPT_NUMBER=\"4\" />", std::array<std::string, 3>{"", "4", ""}},
        {"<?xml?>\r\n<X/>\r\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // Attributes are found by name, so their order does not matter; a missing one reads as an
        // empty string, and a text with no DATA element gives nothing.
        std::optional<StanjeRacuna> s = procitajStanjeRacuna(c.bytes);
        ASSERT_EQ(s.has_value(), c.numbers.has_value()) << c.bytes;
        if (s) {
            EXPECT_EQ((std::array<std::string, 3>{s->brojRacuna, s->brojPovrata, s->racunZaPovrat}),
                      *c.numbers);
        }
    }
}

// The simulator refuses every file that breaks the layout, with its reason in the ".err" answer.
TEST(HcpService, RefusesMalformedFiles) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n";
    const std::string dsc = "Ukupno stavke iz por.tarif.grupe";
    // Wraps a body in the standard declaration and the given root element, each line ended by CR
    // LF.
    auto file = [&](const std::string& root, const std::string& body) {
        return head + "<" + root + ">\r\n" + body + "</" + root + ">\r\n";
    };
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"line feed without CR", "CMD_00000000.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<COMMAND>\n<DATA "
         "CMD=\"X_REPORT\"/>\n</COMMAND>\n",
         "prvi red nije XML deklaracija s CR LF"},
        {"root of another kind", "PLU_00000001.xml", file("COMMAND", "<DATA CMD=\"X_REPORT\"/>\r\n"),
         "korijen datoteke nije PLU"},
        {"unescaped ampersand", "footer.xml",
         file("FOOTER", "<DATA TEXT=\"A & B                           \" BOLD=\"false\"/>\r\n"),
         "red nije propisani DATA element"},
        {"name not padded", "PLU_00000001.xml",
         file("PLU", "<DATA BCR=\"11\" VAT=\"1\" MES=\"0\" DEP=\"0\" DSC=\"Hljeb\" PRC=\"1.00\"/>\r\n"),
         "DSC nije dopunjen ili odsječen na 32 znakova"},
        {"attributes out of order", "PLU_00000001.xml",
         file("PLU", "<DATA BCR=\"11\" VAT=\"1\" PRC=\"1.00\" DSC=\"" + dsc + "\"/>\r\n"),
         "atribut DSC nije na svom mjestu"},
        {"price with a comma", "PLU_00000001.xml",
         file("PLU", "<DATA BCR=\"11\" VAT=\"1\" DSC=\"" + dsc + "\" PRC=\"1,00\"/>\r\n"),
         "neispravna vrijednost PRC: \"1,00\""},
        {"article never programmed", "RCP_00000001.xml",
         file("RECEIPT", "<DATA BCR=\"11\" VAT=\"1\" DSC=\"" + dsc + "\" PRC=\"1.00\" AMN=\"1.000\"/>\r\n"),
         "PLU 11 nije programiran ovako"},
        {"customer never programmed", "CMD_00000001.xml",
         file("COMMAND", "<DATA CMD=\"SET_CLIENT\" NUM=\"42\"/>\r\n"), "klijent 42 nije programiran"},
        {"refund of a receipt never printed", "CMD_00000001.xml",
         file("COMMAND", "<DATA CMD=\"REFUND_ON\" NUM=\"5\"/>\r\n"), "reklamira se nepostojeći račun 5"},
        {"summary period backwards", "CMD_00000000.xml",
         file("COMMAND", "<DATA CMD=\"SUMMARY_REPORT\" FROM=\"020326\" TO=\"010326\"/>\r\n"),
         "period počinje poslije kraja"},
        {"unknown command", "CMD_00000000.xml", file("COMMAND", "<DATA CMD=\"OPEN_DRAWER\"/>\r\n"),
         "nepoznata komanda \"OPEN_DRAWER\""},
        {"unknown file name", "cmd_1.xml", file("COMMAND", "<DATA CMD=\"X_REPORT\"/>\r\n"),
         "nepoznato ime komandne datoteke"},
    };
    const fs::path root = velmora::fiscal::testing::freshFolder("hcp-service");
    for (const Case& c : cases) {
        // Each case gets an empty folder and a new simulator, so one file's answer cannot leak
        // into the next.
        fs::remove_all(root);
        HcpSimulator sim(root);
        writeFile(root / "to_fp" / c.file, c.bytes);
        // CMD.OK is written next to the command file before the simulator steps.
        writeFile(root / "to_fp" / "CMD.OK", "");
        // Steps the simulator at time 0 and again at 1000 ms, then expects its ".err" answer.
        sim.step(0);
        sim.step(1000);
        const fs::path err = root / "from_fp" / imeOdgovora(c.file, ".err");
        ASSERT_TRUE(fs::exists(err)) << c.name;
        EXPECT_NE(readFile(err).find(c.reason), std::string::npos) << c.name << ": " << readFile(err);
        // A refused file must never also get an ".ok" answer.
        EXPECT_FALSE(fs::exists(root / "from_fp" / imeOdgovora(c.file, ".ok"))) << c.name;
    }
    fs::remove_all(root);
}

} // namespace
