/*
 * Exercises TDistributerParametara against the test server. Company settings live in parametar of
 * a scratch prodaja database, and shared ones in gparametri of the global database, whose baza
 * table registers databases. Tests cover values with quotes, backslashes and statement text,
 * get-or-create reads, long global values split into pieces, the prelomiTekst splitter, and
 * copying one setting into every other registered prodaja database after a question. The global
 * database is shared, so TearDown removes only test_ ids and fid 990 rows.
 */
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/table_ddl.h"
#include "core/tests/recording_panel.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using velmora::testing::RecordingPanel;
using velmora::testing::RecordingPrompt;
using velmora::testing::ScratchDatabase;

class ParameterStore : public ::testing::Test {
  protected:
    void SetUp() override {
        global = velmora::testing::connectToTestServer();
        global->execute("create database if not exists " + globalDatabase() + " character set=utf8");
        global->useDatabase(globalDatabase());
        global->execute(creationStatements().at("gparametri"));
        global->execute(creationStatements().at("baza"));
        // The fixture's ScratchDatabase owns the prodaja database; the store reads company
        // settings through this connection and shared ones through global.
        company = prodaja.connect();
        company->execute(creationStatements().at("parametar"));
        store = std::make_unique<TDistributerParametara>(global.get(), company.get());
    }
    void TearDown() override {
        // The backslash escapes the underscore, a one-character wildcard in like, so only ids that
        // really start with test_ are deleted.
        global->execute("delete from " + globalTable("gparametri") + " where id like 'test\\_%'");
        global->execute("delete from " + globalTable("baza") + " where fid=990");
    }
    std::size_t tableCount(db::Connection& connection) { return connection.query("show tables").size(); }

    ScratchDatabase prodaja{"prodaja"};
    std::unique_ptr<db::Connection> global, company;
    std::unique_ptr<TDistributerParametara> store;
};

// Quotes, backslashes, statement text, Bosnian letters and Windows paths; each must come back
// unchanged and none may run as SQL.
const std::vector<std::string> awkwardValues = {
    "\"",
    "\\",
    "a\\\"b",
    "x\"); drop table parametar; --",
    "'; update parametar set value='hacked",
    "č ć đ š ž Č Ć Đ Š Ž",
    "c:\\tevos\\deftabele\\",
    "(\"00\",\"10\",\"101\")",
};

TEST_F(ParameterStore, AwkwardValuesAndIdsRoundTripAndRunNothing) {
    for (const std::string& value : awkwardValues) {
        store->setParam("putDoLoga", value);
        EXPECT_EQ(store->getParam("putDoLoga"), value);
        store->uGlobPar("test_vrijednost", value);
        EXPECT_EQ(store->izGlobPar("test_vrijednost"), value);
        store->setParam(value.substr(0, 30), value);
        EXPECT_EQ(store->getParam(value.substr(0, 30)), value);
    }
    // After all writes the company database still holds only parametar, and no row was set to
    // hacked by the update text.
    EXPECT_EQ(tableCount(*company), 1u);
    EXPECT_EQ(company->query("select * from parametar where value='hacked'").size(), 0u);
}

TEST_F(ParameterStore, GetOrCreateWritesTheDefaultOnlyWhenTheRowIsMissing) {
    EXPECT_EQ(store->getParam("faktura_ID"), "") << "a plain read leaves a missing row missing";
    EXPECT_TRUE(company->query("select * from parametar where id='faktura_ID'").empty());
    // sgetParam writes the default and returns it only when the row is missing; an existing row,
    // even an empty one, wins over the default.
    EXPECT_EQ(store->sgetParam("faktura_ID", "1"), "1");
    EXPECT_EQ(store->getParam("faktura_ID"), "1");

    store->setParam("putDoLoga", "");
    EXPECT_EQ(store->sgetParam("putDoLoga", "c:\\logo.bmp"), "")
        << "an existing empty value is not the default";

    EXPECT_EQ(store->sgetGlobPar("test_firmeSortPo", "naziv"), "naziv");
    store->uGlobPar("test_firmeSortPo", "id");
    EXPECT_EQ(store->sgetGlobPar("test_firmeSortPo", "naziv"), "id");
}

// 250 characters become three rows test_alijasi0 to test_alijasi2 of at most 100 characters each,
// and izGlobParVL joins them with a blank after each piece.
TEST_F(ParameterStore, LongGlobalValueIsStoredInPiecesAndReadBackWithBlanks) {
    std::string text;
    while (text.size() < 250)
        text += "sum(s.dosnovica*#ustDZO#/100) as dzo, ";
    text.resize(250);
    store->uGlobParVL("test_alijasi", text);
    db::ResultSet rows = global->query("select id, value from " + globalTable("gparametri") +
                                       " where id like 'test\\_alijasi%' order by id");
    ASSERT_EQ(rows.size(), 3u);
    std::string expected;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows.at(i, "id").asString(), "test_alijasi" + std::to_string(i));
        EXPECT_LE(rows.at(i, "value").asString().size(), 100u);
        expected += rows.at(i, "value").asString() + " ";
    }
    EXPECT_EQ(store->izGlobParVL("test_alijasi"), expected);
    // The server drops the blank a piece ends with; the blank the reader adds after each
    // piece puts it back, so a text broken only at blanks reads back whole (plus one blank).
    std::string words;
    while (words.size() < 240)
        words += "doprinos ";
    words += "kraj";
    store->uGlobParVL("test_rijeci", words);
    EXPECT_EQ(store->izGlobParVL("test_rijeci"), words + " ");

    // Writing an empty text also clears the three earlier pieces, so the read gives nothing.
    store->uGlobParVL("test_alijasi", "");
    EXPECT_EQ(store->izGlobParVL("test_alijasi"), "");
}

