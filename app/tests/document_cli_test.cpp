// velmora-cli document create: a document from a JSON file stored as the window stores it,
// bad files refused, and loops of it run at the same time never sharing a number.

#include "app/tests/cli_runner.h"
#include "core/global_tables.h"
#include "core/tests/test_database.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace {

using velmora::testing::CliOutcome;
using velmora::testing::cliScratchFile;
using velmora::testing::cliScratchFolder;
using velmora::testing::runCli;

// Company options added to every command in this file: company 973 for the year 2026.
const std::string firma = "--company 973 --year 2026";

// Creates company 973 once for the whole suite and removes it before and after. Each test starts
// with empty document tables.
class DocumentCli : public ::testing::Test {
  protected:
    // Removes leftovers of an earlier run first, so that the create call is not refused with a
    // duplicate id.
    static void SetUpTestSuite() {
        dropCompany();
        CliOutcome created =
            runCli("company create --id 973 --name 'Uvoz dokumenata d.o.o.' --year 2026 --demo");
        ASSERT_EQ(created.exitCode, 0) << created.output << created.errors;
    }
    static void TearDownTestSuite() { dropCompany(); }
    static void dropCompany() {
        auto connection = velmora::testing::connectToTestServer();
        velmora::kreirajGlobalneTabele(*connection); // this executable's own, new on a new server
        for (const char* kind : {"prodaja", "finansije", "materijal", "opl"})
            connection->execute(std::string("drop database if exists ") + kind + "_973_2026");
        connection->execute("delete from " + velmora::globalTable("firma") + " where id=973");
        connection->execute("delete from " + velmora::globalTable("baza") + " where fid=973");
    }
    // Empties the document tables and their line tables, so every count in a test starts at zero.
    // The auto-increment counter is not reset, which is why the bad-file test reads it instead of
    // assuming a value.
    void SetUp() override {
        for (const char* table : {"dokument", "artdok", "usldok"})
            db->execute(std::string("delete from ") + table);
    }
    // Reads the first column of the first row as an integer; used for counts and other
    // single-value queries.
    std::int64_t number(const std::string& sql) { return db->query(sql).rows()[0][0].asInt(); }

    // A connection to the company's sales database, opened anew for each test object.
    std::unique_ptr<velmora::db::Connection> db = velmora::testing::connectToTestServer("prodaja_973_2026");
};

// Articles are named by id, by catalogue number and by bar code; services by id and by code. The
// second service has no quantity.
const char* primjer = R"({"partner": 2, "date": "2026-03-20", "remark": "Isporuka u dva navrata",
  "items":    [{"article": 1, "quantity": 3}, {"article": "KAF-200", "quantity": 2, "price": 4.10, "discount": 5},
               {"article": "3870001000035", "quantity": 1}],
  "services": [{"service": 1, "quantity": 10, "price": 1.20}, {"service": "KNJ-MJ"}]})";

