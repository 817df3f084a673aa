// velmora-cli vat return: the return of a month of a demo company as lines and as JSON, each
// field equal to the computation of the books (empty fields null in JSON), rounded by the
// company's "zaok_dPdv"; a bad month, a bad rounding setting, an unknown command and a missing
// company end with a Bosnian message and a failure.

#include "books/podaci_pdv_prijave.h"
#include "books/tests/kif_primjer.h"
#include "books/tests/kuf_primjer.h"
#include "core/db/sql_text.h"
#include "core/global_tables.h"
#include "core/tests/test_database.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>
#include <sys/wait.h>

namespace {

using namespace velmora;
using namespace velmora::books;

struct Outcome {
    int exitCode;
    std::string output;
    std::string errors;
};

constexpr int firmaId = 912;
const std::string firma = "--company 912 --year 2026";

const std::string& scratchFolder() {
    static const std::string folder = [] {
        std::string pattern = ::testing::TempDir() + "vat_cli.XXXXXX";
        return std::string(mkdtemp(pattern.data())) + "/";
    }();
    return folder;
}

Outcome runCli(const std::string& arguments) {
    const std::string errors = scratchFolder() + "stderr.txt";
    const std::string command = VELMORA_CLI " " + arguments + " 2>" + errors;
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    const int status = pclose(pipe);
    std::ostringstream err;
    err << std::ifstream(errors).rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output, err.str()};
}

void dropCompany() {
    auto connection = velmora::testing::connectToTestServer();
    velmora::kreirajGlobalneTabele(*connection);
    for (const char* kind : {"prodaja", "finansije", "materijal", "opl"})
        connection->execute(std::string("drop database if exists ") + kind + "_912_2026");
    connection->execute("delete from " + velmora::globalTable("firma") + " where id=912");
    connection->execute("delete from " + velmora::globalTable("baza") + " where fid=912");
}

// Every "name: value" of the output: lines "k11<TAB>100.00" or the JSON object.
std::map<std::string, std::string> polja(const std::string& izlaz, bool json) {
    static const std::regex red(R"((k[0-9_]+)\t(-?[0-9]+\.[0-9]{2})?\n)");
    static const std::regex jsonPolje(R"x("(k[0-9_]+)": (null|-?[0-9]+\.[0-9]{2}))x");
    std::map<std::string, std::string> p;
    const std::regex& oblik = json ? jsonPolje : red;
    for (auto it = std::sregex_iterator(izlaz.begin(), izlaz.end(), oblik); it != std::sregex_iterator();
         ++it)
        p[(*it)[1]] = (*it)[2];
    return p;
}

class VatCli : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dropCompany();
        const Outcome created = runCli("company create --id 912 --name 'Porez d.o.o.' --year 2026 --demo");
        ASSERT_EQ(created.exitCode, 0) << created.output << created.errors;
        auto db = velmora::testing::connectToTestServer("prodaja_912_2026");
        velmora::testing::upisiPrimjerKIFa(*db, 240, 2026);
        velmora::testing::upisiPrimjerKUFa(*db, 180, 2026);
        // February without incoming invoices, May without imports.
        db->execute("delete from kuf where mjesec=2");
        db->execute("delete from ukuf where mjesec in (2,5)");
    }
    static void TearDownTestSuite() { dropCompany(); }
    std::unique_ptr<db::Connection> db = velmora::testing::connectToTestServer("prodaja_912_2026");

    void postaviZaokruzivanje(const std::string& v) {
        db->execute("insert into parametar(id,value) values('zaok_dPdv'," + db->quote(v) +
                    ") on duplicate key update value=values(value)");
    }
};

// Each month's output, as lines and as JSON, holds every field with the computation's value.
TEST_F(VatCli, ReturnOfAMonthAsLinesAndJson) {
    for (const char* zaokruzivanje : {"0", "2"}) {
        postaviZaokruzivanje(zaokruzivanje);
        for (int mjesec : {2, 5, 7}) {
            const PodaciPDVprijave ocekivano =
                generisiPodatke(*db, {2026, mjesec, "(1,5)", "partner", std::stoi(zaokruzivanje)});
            for (bool json : {false, true}) {
                SCOPED_TRACE(std::string(zaokruzivanje) + " " + std::to_string(mjesec) +
                             (json ? " json" : ""));
                const Outcome out = runCli("vat return " + firma + " --month " + std::to_string(mjesec) +
                                           (json ? " --json" : ""));
                ASSERT_EQ(out.exitCode, 0) << out.output << out.errors;
                if (json) {
                    EXPECT_EQ(out.output.front(), '{');
                    EXPECT_EQ(out.output.substr(out.output.size() - 2), "}\n");
                }
                const auto p = polja(out.output, json);
                EXPECT_EQ(p.size(), PodaciPDVprijave::polja().size());
                for (const auto& polje : PodaciPDVprijave::polja()) {
                    const PoljePrijave v = ocekivano.*polje.clan;
                    ASSERT_TRUE(p.count(polje.ime)) << polje.ime;
                    EXPECT_EQ(p.at(polje.ime), v ? db::numberLiteral(*v, 2) : (json ? "null" : ""))
                        << polje.ime;
                }
            }
        }
    }
    postaviZaokruzivanje("0");
    const auto veljaca = polja(runCli("vat return " + firma + " --month 2 --json").output, true);
    EXPECT_EQ(veljaca.at("k21"), "null");
    EXPECT_EQ(veljaca.at("k42"), "null");
    EXPECT_NE(veljaca.at("k11"), "null");
    EXPECT_EQ(veljaca.at("k61"), "0.00");
    const auto svibanj = polja(runCli("vat return " + firma + " --month 5 --json").output, true);
    EXPECT_NE(svibanj.at("k21"), "null");
    EXPECT_EQ(svibanj.at("k22"), "null");
    EXPECT_EQ(std::stod(svibanj.at("k11")), std::round(std::stod(svibanj.at("k11"))));
}

TEST_F(VatCli, ErrorsEndWithAMessageAndAFailure) {
    const struct {
        const char* ime;
        std::string argumenti;
        std::string zaokruzivanje;
        const char* poruka;
    } slucajevi[] = {
        {"MonthOutOfRange", "vat return " + firma + " --month 13", "0", "mjesec od 1 do 12"},
        {"MissingMonth", "vat return " + firma, "0", "Nedostaje --month"},
        {"UnknownOption", "vat return " + firma + " --month 3 --workbook x.xlsx", "0", "Nepoznata opcija"},
        {"UnknownCommand", "vat refund " + firma, "0", "Nepoznata naredba"},
        {"MissingCompany", "vat return --company 9912 --year 2026 --month 3", "0", "se ne može otvoriti"},
        {"BadRoundingSetting", "vat return " + firma + " --month 3", "pola", "nije izračunata"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        postaviZaokruzivanje(s.zaokruzivanje);
        const Outcome out = runCli(s.argumenti);
        EXPECT_NE(out.exitCode, 0);
        EXPECT_NE(out.errors.find(s.poruka), std::string::npos) << out.errors;
        EXPECT_EQ(out.output.find("k11"), std::string::npos) << out.output;
    }
    postaviZaokruzivanje("0");
}

} // namespace
