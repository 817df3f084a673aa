// The command-line tool as a user runs it: exit codes and messages.

#include "core/tests/test_database.h"
#include "reports/tests/pdf_readers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace {

struct Outcome {
    int exitCode;
    std::string output;
};

Outcome runCli(const std::string& arguments, const std::string& environment = {}) {
    std::string command = environment + " " VELMORA_CLI " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class Cli : public ::testing::Test {
  protected:
    void TearDown() override {
        auto connection = velmora::testing::connectToTestServer();
        for (const char* kind : {"prodaja", "finansije", "materijal", "opl"})
            connection->execute(std::string("drop database if exists ") + kind + "_971_2026");
        connection->execute("delete from zalvo.firma where id=971");
        connection->execute("delete from zalvo.baza where fid=971");
    }
};

TEST_F(Cli, DemoCompanyIsCreatedAndListed) {
    Outcome created = runCli("company create --id 971 --name 'Demo Šipad d.o.o.' --year 2026 --demo");
    ASSERT_EQ(created.exitCode, 0) << created.output;
    Outcome listed = runCli("company list");
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_NE(listed.output.find("Demo Šipad d.o.o."), std::string::npos) << listed.output;
    auto connection = velmora::testing::connectToTestServer("prodaja_971_2026");
    EXPECT_GE(connection->query("select * from partner").size(), 3u);
    EXPECT_GE(connection->query("select * from artikal").size(), 5u);
    EXPECT_GE(connection->query("select * from usluga").size(), 2u);
}

TEST_F(Cli, BadInputGivesAMessageAndANonZeroExit) {
    ASSERT_EQ(runCli("company create --id 971 --name Prva --year 2026").exitCode, 0);
    struct Case {
        const char* name;
        std::string arguments;
        std::string environment;
        const char* message;
    } cases[] = {
        {"duplicate_id", "company create --id 971 --name Druga --year 2026", "", "već postoji"},
        {"bad_year", "company create --id 972 --name Druga --year 1800", "", "Poslovna godina"},
        {"year_not_a_number", "company create --id 972 --name Druga --year dvije", "", "cijeli broj"},
        {"unknown_command", "company delete", "", "Upotreba"},
        {"server_down", "company list", "VELMORA_DB_SOCKET=/nonexistent/mysqld.sock",
         "Nema potrebne konekcije! Napuštam aplikaciju!"},
    };
    for (const Case& c : cases) {
        Outcome outcome = runCli(c.arguments, c.environment);
        EXPECT_NE(outcome.exitCode, 0) << c.name;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.name << ": " << outcome.output;
    }
}

} // namespace

TEST_F(Cli, PrintWritesADocumentAndRefusesWhatDoesNotExist) {
    ASSERT_EQ(runCli("company create --id 971 --name 'Štampa' --year 2026 --demo").exitCode, 0);
    auto connection = velmora::testing::connectToTestServer("prodaja_971_2026");
    connection->execute("insert into dokument(id,vdokid,extbrojdok,partnerid,datum,placanjeid,uporez,uiznos) "
                        "values(1,1,'1/26',1,'2026-03-20',2,1.70,11.70)");
    connection->execute("insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,iznos) values(1,1,1,10,1.70,11.70)");
    const std::string pdf = testing::TempDir() + "cli_faktura.pdf";
    Outcome printed = runCli("print --company 971 --year 2026 --document 1 -o " + pdf);
    EXPECT_EQ(printed.exitCode, 0) << printed.output;
    EXPECT_TRUE(velmora::testing::ReadersAccept(pdf));
    EXPECT_TRUE(velmora::testing::PdfInfoField(pdf, "Page size").starts_with("612 x 792"));
    EXPECT_EQ(std::remove(pdf.c_str()), 0);

    struct Case {
        const char* arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {"print --company 971 --year 2026 --document 55 -o x.pdf", 1, "Dokument 55 ne postoji!"},
        {"print --company 972 --year 2026 --report 1 -o x.pdf", 1, "Firma 972 za godinu 2026 ne postoji!"},
        {"print --company 971 --year 2026 --report 99 --key p1=1 -o x.pdf", 1, "Izvještaj 99 ne postoji!"},
        {"print --company 971 --year 2026 --report 1 --key p1 -o x.pdf", 2, "--key traži IME=VRIJEDNOST"},
        {"print --company 971 --year 2026 --report 1 --key 'p1#\"or#x=1' -o x.pdf", 2,
         "Neispravan naziv ključa izvještaja: \"p1#\"or#x\""},
        {"print --company 971 --year 2026 -o x.pdf", 2, "Navedite ili --report ili --document"},
        {"print --company 971 --year 2026 --report 1", 2, "Nedostaje -o FAJL.pdf"},
    };
    for (const Case& c : cases) {
        Outcome outcome = runCli(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.arguments << "\n" << outcome.output;
    }
}
