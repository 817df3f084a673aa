// velmora-cli book: the KIF and the two KUF books of a demo company as a PDF and as
// spreadsheet rows, through the printing of the menu; bad months, an empty month and a missing
// company end with a message and a failure.

#include "app/tests/cli_runner.h"
#include "books/tests/kif_primjer.h"
#include "books/tests/kuf_primjer.h"
#include "core/format_broja.h"
#include "core/global_tables.h"
#include "core/tests/test_database.h"
#include "reports/tests/pdf_text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <sys/wait.h>

namespace {

using velmora::testing::CliOutcome;
using velmora::testing::cliScratchFile;
using velmora::testing::cliScratchFolder;
using velmora::testing::runCli;

// Company 948 for 2026, whose sales database is prodaja_948_2026.
const std::string firma = "--company 948 --year 2026";

class BookCli : public ::testing::Test {
  protected:
    // Runs once before the suite. It removes any leftovers, creates the demo company through the
    // CLI and fills the KIF and both KUF books. It then deletes February from kuf and ukuf, so
    // month 2 is empty for the "Nema podataka" cases and absent from the subtotals.
    static void SetUpTestSuite() {
        dropCompany();
        const CliOutcome created =
            runCli("company create --id 948 --name 'Knjige d.o.o.' --year 2026 --demo");
        ASSERT_EQ(created.exitCode, 0) << created.output << created.errors;
        auto db = velmora::testing::connectToTestServer("prodaja_948_2026");
        velmora::testing::upisiPrimjerKIFa(*db, 240, 2026);
        // Incoming invoices in every month but February.
        velmora::testing::upisiPrimjerKUFa(*db, 180, 2026);
        db->execute("delete from kuf where mjesec=2");
        db->execute("delete from ukuf where mjesec=2");
    }
    static void TearDownTestSuite() { dropCompany(); }
    static void dropCompany() {
        auto connection = velmora::testing::connectToTestServer();
        // Creating the global tables first lets the deletes below run even on a server that has
        // never held a company.
        velmora::kreirajGlobalneTabele(*connection);
        for (const char* kind : {"prodaja", "finansije", "materijal", "opl"})
            connection->execute(std::string("drop database if exists ") + kind + "_948_2026");
        connection->execute("delete from " + velmora::globalTable("firma") + " where id=948");
        connection->execute("delete from " + velmora::globalTable("baza") + " where fid=948");
    }
    // Sums dokument rows of vdokid 1 or 5 over a month range, rounded to two decimals as text to
    // search for in the PDF. A row's month is kif_mjesec when it is non-null and non-zero, else
    // the month of datum. A row with kif_mjesec 0 dated in March counts as month 3.
    std::string zbir(const std::string& izraz, int od, int doM) {
        return db
            ->query("select round(" + izraz +
                    ",2) z from dokument d where vdokid in (1,5) and "
                    "if(ifnull(kif_mjesec,0)<>0,kif_mjesec,month(datum)) between " +
                    std::to_string(od) + " and " + std::to_string(doM))
            .at(0, "z")
            .asString();
    }
    // This member runs once per test, after SetUpTestSuite has created the database.
    std::unique_ptr<velmora::db::Connection> db = velmora::testing::connectToTestServer("prodaja_948_2026");
};

TEST_F(BookCli, KifForTheYearAsPdfAndCsv) {
    const std::string pdf = cliScratchFolder() + "kif.pdf", csv = cliScratchFolder() + "kif.csv";
    const CliOutcome out =
        runCli("book kif " + firma + " --from-month 1 --to-month 12 -o " + pdf + " --csv " + csv);
    ASSERT_EQ(out.exitCode, 0) << out.output << out.errors;
    const std::string t = velmora::testing::tekstPdfa(pdf);
    EXPECT_NE(t.find("U K U P N O"), std::string::npos);
    for (const char* izraz :
         {"sum(if(kif_tip='regPDV',uiznos,null))", "sum(if(kif_tip='izvoz',uiznos,null))"})
        EXPECT_NE(t.find(zbir(izraz, 1, 12)), std::string::npos) << izraz;

    std::ifstream f(csv);
    std::string zaglavlje, red;
    std::getline(f, zaglavlje);
    EXPECT_EQ(
        zaglavlje,
        "kif_rbr;brdok;datd;pbroj;pnazivim;ui_reg;ui_nereg;ui_int;ui_izv;ui_osp;ui_obp;po_reg;op_sve\r");
    std::size_t redova = 0;
    double regPDV = 0;
    while (std::getline(f, red)) {
        ++redova;
        std::vector<std::string> polja;
        std::stringstream ss(red);
        for (std::string p; std::getline(ss, p, ';');)
            polja.push_back(p);
        ASSERT_GE(polja.size(), 6u) << red;
        // Field 5 is ui_reg. Its decimal comma becomes a point before parsing, and the running
        // total must equal the database sum printed with two decimals.
        if (!polja[5].empty())
            regPDV += velmora::procitajBrojSTackom(polja[5].replace(polja[5].find(','), 1, ".")).value();
    }
    // There is one CSV row per sales document of vdokid 1 or 5.
    EXPECT_EQ(redova,
              static_cast<std::size_t>(
                  db->query("select count(*) n from dokument where vdokid in (1,5)").at(0, "n").asInt()));
    EXPECT_EQ(zbir("sum(if(kif_tip='regPDV',uiznos,null))", 1, 12), velmora::brojSTackom(regPDV, 2));
}

TEST_F(BookCli, OneMonth) {
    const std::string pdf = cliScratchFolder() + "kif3.pdf";
    const CliOutcome out = runCli("book kif " + firma + " --from-month 3 -o " + pdf);
    ASSERT_EQ(out.exitCode, 0) << out.output << out.errors;
    const std::string t = velmora::testing::tekstPdfa(pdf);
    EXPECT_NE(t.find(zbir("sum(if(kif_tip='regPDV',uiznos,null))", 3, 3)), std::string::npos) << t;
    // A single month is printed without the grand-total line.
    EXPECT_EQ(t.find("U K U P N O"), std::string::npos);
}

// A field of the spreadsheet ("1234,56", "-0,10", empty) in cents.
long long centiPolja(const std::string& polje) {
    // An empty field counts as zero. Otherwise the comma becomes a point and llround removes
    // floating error: "-0,10" becomes -0.1 x 100, which is -10 cents.
    return polje.empty()
               ? 0
               : std::llround(
                     velmora::procitajBrojSTackom(std::regex_replace(polje, std::regex(","), ".")).value() *
                     100);
}

// Months 1 to 6 of either KUF: the grand-total line of the recapitulation, column by column,
// is the sum of the book's rows the spreadsheet file lists, to the cent.
TEST_F(BookCli, KufRangeRecapitulationEqualsItsRows) {
    // prviIznos is the index of the first amount column and iznosa the number of amount columns,
    // so a kuf row has 6 + 8 = 14 fields and a ukuf row 13.
    const struct {
        const char* knjiga;
        const char* tabela;
        std::size_t prviIznos, iznosa;
    } slucajevi[] = {{"kuf", "kuf", 6, 8}, {"ukuf", "ukuf", 6, 7}};
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.knjiga);
        const std::string pdf = cliScratchFolder() + c.knjiga + "_1_6.pdf",
                          csv = cliScratchFolder() + c.knjiga + ".csv";
        const CliOutcome out = runCli(std::string("book ") + c.knjiga + " " + firma +
                                      " --from-month 1 --to-month 6 -o " + pdf + " --csv " + csv);
        ASSERT_EQ(out.exitCode, 0) << out.output << out.errors;

