// velmora-cli killed while it creates a document, and run again. What a killed run leaves is
// its own: the window never offers it, the next velmora-cli run that opens the company gives
// it up, and the window's own draft of the same company on the same workstation stays as it
// was. With --reference a call retried after a kill, or made twice at once, creates one
// document. The program is killed for real, at the fault points of document create.

#include "app/tests/cli_runner.h"
#include "core/data_module.h"
#include "core/db/data_set.h"
#include "core/global_tables.h"
#include "core/radna_baza_firme.h"
#include "core/tests/test_database.h"
#include "documents/draft_registry.h"
#include "documents/prozor_dokumenta.h"
#include "shell/izbor_firme.h"
#include "shell/tests/shell_fixture.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace velmora;
using velmora::testing::CliOutcome;
using velmora::testing::cliScratchFile;
using velmora::testing::cliScratchFolder;
using velmora::testing::runCli;

// The company and year flags passed to every velmora-cli call here; SetUpTestSuite creates company
// 979 for 2026, so these flags select it.
const std::string firma = "--company 979 --year 2026";
// The company's sales database: the company connection opens it, and radnaBazaFirme derives the
// working database's name from it.
const char* prodaja = "prodaja_979_2026";
// The window and the scripts run on one workstation.
const char* stanica = "kasa-979";
// The scripts register drafts under this name, which is the window's name with a suffix. Tests
// tell the two sides' drafts apart by comparing draft_owner rows against the two names.
const char* stanicaSkripte = "kasa-979 (velmora-cli)";
// Remark a reserved placeholder row carries: the registry prefix followed by the workstation name.
// Queries match primjedba exactly against it to find one side's reserved row.
const std::string oznakaProzora = std::string(documents::DraftRegistry::placeholderPrefix) + stanica;
const std::string oznakaSkripte = std::string(documents::DraftRegistry::placeholderPrefix) + stanicaSkripte;

