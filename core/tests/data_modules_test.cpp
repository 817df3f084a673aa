/*
 * Exercises the data modules against a live test server. The GlobalModule fixture opens the
 * TDM_firma connection and creates the shared baza, vbaze and kasa tables in the global database.
 * It clears rows of the test company before and after each test, so tests can register databases
 * with register_ and read them back. The CompanyModule fixture builds a scratch database holding
 * each table from tabeleFirme, points a TDataModule1 at it and opens its connection. Tests check
 * how missing, duplicate or malformed names are reported through RecordingPrompt, that a server
 * outside the allowed list is named and not reached, and how data sets open, close and reopen.
 */
#include "core/data_module.h"
#include "core/dm_firma.h"
#include "core/firma.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/table_ddl.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using velmora::testing::RecordingPrompt;
using velmora::testing::ScratchDatabase;

// Company id on every row these tests write to the global tables; SetUp and TearDown delete only
// rows with this id, so other rows on the server are left alone.
constexpr int firmaId = 991;

class GlobalModule : public ::testing::Test {
  protected:
    void SetUp() override {
        // ASSERT in SetUp ends the test at once if no connection can be made, before any statement
        // is sent over it.
        ASSERT_TRUE(dm.srediKonekciju(prompt));
        auto& conn = dm.konekcija();
        // The database and its three tables are created only when absent, so the fixture works on
        // an empty server as well as on one used before.
        conn.execute("create database if not exists " + globalDatabase() + " character set=utf8");
        conn.useDatabase(globalDatabase());
        for (const char* table : {"baza", "vbaze", "kasa"})
            conn.execute(creationStatements().at(table));
        // Rows left by an interrupted earlier run would change the message counts and which row
        // has the lowest id, so they are removed before each test.
        conn.execute("delete from baza where fid=" + std::to_string(firmaId));
        conn.execute("delete from kasa where firma=" + std::to_string(firmaId));
    }
    // Removes the test company's rows again, so the next test starts from the same state whatever
    // this one inserted.
    void TearDown() override {
        dm.konekcija().execute("delete from " + globalTable("baza") +
                               " where fid=" + std::to_string(firmaId));
        dm.konekcija().execute("delete from " + globalTable("kasa") +
                               " where firma=" + std::to_string(firmaId));
    }
    // Inserts one baza row for the test company with status 'tekuca'; name and host go through
    // quote, while vbid and year are written as numbers. In these tests vbid 1 reads back into
    // dbPr and hostPr, and vbid 3 into dbMat.
    void register_(const std::string& name, int vbid, int year, const std::string& host = "localhost") {
        dm.konekcija().execute("insert into " + globalTable("baza") +
                               "(naziv,vbid,fid,godina,status,host) values(" + dm.konekcija().quote(name) +
                               "," + std::to_string(vbid) + "," + std::to_string(firmaId) + "," +
                               std::to_string(year) + ",'tekuca'," + dm.konekcija().quote(host) + ")");
    }

    TDM_firma dm;
    RecordingPrompt prompt;
};

// Only kinds 1 and 3 are registered, so the two other kinds are missing and exactly two messages
// come back. Missing kinds leave both the name and the host empty. The first message carries the
// full select that found no row, here the one for vbid=2 and year 2026.
TEST_F(GlobalModule, MissingKindsGiveOneMessageEachAndStayEmpty) {
    register_("prodaja_991_2026", 1, 2026, "srv-prodaja");
    register_("materijal_991_2026", 3, 2026);
    TFirma firma(firmaId, 2026, "Test");
    dm.GetBazeFirme(firma, prompt);
    EXPECT_EQ(firma.dbPr, "prodaja_991_2026");
    EXPECT_EQ(firma.hostPr, "srv-prodaja");
    EXPECT_EQ(firma.dbMat, "materijal_991_2026");
    EXPECT_TRUE(firma.dbFin.empty());
    EXPECT_TRUE(firma.dbOp.empty());
    EXPECT_TRUE(firma.hostOp.empty());
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0], "Nema odgovarajuće baze podataka:upit=select * from " +
                                      globalTable("baza") +
                                      " where fid=991 and "
                                      "vbid=2 and godina=2026 order by id");
}

// Two rows of kind 1 for the same year: izBaza reads them ordered by id, returns the first,
// prodaja_991_2026, and warns once, naming the vbid.
TEST_F(GlobalModule, DuplicateRowsWarnAndTheLowestIdWins) {
    register_("prodaja_991_2026", 1, 2026);
    register_("prodaja_991_2026_kopija", 1, 2026);
    EXPECT_EQ(dm.izBaza(firmaId, 1, 2026, prompt), "prodaja_991_2026");
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"Ima previše baza podataka za vbid=1"});
}

