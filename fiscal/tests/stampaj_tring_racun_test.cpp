/*
 * Tests the same dispatch for the Tring XML device: requests are written to a commands folder and
 * the simulated service answers into a separate answers folder. Each Station pairs a simulator on
 * both folders with a virtual wait, the device and a journal for "kasa-1", and may be given other
 * folders for the program to write to. The tests cover confirmed receipts and their journal
 * entries, services left off the receipt and how the journal view shows amounts, refunds of
 * complaints, unconfirmed or never-seen requests, a number cleared by hand, a request that cannot
 * be written, and a program killed right after the answer.
 */
#include "core/tests/recording_prompt.h"
#include "fiscal/device_folder.h"
#include "fiscal/pregled_fiskalnog_dnevnika.h"
#include "fiscal/sim/tring_simulator.h"
#include "fiscal/tests/fiscal_company.h"
#include "fiscal/tests/journal_outcomes.h"
#include "fiscal/tests/killed_at_fault_point.h"
#include "fiscal/tests/test_files.h"
#include "fiscal/tests/virtual_wait.h"
#include "fiscal/tring/stampaj_tring_racun.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace velmora::fiscal;
using namespace velmora::fiscal::tring;
using velmora::fiscal::sim::Fault;
using velmora::fiscal::sim::TringSimulator;
using velmora::fiscal::testing::FiscalCompany;
using velmora::fiscal::testing::VirtualWait;
using velmora::testing::RecordingPrompt;

// One workstation with its device service: what the program needs to print.
struct Station {
    // The service watches `folderi`; the program writes where `programFolderi` say, the same by default.
    Station(const TringFolderi& folderi, velmora::db::Connection& prodaja,
            std::optional<TringFolderi> programFolderi = std::nullopt)
        : sim(deviceFolder(folderi.komande), deviceFolder(folderi.odgovori)), wait(sim, 3),
          device(programFolderi.value_or(folderi), prompt, wait), journal(prodaja, "kasa-1"),
          prodaja(prodaja) {}
    // Runs the whole dispatch for document `id` with empty options, reporting through `prompt`.
    bool print(int id) { return stampajTringRacun(prodaja, id, {}, device, journal, prompt); }

    RecordingPrompt prompt;
    TringSimulator sim;
    VirtualWait wait;
    TringUredjaj device;
    FiskalniDnevnik journal;
    velmora::db::Connection& prodaja;
};

class TringDispatch : public FiscalCompany {
  protected:
    void SetUp() override {
        FiscalCompany::SetUp();
        // A company made before the journal existed: the journal makes its table.
        prodaja->execute("drop table if exists fiskalni_dnevnik");
        root = velmora::fiscal::testing::freshFolder("tring-dispatch");
        // Both folders end in "/", and the answers folder lies inside the commands folder.
        folderi = {(root / "xml").string() + "/", (root / "xml" / "odgovori").string() + "/"};
        station = std::make_unique<Station>(folderi, *prodaja);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::vector<std::string> outcomes(int id, const std::string& kind) {
        return velmora::fiscal::testing::outcomes(station->journal, id, kind);
    }

    std::filesystem::path root;
    TringFolderi folderi;
    std::unique_ptr<Station> station;
};

// The journal keeps the document id as the request number and the workstation name. The request
// XML escapes "&" as "&amp;", and the answer names the receipt number field.
TEST_F(TringDispatch, TheReceiptNumberGoesIntoTheStoredDocumentAndTheJournal) {
    invoice1234();
    ASSERT_TRUE(station->print(1234)) << ::testing::PrintToString(station->prompt.messages);
    EXPECT_EQ(fracbr(1234), 1);
    auto entries = station->journal.zapisi(1234, "racun");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].ishod, "potvrdjeno");
    EXPECT_EQ(entries[0].brojRacuna, 1);
    EXPECT_EQ(entries[0].brojZahtjeva, "1234");
    EXPECT_EQ(entries[0].radnoMjesto, "kasa-1");
    EXPECT_NE(entries[0].zahtjev.find("<Naziv>Šimić &amp; sinovi d.o.o.</Naziv>"), std::string::npos);
    EXPECT_NE(entries[0].odgovor.find("<Naziv>BrojFiskalnogRacuna</Naziv>"), std::string::npos);
    // A second print is refused and sends nothing.
    EXPECT_FALSE(station->print(1234));
    EXPECT_EQ(station->prompt.messages.back(), "Fiskalni isječak za ovu fakturu je već odštampan!");
    EXPECT_EQ(station->sim.requestsTaken(), 1);
}

