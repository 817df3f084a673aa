// velmora-cli vat: the return of a month of a demo company as lines and as JSON, each field
// equal to the computation of the books (empty fields null in JSON), rounded by the company's
// "zaok_dPdv"; the e-Isporuke and e-Nabavke files of a month equal to those the books build,
// and no file of the final name when the program is killed while writing them; a bad month,
// a bad setting, a missing folder, an unknown command and a missing company end with a
// Bosnian message and a failure.

#include "app/tests/cli_runner.h"
#include "books/dodatak_pdv_prijave.h"
#include "books/evidencije_pdv.h"
#include "books/excel_dodatka.h"
#include "books/podaci_pdv_prijave.h"
#include "books/tests/kif_primjer.h"
#include "books/tests/kuf_primjer.h"
#include "core/bosnian_number.h"
#include "core/db/sql_text.h"
#include "core/format_broja.h"
#include "core/global_tables.h"
#include "core/tests/test_database.h"
#include "core/workbook.h"
#include "reports/tests/pdf_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// Created once per process with mkdtemp under the test framework's temporary folder and kept in a
// function-local static, so every call returns the same folder; it ends in "/" so callers append
// names directly.
const std::string& scratchFolder() {
    static const std::string folder = [] {
        std::string pattern = ::testing::TempDir() + "vat_cli.XXXXXX";
        return std::string(mkdtemp(pattern.data())) + "/";
    }();
    return folder;
}

// Runs the CLI through the shell; popen reads only standard output, so standard error goes to a
// file in the scratch folder, which "2>" truncates on every call, and is read back after pclose
// has waited for the process.
Outcome runCli(const std::string& arguments) {
    const std::string errors = scratchFolder() + "stderr.txt";
    // The arguments pass through the shell unquoted, so quoting inside them (as in 'Porez d.o.o.')
    // is undone by the shell, not by the CLI.
    const std::string command = VELMORA_CLI " " + arguments + " 2>" + errors;
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer{};
    // fgets reads at most 511 characters at a time; a longer line simply arrives in several pieces
    // and is joined here.
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    const int status = pclose(pipe);
    std::ostringstream err;
    err << std::ifstream(errors).rdbuf();
    // pclose returns a wait status: the exit code when the process ended normally, -1 when it was
    // ended by a signal.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output, err.str()};
}

// Removes the four databases and the two global rows of company 912, so that company create in the
// suite set-up starts from nothing and the teardown leaves nothing; the global tables are created
// first so the deletes find them on a fresh server.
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
    // One line is a field name, a tab, an optional amount with exactly two decimals and a newline;
    // "k22\t\n" gives k22 the empty string.
    static const std::regex red(R"((k[0-9_]+)\t(-?[0-9]+\.[0-9]{2})?\n)");
    // A JSON member whose value is null or an amount with two decimals; the raw string's own
    // delimiter is needed because the pattern contains a quote followed by a parenthesis.
    static const std::regex jsonPolje(R"x("(k[0-9_]+)": (null|-?[0-9]+\.[0-9]{2}))x");
    std::map<std::string, std::string> p;
    const std::regex& oblik = json ? jsonPolje : red;
    for (auto it = std::sregex_iterator(izlaz.begin(), izlaz.end(), oblik); it != std::sregex_iterator();
         ++it)
        p[(*it)[1]] = (*it)[2];
    return p;
}