// With no row for kind 2 the first uBaze inserts without a question. The second call finds that
// row and asks before renaming, showing the old and new names separated by \r even when both are
// the same. The queued answers are handed out in order to the questions asked by the calls that
// follow.
TEST_F(GlobalModule, UBazeInsertsOrAsksBeforeRenamingEvenWhenUnchanged) {
    dm.uBaze(firmaId, 2, "tekuca", "finansije_991_2026", 2026, prompt);
    EXPECT_TRUE(prompt.questions.empty());
    EXPECT_EQ(dm.izBaza(firmaId, 2, 2026, prompt), "finansije_991_2026");

    prompt.answers = {false, true};
    dm.uBaze(firmaId, 2, "tekuca", "finansije_991_2026", 2026, prompt);
    ASSERT_EQ(prompt.questions.size(), 1u);
    EXPECT_NE(prompt.questions[0].find("stari naziv: finansije_991_2026\rnovi naziv: finansije_991_2026"),
              std::string::npos);
    // A name with a blank and double quotes is written as plain text; the select below reads it
    // back unchanged.
    dm.uBaze(firmaId, 2, "stara", "fin \"novo\"", 2026, prompt);
    EXPECT_EQ(dm.konekcija()
                  .query("select naziv from " + globalTable("baza") + " where fid=" + std::to_string(firmaId))
                  .at(0, "naziv")
                  .asString(),
              "fin \"novo\"")
        << "stored as the text it is";
    // Read back, a name that is no plain database name goes no further than the reading.
    prompt.messages.clear();
    // On reading, izBaza refuses that stored name: it returns an empty string and reports the
    // table and the name in quotes.
    EXPECT_EQ(dm.izBaza(firmaId, 2, 2026, prompt), "");
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"Neispravan naziv baze podataka u tabeli " +
                                                        globalTable("baza") + ": \"fin \"novo\"\""});
}

// Without a kasa row for this company and year, ucitajOsnovneParametre returns false with no
// message and dbKasa keeps "kasa". Once a row exists it returns true and copies imebaze and
// imeservera. Because that server is not allowed, one message names it and setujBaze leaves the
// kasa connection closed.
TEST_F(GlobalModule, CashRegisterRowIsOptional) {
    TDataModule1 company;
    EXPECT_FALSE(company.ucitajOsnovneParametre(2026, firmaId, prompt));
    EXPECT_TRUE(prompt.messages.empty()) << "no row: false without a message";
    EXPECT_EQ(company.dbKasa, "kasa");

    dm.konekcija().execute("insert into " + globalTable("kasa") +
                           "(naziv,godina,firma,imebaze,imeservera) values('Prodavnica 1',2026," +
                           std::to_string(firmaId) + ",'kasa_991','kasa-server')");
    EXPECT_TRUE(company.ucitajOsnovneParametre(2026, firmaId, prompt));
    EXPECT_EQ(company.dbKasa, "kasa_991");
    EXPECT_EQ(company.hostKasa, "kasa-server");
    // The stored server is not among the allowed ones: it is named and not reached.
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.messages[0].find("Server \"kasa-server\" naveden u podacima nije među dozvoljenim"),
              std::string::npos)
        << prompt.messages[0];
    company.setujBaze();
    EXPECT_FALSE(company.konekcijaKasa().isOpen());
}

// localhost is an allowed host, so only the failed connection to a database that does not exist is
// reported, with a single message.
TEST_F(GlobalModule, ConnectionFailureShowsTheMessage) {
    TDataModule1 company;
    company.dbPr = "prodaja_991_2026";
    company.hostPr = "localhost";
    // The database does not exist: the connection cannot be opened.
    EXPECT_FALSE(company.srediKonekciju(prompt));
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"Nema potrebne konekcije! Napuštam aplikaciju!"});
}

// A host outside the allowed list gives two messages in order: first the refusal naming the
// server, then the same no-connection message a failed open gives.
TEST_F(GlobalModule, AServerNamedInStoredDataIsReachedOnlyWhenAllowed) {
    TDataModule1 company;
    company.dbPr = "prodaja_991_2026";
    company.hostPr = "db.example.org"; // as `baza` may name it
    EXPECT_FALSE(company.srediKonekciju(prompt));
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_NE(prompt.messages[0].find(
                  "Server \"db.example.org\" naveden u podacima nije među dozvoljenim serverima"),
              std::string::npos)
        << prompt.messages[0];
    EXPECT_EQ(prompt.messages[1], "Nema potrebne konekcije! Napuštam aplikaciju!");
}

// Each test gets its own scratch database with every table from tabeleFirme. dbFin names a
// database that is never opened; it only supplies qualified names such as kontoTabela.
class CompanyModule : public ::testing::Test {
  protected:
    void SetUp() override {
        auto connection = prodaja.connect();
        for (const std::string& table : TDataModule1::tabeleFirme())
            connection->execute(creationStatements().at(table));
        company.dbPr = prodaja.name();
        company.dbFin = "finansije_991_2026";
        ASSERT_TRUE(company.srediKonekciju(prompt));
    }
    ScratchDatabase prodaja{"prodaja"};
    TDataModule1 company;
    RecordingPrompt prompt;
};