TEST_F(DocumentCli, CreatesAndStoresADocumentAsTheWindowDoes) {
    CliOutcome out =
        runCli("document create " + firma + " --from " + cliScratchFile("primjer.json", primjer));
    ASSERT_EQ(out.exitCode, 0) << out.errors;
    // The output is "id<TAB>number" followed by a newline. For "7\t1/26\n" the tab is at 1 and the
    // size is 7, so the number's length is 7-1-2=4, giving "1/26" without the newline.
    const auto tab = out.output.find('\t');
    ASSERT_NE(tab, std::string::npos) << out.output;
    const std::string id = out.output.substr(0, tab);
    const std::string broj = out.output.substr(tab + 1, out.output.size() - tab - 2);
    auto d = db->query("select * from dokument where id=" + id);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d.at(0, "extbrojdok").asString(), broj);
    EXPECT_EQ(d.at(0, "vdokid").asInt(), 1) << "the kind of \"Novi\"";
    EXPECT_EQ(d.at(0, "placanjeid").asInt(), 2) << "the payment of \"Novi\"";
    EXPECT_EQ(d.at(0, "partnerid").asInt(), 2);
    EXPECT_EQ(d.at(0, "datum").asString(), "2026-03-20");
    // 2026-03-20 plus 30 days: 11 days to the end of March, then 19 into April, giving 2026-04-19.
    EXPECT_EQ(d.at(0, "rok").asString(), "2026-04-19") << "the partner's 30 days";
    EXPECT_EQ(d.at(0, "opis").asString(), "Isporuka u dva navrata");
    EXPECT_EQ(d.at(0, "kif_id").asInt(), 1);
    EXPECT_EQ(d.at(0, "kif_rbr").asInt(), 1);
    // The KIF month is taken from the document date, which falls in March.
    EXPECT_EQ(d.at(0, "kif_mjesec").asInt(), 3);

    // Ordering by id keeps the rows in the order the lines appear in the file.
    auto a = db->query("select artikalid, kolicina, cijena, popproc from artdok where dokumentid=" + id +
                       " order by id");
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a.at(1, "artikalid").asInt(), 1) << "KAF-200 is found by its catalogue number";
    EXPECT_DOUBLE_EQ(a.at(1, "cijena").asDouble(), 4.10) << "a given price replaces the catalogue's";
    EXPECT_DOUBLE_EQ(a.at(1, "popproc").asDouble(), 5);
    EXPECT_EQ(a.at(2, "artikalid").asInt(), 3) << "found by its bar code";
    EXPECT_DOUBLE_EQ(a.at(0, "kolicina").asDouble(), 3);
    EXPECT_DOUBLE_EQ(a.at(0, "cijena").asDouble(),
                     db->query("select cijenabp from artikal where id=1").at(0, "cijenabp").asDouble())
        << "without a price the catalogue's is taken";
    auto u =
        db->query("select uslugaid, kolicina, cijena from usldok where dokumentid=" + id + " order by id");
    ASSERT_EQ(u.size(), 2u);
    EXPECT_DOUBLE_EQ(u.at(0, "cijena").asDouble(), 1.20);
    EXPECT_DOUBLE_EQ(u.at(0, "kolicina").asDouble(), 10);
    EXPECT_EQ(u.at(1, "uslugaid").asInt(), 2);
    EXPECT_DOUBLE_EQ(u.at(1, "kolicina").asDouble(), 1) << "a service without a quantity takes 1";
    // The totals are those of the stored lines, as every confirmed item recomputes them.
    EXPECT_EQ(number("select count(*) from dokument d where id=" + id +
                     " and abs(uiznos - (select sum(iznos) from artdok where dokumentid=d.id)"
                     " - (select sum(iznos) from usldok where dokumentid=d.id)) < 0.005"),
              1);
    // The total must be at least one cent, so a document whose lines all amount to zero fails
    // here.
    EXPECT_GT(number("select uiznos*100 from dokument where id=" + id), 0);

    // The same from standard input; the next number follows.
    const std::string ulaz =
        cliScratchFile("stdin.json", R"({"partner": 1, "items": [{"article": 2, "quantity": 1}]})");
    // The second argument is placed before the command, so the shell pipes the file into standard
    // input, which --from - reads.
    CliOutcome second = runCli("document create " + firma + " --from -", "cat " + ulaz + " |");
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    // The second document created in this test must get a number beginning with 2/.
    EXPECT_NE(second.output.find("\t2/"), std::string::npos) << second.output;
}

