/*
 * Tests that registrujFirmu creates the kind_id_year databases of a company, records the company
 * and its databases in the global tables, fills default rows only into empty tables, and refuses
 * bad input with a RegistrationError whose message is exact. The fixture creates the global tables
 * and then removes any databases and rows of company 981 both before and after each test, so runs
 * do not see each other's leftovers. The helpers compare the tables a database really has, as
 * listed by information_schema, with the tables the catalogue gives for an application and kind.
 * The last two tests call the lower-level creators directly on scratch databases.
 */
#include "core/company_registration.h"
#include "core/database_creation.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/table_catalogue.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace velmora;
using velmora::testing::RecordingPrompt;

// These two values also name the databases, e.g. prodaja_981_2026, and they are the keys the
// cleanup deletes by.
constexpr int firmaId = 981;
constexpr int godina = 2026;

// The schema name goes through quote, so it is compared as a string literal and not pasted in as
// SQL.
std::set<std::string> tablesOf(db::Connection& connection, const std::string& database) {
    std::set<std::string> names;
    db::ResultSet rows = connection.query(
        "select table_name from information_schema.tables where table_schema=" + connection.quote(database));
    for (std::size_t r = 0; r < rows.size(); ++r)
        names.insert(rows.rows()[r][0].asString());
    return names;
}

// Only catalogue entries whose vrsta equals kind are kept, so comparing whole sets fails on a
// missing table and also on an extra one.
std::set<std::string> expectedTables(const std::string& application, const std::string& kind) {
    std::set<std::string> names;
    for (const TabelaAplikacije& table : tabeleAplikacije(application))
        if (table.vrsta == kind) names.insert(table.tabela);
    return names;
}

class CompanyRegistration : public ::testing::Test {
  protected:
    void SetUp() override {
        // ASSERT in SetUp ends the test when no connection could be made, so the cleanup below
        // never runs on a closed connection.
        ASSERT_TRUE(dm.srediKonekciju(prompt));
        // The global tables have to exist before dropCompany deletes from firma and baza.
        kreirajGlobalneTabele(dm.konekcija());
        // Cleaning before the test as well means a run that died before TearDown cannot leave id
        // 981 taken.
        dropCompany();
    }
    void TearDown() override { dropCompany(); }
    void dropCompany() {
        auto& conn = dm.konekcija();
        // These four kinds are the databases this suite expects registration to create; a kind
        // left out of this list would survive from one test to the next.
        for (const char* kind : {"prodaja", "finansije", "materijal", "opl"})
            conn.execute(std::string("drop database if exists ") + kind + "_" + std::to_string(firmaId) +
                         "_" + std::to_string(godina));
        conn.execute("delete from " + globalTable("firma") + " where id=" + std::to_string(firmaId));
        conn.execute("delete from " + globalTable("baza") + " where fid=" + std::to_string(firmaId));
    }
    std::string database(const char* kind) const {
        return std::string(kind) + "_" + std::to_string(firmaId) + "_" + std::to_string(godina);
    }

    TDM_firma dm;
    RecordingPrompt prompt;
};

TEST_F(CompanyRegistration, CreatesEveryDatabaseWithTheTablesOfItsKindAndDefaultRows) {
    // The name holds double quotes and non-ASCII letters, so reading it back checks that it was
    // quoted and stored unchanged.
    registrujFirmu(dm, {firmaId, "Čelik \"Ćorić\" d.o.o.", godina}, prompt);
    auto& conn = dm.konekcija();

    EXPECT_EQ(
        conn.query("select naziv from " + globalTable("firma") + " where id=981").at(0, "naziv").asString(),
        "Čelik \"Ćorić\" d.o.o.");
    // Ordered by id, the first kind must be prodaja and the fourth opl.
    db::ResultSet kinds = conn.query("select id, naziv from " + globalTable("vbaze") + " order by id");
    ASSERT_GE(kinds.size(), 4u);
    EXPECT_EQ(kinds.at(0, "naziv").asString(), "prodaja");
    EXPECT_EQ(kinds.at(3, "naziv").asString(), "opl");
    // Exactly one current ('tekuca') baza row per kind for this company.
    EXPECT_EQ(
        conn.query("select * from " + globalTable("baza") + " where fid=981 and status='tekuca'").size(), 4u);

    // Each database is checked against a different application and kind code, e.g. prodaja against
    // Velmora with pr.
    EXPECT_EQ(tablesOf(conn, database("prodaja")), expectedTables("Velmora", "pr"));
    EXPECT_EQ(tablesOf(conn, database("finansije")), expectedTables("Korvel", "fin"));
    EXPECT_EQ(tablesOf(conn, database("materijal")), expectedTables("Tarsin", "mat"));
    EXPECT_EQ(tablesOf(conn, database("opl")), expectedTables("Brenit", "op"));
    // The working database from the connection settings also has to hold artdok.
    EXPECT_TRUE(tablesOf(conn, conn.settings().workingDatabase).count("artdok"));

    // Default rows: payment method 2 and the document kinds 1, 2, 3, 5 and 6; kind 4 is not
    // checked.
    db::ResultSet payment = conn.query("select opis from " + database("prodaja") + ".placanje where id=2");
    ASSERT_EQ(payment.size(), 1u);
    EXPECT_EQ(payment.at(0, "opis").asString(), "Virman");
    for (int kind : {1, 2, 3, 5, 6})
        EXPECT_EQ(
            conn.query("select * from " + database("prodaja") + ".vrstadok where id=" + std::to_string(kind))
                .size(),
            1u)
            << "document kind " << kind;
    EXPECT_EQ(conn.query("select porez from " + database("prodaja") + ".asortiman where id=1")
                  .at(0, "porez")
                  .asDouble(),
              17.0);
    // The completion message is the last one shown through the prompt.
    EXPECT_EQ(prompt.messages.back(), "Kreiranje baza i tabela završeno!");
}