        std::ifstream f(csv);
        std::string red;
        std::getline(f, red);
        EXPECT_TRUE(red.starts_with("pnaziv;mjesec;rbr;brfakture;datf;pbroj;")) << red;
        std::vector<long long> zbir(c.iznosa);
        std::size_t redova = 0;
        while (std::getline(f, red)) {
            ++redova;
            if (!red.empty() && red.back() == '\r') red.pop_back();
            std::vector<std::string> polja;
            // The added ';' keeps a trailing empty field. "a;b;" becomes "a;b;;", which splits
            // into three fields instead of two.
            std::stringstream ss(red + ";");
            for (std::string p; std::getline(ss, p, ';');)
                polja.push_back(p);
            ASSERT_EQ(polja.size(), c.prviIznos + c.iznosa) << red;
            for (std::size_t k = 0; k < c.iznosa; ++k)
                zbir[k] += centiPolja(polja[c.prviIznos + k]);
        }
        // The file lists exactly the book's rows for months 1 to 6.
        EXPECT_EQ(static_cast<long long>(redova), db->query(std::string("select count(*) n from ") +
                                                            c.tabela + " where mjesec between 1 and 6")
                                                      .at(0, "n")
                                                      .asInt());

        const std::string t = velmora::testing::tekstPdfa(pdf);
        std::smatch ukupno;
        // Captures the rest of the grand-total line after its dashes.
        ASSERT_TRUE(std::regex_search(t, ukupno, std::regex("U K U P N O ---([^\n]*)"))) << t;
        std::vector<long long> odstampano;
        const std::string linija = ukupno[1];
        // Only numbers with a point and exactly two decimals are taken. Each becomes cents and
        // must equal the column sums in order.
        const std::regex broj("-?[0-9]+\\.[0-9]{2}");
        for (std::sregex_iterator i(linija.begin(), linija.end(), broj), kraj; i != kraj; ++i)
            odstampano.push_back(centiPolja(i->str()));
        EXPECT_EQ(odstampano, zbir) << linija;
        EXPECT_NE(t.find("Ukupno 6. mjesec"), std::string::npos);
        // February has no rows, so it gets no subtotal line.
        EXPECT_EQ(t.find("Ukupno 2. mjesec"), std::string::npos);
    }
}