TEST_F(DocumentCli, ABadFileIsRefusedWithTheFieldNamedAndNothingStored) {
    // The table's next auto-increment id is taken before the cases run and compared at the end,
    // proving that no refused file reserved an id.
    const std::int64_t nextId = number(
        "select auto_increment from information_schema.tables where table_schema='prodaja_973_2026' and "
        "table_name='dokument'");
    struct Case {
        const char* name;
        std::string json;
        const char* message;
    } cases[] = {
        {"not_json", "{\"partner\": 1,", "Fajl nije ispravan JSON"},
        {"not_an_object", "[1, 2]", "jedan JSON objekat"},
        {"no_partner", R"({"items": [{"article": 1, "quantity": 1}]})", "Polje \"partner\" je obavezno."},
        {"partner_text", R"({"partner": "1", "items": [{"article": 1, "quantity": 1}]})",
         "Polje \"partner\" mora biti pozitivan cijeli broj."},
        {"unknown_partner", R"({"partner": 99, "items": [{"article": 1, "quantity": 1}]})",
         "Partner 99 ne postoji (polje \"partner\")."},
        {"unknown_kind", R"({"partner": 1, "kind": 77, "items": [{"article": 1, "quantity": 1}]})",
         "Vrsta dokumenta 77 ne postoji (polje \"kind\")."},
        {"unknown_payment", R"({"partner": 1, "payment": 9, "items": [{"article": 1, "quantity": 1}]})",
         "Način plaćanja 9 ne postoji (polje \"payment\")."},
        {"unknown_article",
         R"({"partner": 1, "items": [{"article": 1, "quantity": 1}, {"article": "NEMA", "quantity": 1}]})",
         "Artikal \"NEMA\" ne postoji (polje \"items[1].article\")."},
        {"unknown_service", R"({"partner": 1, "services": [{"service": 42}]})",
         "Usluga 42 ne postoji (polje \"services[0].service\")."},
        {"no_quantity", R"({"partner": 1, "items": [{"article": 1}]})",
         "Polje \"items[0].quantity\" je obavezno."},
        {"zero_quantity", R"({"partner": 1, "items": [{"article": 1, "quantity": 0}]})",
         "Polje \"items[0].quantity\" ne smije biti 0."},
        {"discount_over_100", R"({"partner": 1, "items": [{"article": 1, "quantity": 1, "discount": 150}]})",
         "Polje \"items[0].discount\" mora biti između 0 i 100."},
        {"negative_price", R"({"partner": 1, "services": [{"service": 1, "price": -3}]})",
         "Polje \"services[0].price\" ne smije biti negativno."},
        {"bad_date", R"({"partner": 1, "date": "2026-02-30", "items": [{"article": 1, "quantity": 1}]})",
         "Polje \"date\" mora biti datum oblika GGGG-MM-DD."},
        {"no_items", R"({"partner": 1, "items": []})", "bar jednu stavku"},
        {"misspelt_key", R"({"partner": 1, "itmes": [{"article": 1, "quantity": 1}]})",
         "Nepoznato polje \"itmes\"."},
        {"misspelt_item_key", R"({"partner": 1, "items": [{"article": 1, "qty": 1}]})",
         "Nepoznato polje \"items[0].qty\"."},
        {"long_remark",
         R"({"partner": 1, "remark": ")" + std::string(501, 'x') +
             R"(", "items": [{"article": 1, "quantity": 1}]})",
         "Polje \"remark\" može imati najviše 500 znakova."},
    };
    // Each bad file must exit with 1, name its problem on the error stream and print nothing on
    // standard output.
    for (const Case& c : cases) {
        CliOutcome out = runCli("document create " + firma + " --from " +
                                cliScratchFile(std::string(c.name) + ".json", c.json));
        EXPECT_EQ(out.exitCode, 1) << c.name;
        EXPECT_NE(out.errors.find(c.message), std::string::npos) << c.name << "\n" << out.errors;
        EXPECT_EQ(out.output, "") << c.name;
    }
    // An unreadable file is a failure with code 1. A missing --from is a usage error with code 2.
    CliOutcome missing = runCli("document create " + firma + " --from /nonexistent/dokument.json");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors.find("ne mogu otvoriti"), std::string::npos) << missing.errors;
    CliOutcome noFrom = runCli("document create " + firma);
    EXPECT_EQ(noFrom.exitCode, 2);
    EXPECT_NE(noFrom.errors.find("--from"), std::string::npos) << noFrom.errors;

    EXPECT_EQ(number("select count(*) from dokument"), 0) << "nothing stored, not even a placeholder";
    EXPECT_EQ(
        number("select auto_increment from information_schema.tables where table_schema='prodaja_973_2026' "
               "and table_name='dokument'"),
        nextId)
        << "no id taken";
}

