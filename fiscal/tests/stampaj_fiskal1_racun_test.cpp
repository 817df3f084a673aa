/*
 * Tests that printing a document's fiscal receipt through the Fiskal1 text-file device stores the
 * receipt number in the document and records every attempt in the fiscal journal. Each test builds
 * a Station: a simulated device service watching a fresh folder, a wait that steps that simulator,
 * a PLU counter kept in the settings row 'test_plu', and a journal for workstation "kasa-1".
 * Faults set on the simulator stand for busy, missing or never-seen answers. The tests check which
 * journal outcome each fault leaves and whether a later attempt sends the command again. Crash
 * tests kill a forked child at a named fault point, and the parent's station must then recover the
 * number.
 */
#include "core/global_tables.h"
#include "core/tests/recording_prompt.h"
#include "fiscal/device_folder.h"
#include "fiscal/plu_brojac.h"
#include "fiscal/sim/fiskal1_simulator.h"
#include "fiscal/tests/fiscal_company.h"
#include "fiscal/tests/journal_outcomes.h"
#include "fiscal/tests/killed_at_fault_point.h"
#include "fiscal/tests/step_wait.h"
#include "fiscal/tests/test_files.h"
#include "fiscal/textfile/stampaj_fiskal1_racun.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace velmora::fiscal;
using namespace velmora::fiscal::textfile;
using velmora::fiscal::sim::Fiskal1Fault;
using velmora::fiscal::sim::Fiskal1Simulator;
using velmora::fiscal::testing::FiscalCompany;
using velmora::fiscal::testing::StepWait;
using velmora::testing::RecordingPrompt;

// One workstation with its device service.
struct Station {
    // prompt, sim, wait and plu are declared before device, so they are built before device takes
    // them; inside this list `prodaja` is the parameter, not the later-declared member. The device
    // gets the folder with a trailing "/".
    Station(const fs::path& folder, velmora::db::Connection& prodaja)
        : sim(deviceFolder(folder.string())), wait(sim, 3), plu(prodaja, "test_plu", kZadnjiPluFiskal1),
          device({folder.string() + "/", 2}, plu, prompt, wait), journal(prodaja, "kasa-1"),
          prodaja(prodaja) {}
    // Runs the whole dispatch for document `id` with empty options, reporting through `prompt`.
    bool print(int id) { return stampajFiskal1Racun(prodaja, id, {}, device, journal, prompt); }

    RecordingPrompt prompt;
    Fiskal1Simulator sim;
    StepWait<Fiskal1Simulator> wait;
    PluBrojacUPostavkama plu;
    Fiskal1Uredjaj device;
    FiskalniDnevnik journal;
    velmora::db::Connection& prodaja;
};

class Fiskal1Dispatch : public FiscalCompany {
  protected:
    // Each test starts with no journal table and no 'test_plu' row, so PLU numbering and journal
    // entries begin anew; the looping tests call SetUp and TearDown themselves, and each call
    // replaces the station.
    void SetUp() override {
        FiscalCompany::SetUp();
        prodaja->execute("drop table if exists fiskalni_dnevnik");
        prodaja->execute("delete from " + velmora::globalTable("gparametri") + " where id='test_plu'");
        root = velmora::fiscal::testing::freshFolder("fiskal1-dispatch");
        folder = root / "temp";
        station = std::make_unique<Station>(folder, *prodaja);
    }
    void TearDown() override { fs::remove_all(root); }
    std::vector<std::string> outcomes(int id, const std::string& kind) {
        return velmora::fiscal::testing::outcomes(station->journal, id, kind);
    }

    fs::path root, folder;
    std::unique_ptr<Station> station;
};

