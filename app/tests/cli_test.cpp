// The command-line tool as a user runs it: exit codes and messages.

#include "app/tests/cli_runner.h"
#include "core/global_tables.h"
#include "core/tests/test_database.h"
#include "reports/tests/pdf_readers.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the program says on either output, as a user sees it in a terminal.
struct Outcome {
    // The status the child process ended with; the tests only ask whether it is zero, non-zero or
    // one particular code.
    int exitCode;
    // Standard error followed by standard output in one string, so a message is found with a
    // single search whichever stream carried it.
    std::string output;
};

// Runs the tool through the shared runner and joins its two outputs, errors first. The environment
// text is handed on unchanged and is empty unless a case needs a variable.
Outcome runCli(const std::string& arguments, const std::string& environment = {}) {
    const velmora::testing::CliOutcome outcome = velmora::testing::runCli(arguments, environment);
    return {outcome.exitCode, outcome.errors + outcome.output};
}

// Every test here creates company 971 for the year 2026, and TearDown removes it so the next test
// can create the same id again.
class Cli : public ::testing::Test {
  protected:
    // Drops the four per-company databases named kind_971_2026 and deletes the company's rows from
    // the two global tables. Each step still succeeds when the company was never made, because the
    // drops use "if exists" and a delete that matches no rows is harmless. That is why a test may
    // also call TearDown itself before its own end.
    void TearDown() override {
        auto connection = velmora::testing::connectToTestServer();
        // The global tables are created before the deletes below, which name them; on a server
        // where they do not exist yet, those deletes would otherwise have no table to act on.
        velmora::kreirajGlobalneTabele(*connection); // this executable's own, new on a new server
        for (const char* kind : {"prodaja", "finansije", "materijal", "opl"})
            connection->execute(std::string("drop database if exists ") + kind + "_971_2026");
        connection->execute("delete from " + velmora::globalTable("firma") + " where id=971");
        connection->execute("delete from " + velmora::globalTable("baza") + " where fid=971");
    }
};

// Creates a demo company, then checks three things: the listing shows its name, its row is in this
// executable's global table, and its sales database holds some demo data.
TEST_F(Cli, DemoCompanyIsCreatedAndListed) {
    Outcome created = runCli("company create --id 971 --name 'Demo Šipad d.o.o.' --year 2026 --demo");
    // ASSERT stops the test here, so the listing below is never judged against a company that
    // failed to be created.
    ASSERT_EQ(created.exitCode, 0) << created.output;
    Outcome listed = runCli("company list");
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_NE(listed.output.find("Demo Šipad d.o.o."), std::string::npos) << listed.output;
    // The child program inherited this executable's own global database.
    EXPECT_EQ(velmora::testing::connectToTestServer()
                  ->query("select naziv from " + velmora::globalTable("firma") + " where id=971")
                  .at(0, "naziv")
                  .asString(),
              "Demo Šipad d.o.o.");
    // The sales database name follows the same kind_id_year pattern that TearDown drops.
    auto connection = velmora::testing::connectToTestServer("prodaja_971_2026");
    EXPECT_GE(connection->query("select * from partner").size(), 3u);
    EXPECT_GE(connection->query("select * from artikal").size(), 5u);
    EXPECT_GE(connection->query("select * from usluga").size(), 2u);
}