// Amounts the columns cannot hold: a price of a billion, a line amount, a document total.
// Each is refused with the field and the item named, exit 1, and nothing is left behind: no
// document, no placeholder, no working copy.
TEST_F(DocumentCli, AmountsBeyondTheirColumnsAreRefusedAndNothingIsLeft) {
    // field is the expected text of the refusal, and item is the line named as not accepted.
    const struct {
        const char* name;
        const char* json;
        const char* field;
        const char* item;
    } cases[] = {
        {"billion_price", R"({"partner": 1, "items": [{"article": 1, "quantity": 1, "price": 1e9}]})",
         "Polje \"cijena bez PDV\": broj \"1.000.000.000,0000\" je prevelik", "items[0]"},
        {"line_amount", R"({"partner": 1, "items": [{"article": 1, "quantity": 1000, "price": 99999999}]})",
         "Polje \"PDV\": broj \"", "items[0]"},
        {"document_total",
         R"({"partner": 1, "items": [{"article": 1, "quantity": 1, "price": 1.5},
            {"article": 2, "quantity": 1, "price": 60000000}, {"article": 2, "quantity": 1, "price": 60000000}]})",
         "Polje \"UKUPNO SA PDV\": broj \"", "items[2]"},
        {"service_total", R"({"partner": 1, "services": [{"service": 1, "quantity": 2, "price": 90000000}]})",
         "Polje \"UKUPNO SA PDV\": broj \"", "services[0]"},
    };
    // The working copy lives in a separate database whose name is read from
    // VELMORA_WORKING_DATABASE.
    auto working = velmora::testing::connectToTestServer(std::getenv("VELMORA_WORKING_DATABASE"));
    for (const auto& c : cases) {
        CliOutcome out = runCli("document create " + firma + " --from " +
                                cliScratchFile(std::string(c.name) + ".json", c.json));
        EXPECT_EQ(out.exitCode, 1) << c.name;
        EXPECT_EQ(out.output, "") << c.name;
        EXPECT_NE(out.errors.find(c.field), std::string::npos) << c.name << "\n" << out.errors;
        EXPECT_NE(out.errors.find("Stavka \"" + std::string(c.item) + "\" nije prihvaćena."),
                  std::string::npos)
            << c.name << "\n"
            << out.errors;
        EXPECT_EQ(number("select count(*) from dokument"), 0) << c.name << ": no document, no placeholder";
        EXPECT_EQ(number("select count(*) from artdok") + number("select count(*) from usldok"), 0) << c.name;
        // A refusal must also leave the working copy's three tables empty.
        for (const char* table : {"dokument", "artdok", "usldok"})
            EXPECT_EQ(working->query(std::string("select count(*) from ") + table).rows()[0][0].asInt(), 0)
                << c.name << ": a working copy is left in " << table;
    }
}