// The first confirmed receipt gets number 1, and the journal keeps the request file's name, the
// request text and the service's answer.
TEST_F(Fiskal1Dispatch, TheReceiptNumberGoesIntoTheStoredDocumentAndTheJournal) {
    invoice1234();
    ASSERT_TRUE(station->print(1234)) << ::testing::PrintToString(station->prompt.messages);
    EXPECT_EQ(fracbr(1234), 1);
    auto entries = station->journal.zapisi(1234, "racun");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].ishod, "potvrdjeno");
    EXPECT_EQ(entries[0].brojRacuna, 1);
    EXPECT_EQ(entries[0].datoteka, "racunF1234.INP");
    EXPECT_TRUE(entries[0].zahtjev.starts_with("Q,1,______,_,__;1;Broj fakture-računa:12/26\r\n"));
    EXPECT_EQ(entries[0].odgovor, "Command;racunF1234\r\nLastReceiptNumber;1\r\n");
    EXPECT_TRUE(station->prompt.messages.empty());
}

// Under the old numbering both documents' lines had PLU 32559 and the device refused the
// second; here both print.
TEST_F(Fiskal1Dispatch, Documents55And57BothPrintWithTheirOwnPlus) {
    document(55, 1, 1, 1, "55/26", 0, {{3, 20.00}});
    document(57, 1, 1, 1, "57/26", 0, {{1, 117.00}, {3, 20.00}});
    EXPECT_TRUE(station->print(55));
    EXPECT_TRUE(station->print(57));
    EXPECT_EQ(fracbr(55), 1);
    EXPECT_EQ(fracbr(57), 2);
    // Document 55 has one line and document 57 has two, so 1 + 2 = 3 PLUs reach the simulator;
    // article 3's lines do not share one.
    EXPECT_EQ(station->sim.plus().size(), 3u);
    EXPECT_TRUE(station->prompt.messages.empty()) << station->prompt.messages.front();
}

// With the busy fault the print still returns true, but number 0 is neither stored in the document
// nor taken as known.
TEST_F(Fiskal1Dispatch, ABusyAnswerGivenUpNeverStoresReceiptNumberZero) {
    invoice1234();
    // The answer stays busy longer than the user waits.
    station->sim.setBusyMs(60000);
    station->sim.setFault(Fiskal1Fault::busyAnswer, 1);
    EXPECT_TRUE(station->print(1234));
    EXPECT_EQ(fracbr(1234), 0);
    EXPECT_EQ(outcomes(1234, "racun"), std::vector<std::string>{"potvrdjeno/0"});
    // Printing again sends nothing while the number is not known.
    int taken = station->sim.commandsTaken();
    // A fresh prompt, so only this attempt's messages are compared.
    station->prompt = RecordingPrompt{};
    EXPECT_FALSE(station->print(1234));
    EXPECT_EQ(station->sim.commandsTaken(), taken);
    EXPECT_EQ(
        station->prompt.messages,
        std::vector<std::string>{"Fiskalni isječak ovog dokumenta je već odštampan, ali broj isječka nije "
                                 "poznat. Upišite ga u dokument s trake fiskalnog uređaja."});
    // Once the service has finished the answer, the next attempt takes its number.
    station->sim.step(station->wait.now + 60000);
    EXPECT_TRUE(station->print(1234));
    EXPECT_EQ(fracbr(1234), 1);
    EXPECT_EQ(station->sim.commandsTaken(), taken);
    EXPECT_EQ(outcomes(1234, "racun"), std::vector<std::string>{"potvrdjeno/1"});
}

// Document 1 is printed first and gets receipt 1; the update makes the complaint refer to it. The
// refund's own number 2 goes to the journal while the document keeps 1, and the refused second
// refund leaves the count at 2 commands.
TEST_F(Fiskal1Dispatch, AComplaintIsRefundedOnceAndKeepsTheRefundedNumber) {
    document(1, 1, 1, 1, "1/26", 0, {{1, 117.00}});
    complaint1235();
    prodaja->execute("update dokument set fracbr = 1 where id = 1235");
    ASSERT_TRUE(station->print(1));
    ASSERT_TRUE(station->print(1235)) << ::testing::PrintToString(station->prompt.messages);
    EXPECT_EQ(fracbr(1235), 1);
    EXPECT_EQ(outcomes(1235, "povrat"), std::vector<std::string>{"potvrdjeno/2"});
    EXPECT_FALSE(station->print(1235));
    EXPECT_EQ(station->prompt.messages.back(),
              "Ova reklamacija je već fiskalno vraćena isječkom broj 2; povrat se ne štampa ponovo!");
    EXPECT_EQ(station->sim.commandsTaken(), 2);
}