class DocumentCrashCli : public ::testing::Test {
  protected:
    // Runs once per suite. Setting the workstation here lets both the forked window and every
    // spawned velmora-cli inherit it. The inherited fault point is cleared so that company
    // creation is not killed. The scratch JSON has one article line and one service line, so a
    // committed document has exactly one artdok row and one usldok row.
    static void SetUpTestSuite() {
        setenv("VELMORA_WORKSTATION", stanica, 1);
        unsetenv("VELMORA_FAULT_POINT");
        // Dropping first lets the suite start clean even when an earlier run never reached
        // TearDownTestSuite.
        dropCompany();
        CliOutcome created =
            runCli("company create --id 979 --name 'Prekinute skripte d.o.o.' --year 2026 --demo");
        ASSERT_EQ(created.exitCode, 0) << created.output << created.errors;
        dokument = cliScratchFile("dokument.json", R"({"partner": 1, "items": [{"article": 1, "quantity": 2}],
            "services": [{"service": 1, "quantity": 3}]})");
    }
    static void TearDownTestSuite() {
        dropCompany();
        unsetenv("VELMORA_WORKSTATION");
    }
    // Removes the four yearly databases, the working database whose name derives from
    // VELMORA_WORKING_DATABASE and the sales database, and then the company's rows in the global
    // firma and baza tables. Every drop uses "if exists", so it also runs on a server where the
    // company was never made.
    static void dropCompany() {
        auto connection = velmora::testing::connectToTestServer();
        kreirajGlobalneTabele(*connection); // this executable's own, new on a new server
        for (const char* kind : {"prodaja", "finansije", "materijal", "opl"})
            connection->execute(std::string("drop database if exists ") + kind + "_979_2026");
        connection->execute("drop database if exists " +
                            radnaBazaFirme(std::getenv("VELMORA_WORKING_DATABASE"), prodaja));
        connection->execute("delete from " + globalTable("firma") + " where id=979");
        connection->execute("delete from " + globalTable("baza") + " where fid=979");
    }
    // Empties the document tables in both databases and drops the draft registry and the reference
    // table. The loop tests call it again by hand, because gtest calls it only once per test.
    void SetUp() override {
        for (const char* table : {"dokument", "artdok", "usldok"}) {
            company->execute(std::string("delete from ") + table);
            working->execute(std::string("delete from ") + table);
        }
        working->execute("drop table if exists draft_owner");
        company->execute("drop table if exists referenca_dokumenta");
    }

    // Callers pass a table name, optionally followed by a where clause, which is appended to
    // "select count(*) as n from "; the result is n from the first row.
    std::size_t count(db::Connection& baza, const std::string& sql) {
        return static_cast<std::size_t>(baza.query("select count(*) as n from " + sql).at(0, "n").asInt());
    }
    // Real documents only: a row counts when its remark is null or does not start with the
    // reserved-id marker, so a draft's placeholder is not counted.
    std::size_t storedDocuments() {
        return count(*company, "dokument where primjedba is null or primjedba not like '#rezervisan id#%'");
    }
    // The drafts registered under a workstation name, by id.
    std::set<int> drafts(const std::string& workstation) {
        const db::ResultSet r = working->query("select dokumentid from draft_owner where workstation=" +
                                               working->quote(workstation));
        std::set<int> ids;
        for (std::size_t i = 0; i < r.size(); ++i)
            ids.insert(static_cast<int>(r.at(i, "dokumentid").asInt()));
        return ids;
    }

    // velmora-cli run with the fault point set; answers whether it was killed there.
    static bool killedAt(const std::string& point, const std::string& arguments) {
        // exec makes the shell become velmora-cli, so std::system reports the program's own wait
        // status. Output is discarded. A run that ends normally, or fails, answers false, and
        // callers assert against that.
        const std::string command =
            "VELMORA_FAULT_POINT=" + point + " exec " VELMORA_CLI " " + arguments + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // Only a kill by SIGKILL counts; any other signal or exit status answers false.
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // The window program starts a new invoice for partner 2, confirms its header and is
    // killed there: the draft its next start offers. Answers the id it reserved.
    int windowDraft() {
        // The window runs in a forked child so that the kill ends only the child. The parent waits
        // for it, checks that SIGKILL ended it, and then looks up the reserved id by the window's
        // placeholder remark; 0 means none was found.
        const pid_t pid = fork();
        if (pid == 0) {
            velmora::testing::ProgramRun run;
            run.forma.registrujParametre({"979", "2026"});
            // The company selector callback declines. If FormCreate fails, the child exits with
            // status 2, which fails the parent's SIGKILL check.
            if (!run.forma.FormCreate([](shell::TFormIzborFirme&) { return false; })) _exit(2);
            run.forma.FormActivate();
            documents::ProzorDokumenta& d = run.forma.dokument();
            d.zapocniNoviDokument();
            d.izlazIzVrsteDokumenta();
            d.izlazIzDatuma();
            d.zaglavlje().setField("partnerid", "2");
            d.izlazIzPartnera();
            d.izlazIzRoka();
            // The fault point is set only after the header fields are filled, so the kill is
            // expected inside potvrdiZaglavlje; _exit(0) runs only if no kill came.
            setenv("VELMORA_FAULT_POINT", "header-confirmed", 1);
            d.potvrdiZaglavlje();
            // _exit skips static destructors and atexit handlers, so the child does not run
            // gtest's or the fixture's shutdown.
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the window was not killed";
        const db::ResultSet r =
            company->query("select id from dokument where primjedba=" + company->quote(oznakaProzora));
        return r.empty() ? 0 : static_cast<int>(r.at(0, "id").asInt());
    }

    // The window program's start on this workstation: the offers of unfinished documents it
    // makes, each answered "yes" (so it gives nothing up; it reopens the first).
    static std::vector<std::string> windowOffers() {
        // Runs the window in this process and returns the prompt questions in the order asked.
        // Every prompt is answered yes, so the window gives up no draft.
        velmora::testing::ProgramRun run;
        run.prompt.defaultAnswer = true;
        run.forma.registrujParametre({"979", "2026"});
        EXPECT_TRUE(run.forma.FormCreate([](shell::TFormIzborFirme&) { return false; }));
        run.forma.FormActivate();
        return run.prompt.questions;
    }

    // The window's draft as it left it: its placeholder, its working copy, its registration.
    void expectWindowDraftUntouched(int id) {
        // Checks three things: the window's placeholder with its exact remark, the working copy
        // still holding partner 2, and a registry holding exactly that one id under the window's
        // name.
        const std::string kod = std::to_string(id);
        EXPECT_EQ(
            count(*company, "dokument where id=" + kod + " and primjedba=" + company->quote(oznakaProzora)),
            1u)
            << "the window's placeholder";
        EXPECT_EQ(count(*working, "dokument where id=" + kod + " and partnerid=2"), 1u) << "its working copy";
        EXPECT_EQ(drafts(stanica), std::set<int>{id}) << "its registration";
    }

    // Built for each test object: the company connection opens the sales database directly, while
    // the working connection comes from radnaBazaKompanije.
    std::unique_ptr<db::Connection> company = velmora::testing::connectToTestServer(prodaja);
    std::unique_ptr<db::Connection> working = radnaBazaKompanije();

    // The company's own working database, made as the first program that opens it makes it.
    static std::unique_ptr<db::Connection> radnaBazaKompanije() {
        // A TDMlokalni opens its connection and switches to the derived working database. The test
        // then opens its own connection to whichever database that switch ended on.
        TDMlokalni radna;
        radna.konekcija().open();
        radna.predjiNaBazu(radnaBazaFirme(radna.osnovnaBaza(), prodaja));
        return velmora::testing::connectToTestServer(radna.konekcija().database());
    }
    // Path of the scratch JSON written in SetUpTestSuite. It is inline static so that every test,
    // and every fixture object, reads the same file.
    static inline std::string dokument;
};

TEST_F(DocumentCrashCli, AKilledRunLeavesNothingTheWindowOffersAndTheNextRunClearsIt) {
    // Only store.after-commit kills the run after the document was committed. There, no script
    // placeholder remains, and the stored document is expected to survive the cleanup.
    const struct {
        const char* point;
        bool committed;
    } cases[] = {{"header-confirmed", false},       {"item-confirmed", false},
                 {"store.after-delete", false},     {"store.after-header", false},
                 {"store.after-articles", false},   {"store.after-services", false},
                 {"store.after-stock-link", false}, {"store.after-commit", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        // SetUp is called by hand so that each case starts with empty tables and no registrations.
        SetUp();
        // The window's draft is made first, so every case also checks that the script's cleanup
        // leaves another workstation's draft alone.
        const int prozor = windowDraft();
        ASSERT_NE(prozor, 0);
        ASSERT_TRUE(killedAt(c.point, "document create " + firma + " --from " + dokument));

        // The killed run's leftovers are there, under its own workstation name.
        const std::set<int> ostaci = drafts(stanicaSkripte);
        // Exactly one registration under the script's name at every fault point; even after a
        // commit, the registration and the working copy remain.
        ASSERT_EQ(ostaci.size(), 1u);
        const std::string skripta = std::to_string(*ostaci.begin());
        EXPECT_EQ(count(*working, "dokument where id=" + skripta), 1u) << "its working copy";
        EXPECT_EQ(count(*company,
                        "dokument where id=" + skripta + " and primjedba=" + company->quote(oznakaSkripte)),
                  c.committed ? 0u : 1u)
            << "its placeholder";

        // The window offers its own draft only, and leaves the script's alone.
        const std::vector<std::string> ponude = windowOffers();
        // The window asks exactly one question, because it offers its own draft and never the
        // script's.
        ASSERT_EQ(ponude.size(), 1u);
        EXPECT_NE(ponude[0].find("Đurić i sinovi d.o.o."), std::string::npos) << ponude[0];
        EXPECT_EQ(drafts(stanicaSkripte), ostaci) << "the window does not give up the script's draft";
        EXPECT_EQ(count(*company, "dokument where primjedba=" + company->quote(oznakaSkripte)),
                  c.committed ? 0u : 1u);

        // The next run that opens the company gives up what the killed one left.
        const CliOutcome sljedeci = runCli("documents " + firma);
        ASSERT_EQ(sljedeci.exitCode, 0) << sljedeci.errors;
        EXPECT_TRUE(drafts(stanicaSkripte).empty()) << "no draft row left";
        EXPECT_EQ(count(*working, "dokument where id=" + skripta), 0u) << "no working copy left";
        EXPECT_EQ(count(*working, "artdok where dokumentid=" + skripta), 0u);
        EXPECT_EQ(count(*working, "usldok where dokumentid=" + skripta), 0u);
        EXPECT_EQ(count(*company, "dokument where primjedba=" + company->quote(oznakaSkripte)), 0u)
            << "no placeholder left";
        // A document committed before the kill stays, whole.
        EXPECT_EQ(storedDocuments(), c.committed ? 1u : 0u);
        EXPECT_EQ(count(*company, "artdok where dokumentid=" + skripta), c.committed ? 1u : 0u);
        EXPECT_EQ(count(*company, "usldok where dokumentid=" + skripta), c.committed ? 1u : 0u);
        // Checked last, after both the window's start and the cleanup run have touched the
        // databases.
        expectWindowDraftUntouched(prozor);
    }
}

// A draft whose program still runs is that program's: a velmora-cli run meanwhile leaves it, and
// the first run after that program has ended gives it up. (The running program here is this
// test, keeping a document open under the scripts' workstation name.)
TEST_F(DocumentCrashCli, ADraftOfARunningScriptIsLeftToIt) {
    // The ProgramRun is held by unique_ptr so that reset can end the running program partway
    // through the test.
    auto radi = std::make_unique<velmora::testing::ProgramRun>();
    radi->forma.registrujParametre({"979", "2026"});
    ASSERT_TRUE(radi->forma.FormCreate([](shell::TFormIzborFirme&) { return false; }));
    documents::ProzorDokumenta& d = radi->forma.dokument();
    // The draft is registered under the scripts' name, so the next velmora-cli run treats it as a
    // script's draft.
    d.postaviRadnuStanicu(stanicaSkripte);
    d.zapocniNoviDokument();
    d.izlazIzVrsteDokumenta();
    d.izlazIzDatuma();
    d.zaglavlje().setField("partnerid", "1");
    d.izlazIzPartnera();
    d.potvrdiZaglavlje();
    // After the header is confirmed, the header's id is the id reserved for the draft.
    const int id = static_cast<int>(d.zaglavlje().field("id").asInt());

    // This run happens while the program lives: the registration, placeholder and working copy all
    // stay.
    const CliOutcome zatim = runCli("documents " + firma);
    ASSERT_EQ(zatim.exitCode, 0) << zatim.errors;
    EXPECT_EQ(drafts(stanicaSkripte), std::set<int>{id});
    EXPECT_EQ(count(*company, "dokument where id=" + std::to_string(id) +
                                  " and primjedba=" + company->quote(oznakaSkripte)),
              1u);
    EXPECT_EQ(count(*working, "dokument where id=" + std::to_string(id)), 1u);

    // Destroying the ProgramRun ends the program. The next run gives up its draft, leaving both
    // databases with no documents.
    radi.reset();
    const CliOutcome poslije = runCli("documents " + firma);
    ASSERT_EQ(poslije.exitCode, 0) << poslije.errors;
    EXPECT_TRUE(drafts(stanicaSkripte).empty());
    EXPECT_EQ(count(*company, "dokument"), 0u);
    EXPECT_EQ(count(*working, "dokument"), 0u);
}

TEST_F(DocumentCrashCli, ARetriedReferenceCreatesOneDocument) {
    const struct {
        const char* point;
        bool committed;
    } cases[] = {{"store.after-commit", true}, {"store.after-services", false}, {"header-confirmed", false}};
    int broj = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        // Each case gets its own reference, numbered 1 to 3 by broj, so the cases never share one.
        // The non-ASCII letters, spaces and slash test the quoting.
        const std::string referenca = "Narudžba " + std::to_string(++broj) + "/2026 – Đurić";
        const std::string poziv =
            "document create " + firma + " --from " + dokument + " --reference '" + referenca + "'";
        // The number of documents already stored by earlier cases, which the counts below compare
        // against.
        const std::size_t prije = storedDocuments();
        ASSERT_TRUE(killedAt(c.point, poziv));
        const std::set<int> ubijeni = drafts(stanicaSkripte);
        ASSERT_EQ(ubijeni.size(), 1u);

        const CliOutcome ponovo = runCli(poziv);
        ASSERT_EQ(ponovo.exitCode, 0) << ponovo.errors;
        // atoi reads the leading id from output shaped "id<TAB>extbrojdok\n", the shape checked
        // below.
        const int id = std::atoi(ponovo.output.c_str());
        // When committed, the retry gives back the killed run's id and reports "već postoji" on
        // stderr. When not, it creates a new id and reports nothing.
        EXPECT_EQ(id == *ubijeni.begin(), c.committed)
            << "the committed document is given back; an uncommitted one is created anew";
        EXPECT_EQ(ponovo.errors.find("već postoji") != std::string::npos, c.committed) << ponovo.errors;
        // Whichever way the retry went, there is exactly one more stored document.
        EXPECT_EQ(storedDocuments(), prije + 1);
        const db::ResultSet d =
            company->query("select extbrojdok from dokument where id=" + std::to_string(id));
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(ponovo.output, std::to_string(id) + "\t" + d.at(0, "extbrojdok").asString() + "\n");
        EXPECT_EQ(count(*company, "referenca_dokumenta where referenca=" + company->quote(referenca) +
                                      " and dokumentid=" + std::to_string(id)),
                  1u);

        // And once more: the same document, nothing new.
        const CliOutcome treci = runCli(poziv);
        EXPECT_EQ(treci.exitCode, 0) << treci.errors;
        EXPECT_EQ(treci.output, ponovo.output);
        EXPECT_EQ(storedDocuments(), prije + 1);
        EXPECT_EQ(count(*company, "dokument where primjedba like '#rezervisan id#%'"), 0u);
    }
    // One reference row for each of the three cases.
    EXPECT_EQ(count(*company, "referenca_dokumenta"), 3u);
}

TEST_F(DocumentCrashCli, ConcurrentCallsWithOneReferenceCreateOneDocument) {
    constexpr int poziva = 4;
    // "ISTA-2" and "ista-2" differ only in letter case, and the final count expects a separate
    // document for each.
    const std::vector<std::string> reference = {"ISTA-1", "ISTA-2", "ista-2", "ISTA 3 čćž"};
    for (const std::string& referenca : reference) {
        SCOPED_TRACE(referenca);
        std::string skripta;
        for (int p = 0; p < poziva; ++p) {
            const std::string n = cliScratchFolder() + "istovremeno" + std::to_string(p);
            // Each call runs in its own background subshell that writes stdout, stderr and its
            // exit code to numbered files; the exit codes are checked from the .rc files.
            skripta += "(" VELMORA_CLI " document create " + firma + " --from " + dokument +
                       " --reference '" + referenca + "' >" + n + ".out 2>" + n + ".err; echo $? >" + n +
                       ".rc) & ";
        }
        // A bare wait ends with status 0 once all four calls have finished, so this checks only
        // that the script ran.
        ASSERT_EQ(std::system(("bash -c \"" + skripta + "wait\"").c_str()), 0);
        std::set<std::string> izlazi;
        for (int p = 0; p < poziva; ++p) {
            const std::string n = cliScratchFolder() + "istovremeno" + std::to_string(p);
            auto procitaj = [](const std::string& fajl) {
                std::ostringstream t;
                t << std::ifstream(fajl).rdbuf();
                return t.str();
            };
            // "0\n" in the .rc file means that call succeeded; on failure its stderr is shown.
            EXPECT_EQ(procitaj(n + ".rc"), "0\n") << procitaj(n + ".err");
            izlazi.insert(procitaj(n + ".out"));
        }
        // Identical outputs collapse in the set, so one entry means all four calls printed the
        // same document.
        ASSERT_EQ(izlazi.size(), 1u) << "every call prints the one document";
        EXPECT_NE(izlazi.begin()->find('\t'), std::string::npos) << *izlazi.begin();
    }
    // Four references, including the pair that differs by case, make four documents.
    EXPECT_EQ(storedDocuments(), reference.size()) << "one document per reference; letter case counts";
    EXPECT_EQ(count(*company, "referenca_dokumenta"), reference.size());
}

TEST_F(DocumentCrashCli, AReferenceIsCheckedBeforeAnythingIsStored) {
    // Repeats a letter that takes two bytes in UTF-8, so slova(101) is 101 characters and 202
    // bytes; the limit counts characters.
    auto slova = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += "ž";
        return s;
    };
    const struct {
        const char* name;
        std::string reference; // as the shell reads it
        int exitCode;
        const char* message;
    } cases[] = {
        {"empty", "''", 2, "--reference: Referenca dokumenta ne smije biti prazna."},
        {"too_long", "'" + slova(101) + "'", 2, "može imati najviše 100 znakova, a ima 101."},
        {"tab", "\"$(printf 'a\\tb')\"", 2, "a ne tabulator, novi red ni druge kontrolne znakove."},
        {"line_break", "\"$(printf 'a\\nb')\"", 2, "a ne tabulator, novi red ni druge kontrolne znakove."},
        {"c1_control", "\"$(printf 'a\\302\\205b')\"", 2, "kontrolne znakove"},
        {"not_utf8", "\"$(printf 'a\\377b')\"", 2, "nije ispravan UTF-8 tekst."},
        {"cut_letter", "\"$(printf 'a\\305')\"", 2, "nije ispravan UTF-8 tekst."},
    };
    // Every bad reference must fail with exit 2, give its message on stderr, and print nothing on
    // stdout.
    for (const auto& c : cases) {
        const CliOutcome out =
            runCli("document create " + firma + " --from " + dokument + " --reference " + c.reference);
        EXPECT_EQ(out.exitCode, c.exitCode) << c.name << "\n" << out.errors;
        EXPECT_NE(out.errors.find(c.message), std::string::npos) << c.name << "\n" << out.errors;
        EXPECT_EQ(out.output, "") << c.name;
    }
    // A misspelt option also fails with exit 2, naming the unknown option.
    const CliOutcome misspelt = runCli("document create " + firma + " --from " + dokument + " --refrence X");
    EXPECT_EQ(misspelt.exitCode, 2);
    EXPECT_NE(misspelt.errors.find("Nepoznata opcija --refrence"), std::string::npos) << misspelt.errors;
    // Covers every rejected call above: the company table has no rows at all, so the checks happen
    // before a placeholder is reserved.
    EXPECT_EQ(count(*company, "dokument"), 0u) << "nothing stored, not even a placeholder";

    // A hundred letters, each two bytes, is a reference.
    const std::string najduza = slova(100);
    const CliOutcome prihvacena =
        runCli("document create " + firma + " --from " + dokument + " --reference '" + najduza + "'");
    EXPECT_EQ(prihvacena.exitCode, 0) << prihvacena.errors;

    // The document of a reference deleted since: said, and nothing created in its place.
    const int id = std::atoi(prihvacena.output.c_str());
    // The document's tables are deleted directly. The repeated call still finds the reference's
    // id, exits 1 naming it, and prints nothing.
    documents::brisiTabeleDokumenta(*company, id);
    const CliOutcome obrisan =
        runCli("document create " + firma + " --from " + dokument + " --reference '" + najduza + "'");
    EXPECT_EQ(obrisan.exitCode, 1);
    EXPECT_NE(obrisan.errors.find("Dokument " + std::to_string(id) + " s referencom"), std::string::npos)
        << obrisan.errors;
    EXPECT_NE(obrisan.errors.find("je u međuvremenu obrisan; novi dokument nije kreiran."), std::string::npos)
        << obrisan.errors;
    EXPECT_EQ(obrisan.output, "");
    EXPECT_EQ(count(*company, "dokument"), 0u);
}

} // namespace