// One month of the import book: its invoices only, as the engine prints one month.
TEST_F(BookCli, UkufOneMonth) {
    const std::string pdf = cliScratchFolder() + "ukuf3.pdf";
    const CliOutcome out = runCli("book ukuf " + firma + " --from-month 3 -o " + pdf);
    ASSERT_EQ(out.exitCode, 0) << out.output << out.errors;
    const std::string t = velmora::testing::tekstPdfa(pdf);
    const auto fakture = db->query("select brfakture, mjesec from ukuf");
    // An invoice number followed by a space must appear exactly when its month is 3.
    for (std::size_t i = 0; i < fakture.size(); ++i)
        EXPECT_EQ(t.find(fakture.at(i, "brfakture").asString() + " ") != std::string::npos,
                  fakture.at(i, "mjesec").asInt() == 3)
            << fakture.at(i, "brfakture").asString();
    EXPECT_EQ(t.find("U K U P N O"), std::string::npos);
}

// Each run must fail and mention its message on either output. Company 949 does not exist, and
// only its number is required in the message. Both February cases hit the empty month.
TEST_F(BookCli, BadArgumentsEndWithAMessage) {
    const std::string pdf = cliScratchFolder() + "los.pdf";
    const struct {
        const char* argumenti;
        const char* poruka;
    } slucajevi[] = {
        {"book kif --company 948 --year 2026 --from-month 13 -o ",
         "--from-month mora biti mjesec od 1 do 12"},
        {"book kif --company 948 --year 2026 --from-month 0 -o ", "--from-month mora biti mjesec od 1 do 12"},
        {"book kif --company 948 --year 2026 --from-month 5 --to-month 4 -o ",
         "--to-month 4 je prije --from-month 5"},
        {"book kif --company 948 --year 2026 --from-month x -o ", "--from-month mora biti cijeli broj"},
        {"book kif --company 949 --year 2026 --from-month 1 -o ", "949"},
        {"book kuf9 --company 948 --year 2026 --from-month 1 -o ", "Nepoznata knjiga"},
        {"book kuf --company 948 --year 2026 --from-month 13 -o ",
         "--from-month mora biti mjesec od 1 do 12"},
        {"book ukuf --company 948 --year 2026 --from-month 6 --to-month 5 -o ",
         "--to-month 5 je prije --from-month 6"},
        {"book ukuf --company 949 --year 2026 --from-month 1 -o ", "949"},
        {"book kuf --company 948 --year 2026 --from-month 2 -o ", "Nema podataka za izvještaj!"},
        {"book ukuf --company 948 --year 2026 --from-month 2 --to-month 2 -o ",
         "Nema podataka za izvještaj!"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.argumenti);
        const CliOutcome out = runCli(s.argumenti + pdf);
        EXPECT_NE(out.exitCode, 0);
        EXPECT_NE((out.errors + out.output).find(s.poruka), std::string::npos) << out.errors << out.output;
        // All cases share one PDF path, so a file written by any failing run would also fail every
        // later case.
        EXPECT_FALSE(std::ifstream(pdf).good());
    }
}

} // namespace