// prelomiTekst cuts a text into pieces of at most width letters, ending each after the last blank,
// comma or hyphen that fits and cutting hard where none does. Width counts letters, not bytes: ten
// Bosnian letters fill one piece of width 10.
TEST(PrelomiTekst, BreaksAfterSeparatorsAndNeverLosesCharacters) {
    struct Case {
        const char* name = nullptr;
        std::string text;
        std::size_t width;
        std::vector<std::string> expected;
    } cases[] = {
        {"short", "abc", 10, {"abc"}},
        {"after_blank", "aaaa bbbb cccc", 10, {"aaaa bbbb ", "cccc"}},
        {"after_comma_and_hyphen", "aa,bbbb-cccccc", 8, {"aa,bbbb-", "cccccc"}},
        {"no_separator_is_cut", "abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"letters_count_not_bytes", "čćđšžčćđšž ab", 10, {"čćđšžčćđšž", " ab"}},
        {"exact_width", "abcde", 5, {"abcde"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prelomiTekst(c.text, c.width), c.expected) << c.name;
}

// After every vbid 1 row is deleted, the question still names 0 databases; with no answer queued
// in the prompt the copy returns false, the counter shows 0/0 and the panel ends hidden.
TEST_F(ParameterStore, CopyToOtherDatabasesAsksWithTheCountEvenWhenZero) {
    RecordingPanel panel;
    RecordingPrompt prompt;
    global->execute("delete from " + globalTable("baza") + " where vbid=1");
    EXPECT_FALSE(store->kopirajParametarUSveBaze("faktura_ID", prodaja.name(), panel, prompt));
    ASSERT_EQ(prompt.questions.size(), 1u);
    EXPECT_EQ(prompt.questions[0], "Promjene obuhvataju 0 baza. Nastaviti?");
    EXPECT_EQ(panel.counters.front(), "BROJAČ BAZA: 0/0");
    EXPECT_TRUE(panel.hidden);
}

TEST_F(ParameterStore, CopyReplacesTheSettingInEveryOtherProdajaDatabase) {
    ScratchDatabase other1("other1"), other2("other2");
    for (const ScratchDatabase* other : {&other1, &other2}) {
        auto connection = other->connect();
        connection->execute(creationStatements().at("parametar"));
        connection->execute("insert into parametar values('faktura_ID','9'),('drugi','ostaje')");
        global->execute("insert into " + globalTable("baza") + "(naziv,vbid,fid,godina,status) values(" +
                        global->quote(other->name()) + ",1,990,2026,'tekuca')");
    }
    // The source database is registered too, with another year, yet the question counts 2, so the
    // source itself is left out.
    global->execute("insert into " + globalTable("baza") + "(naziv,vbid,fid,godina,status) values(" +
                    global->quote(prodaja.name()) + ",1,990,2025,'tekuca')");
    store->setParam("faktura_ID", "1");

    RecordingPanel panel;
    RecordingPrompt prompt;
    prompt.answers = {true};
    // Other prodaja databases of the shared test server may be registered too; only ours count here.
    global->execute("delete from " + globalTable("baza") + " where vbid=1 and fid<>990");
    ASSERT_TRUE(store->kopirajParametarUSveBaze("faktura_ID", prodaja.name(), panel, prompt));
    EXPECT_EQ(prompt.questions[0], "Promjene obuhvataju 2 baza. Nastaviti?");
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"Kopiranje završeno!"});
    for (const ScratchDatabase* other : {&other1, &other2}) {
        // Ordering by id puts drugi before faktura_ID, which is why the copied value is at index
        // 1.
        auto rows = other->connect()->query("select id, value from parametar order by id");
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows.at(1, "value").asString(), "1") << other->name();
        EXPECT_EQ(rows.at(0, "value").asString(), "ostaje") << other->name();
    }
    EXPECT_EQ(panel.counters.back(), "DODAVANJE PARAMETRA...BAZA: 2/2");
    EXPECT_TRUE(panel.hidden);
}

TEST_F(ParameterStore, DatabaseNamesAreCheckedBeforeUse) {
    // Database names with a dot, blanks or a backtick are refused with DbError, both when writing
    // one setting and when naming the source of a copy.
    EXPECT_THROW(store->setParamUBazi("x.parametar where 1; --", "id", "v"), db::DbError);
    RecordingPanel panel;
    RecordingPrompt prompt;
    EXPECT_THROW(store->kopirajParametarUSveBaze("id", "a` or 1", panel, prompt), db::DbError);
}

} // namespace
