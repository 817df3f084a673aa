// velmora-cli fiscal: receipts and reports through the same device dispatch as the window,
// against the device simulator, which a thread of the test runs on the real clock and lets
// answer at once. Exit 0 only when the device confirmed.

#include "app/console_timed_wait.h"
#include "app/tests/cli_runner.h"
#include "core/global_tables.h"
#include "core/tests/test_database.h"
#include "fiscal/sim/tring_simulator.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

using velmora::testing::CliOutcome;
using velmora::testing::cliScratchFile;
using velmora::testing::cliScratchFolder;
using velmora::testing::runCli;

// The company and year flags passed to every velmora-cli call here; SetUpTestSuite creates company
// 923 for 2026.
const std::string firma = "--company 923 --year 2026";

// The service, answering every request as soon as it sees it.
class RunningService {
  public:
    // Steps the simulator about every 5 ms on a background thread, passing milliseconds elapsed on
    // the steady clock since start. With answer delay 0, a request is answered on the first step
    // that sees it. The fault lets a test make the simulator misbehave.
    RunningService(const std::filesystem::path& commands, const std::filesystem::path& answers,
                   velmora::fiscal::sim::Fault fault = velmora::fiscal::sim::Fault::none)
        : sim(commands, answers) {
        sim.setAnswerDelayMs(0);
        sim.setFault(fault);
        // Members are constructed in declaration order and the thread is started in the body, so
        // sim and stop_ already exist when the thread first reads them.
        thread_ = std::thread([this] {
            const auto start = std::chrono::steady_clock::now();
            while (!stop_) {
                sim.step(std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    // Stops and joins the thread, so once the service is reset the simulator no longer touches the
    // folder and the test can inspect it.
    ~RunningService() {
        stop_ = true;
        thread_.join();
    }
    velmora::fiscal::sim::TringSimulator sim; // read only while the program is not running

  private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class FiscalCli : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dropCompany();
        CliOutcome created = runCli("company create --id 923 --name 'Fiskal CLI d.o.o.' --year 2026 --demo");
        ASSERT_EQ(created.exitCode, 0) << created.output << created.errors;
    }
    static void TearDownTestSuite() { dropCompany(); }
    static void dropCompany() {
        auto connection = velmora::testing::connectToTestServer();
        velmora::kreirajGlobalneTabele(*connection);
        for (const char* kind : {"prodaja", "finansije", "materijal", "opl"})
            connection->execute(std::string("drop database if exists ") + kind + "_923_2026");
        connection->execute("delete from " + velmora::globalTable("firma") + " where id=923");
        connection->execute("delete from " + velmora::globalTable("baza") + " where fid=923");
    }
    // Clears documents and the fiscal log, wipes the scratch folder, and points the device command
    // and answer paths into it, each ending in a slash. The service starts last, after the wipe
    // and the settings.
    void SetUp() override {
        for (const char* table : {"dokument", "artdok", "usldok"})
            db->execute(std::string("delete from ") + table);
        db->execute("drop table if exists fiskalni_dnevnik");
        folder = std::filesystem::path(cliScratchFolder()) / "tring";
        std::filesystem::remove_all(folder);
        setting("fiskalnaVarijanta", "tring");
        setting("TRING_CommandPath", folder.string() + "/");
        setting("TRING_AnswerPath", (folder / "odgovori").string() + "/");
        // Initialisation is off here. The report test turns it on and then expects a prijava entry
        // before each report in the log.
        setting("TRING_radiInicijalizaciju", "ne");
        service = std::make_unique<RunningService>(folder, folder / "odgovori");
    }
    void TearDown() override { service.reset(); }
    // Inserts the parameter or, when its id already exists, overwrites its value.
    void setting(const std::string& id, const std::string& value) {
        db->execute("insert into parametar(id,value) values(" + db->quote(id) + "," + db->quote(value) +
                    ") on duplicate key update value=values(value)");
    }
    // A stored invoice of two articles; its id.
    std::string invoice() {
        // The returned id is the output text before the first tab.
        CliOutcome out = runCli("document create " + firma + " --from " +
                                cliScratchFile("racun.json", R"({"partner": 1, "date": "2026-03-20",
                                  "items": [{"article": 1, "quantity": 2}, {"article": 2, "quantity": 1}]})"));
        EXPECT_EQ(out.exitCode, 0) << out.errors;
        return out.output.substr(0, out.output.find('\t'));
    }
    std::int64_t fracbr(const std::string& id) {
        return db->query("select fracbr from dokument where id=" + id).rows()[0][0].asInt();
    }

    std::unique_ptr<velmora::db::Connection> db = velmora::testing::connectToTestServer("prodaja_923_2026");
    std::filesystem::path folder;
    std::unique_ptr<RunningService> service;
};

TEST_F(FiscalCli, AReceiptIsConfirmedOnceAndItsNumberStored) {
    const std::string id = invoice();
    CliOutcome out = runCli("fiscal receipt " + firma + " --document " + id);
    ASSERT_EQ(out.exitCode, 0) << out.errors;
    const std::int64_t broj = fracbr(id);
    // A confirmed receipt stores a positive receipt number in the document's fracbr.
    EXPECT_GT(broj, 0);
    EXPECT_NE(out.output.find("broj fiskalnog računa u dokumentu: " + std::to_string(broj)),
              std::string::npos)
        << out.output;
    CliOutcome again = runCli("fiscal receipt " + firma + " --document " + id);
    // The second receipt is refused with exit 1, the stored number stays as it was, and the log
    // holds one receipt entry.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.errors.find("Fiskalni isječak za ovu fakturu je već odštampan!"), std::string::npos)
        << again.errors;
    EXPECT_EQ(fracbr(id), broj);
    service.reset();
    EXPECT_EQ(db->query("select count(*) from fiskalni_dnevnik where vrsta='racun'").rows()[0][0].asInt(), 1);
}

TEST_F(FiscalCli, ReportsRunOnlyWhenConfirmedAndAsked) {
    struct Slucaj {
        std::string arguments;
        int exitCode;
        const char* says;
    } slucajevi[] = {
        {"--kind x", 0, "Fiskalni izvještaj potvrđen."},
        {"--kind periodic --from 2026-03-01 --to 2026-03-31", 0, "Fiskalni izvještaj potvrđen."},
        {"--kind daily", 1, "pokrenite ga s --yes"},
        {"--kind daily --yes", 0, "Fiskalni izvještaj potvrđen."},
        {"--kind weekly", 2, "--kind mora biti daily, x ili periodic"},
        {"--kind periodic --from 2026-03-01", 2, "traži --from"},
        {"--kind x --from 2026-03-01 --to 2026-03-02", 2, "samo uz --kind periodic"},
        {"--kind periodic --from 2026-04-01 --to 2026-03-01", 2, "je poslije"},
    };
    // With initialisation on, each confirmed report is logged after a prijava entry. The three
    // confirmed reports therefore give six entries, and refused calls log nothing.
    setting("TRING_radiInicijalizaciju", "da");
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.arguments);
        CliOutcome out = runCli("fiscal report " + firma + " " + s.arguments);
        EXPECT_EQ(out.exitCode, s.exitCode) << out.errors;
        // The expected text may be on either stream, so both are searched.
        EXPECT_NE((out.output + out.errors).find(s.says), std::string::npos) << out.output << out.errors;
    }
    service.reset();
    const auto z = db->query("select vrsta, ishod, zahtjev, odgovor from fiskalni_dnevnik order by id");
    std::vector<std::string> vrste;
    for (std::size_t i = 0; i < z.size(); ++i) {
        vrste.push_back(z.at(i, "vrsta").asString());
        EXPECT_EQ(z.at(i, "ishod").asString(), "potvrdjeno") << z.at(i, "zahtjev").asString() << "\n"
                                                             << z.at(i, "odgovor").asString();
    }
    EXPECT_EQ(vrste,
              (std::vector<std::string>{"prijava", "presjek", "prijava", "periodicni", "prijava", "dnevni"}));
}

TEST_F(FiscalCli, NoDeviceOrAnUnsupportedKindEndsWithoutSending) {
    struct Slucaj {
        const char* varijanta;
        const char* says;
    } slucajevi[] = {{"nema", "Fiskalni uređaj nije odabran"},
                     {"", "Fiskalni uređaj nije odabran"},
                     {"Epson", "nema implementacije"},
                     {"klasik", "Nije implementirano!"}};
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.varijanta);
        setting("fiskalnaVarijanta", s.varijanta);
        CliOutcome out = runCli("fiscal report " + firma + " --kind x");
        EXPECT_EQ(out.exitCode, 1);
        EXPECT_NE(out.errors.find(s.says), std::string::npos) << out.errors;
    }
    service.reset();
    // After the service is stopped, no command file by this name is in the folder, so nothing
    // reached the device.
    EXPECT_FALSE(std::filesystem::exists(folder / "StampatiPresjekStanja.xml"));
}