// Loops of `velmora-cli document create` run at the same time against one company.
TEST_F(DocumentCli, ConcurrentLoopsNeverShareANumber) {
    // The number of documents each loop creates.
    constexpr int dokumenata = 200;
    const std::string faktura =
        cliScratchFile("faktura.json", R"({"partner": 1, "items": [{"article": 1, "quantity": 1}]})");
    const std::string reklamacija = cliScratchFile(
        "reklamacija.json", R"({"kind": 5, "partner": 1, "items": [{"article": 2, "quantity": -1}]})");
    // The test runs first with 2 loops, then with 4. SetUp is called by hand to empty the tables
    // between the two rounds.
    for (int petlji : {2, 4}) {
        SetUp();
        SCOPED_TRACE(std::to_string(petlji) + " loops");
        // Invoices in every loop; complaints in the second and fourth, which share the KIF.
        // Loop N writes what it printed to Npetlja.txt and the messages of a failed run to Ngreske.txt.
        std::string skripta;
        // Each loop runs in its own background subshell, started with &, and prints to its own
        // Npetlja.txt. Odd-numbered loops use the complaint file. rm -f removes an older
        // Ngreske.txt so that only this round's failures are counted.
        for (int p = 0; p < petlji; ++p) {
            const std::string n = cliScratchFolder() + std::to_string(p);
            skripta += "(rm -f " + n + "greske.txt; for i in $(seq " + std::to_string(dokumenata) +
                       "); do " VELMORA_CLI " document create " + firma + " --from " +
                       (p % 2 ? reklamacija : faktura) + " 2>" + n + "stderr.txt || { echo FAIL; cat " + n +
                       "stderr.txt >>" + n + "greske.txt; }; done >" + n + "petlja.txt) & ";
        }
        // wait holds bash until every loop has finished, so the files are complete before they are
        // read.
        skripta += "wait";
        // The script is wrapped in single quotes for bash -c, so the scratch paths must not
        // contain a single quote.
        ASSERT_EQ(std::system(("bash -c '" + skripta + "'").c_str()), 0);

        // Duplicate lines collapse in the set, so its size reaches loops times 200 only if every
        // printed id and number pair is distinct.
        std::set<std::string> izlazi;
        for (int p = 0; p < petlji; ++p) {
            std::ifstream izlaz(cliScratchFolder() + std::to_string(p) + "petlja.txt");
            std::ostringstream greske;
            // A loop with no failures leaves no greske file, and an unopened file reads as empty
            // here.
            greske << std::ifstream(cliScratchFolder() + std::to_string(p) + "greske.txt").rdbuf();
            EXPECT_EQ(greske.str(), "") << "loop " << p;
            int redova = 0;
            for (std::string red; std::getline(izlaz, red); ++redova) {
                EXPECT_NE(red, "FAIL");
                izlazi.insert(red);
            }
            EXPECT_EQ(redova, dokumenata) << "loop " << p;
        }
        EXPECT_EQ(izlazi.size(), static_cast<std::size_t>(petlji * dokumenata))
            << "every printed id and number differ";
        EXPECT_EQ(number("select count(*) from dokument"), petlji * dokumenata);
        // Counts groups of the same kind and number that hold more than one document.
        EXPECT_EQ(number("select count(*) from (select 1 from dokument group by vdokid, extbrojdok having "
                         "count(*)>1) d"),
                  0)
            << "duplicate document numbers";
        // Invoices and complaints share KIF 1, so their running numbers must not collide across
        // the loops.
        EXPECT_EQ(number("select count(*) from (select 1 from dokument where kif_id=1 group by kif_rbr "
                         "having count(*)>1) d"),
                  0)
            << "duplicate KIF numbers";
        // With no duplicates, count equal to max means the numbers fill 1 to n without a gap; with
        // 4 loops that is 800 documents and a maximum of 800.
        EXPECT_EQ(number("select count(*) - max(kif_rbr) from dokument where kif_id=1"), 0)
            << "the KIF has a gap";
    }
}

} // namespace