// A new company has no fiscal device until one is chosen; every other setting reads as its
// default, which no row hides (what the documents hold among them).
TEST_F(CompanyRegistration, ANewCompanyStartsWithoutAFiscalDevice) {
    registrujFirmu(dm, {firmaId, "Usluge Hodžić", godina}, prompt);
    db::ResultSet postavke =
        dm.konekcija().query("select id, value from " + database("prodaja") + ".parametar order by id");
    // Exactly one row: any further default setting row would fail here.
    ASSERT_EQ(postavke.size(), 1u);
    EXPECT_EQ(postavke.at(0, "id").asString(), "fiskalnaVarijanta");
    EXPECT_EQ(postavke.at(0, "value").asString(), "nema");
}

TEST_F(CompanyRegistration, TablesWithRowsGetNoDefaultRowsAndCreatingTwiceChangesNothing) {
    registrujFirmu(dm, {firmaId, "Prva", godina}, prompt);
    auto& conn = dm.konekcija();
    // Only row 1 is left and its text changed, so a second creation that refilled defaults would
    // show extra rows or the original text.
    conn.execute("delete from " + database("prodaja") + ".placanje where id<>1");
    conn.execute("update " + database("prodaja") + ".placanje set opis='Samo gotovina' where id=1");

    // vbaze and baza are opened, with baza narrowed to company 981, before kreirajBazeITabele runs
    // a second time over the same databases.
    db::DataSet& baza = dm.tabela("baza");
    dm.tabela("vbaze").open();
    baza.open();
    baza.setFilter("fid=" + std::to_string(firmaId));
    dm.kreirajBazeITabele(prompt);
    db::ResultSet rows = conn.query("select opis from " + database("prodaja") + ".placanje");
    // One row with the edited text: a table that already has rows gets no defaults and keeps its
    // rows as they are.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.at(0, "opis").asString(), "Samo gotovina");
}

TEST_F(CompanyRegistration, BadInputIsRefusedWithAMessage) {
    // Registering first makes the duplicate_id case find 981 taken.
    registrujFirmu(dm, {firmaId, "Prva", godina}, prompt);
    struct Case {
        const char* name = nullptr;
        NovaFirma firma;
        const char* message = nullptr;
    } cases[] = {
        {"duplicate_id", {firmaId, "Druga", godina}, "Firma sa šifrom 981 već postoji."},
        {"year_too_early", {982, "Treća", 1800}, "Poslovna godina mora biti između 2000 i 2099."},
        {"no_name", {982, "", godina}, "Naziv firme nije upisan."},
        {"id_out_of_range", {1000, "Četvrta", godina}, "Šifra firme mora biti broj od 1 do 999."},
    };
    // A call that returns instead of throwing is reported under the case name and the loop goes
    // on; an exception of another type ends the test.
    for (const Case& c : cases) {
        try {
            registrujFirmu(dm, c.firma, prompt);
            ADD_FAILURE() << c.name;
        } catch (const RegistrationError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.name;
        }
    }
    // After all refusals the first company's name is still "Prva", so the duplicate did not
    // overwrite it.
    EXPECT_EQ(dm.konekcija()
                  .query("select naziv from " + globalTable("firma") + " where id=981")
                  .at(0, "naziv")
                  .asString(),
              "Prva");
}

TEST_F(CompanyRegistration, KreirajBazuPodatakaLogsEveryStatement) {
    // Two scratch databases receive the working tables and the prodaja tables, each through its
    // own connection.
    velmora::testing::ScratchDatabase working("radna"), prodaja("prodaja");
    auto radna = velmora::testing::connectToTestServer();
    auto firme = velmora::testing::connectToTestServer();
    std::vector<std::string> log;
    kreirajBazuPodataka(*radna, *firme, working.name(), prodaja.name(),
                        [&](const std::string& line) { log.push_back(line); });
    // The log starts with the create statement, ends with a line of 42 dashes followed by the
    // success message.
    EXPECT_EQ(log.front(), "create database if not exists " + working.name() + ";");
    EXPECT_EQ(log[log.size() - 2], std::string(42, '-'));
    EXPECT_EQ(log.back(), "KREIRANJE BAZE PODATAKA USPJEŠNO ZAVRŠENO!");
    EXPECT_EQ(tablesOf(*firme, prodaja.name()), expectedTables("Velmora", "pr"));
    // The working database gets exactly these three tables.
    EXPECT_EQ(tablesOf(*radna, working.name()), (std::set<std::string>{"artdok", "dokument", "usldok"}));
}

TEST_F(CompanyRegistration, KreirajTabeleMakesTheArchiveDatabaseOfOneKind) {
    velmora::testing::ScratchDatabase archive("x_finansije");
    auto connection = velmora::testing::connectToTestServer();
    kreirajTabele(*connection, "finansije", archive.name());
    // kreirajTabele leaves the connection in the archive database, which is why the unqualified
    // konto query below reads the archive.
    EXPECT_EQ(connection->currentDatabase(), archive.name());
    EXPECT_EQ(tablesOf(*connection, archive.name()), expectedTables("Korvel", "fin"));
    EXPECT_TRUE(connection->query("select * from konto").empty()) << "no default rows in archive databases";
}

} // namespace