// The suite creates company 912 once for all its tests, so a test that changes a setting
// (zaok_dPdv, porBroj, telefonFirme) sets it back before it ends.
class VatCli : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dropCompany();
        // The company is made by the CLI itself, demo data included, before the sample KIF and KUF
        // rows are written straight into its sales database.
        const Outcome created = runCli(
            "company create --id 912 --name 'Porez d.o.o.' --year 2026 --vat-number 201234560005 --demo");
        ASSERT_EQ(created.exitCode, 0) << created.output << created.errors;
        auto db = velmora::testing::connectToTestServer("prodaja_912_2026");
        velmora::testing::upisiPrimjerKIFa(*db, 240, 2026);
        velmora::testing::upisiPrimjerKUFa(*db, 180, 2026);
        // February without incoming invoices, May without imports.
        db->execute("delete from kuf where mjesec=2");
        db->execute("delete from ukuf where mjesec in (2,5)");
        // A quote and a semicolon in a partner name, with no ident number, test the CSV writing;
        // the export test expects the semicolon turned into a space.
        db->execute("update partner set naziv='Trgovina \"Kod Mujke\"; d.o.o.', identbroj=null where id=2");
    }
    static void TearDownTestSuite() { dropCompany(); }
    // Opened when each test's fixture is constructed, which is after SetUpTestSuite has created
    // the database.
    std::unique_ptr<db::Connection> db = velmora::testing::connectToTestServer("prodaja_912_2026");

    // Both values go through quote(); the upsert lets a test set the same setting again and again.
    void postaviParametar(const std::string& id, const std::string& v) {
        db->execute("insert into parametar(id,value) values(" + db->quote(id) + "," + db->quote(v) +
                    ") on duplicate key update value=values(value)");
    }
    void postaviZaokruzivanje(const std::string& v) { postaviParametar("zaok_dPdv", v); }
    // Binary mode keeps the "\r\n" line ends the export comparisons depend on.
    static std::string procitaj(const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // Empties and recreates the named subfolder, so each run starts with an empty folder; the
    // returned path has no trailing slash.
    static std::string folder(const std::string& ime) {
        const std::filesystem::path f = scratchFolder() + ime;
        std::filesystem::remove_all(f);
        std::filesystem::create_directories(f);
        return f.string();
    }
    // Sorted, so comparisons do not depend on the order the directory lists its entries.
    static std::vector<std::string> fajlovi(const std::string& f) {
        std::vector<std::string> imena;
        for (const auto& e : std::filesystem::directory_iterator(f))
            imena.push_back(e.path().filename().string());
        std::sort(imena.begin(), imena.end());
        return imena;
    }
};

// Each month's output, as lines and as JSON, holds every field with the computation's value.
TEST_F(VatCli, ReturnOfAMonthAsLinesAndJson) {
    // Two rounding settings times months 2, 5 and 7 times two formats: twelve runs, each compared
    // with the computation done in this process with the same year, month, rounding and the same
    // "(1,5)" and "partner" arguments.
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
                // Equal counts together with the lookups below mean no field is missing, repeated
                // or extra.
                EXPECT_EQ(p.size(), PodaciPDVprijave::polja().size());
                for (const auto& polje : PodaciPDVprijave::polja()) {
                    const PoljePrijave v = ocekivano.*polje.clan;
                    ASSERT_TRUE(p.count(polje.ime)) << polje.ime;
                    // An empty field is "null" in JSON and an empty amount after the tab in lines,
                    // which the line pattern reads as "".
                    EXPECT_EQ(p.at(polje.ime), v ? db::numberLiteral(*v, 2) : (json ? "null" : ""))
                        << polje.ime;
                }
            }
        }
    }
    // With rounding 0, February has no incoming invoices or imports, so k21 and k42 are null while
    // k61 is still "0.00"; May has invoices but no imports, so k21 is set and k22 null.
    postaviZaokruzivanje("0");
    const auto veljaca = polja(runCli("vat return " + firma + " --month 2 --json").output, true);
    EXPECT_EQ(veljaca.at("k21"), "null");
    EXPECT_EQ(veljaca.at("k42"), "null");
    EXPECT_NE(veljaca.at("k11"), "null");
    EXPECT_EQ(veljaca.at("k61"), "0.00");
    const auto svibanj = polja(runCli("vat return " + firma + " --month 5 --json").output, true);
    EXPECT_NE(svibanj.at("k21"), "null");
    EXPECT_EQ(svibanj.at("k22"), "null");
    const double k11 = velmora::procitajBrojSTackom(svibanj.at("k11")).value();
    // With rounding 0 the amounts are whole: "1234.00" parses to 1234, which rounding leaves
    // unchanged.
    EXPECT_EQ(k11, std::round(k11));
}