// Company 971 is created first so that duplicate_id has an existing id to collide with. Every
// other case uses id 972, which is never created.
TEST_F(Cli, BadInputGivesAMessageAndANonZeroExit) {
    ASSERT_EQ(runCli("company create --id 971 --name Prva --year 2026").exitCode, 0);
    // name labels a failing case, environment is placed in front of the command line, and message
    // is a fragment that the combined output must contain.
    struct Case {
        const char* name = nullptr;
        std::string arguments;
        std::string environment;
        const char* message = nullptr;
    } cases[] = {
        {"duplicate_id", "company create --id 971 --name Druga --year 2026", "", "već postoji"},
        {"bad_year", "company create --id 972 --name Druga --year 1800", "", "Poslovna godina"},
        {"year_not_a_number", "company create --id 972 --name Druga --year dvije", "", "cijeli broj"},
        {"unknown_command", "company delete", "", "Upotreba"},
        {"unknown_detail", "company create --id 972 --name Druga --year 2026 --fax 033", "",
         "Nepoznata opcija --fax"},
        {"detail_too_long",
         "company create --id 972 --name Druga --year 2026 --street " + std::string(101, 'x'), "",
         "najviše 100 znakova"},
        {"server_down", "company list", "VELMORA_DB_SOCKET=/nonexistent/mysqld.sock",
         "Nema potrebne konekcije! Napuštam aplikaciju!"},
        {"bad_global_database", "company list", "VELMORA_GLOBAL_DATABASE='x;drop'",
         "Neispravan naziv baze, tabele ili polja: \"x;drop\""},
    };
    // EXPECT rather than ASSERT, so one failing case does not hide the ones after it.
    // detail_too_long passes 101 characters, one more than the limit its message names.
    for (const Case& c : cases) {
        Outcome outcome = runCli(c.arguments, c.environment);
        EXPECT_NE(outcome.exitCode, 0) << c.name;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.name << ": " << outcome.output;
    }
}

} // namespace

// Builds a printable invoice by hand in the demo company's sales database, prints it to a PDF, and
// checks that PDF readers accept the file. It then runs invocations that must fail, each with its
// exit code and message.
TEST_F(Cli, PrintWritesADocumentAndRefusesWhatDoesNotExist) {
    ASSERT_EQ(runCli("company create --id 971 --name 'Štampa' --year 2026 --demo").exitCode, 0);
    auto connection = velmora::testing::connectToTestServer("prodaja_971_2026");
    // One document whose totals agree with its single line below: price 10 plus tax 1.70 gives
    // 11.70.
    connection->execute("insert into dokument(id,vdokid,extbrojdok,partnerid,datum,placanjeid,uporez,uiznos) "
                        "values(1,1,'1/26',1,'2026-03-20',2,1.70,11.70)");
    connection->execute(
        "insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,iznos) values(1,1,1,10,1.70,11.70)");
    const std::string pdf = testing::TempDir() + "cli_faktura.pdf";
    Outcome printed = runCli("print --company 971 --year 2026 --document 1 -o " + pdf);
    EXPECT_EQ(printed.exitCode, 0) << printed.output;
    EXPECT_TRUE(velmora::testing::ReadersAccept(pdf));
    // 595 x 842 is the A4 page size in PostScript points.
    EXPECT_TRUE(velmora::testing::PdfInfoField(pdf, "Page size").starts_with("595 x 842"));
    // remove returns 0 only when the file existed, so this also proves the PDF was written at the
    // path given with -o.
    EXPECT_EQ(std::remove(pdf.c_str()), 0);

    // Exit code 1 is used where the data named does not exist, and 2 where the options themselves
    // are wrong. When both --document 55 and --report 1 are given, it is the missing document that
    // is reported.
    velmora::testing::expectCliRuns({
        {"print --company 971 --year 2026 --document 55 -o x.pdf", 1, "Dokument 55 ne postoji!"},
        {"print --company 972 --year 2026 --report 1 -o x.pdf", 1, "Firma 972 za godinu 2026 ne postoji!"},
        {"print --company 971 --year 2026 --report 99 --key p1=1 -o x.pdf", 1, "Izvještaj 99 ne postoji!"},
        {"print --company 971 --year 2026 --report 1 --key p1 -o x.pdf", 2, "--key traži IME=VRIJEDNOST"},
        {"print --company 971 --year 2026 --report 1 --key 'p1#\"or#x=1' -o x.pdf", 2,
         "Neispravan naziv ključa izvještaja: \"p1#\"or#x\""},
        {"print --company 971 --year 2026 -o x.pdf", 2, "Navedite --report ili --document"},
        // The database names are the program's own: their text would reach the statement as it is.
        {"print --company 971 --year 2026 --report 1 --key 'db_pr=x.stavka where sleep(1) -- ' -o x.pdf", 2,
         "Ključ izvještaja \"db_pr\" nije dozvoljen"},
        {"print --company 971 --year 2026 --report 1 --key 'db_fin=x' -o x.pdf", 2,
         "Ključ izvještaja \"db_fin\" nije dozvoljen"},
        {"print --company 971 --year 2026 --report 1 --key 'db_mat=x' -o x.pdf", 2,
         "Ključ izvještaja \"db_mat\" nije dozvoljen"},
        {"print --company 971 --year 2026 --report 1 --key 'DB_OP=x' -o x.pdf", 2,
         "Ključ izvještaja \"DB_OP\" nije dozvoljen"},
        {"print --company 971 --year 2026 --document 55 --report 1 -o x.pdf", 1, "Dokument 55 ne postoji!"},
        {"print --company 971 --year 2026 --document 1 --key p1=2 -o x.pdf", 2,
         "--key se ne navodi uz --document"},
        {"print --company 971 --year 2026 --report 1", 2, "Nedostaje -o FAJL.pdf"},
    });
}