// Each pass answers the question "was it printed?" differently. "Yes" records "odstampano/0",
// sends nothing and returns false; "no" records "nije_odstampano/0" and sends the command again,
// which is confirmed as number 2.
TEST_F(Fiskal1Dispatch, AnUnsettledReceiptIsNotPrintedAgainBeforeTheUserSays) {
    for (bool printed : {true, false}) {
        SetUp();
        invoice1234();
        station->sim.setFault(Fiskal1Fault::noAnswer, 1);
        EXPECT_FALSE(station->print(1234));
        EXPECT_EQ(station->prompt.messages.back(), "Štampanje isječka nije uspjelo!");
        station->prompt.answers = {printed};
        station->wait.retries = 0; // the user is patient again
        EXPECT_EQ(station->print(1234), !printed);
        ASSERT_EQ(station->prompt.questions.size(), 1u);
        EXPECT_TRUE(station->prompt.questions[0].starts_with(
            "Fiskalni uređaj nije potvrdio isječak ovog dokumenta poslan "));
        EXPECT_EQ(station->sim.commandsTaken(), printed ? 1 : 2);
        EXPECT_EQ(fracbr(1234), printed ? 0 : 2);
        const std::vector<std::string> expected =
            printed ? std::vector<std::string>{"odstampano/0"}
                    : std::vector<std::string>{"nije_odstampano/0", "potvrdjeno/2"};
        EXPECT_EQ(outcomes(1234, "racun"), expected);
        TearDown();
    }
}

// A stopped service never takes the command, so the journal shows "povuceno" and the next attempt
// sends again without asking.
TEST_F(Fiskal1Dispatch, ACommandTheServiceNeverSawIsPrintedAgainWithoutAsking) {
    invoice1234();
    station->sim.setFault(Fiskal1Fault::serviceStopped);
    EXPECT_FALSE(station->print(1234));
    station->sim.setFault(Fiskal1Fault::none); // the service is started
    station->wait.retries = 0;                 // the user is patient again
    EXPECT_TRUE(station->print(1234));
    EXPECT_TRUE(station->prompt.questions.empty());
    EXPECT_EQ(fracbr(1234), 1);
    EXPECT_EQ(outcomes(1234, "racun"), (std::vector<std::string>{"povuceno/0", "potvrdjeno/1"}));
}

// The program is killed (through the fault-point hook) right after the answer, and inside
// the transaction that stores it; the next attempt finds the number in the answer the
// service left and prints nothing.
TEST_F(Fiskal1Dispatch, TheNumberSurvivesACrashAfterTheAnswer) {
    // For each point the child uses its own connection and Station on the same folder. Number 0 in
    // the document shows the child's store was not kept, and 0 commands taken by the parent's
    // simulator shows that number 1 came from the answer the child's service left.
    for (const char* point : {"fiskal-odgovor-primljen", "fiskal-odgovor-upisan"}) {
        SetUp();
        invoice1234();
        ASSERT_TRUE(velmora::fiscal::testing::killedAtFaultPoint(point, [&] {
            auto own = velmora::testing::connectToTestServer(velmora::fiscal::testing::kProdaja);
            Station crashing(folder, *own);
            crashing.print(1234);
        }));
        EXPECT_EQ(fracbr(1234), 0) << point;
        EXPECT_TRUE(station->print(1234)) << point;
        EXPECT_EQ(fracbr(1234), 1) << point;
        EXPECT_EQ(station->sim.commandsTaken(), 0) << point;
        EXPECT_EQ(station->prompt.messages.back(),
                  "Fiskalni isječak za ovu fakturu je već odštampan (broj 1); broj je upisan u dokument.");
        EXPECT_EQ(outcomes(1234, "racun"), std::vector<std::string>{"potvrdjeno/1"});
        TearDown();
    }
}

} // namespace