// Both files as the books build them; only record 1 carries the moment of writing.
TEST_F(VatCli, ExportOfAMonth) {
    // The e-Isporuke file (kind 2) is printed before the e-Nabavke file (kind 1); "2603" joins the
    // year's last two digits and the month.
    const std::string dir = folder("izvoz");
    const Outcome out = runCli("vat export " + firma + " --month 3 --dir " + dir);
    ASSERT_EQ(out.exitCode, 0) << out.output << out.errors;
    EXPECT_EQ(out.output, dir + "/201234560005_2603_2_01.csv\n" + dir + "/201234560005_2603_1_01.csv\n");
    EXPECT_EQ(fajlovi(dir),
              (std::vector<std::string>{"201234560005_2603_1_01.csv", "201234560005_2603_2_01.csv"}));
    // The reference files are built here with a fixed date and time, so only record 1 can differ
    // from the CLI's files, and it is compared in parts below.
    const EvidencijePDV e =
        napraviEvidencijePDV(*db, {2026, 3, "(1,5)", "partner", "201234560005", 1, "2026-01-01", "00:00:00"});
    EXPECT_NE(e.isporuke.sadrzaj.find("Trgovina \"Kod Mujke\"  d.o.o.;"), std::string::npos);
    for (const auto& [ime, ocekivano] :
         {std::pair{e.isporuke.ime, e.isporuke.sadrzaj}, std::pair{e.nabavke.ime, e.nabavke.sadrzaj}}) {
        SCOPED_TRACE(ime);
        const std::string procitano = procitaj(dir + "/" + ime);
        // Everything from the first "\r\n" on, that is every record after record 1, must match
        // byte for byte.
        const auto kraj = [](const std::string& t) { return t.substr(t.find("\r\n")); };
        EXPECT_EQ(kraj(procitano), kraj(ocekivano));
        EXPECT_EQ(procitano.substr(0, 25), ocekivano.substr(0, 25)); // "1;201234560005;2603;T;01;"
        // The rest of record 1 must end with the date and time of writing.
        EXPECT_TRUE(
            std::regex_search(procitano.substr(0, procitano.find('\r')),
                              std::regex(";20[0-9]{2}-[0-9]{2}-[0-9]{2};[0-9]{2}:[0-9]{2}:[0-9]{2}$")))
            << procitano.substr(0, 60);
    }
}

// Killed after both files are written under their temporary names and before the renaming:
// no file of a final name exists; the next run writes both whole.
TEST_F(VatCli, ExportKilledWhileWritingLeavesNoFinalFile) {
    const std::string dir = folder("prekid");
    // The fault point makes the CLI stop after the temporary files are written and before they are
    // renamed, so the run must not exit with 0.
    const std::string pokreni = "VELMORA_FAULT_POINT=evidencije_pdv_prije_preimenovanja " VELMORA_CLI
                                " vat export " +
                                firma + " --month 5 --dir " + dir + " >/dev/null 2>&1";
    const int status = std::system(pokreni.c_str());
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto imena = fajlovi(dir);
    EXPECT_EQ(std::count(imena.begin(), imena.end(), "201234560005_2605_1_01.csv"), 0);
    EXPECT_EQ(std::count(imena.begin(), imena.end(), "201234560005_2605_2_01.csv"), 0);
    EXPECT_EQ(std::count(imena.begin(), imena.end(), "201234560005_2605_2_01.csv.tmp"), 1);
    // The next run must succeed over the leftover temporary file and leave no ".tmp" behind.
    const Outcome ponovo = runCli("vat export " + firma + " --month 5 --dir " + dir);
    ASSERT_EQ(ponovo.exitCode, 0) << ponovo.errors;
    imena = fajlovi(dir);
    EXPECT_EQ(std::count_if(imena.begin(), imena.end(),
                            [](const std::string& i) { return i.find(".tmp") != std::string::npos; }),
              0);
    const std::string isporuke = procitaj(dir + "/201234560005_2605_2_01.csv");
    EXPECT_EQ(isporuke.substr(isporuke.size() - 2), "\r\n");
    // The last record must start with "3;": searching back from size minus 3 skips the final
    // "\r\n", so both searches land on the line end before the last line only when that line
    // begins "3;".
    EXPECT_EQ(isporuke.rfind("\r\n3;"), isporuke.rfind("\r\n", isporuke.size() - 3));
}