// "Stanje akciznih markica" from a script: the range read as numbers, anything else refused.
TEST_F(Cli, StampStateIsPrintedForARangeOfInvoiceNumbers) {
    // Each print or stamps run needs the company, so the test stops at once if creating it fails.
    ASSERT_EQ(runCli("company create --id 971 --name 'Markice' --year 2026 --demo").exitCode, 0);
    auto connection = velmora::testing::connectToTestServer("prodaja_971_2026");
    // Adds a stamp type with id 2 and one order of 1000 stamps, 900 received and 0 issued, so the
    // report has a row to print.
    connection->execute("insert into tipakmar(id,opis) values(2,'Cigarete')");
    connection->execute("insert into akmar(datnar,brojnar,tipakmarid,narkol,ulaz,izlaz) values"
                        "('2026-01-05','N-1',2,1000,900,0)");
    const std::string pdf = testing::TempDir() + "cli_markice.pdf";
    // Only --from is given; the run must still succeed without --to.
    Outcome printed = runCli("stamps --company 971 --year 2026 --from 5 -o " + pdf);
    EXPECT_EQ(printed.exitCode, 0) << printed.output;
    EXPECT_TRUE(velmora::testing::ReadersAccept(pdf));
    EXPECT_EQ(std::remove(pdf.c_str()), 0);

    // A non-numeric start and a start above the end both exit with 1. For an unknown company the
    // test only asks that its id appear somewhere in the message.
    velmora::testing::expectCliRuns({
        {"stamps --company 971 --year 2026 --from 12a -o x.pdf", 1, "Broj računa \"12a\" nije cijeli broj"},
        {"stamps --company 971 --year 2026 --from 40 --to 5 -o x.pdf", 1,
         "Početni broj računa je veći od krajnjeg!"},
        {"stamps --company 972 --year 2026 -o x.pdf", 1, "972"},
        {"stamps --company 971 --year 2026", 2, "Nedostaje -o FAJL.pdf"},
        {"stamps --company 971 --year 2026 --kind 1 -o x.pdf", 2, "Nepoznata opcija --kind"},
    });
}