// Service items stay off the receipt, and the user is told by how much; the journal and its
// window show what the receipt is for.
TEST_F(TringDispatch, TheAmountOfTheServicesLeftOffTheReceiptIsSaid) {
    // Per case: `usluge` is the services amount kept off the receipt, `naIsjecku` is the amount
    // the journal stores, and `prikazIsjecka` is how the view shows it. Example: 117.00 + 50.00 =
    // 167.00 is printed, and 40.95 is announced as not on the receipt.
    const struct {
        const char* ime;
        int id;
        std::initializer_list<std::pair<int, double>> artikli;
        double usluge;
        double naIsjecku;
        const char* prikazIsjecka;
        std::vector<std::string> obavijesti;
    } slucajevi[] = {
        {"WithServices",
         1301,
         {{1, 117.00}, {3, 50.00}},
         40.95,
         167.00,
         "167,00",
         {"Usluge u iznosu od 40,95 KM nisu na fiskalnom isječku."}},
        {"ServicesOfThousands",
         1302,
         {{1, 1.17}},
         1234.5,
         1.17,
         "1,17",
         {"Usluge u iznosu od 1.234,50 KM nisu na fiskalnom isječku."}},
        {"ArticlesOnly", 1303, {{1, 1234.56}}, 0, 1234.56, "1.234,56", {}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        document(s.id, 1, 1, 1, std::to_string(s.id) + "/26", 0, s.artikli, s.usluge);
        // Notices are cleared so each case compares only its own.
        station->prompt.notices.clear();
        ASSERT_TRUE(station->print(s.id)) << ::testing::PrintToString(station->prompt.messages);
        // Amounts use "." for thousands and "," for decimals, so 1234.5 is said as "1.234,50"; no
        // services means no notice.
        EXPECT_EQ(station->prompt.notices, s.obavijesti);
        const auto entries = station->journal.zapisi(s.id, "racun");
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_DOUBLE_EQ(entries[0].iznos, s.naIsjecku);
        // The journal holds entries from earlier cases, yet row 0 must show the case just printed.
        // Column 2 holds the document id and column 6 the amount.
        PregledFiskalnogDnevnika pregled(station->journal);
        ASSERT_EQ(PregledFiskalnogDnevnika::kolone()[6], "Iznos");
        EXPECT_EQ(pregled.celija(0, 2), std::to_string(s.id));
        EXPECT_EQ(pregled.celija(0, 6), s.prikazIsjecka);
    }
}

// The refunded invoice 1234 is printed first and gets number 1. The complaint keeps 1, the refund
// gets 2, and an "unos_novca" entry is confirmed with number 0.
TEST_F(TringDispatch, AComplaintIsRefundedOnceAndKeepsBothNumbers) {
    invoice1234();
    ASSERT_TRUE(station->print(1234));
    document(1235, 5, 2, 1, "R-1/26", 1, {{1, 117.00}});
    ASSERT_TRUE(station->print(1235)) << ::testing::PrintToString(station->prompt.messages);
    EXPECT_EQ(fracbr(1235), 1); // the refunded receipt's number stays
    auto refund = station->journal.zapisi(1235, "povrat");
    ASSERT_EQ(refund.size(), 1u);
    EXPECT_EQ(refund[0].brojRacuna, 2); // the refund's own number
    EXPECT_EQ(outcomes(1235, "unos_novca"), std::vector<std::string>{"potvrdjeno/0"});
    int taken = station->sim.requestsTaken();
    EXPECT_FALSE(station->print(1235));
    EXPECT_EQ(station->prompt.messages.back(),
              "Ova reklamacija je već fiskalno vraćena isječkom broj 2; povrat se ne štampa ponovo!");
    // The refused second refund sends no request.
    EXPECT_EQ(station->sim.requestsTaken(), taken);
}

// Each fault leaves the first print unconfirmed. A non-numeric receipt number still returns true
// but stores 0. After the question, "printed" sends nothing and "not printed" sends one request,
// which gets number 2.
TEST_F(TringDispatch, AnUnconfirmedReceiptIsNotPrintedAgainBeforeTheUserSays) {
    struct Slucaj {
        Fault fault;
        bool printed; // the user's answer to "was it printed?"
        const char* firstOutcome;
    } slucajevi[] = {
        {Fault::noAnswer, true, "odstampano/0"},
        {Fault::noAnswer, false, "nije_odstampano/0"},
        {Fault::nonNumericReceiptNumber, true, "odstampano/0"},
        {Fault::halfWrittenAnswer, false, "nije_odstampano/0"},
    };
    for (const Slucaj& s : slucajevi) {
        SetUp();
        invoice1234();
        station->sim.setFault(s.fault, 1);
        EXPECT_EQ(station->print(1234), s.fault == Fault::nonNumericReceiptNumber);
        EXPECT_EQ(fracbr(1234), 0);
        int taken = station->sim.requestsTaken();
        station->prompt.answers = {s.printed};
        station->wait.retries = 0;
        EXPECT_EQ(station->print(1234), !s.printed);
        ASSERT_EQ(station->prompt.questions.size(), 1u);
        EXPECT_TRUE(
            station->prompt.questions[0].starts_with("Fiskalni uređaj nije potvrdio isječak ovog dokumenta"));
        EXPECT_EQ(station->sim.requestsTaken(), taken + (s.printed ? 0 : 1));
        EXPECT_EQ(fracbr(1234), s.printed ? 0 : 2) << int(s.fault);
        EXPECT_EQ(outcomes(1234, "racun").front(), s.firstOutcome);
        // After "printed" the document stays blocked until its number is typed in.
        if (s.printed) {
            EXPECT_FALSE(station->print(1234));
            EXPECT_EQ(station->sim.requestsTaken(), taken);
        }
        TearDown();
    }
}

// The number is cleared by hand. The next print takes the confirmed number 1 from the journal,
// writes it back and sends no second request.
TEST_F(TringDispatch, AConfirmedReceiptWhoseNumberWasClearedIsNotPrintedAgain) {
    invoice1234();
    ASSERT_TRUE(station->print(1234));
    prodaja->execute("update dokument set fracbr=0 where id=1234");
    EXPECT_TRUE(station->print(1234));
    EXPECT_EQ(station->prompt.messages.back(),
              "Fiskalni isječak za ovu fakturu je već odštampan (broj 1); broj je upisan u dokument.");
    EXPECT_EQ(fracbr(1234), 1);
    EXPECT_EQ(station->sim.requestsTaken(), 1);
}

// The stopped service never takes the request, so it is recorded as "povuceno" and the next print
// sends again without a question.
TEST_F(TringDispatch, AGivenUpRequestTheServiceNeverSawIsPrintedAgainWithoutAsking) {
    invoice1234();
    station->sim.setFault(Fault::serviceStopped, 1);
    EXPECT_FALSE(station->print(1234));
    EXPECT_EQ(outcomes(1234, "racun"), std::vector<std::string>{"povuceno/0"});
    station->sim.setFault(Fault::none);
    EXPECT_TRUE(station->print(1234));
    EXPECT_TRUE(station->prompt.questions.empty());
    EXPECT_EQ(fracbr(1234), 1);
}

// The program's commands folder is empty while the service watches the real one, so writing the
// request fails. Both stations share one journal, and the failed write's "povuceno" entry lets the
// configured station print without asking.
TEST_F(TringDispatch, ARequestThatCannotBeWrittenIsReportedAndNeverBlocksTheNextAttempt) {
    invoice1234();
    Station unconfigured(folderi, *prodaja, TringFolderi{"", folderi.odgovori});
    EXPECT_FALSE(unconfigured.print(1234));
    EXPECT_EQ(
        unconfigured.prompt.messages,
        (std::vector<std::string>{"GREŠKA! Zahtjev nije upisan u folder fiskalnog uređaja: Folder fiskalnog "
                                  "uređaja nije upisan u postavkama.",
                                  "Štampanje isječka nije uspjelo!"}));
    EXPECT_EQ(outcomes(1234, "racun"), std::vector<std::string>{"povuceno/0"});
    EXPECT_TRUE(station->print(1234));
    EXPECT_TRUE(station->prompt.questions.empty());
}

// The program is killed between the device's answer and the store (before the journal has
// the answer, and inside the transaction that stores it with the document's number); the
// next attempt finds the number in the answer the device left and prints nothing.
TEST_F(TringDispatch, TheNumberSurvivesACrashAfterTheAnswer) {
    // For each point the child uses its own connection and Station on the same folders. Number 0
    // in the document shows the child's store was not kept, and no requests taken by the parent's
    // simulator shows that number 1 came from the answer left in the answers folder.
    for (const char* point : {"fiskal-odgovor-primljen", "fiskal-odgovor-upisan"}) {
        SetUp();
        invoice1234();
        ASSERT_TRUE(velmora::fiscal::testing::killedAtFaultPoint(point, [&] {
            auto own = velmora::testing::connectToTestServer(velmora::fiscal::testing::kProdaja);
            Station crashing(folderi, *own);
            crashing.print(1234);
        }));
        EXPECT_EQ(fracbr(1234), 0) << point;
        EXPECT_TRUE(station->print(1234)) << point;
        EXPECT_EQ(fracbr(1234), 1) << point;
        EXPECT_EQ(station->sim.requestsTaken(), 0) << point;
        EXPECT_EQ(station->prompt.messages.back(),
                  "Fiskalni isječak za ovu fakturu je već odštampan (broj 1); broj je upisan u dokument.");
        EXPECT_EQ(outcomes(1234, "racun"), std::vector<std::string>{"potvrdjeno/1"});
        TearDown();
    }
}

} // namespace