// Each case sets its rounding and PDV number before the run; pdvBroj defaults to a valid 12-digit
// number, and only the last case empties it to get the "12 cifara" message.
TEST_F(VatCli, ErrorsEndWithAMessageAndAFailure) {
    const struct {
        const char* ime;
        std::string argumenti;
        std::string zaokruzivanje;
        const char* poruka;
        std::string pdvBroj = "201234560005";
    } slucajevi[] = {
        {"MonthOutOfRange", "vat return " + firma + " --month 13", "0", "mjesec od 1 do 12"},
        {"MissingMonth", "vat return " + firma, "0", "Nedostaje --month"},
        {"UnknownOption", "vat return " + firma + " --month 3 --sheet x.xlsx", "0", "Nepoznata opcija"},
        {"UnknownCommand", "vat refund " + firma, "0", "Nepoznata naredba"},
        {"MissingCompany", "vat return --company 9912 --year 2026 --month 3", "0", "se ne može otvoriti"},
        {"BadRoundingSetting", "vat return " + firma + " --month 3", "pola", "nije izračunata"},
        {"ExportWithoutFolder", "vat export " + firma + " --month 3", "0", "Nedostaje --dir"},
        {"ExportIntoAMissingFolder", "vat export " + firma + " --month 3 --dir " + scratchFolder() + "nema",
         "0", "ne postoji"},
        {"ExportWithoutVatNumber", "vat export " + firma + " --month 3 --dir " + scratchFolder(), "0",
         "12 cifara", ""},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        postaviZaokruzivanje(s.zaokruzivanje);
        postaviParametar("porBroj", s.pdvBroj);
        const Outcome out = runCli(s.argumenti);
        EXPECT_NE(out.exitCode, 0);
        EXPECT_NE(out.errors.find(s.poruka), std::string::npos) << out.errors;
        // No field line may reach standard output when a command fails.
        EXPECT_EQ(out.output.find("k11"), std::string::npos) << out.output;
    }
    // The shared company gets back the rounding and PDV number the other tests expect.
    postaviZaokruzivanje("0");
    postaviParametar("porBroj", "201234560005");
}