// Two kuf rows differ only in ulporez: 17 for F-1 and NULL for F-2. Read newest first, F-2 comes
// first and its computed neoporDio is NULL. F-1, with 117, 100 and 17, gives 0.0, which is not
// null.
TEST_F(CompanyModule, OpensEveryTableWithComputedColumnsAndClosesThem) {
    company.konekcija().execute(
        "insert into kuf(godina,mjesec,dprijema,partnerid,dfakture,brfakture,placanjeid,"
        "fiznossap,fiznosbezp,ulporez) values(2026,1,'2026-01-05',1,'2026-01-04','F-1',2,117,100,17),"
        "(2026,1,'2026-01-06',1,'2026-01-05','F-2',2,117,100,NULL)");
    company.otvoriTabele();
    db::DataSet& kuf = company.tabela("kuf");
    ASSERT_EQ(kuf.recordCount(), 2u);
    EXPECT_EQ(kuf.field("brfakture").asString(), "F-2") << "kuf is shown newest first";
    EXPECT_TRUE(kuf.field("neoporDio").isNull());
    kuf.next();
    EXPECT_DOUBLE_EQ(kuf.field("neoporDio").asDouble(), 0.0);
    EXPECT_FALSE(kuf.field("neoporDio").isNull());

    // setujBaze builds kontoTabela from dbFin, here finansije_991_2026 followed by ".konto".
    company.setujBaze();
    EXPECT_EQ(company.kontoTabela, "finansije_991_2026.konto");
    // The reference is kept across close and reopen. It stays valid, the same object is handed out
    // again, and it shows the new count of 1 after F-1 is deleted.
    db::DataSet& same = company.tabela("kuf");
    company.zatvoriTabele();
    EXPECT_FALSE(same.isOpen());
    company.konekcija().execute("delete from kuf where brfakture='F-1'");
    company.otvoriTabele();
    EXPECT_EQ(&company.tabela("kuf"), &same) << "reopening keeps the data set that windows refer to";
    EXPECT_EQ(same.recordCount(), 1u);
}

// A company that reads the partners of another company opens that company's table, also
// for the windows that add to it, and the look-ups are told the same table.
TEST_F(CompanyModule, PartnersOfAnotherCompanyAreReadFromItsDatabase) {
    // A second scratch database has its own partner row with id 1, so the name read back shows
    // which database the data set used.
    ScratchDatabase druga{"druga"};
    auto drugaKonekcija = druga.connect();
    drugaKonekcija->execute(creationStatements().at("partner"));
    drugaKonekcija->execute("insert into partner(id,naziv) values(1,'Partner druge firme')");
    company.konekcija().execute("insert into partner(id,naziv) values(1,'Vlastiti partner')");
    company.setujBaze();
    // The second entry points partner at the other database and the third replaces kontoTabela.
    // artikal, which is not named, keeps its plain table name.
    company.postaviIzvore({"", druga.name() + ".partner", "finansije_7_2026.konto"});
    company.otvoriTabele();
    EXPECT_EQ(company.tabela("partner").field("naziv").asString(), "Partner druge firme");
    EXPECT_EQ(company.izvorTabele("partner"), druga.name() + ".partner");
    EXPECT_EQ(company.izvorTabele("artikal"), "artikal");
    EXPECT_EQ(company.kontoTabela, "finansije_7_2026.konto");
}

// TDistributerParametara gets both the global and the company connection. A value with a non-ASCII
// letter and a double quote round-trips through setParam and getParam. Once the parametar table is
// dropped, setParam returns false rather than throwing.
TEST_F(CompanyModule, ParameterWrappersAndTheSwallowedError) {
    auto global = velmora::testing::connectToTestServer();
    TDistributerParametara store(global.get(), &company.konekcija());
    company.postaviDistributera(&store);
    EXPECT_TRUE(company.setParam("faktura_ID", "Ž\"1"));
    EXPECT_EQ(company.getParam("faktura_ID"), "Ž\"1");
    company.konekcija().execute("drop table parametar");
    EXPECT_FALSE(company.setParam("faktura_ID", "2")) << "setParam reports the failure instead of raising it";
}

// The parmi columns are listed in table order, with the key column written as "null as id" instead
// of its name.
TEST_F(CompanyModule, CopyFieldListWritesTheKeyAsNull) {
    company.otvoriTabele();
    EXPECT_EQ(kopirajPoljaBezKljuca(company.tabela("parmi"), "id"), "null as id,partnerid,mjisporuke");
}

// vidiBazeIHostove sends everything in one message, one \r-terminated line per database. Names the
// test never set show their defaults: dbMat reads "materijal" and every host reads localhost. The
// last line shows the database of the open connection.
TEST_F(CompanyModule, VidiBazeIHostoveListsTheHeldNames) {
    TDMlokalni local;
    company.dbOp = "opl_991_2026";
    local.vidiBazeIHostove(company, prompt);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0], "db_op   =\"opl_991_2026\", host=\"localhost\"\r"
                                  "db_pr   =\"" +
                                      prodaja.name() +
                                      "\", host=\"localhost\"\r"
                                      "db_fin  =\"finansije_991_2026\", host=\"localhost\"\r"
                                      "db_mat  =\"materijal\", host=\"localhost\"\r"
                                      "Conn1.db=\"" +
                                      prodaja.name() + "\"\r");
}

} // namespace