// The seller block of every document comes from the details given at creation.
TEST_F(Cli, CompanyDetailsLandInTheSettingsAndOnTheInvoice) {
    // Every seller detail is given and --demo is not, so nothing can come from demo data.
    Outcome created =
        runCli("company create --id 971 --name 'Kovač i sin d.o.o.' --year 2026 --jib 4209876540003 "
               "--vat-number 209876540003 --street 'Titova 12' --place '72000 Zenica' "
               "--phone '032 400 500' --email prodaja@kovac.ba --bank1 'Zenička banka d.d.' "
               "--account1 1340000012345678 --bank2 'Druga banka d.d.' --account2 1990000011111111");
    ASSERT_EQ(created.exitCode, 0) << created.output;
    // "Napomena" is printed only when a detail is missing, as the last test shows, so its absence
    // means all details were accepted.
    EXPECT_EQ(created.output.find("Napomena"), std::string::npos) << "nothing is missing: " << created.output;
    auto connection = velmora::testing::connectToTestServer("prodaja_971_2026");
    // Pairs of a parametar id and the value the create command must have stored under it.
    const std::pair<const char*, const char*> postavke[] = {
        {"imeFirme", "Kovač i sin d.o.o."},  {"JIB_JMB", "4209876540003"},
        {"porBroj", "209876540003"},         {"ulica", "Titova 12"},
        {"ostatakAdrese", "72000 Zenica"},   {"telefonFirme", "032 400 500"},
        {"emailFirme", "prodaja@kovac.ba"},  {"nazivBanka1", "Zenička banka d.d."},
        {"racunBanka1", "1340000012345678"}, {"nazivBanka2", "Druga banka d.d."},
        {"racunBanka2", "1990000011111111"},
    };
    // Each setting must be exactly one row; a missing or duplicated row fails here before its
    // value is compared.
    for (const auto& [id, vrijednost] : postavke) {
        auto row = connection->query(std::string("select value from parametar where id='") + id + "'");
        ASSERT_EQ(row.size(), 1u) << id;
        EXPECT_EQ(row.at(0, "value").asString(), vrijednost) << id;
    }

    // Without --demo the sales database starts empty, so a partner, an article and a document with
    // one line are inserted before printing.
    connection->execute("insert into partner(id,naziv) values(1,'Kupac d.o.o.')");
    connection->execute(
        "insert into artikal(id,naziv,mjera,cijenabp,asortimanid) values(1,'Čelična cijev','kom',10,1)");
    connection->execute("insert into dokument(id,vdokid,extbrojdok,partnerid,datum,placanjeid,uporez,uiznos) "
                        "values(1,1,'1/26',1,'2026-03-20',2,1.70,11.70)");
    connection->execute(
        "insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,iznos) values(1,1,1,10,1.70,11.70)");
    const std::string pdf = testing::TempDir() + "cli_prodavac.pdf";
    Outcome printed = runCli("print --company 971 --year 2026 --document 1 -o " + pdf);
    ASSERT_EQ(printed.exitCode, 0) << printed.output;
    // pdftotext -layout writes the page text next to the PDF. Both paths are single-quoted for the
    // shell.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    std::ifstream file(pdf + ".txt");
    std::stringstream text;
    text << file.rdbuf();
    // The labels "JIB:" and "PDV broj:" are searched for separately from the numbers they
    // introduce.
    for (const char* dio : {"Kovač i sin d.o.o.", "Titova 12", "72000 Zenica", "JIB:", "4209876540003",
                            "PDV broj:", "209876540003", "032 400 500", "prodaja@kovac.ba",
                            "1340000012345678", "Zenička banka d.d."})
        EXPECT_NE(text.str().find(dio), std::string::npos) << dio << "\n" << text.str();
    std::remove(pdf.c_str());
    std::remove((pdf + ".txt").c_str());
}

// Combines --demo with an explicit --jib, then creates a second, bare company to see which missing
// details the note names.
TEST_F(Cli, DemoCompanyGetsBelievableDetailsAndAMissingOneIsNamed) {
    Outcome demo =
        runCli("company create --id 971 --name 'Demo d.o.o.' --year 2026 --demo --jib 4201111111116");
    ASSERT_EQ(demo.exitCode, 0) << demo.output;
    EXPECT_EQ(demo.output.find("Napomena"), std::string::npos) << demo.output;
    auto connection = velmora::testing::connectToTestServer("prodaja_971_2026");
    // Gives an empty string when the setting has no row, so a missing setting and an empty one
    // both fail the checks below.
    auto value = [&](const char* id) {
        auto row = connection->query(std::string("select value from parametar where id='") + id + "'");
        return row.empty() ? std::string() : row.at(0, "value").asString();
    };
    // The demo fills in a JIB of its own; the one given on the command line must replace it.
    EXPECT_EQ(value("JIB_JMB"), "4201111111116") << "a given detail wins over the demo one";
    EXPECT_EQ(value("imeFirme"), "Demo d.o.o.");
    for (const char* id :
         {"porBroj", "ulica", "ostatakAdrese", "telefonFirme", "emailFirme", "nazivBanka1", "racunBanka1"})
        EXPECT_FALSE(value(id).empty()) << id;
    // Removes the demo company so that id 971 can be created again. Google Test still calls
    // TearDown after the test, and the second run finds nothing to remove.
    TearDown();

    // Only the street is given, and there is no --demo.
    Outcome bare = runCli("company create --id 971 --name 'Bez detalja' --year 2026 --street 'Ulica 1'");
    ASSERT_EQ(bare.exitCode, 0) << bare.output;
    // The note names each missing detail by label and by setting id. The street, which was given,
    // must not be listed.
    EXPECT_NE(bare.output.find("Napomena"), std::string::npos) << bare.output;
    EXPECT_NE(bare.output.find("JIB (JIB_JMB)"), std::string::npos) << bare.output;
    EXPECT_EQ(bare.output.find("ulica (ulica)"), std::string::npos) << bare.output;
}