// --workbook: the supplement of the month in a copy of the shipped template, every amount cell
// the computation's, the stock of the chosen ledger accounts, the header from the settings;
// the template's kind follows the file's extension.
TEST_F(VatCli, WorkbookOfTheSupplement) {
    // The header settings and a single ledger order give the workbook known contents; the stock
    // cell F38 expects 1500.25 − 300 + 250 = 1450.25, since the 2110 line and the June line stay
    // out.
    postaviZaokruzivanje("2");
    postaviParametar("ulica", "Titova 7");
    postaviParametar("ostatakAdrese", "71000 Sarajevo");
    postaviParametar("JIB_JMB", "4201234560005");
    auto fin = velmora::testing::connectToTestServer("finansije_912_2026");
    fin->execute("delete from konnal");
    fin->execute("delete from nalog");
    fin->execute("insert into nalog(id,vnalid,datum) values(1,1,'2026-01-10')");
    // Goods (1010) and materials (1320) in stock by the end of May; a receivable (2110) and a
    // line after May stay out.
    fin->execute("insert into konnal(nalogid,rbr,kontoid,partnerid,duguje,potrazuje,datum) values"
                 "(1,1,'1010',1,1500.25,0,'2026-01-10'),(1,2,'1010',1,0,300,'2026-04-30'),"
                 "(1,3,'1320',0,250,0,'2026-05-31'),(1,4,'2110',2,999,0,'2026-05-02'),"
                 "(1,5,'1010',1,5000,0,'2026-06-01')");
    // Some of May's invoices in supplement rows, so that the rows have amounts.
    db->execute("update dokument set dpdv=6 where month(datum)=5 and kif_mjesec=0 and kif_tip='regPDV' and "
                "vdokid=1 limit 3");
    db->execute("update kuf set dpdv=2 where mjesec=5 and dob_kuf='u PDV' limit 2");
    const PodaciPDVprijave podaci = generisiPodatke(*db, {2026, 5, "(1,5)", "partner", 2});
    // Filled by the same function the CLI uses, from data computed with rounding 2 as the CLI
    // computes it.
    PoljaDodatka ocekivano;
    upisiIznoseDodatka(ocekivano, podaci);
    const std::vector<std::pair<std::string, std::string>> zaglavlje = {{"B4", "Porez d.o.o."},
                                                                        {"B6", "Titova 7 71000 Sarajevo"},
                                                                        {"F5", "2"},
                                                                        {"Q5", "5"},
                                                                        {"J7", "0"},
                                                                        {"K7", "1"},
                                                                        {"M7", "5"},
                                                                        {"J8", "3"},
                                                                        {"K8", "1"},
                                                                        {"B41", "Sarajevo"},
                                                                        {"F38", "1450,25"}};
    for (const char* nastavak : {".xlsx", ".xlsm"}) {
        SCOPED_TRACE(nastavak);
        // nastavak + 1 skips the dot, giving the folders "dodatakxlsx" and "dodatakxlsm".
        const std::string cilj = folder(std::string("dodatak") + (nastavak + 1)) + "/dodatak" + nastavak;
        velmora::testing::expectCliRuns(
            {{("vat return " + firma + " --month 5 --workbook " + cilj).c_str(), 0, "Snimljeno: "}});
        const Workbook knjiga = Workbook::open(cilj);
        const auto& list = knjiga.sheet(listDodatka);
        for (const auto& [celija, tekst] : zaglavlje)
            EXPECT_EQ(list.cell(celija), tekst) << celija;
        // Row r of the supply section is at index r − 1: column F holds the amount, column L the
        // VAT, and nullptr marks a row without that cell, so row 7 is checked only in L19.
        const char* isporuke[][2] = {{"F13", nullptr}, {"F14", nullptr}, {"F15", nullptr}, {"F16", nullptr},
                                     {"F17", nullptr}, {"F18", "L18"},   {nullptr, "L19"}, {"F20", "L20"},
                                     {"F21", "L21"},   {nullptr, "L22"}};
        for (int r = 1; r <= 10; ++r) {
            const auto& c = isporuke[r - 1];
            if (c[0]) {
                EXPECT_EQ(list.cell(c[0]), ocekivano.isporuka(r).iznos) << c[0];
            }
            if (c[1]) {
                EXPECT_EQ(list.cell(c[1]), ocekivano.isporuka(r).pdv) << c[1];
            }
        }
        // The purchase rows 1 to 9 are sheet rows 26 to 34, in the same two columns.
        const char* nabavke[][2] = {{"F26", nullptr}, {"F27", "L27"}, {"F28", "L28"},
                                    {"F29", "L29"},   {"F30", "L30"}, {"F31", "L31"},
                                    {nullptr, "L32"}, {"F33", "L33"}, {nullptr, "L34"}};
        for (int r = 1; r <= 9; ++r) {
            const auto& c = nabavke[r - 1];
            if (c[0]) {
                EXPECT_EQ(list.cell(c[0]), ocekivano.nabavka(r).iznos) << c[0];
            }
            if (c[1]) {
                EXPECT_EQ(list.cell(c[1]), ocekivano.nabavka(r).pdv) << c[1];
            }
        }
    }
    EXPECT_NE(ocekivano.isporuka(6).iznos, "0,00");
    EXPECT_NE(ocekivano.isporuka(6).pdv, "0,00");
    EXPECT_NE(ocekivano.nabavka(2).pdv, "0,00");
    postaviZaokruzivanje("0");
}