// A service that never answers: the command gives up after its retries instead of waiting
// for ever, and the request it took back cannot be printed late.
TEST_F(FiscalCli, AServiceThatNeverAnswersEndsTheCommand) {
    const std::string id = invoice();
    service.reset();
    // The invoice is made first; the running service is then replaced by one set to the
    // serviceStopped fault.
    service = std::make_unique<RunningService>(folder, folder / "odgovori",
                                               velmora::fiscal::sim::Fault::serviceStopped);
    CliOutcome out = runCli("fiscal receipt " + firma + " --document " + id);
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_NE(out.errors.find("Odustajem nakon"), std::string::npos) << out.errors;
    EXPECT_NE(out.errors.find("Štampanje isječka nije uspjelo!"), std::string::npos) << out.errors;
    // The document keeps fracbr 0, and the receipt's command file is gone from the folder.
    EXPECT_EQ(fracbr(id), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "stampatifiskalniracun.xml"));
}

// A receipt the device confirmed without a receipt number leaves the document without one: the
// command says so and fails, and never prints a receipt number 0.
TEST_F(FiscalCli, AConfirmationWithoutAReceiptNumberEndsTheCommandWithAnError) {
    const std::string id = invoice();
    service.reset();
    // The replacement service answers with the nonNumericReceiptNumber fault.
    service = std::make_unique<RunningService>(folder, folder / "odgovori",
                                               velmora::fiscal::sim::Fault::nonNumericReceiptNumber);
    CliOutcome out = runCli("fiscal receipt " + firma + " --document " + id);
    EXPECT_EQ(out.exitCode, 1) << out.output;
    EXPECT_NE(out.errors.find("Fiskalni uređaj nije vratio broj fiskalnog računa za dokument " + id),
              std::string::npos)
        << out.errors;
    EXPECT_EQ(out.output.find("broj fiskalnog računa u dokumentu: 0"), std::string::npos) << out.output;
    // The failed receipt leaves fracbr at 0.
    EXPECT_EQ(fracbr(id), 0);
}