// The MariaDB server processes whose command line names this data folder's pid file.
int serversOf(const std::filesystem::path& home) {
    const std::string pidFile = "--pid-file=" + (home / "server" / "mysqld.pid").string();
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        std::string argument;
        bool server = false, ours = false;
        for (bool first = true; std::getline(in, argument, '\0'); first = false) {
            if (first) server = argument.ends_with("/mariadbd");
            if (argument == pidFile) ours = true;
        }
        // A bool adds as 0 or 1, so a process counts only when both conditions hold.
        count += server && ours;
    }
    return count;
}

TEST(CliServer, TwoStartsAtOnceStartOneServerAndStopSignalsOnlyIt) {
    // mkdtemp replaces the X's in place with a unique name, so every run gets its own data folder.
    char pattern[] = "/tmp/vcl.XXXXXX";
    const std::filesystem::path home = mkdtemp(pattern);
    const std::string environment = "VELMORA_HOME=" + home.string();
    // VELMORA_CLI is a string literal joined to the text at compile time. 2>&1 sends the error
    // stream into the pipe as well.
    const std::string command = environment + " " VELMORA_CLI " server start 2>&1";
    // Both processes run at once; each output is read after both have started.
    FILE* first = popen(command.c_str(), "r");
    FILE* second = popen(command.c_str(), "r");
    // Reads the pipe until end of file and then closes it. A process that did not exit normally,
    // for example one killed by a signal, gets the code -1.
    auto finish = [](FILE* pipe) {
        std::string output;
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe))
            output += buffer.data();
        int status = pclose(pipe);
        return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    };
    Outcome a = finish(first);
    Outcome b = finish(second);
    EXPECT_EQ(a.exitCode, 0) << a.output;
    EXPECT_EQ(b.exitCode, 0) << b.output;
    // Of the two starts, only one server may be running for this folder.
    EXPECT_EQ(serversOf(home), 1);
    const std::string outputs = a.output + b.output;
    EXPECT_NE(outputs.find("Server baze podataka radi: "), std::string::npos) << outputs;
    // One start reports that it started the server, the other that the server was already running.
    EXPECT_NE(outputs.find("Server baze podataka već radi: "), std::string::npos) << outputs;

    // The server already runs without a TCP port, so a start that asks for one is refused rather
    // than answered with "already running".
    Outcome withPort = runCli("server start --port 47311", environment);
    EXPECT_NE(withPort.exitCode, 0);
    EXPECT_NE(withPort.output.find("Server već radi bez TCP porta"), std::string::npos) << withPort.output;

    Outcome stopped = runCli("server stop", environment);
    EXPECT_EQ(stopped.exitCode, 0);
    EXPECT_NE(stopped.output.find("Server baze podataka je zaustavljen."), std::string::npos)
        << stopped.output;
    // Stop must leave no server running for this folder.
    EXPECT_EQ(serversOf(home), 0);

    // A pid file left behind that names an unrelated process: removed, nothing signalled.
    pid_t sleeper = fork();
    if (sleeper == 0) {
        execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
        // Reached only if exec fails; _exit ends the child at once instead of letting it continue
        // into the parent's test code.
        _exit(127);
    }
    std::ofstream(home / "server" / "mysqld.pid") << sleeper << "\n";
    Outcome stale = runCli("server stop", environment);
    EXPECT_EQ(stale.exitCode, 0);
    EXPECT_NE(stale.output.find("nijedan proces nije zaustavljen"), std::string::npos) << stale.output;
    // WNOHANG returns 0 while the child is still running, which shows that stop sent it no signal.
    EXPECT_EQ(waitpid(sleeper, nullptr, WNOHANG), 0) << "sleep still runs";
    EXPECT_FALSE(std::filesystem::exists(home / "server" / "mysqld.pid"));
    // Ends and reaps the sleep process, then removes the data folder.
    kill(sleeper, SIGKILL);
    waitpid(sleeper, nullptr, 0);
    std::filesystem::remove_all(home);
}