// A workbook that cannot be written, or a cell the value cannot go into: said, and a failure.
TEST_F(VatCli, WorkbookFailures) {
    // A control character in the phone cannot be written into cell B8, so the CLI names the cell,
    // counts one unwritten cell and exits with 1.
    postaviParametar("telefonFirme", std::string("033 \x01 123"));
    const std::string losTelefon = folder("los_telefon") + "/dodatak.xlsx";
    velmora::testing::expectCliRuns({
        {("vat return " + firma + " --month 5 --workbook " + losTelefon).c_str(), 1, "B8"},
        {("vat return " + firma + " --month 5 --workbook " + losTelefon).c_str(), 1, "Neupisanih ćelija: 1"},
        {("vat return " + firma + " --month 5 --workbook /dev/null/dodatak.xlsx").c_str(), 1,
         "Ne mogu obrisati fajl: /dev/null/dodatak.xlsx"},
        {("vat return " + firma + " --month 5 --workbook " + scratchFolder() + "dodatak.xls").c_str(), 2,
         "mora biti fajl .xlsx ili .xlsm"},
    });
    // The phone is emptied again for the later tests.
    postaviParametar("telefonFirme", "");
}

// vat print: the return and the supplement of a month as the menu and the window print them;
// a month that is no month, a missing output and a missing company end with a failure.
TEST_F(VatCli, PrintsOfTheReturnAndTheSupplement) {
    postaviZaokruzivanje("2");
    // As in the workbook test, some May invoices are marked so that supplement field k11_6 has an
    // amount (asserted below) whose text can be searched for in the PDF.
    db->execute("update dokument set dpdv=6 where month(datum)=5 and kif_mjesec=0 and kif_tip='regPDV' and "
                "vdokid=1 limit 3");
    const PodaciPDVprijave podaci = generisiPodatke(*db, {2026, 5, "(1,5)", "partner", 2});
    ASSERT_GT(*podaci.k11_6, 0.0);
    const std::string dir = folder("stampa");
    const std::string prijava = dir + "/prijava.pdf", dodatak = dir + "/dodatak.pdf";
    // Month 13 and a missing -o are argument errors (exit 2); a company that cannot be opened
    // exits with 1.
    velmora::testing::expectCliRuns({
        {("vat print " + firma + " --month 5 -o " + prijava).c_str(), 0, "Snimljeno: "},
        {("vat print " + firma + " --month 5 --supplement -o " + dodatak).c_str(), 0, "Snimljeno: "},
        {("vat print " + firma + " --month 13 -o " + prijava).c_str(), 2, "mjesec od 1 do 12"},
        {("vat print " + firma + " --month 5").c_str(), 2, "Navedite -o FAJL.pdf"},
        {"vat print --company 9912 --year 2026 --month 5 -o x.pdf", 1, "se ne može otvoriti"},
    });
    const std::string tekstPrijave = velmora::testing::tekstPdfa(prijava);
    EXPECT_NE(tekstPrijave.find("PDV PRIJAVA"), std::string::npos) << tekstPrijave;
    EXPECT_NE(tekstPrijave.find("2605"), std::string::npos);
    // Amounts are looked for in the PDF text as napisiBroj writes them with two decimals.
    EXPECT_NE(tekstPrijave.find(napisiBroj(*podaci.k51, 2)), std::string::npos) << napisiBroj(*podaci.k51, 2);
    EXPECT_NE(tekstPrijave.find(napisiBroj(*podaci.k71, 2)), std::string::npos);
    const std::string tekstDodatka = velmora::testing::tekstPdfa(dodatak);
    EXPECT_NE(tekstDodatka.find("DODATAK UZ PDV PRIJAVU"), std::string::npos) << tekstDodatka;
    EXPECT_NE(tekstDodatka.find("01 . 05 . 2026"), std::string::npos);
    EXPECT_NE(tekstDodatka.find(napisiBroj(*podaci.k11_6, 2)), std::string::npos);
    // The shared company gets back rounding 0.
    postaviZaokruzivanje("0");
}

} // namespace