// An earlier receipt of the document that the device never confirmed: whether it was printed
// is a question for a person at the device, so the command sends nothing and says so.
TEST_F(FiscalCli, AnUnconfirmedEarlierReceiptIsNeverSentAgainFromTheCommandLine) {
    const std::string id = invoice();
    CliOutcome first = runCli("fiscal receipt " + firma + " --document " + id);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    // As if the device had never answered that receipt.
    db->execute("update fiskalni_dnevnik set ishod='poslano', brojracuna=0 where vrsta='racun'");
    db->execute("update dokument set fracbr=0 where id=" + id);
    std::filesystem::remove(folder / "odgovori" / "stampatifiskalniracun.xml");
    CliOutcome again = runCli("fiscal receipt " + firma + " --document " + id);
    // The repeat exits 1, asks whether the receipt was printed, and sends nothing. The log still
    // holds one receipt entry, still 'poslano'.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.errors.find("Da li je taj isječak odštampan?"), std::string::npos) << again.errors;
    EXPECT_NE(again.errors.find("Ništa nije poslano uređaju."), std::string::npos) << again.errors;
    service.reset();
    EXPECT_EQ(db->query("select count(*) from fiskalni_dnevnik where vrsta='racun'").rows()[0][0].asInt(), 1);
    EXPECT_EQ(db->query("select ishod from fiskalni_dnevnik where vrsta='racun'").rows()[0][0].asString(),
              "poslano");
}

// The console wait: one round of the bar per showing, a bounded number of retries per exchange.
TEST(ConsoleTimedWait, WaitsOneRoundAndGivesUpAfterItsRetries) {
    std::vector<int> slept;
    // Two retries; the callback records each requested sleep in milliseconds instead of sleeping.
    velmora::ConsoleTimedWait wait(2, [&](int ms) { slept.push_back(ms); });
    EXPECT_TRUE(wait.prikazi("DAJEM VRIJEME", velmora::fiscal::savjetCekanja, 6));
    EXPECT_TRUE(wait.prikazi("NEDOSTUPAN", "Možete malo sačekati", 20));
    EXPECT_TRUE(wait.prikazi("NEDOSTUPAN", "Možete malo sačekati", 20));
    EXPECT_FALSE(wait.prikazi("NEDOSTUPAN", "Možete malo sačekati", 20));
    // Traced: the first showing with 6 records 1700, and the two NEDOSTUPAN showings with 20
    // record 500 each. The third NEDOSTUPAN answers false and records nothing.
    EXPECT_EQ(slept, (std::vector<int>{1700, 500, 500}));
    // The next exchange has its retries again.
    EXPECT_TRUE(wait.prikazi("DAJEM VRIJEME", velmora::fiscal::savjetCekanja, 20));
    EXPECT_TRUE(wait.prikazi("NEDOSTUPAN", "Možete malo sačekati", 90));
    // After the DAJEM VRIJEME showing restores the retries, NEDOSTUPAN with 90 answers true and
    // records 200.
    EXPECT_EQ(slept.back(), 200);
}

} // namespace