namespace {

// velmora-cli documents: the stored documents as the list shows them, narrowed by period,
// kind and partner; bad dates and unknown ids are refused with a message.
TEST_F(DocumentCli, ListsStoredDocumentsNarrowedByPeriodKindAndPartner) {
    // Two documents are dated in March and one in April. The first number is 16 characters long
    // and the listing shows only its first 15.
    db->execute(
        "insert into dokument(id,vdokid,partnerid,datum,extbrojdok,placanjeid,uiznos,mjisporuke) values"
        "(1,1,1,'2026-03-02','1/26-VELEPRODAJA',2,117,'Sarajevo, skladište Rajlovac'),"
        "(2,2,2,'2026-03-10','1/26',2,58.5,''),(3,1,2,'2026-04-01','2/26',2,12345678.9,'')");
    // A row with kind 0 and a "#rezervisan id#" remark; the expected listing below does not
    // include it.
    db->execute("insert into dokument(id,vdokid,partnerid,primjedba) values(4,0,0,'#rezervisan id# ws-x')");
    CliOutcome sve = runCli("documents " + firma);
    ASSERT_EQ(sve.exitCode, 0) << sve.errors;
    // Rows come newest id first, amounts are shown with two decimals, and partner names come from
    // the partner table.
    EXPECT_EQ(
        sve.output,
        "id\tvrsta_id\tvrsta\tbroj\tdatum\tpartner_id\tpartner\tmjesto_isporuke\tiznos\tfiskalni_racun\n"
        "3\t1\tFaktura\t2/26\t2026-04-01\t2\tĐurić i sinovi d.o.o.\t\t12345678.90\t0\n"
        "2\t2\tPredračun\t1/26\t2026-03-10\t2\tĐurić i sinovi d.o.o.\t\t58.50\t0\n"
        "1\t1\tFaktura\t1/26-VELEPRODAJ\t2026-03-02\t1\tTrgovina Čaršija d.o.o.\tSarajevo, skladište "
        "Rajlovac\t117.00\t0\n");
    // Each option set is paired with the ids it must list, in listing order and joined by commas;
    // an empty string means no rows.
    struct Slucaj {
        const char* opcije;
        const char* ids;
    } slucajevi[] = {{"--from 2026-03-01 --to 2026-03-31", "2,1"},
                     {"--kind 1", "3,1"},
                     {"--partner 2 --kind 1", "3"},
                     {"--from 2026-03-05", "3,2"},
                     {"--to 2026-03-05", "1"},
                     {"--partner 3", ""}};
    for (const Slucaj& s : slucajevi) {
        CliOutcome out = runCli("documents " + firma + " " + s.opcije);
        ASSERT_EQ(out.exitCode, 0) << s.opcije << out.errors;
        std::string ids;
        std::istringstream linije(out.output);
        std::string linija;
        // The first line is the header and is skipped; the id is the text before each row's first
        // tab.
        std::getline(linije, linija);
        while (std::getline(linije, linija))
            ids += (ids.empty() ? "" : ",") + linija.substr(0, linija.find('\t'));
        EXPECT_EQ(ids, s.ids) << s.opcije;
    }
    // Malformed options exit with 2, and unknown kinds or partners with 1.
    struct Greska {
        const char* opcije;
        int kod;
        const char* poruka;
    } greske[] = {{"--from 2026-02-30", 2, "--from mora biti datum"},
                  {"--from 01.03.2026", 2, "--from mora biti datum"},
                  {"--from 2026-04-01 --to 2026-03-01", 2, "je poslije --to"},
                  {"--kind x", 2, "--kind mora biti cijeli broj"},
                  {"--kind 99", 1, "Vrsta dokumenta 99 ne postoji."},
                  {"--partner 999", 1, "Partner 999 ne postoji."},
                  {"--period 3", 2, "Nepoznata opcija --period"}};
    for (const Greska& g : greske) {
        CliOutcome out = runCli("documents " + firma + " " + g.opcije);
        EXPECT_EQ(out.exitCode, g.kod) << g.opcije;
        EXPECT_NE(out.errors.find(g.poruka), std::string::npos) << g.opcije << ": " << out.errors;
        EXPECT_TRUE(out.output.empty()) << g.opcije;
    }

    // The period list and a partner's statement from a script, through the shipped layouts;
    // keys given empty narrow nothing.
    const std::string lista = testing::TempDir() + "dokumenti_za_period.pdf";
    // Dates are given in dotted form, and the keys given empty must not narrow the list.
    CliOutcome stampa = runCli("print " + firma +
                               " --report 5 --key d1=2026.03.01 --key d2=2026.03.31 --key "
                               "'p1=Uvoz dokumenata d.o.o.' --key p3= --key p4= --key p5= -o " +
                               lista);
    ASSERT_EQ(stampa.exitCode, 0) << stampa.errors;
    FILE* pdf = popen(("pdftotext -layout " + lista + " -").c_str(), "r");
    std::string t;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pdf))
        t += buffer.data();
    pclose(pdf);
    EXPECT_NE(t.find("1/26-VELEPRODAJ"), std::string::npos) << t;
    EXPECT_NE(t.find("Predračun"), std::string::npos) << t;
    EXPECT_EQ(t.find("2/26"), std::string::npos) << "April is outside the period\n" << t;
    // 175.50 is 117 plus 58.50, the two March documents.
    EXPECT_NE(t.find("175.50"), std::string::npos) << "the total of March\n" << t;
    const std::string ios = testing::TempDir() + "ios.pdf";
    // The statement for partner 2 up to the end of March, with p4 set to the amount expected in
    // the output.
    stampa = runCli("print " + firma + " --report 8 --key d2=2026.03.31 --key p2=2 --key p4=12345678.90 -o " +
                    ios);
    ASSERT_EQ(stampa.exitCode, 0) << stampa.errors;
    pdf = popen(("pdftotext -layout " + ios + " -").c_str(), "r");
    t.clear();
    while (std::fgets(buffer.data(), buffer.size(), pdf))
        t += buffer.data();
    pclose(pdf);
    EXPECT_NE(t.find("12345678.90 KM"), std::string::npos) << t;
    EXPECT_NE(t.find("Đurić i sinovi d.o.o."), std::string::npos) << t;
}

} // namespace
