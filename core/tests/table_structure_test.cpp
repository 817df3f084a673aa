// The creation statements of the table catalogue, run on a real server: every statement
// creates its table, running them again changes nothing, and the tables this application
// works with most have exactly the columns, defaults and indexes of their column tables.

#include "core/db/error.h"
#include "core/table_ddl.h"
#include "core/tests/test_database.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using velmora::creationStatements;
using velmora::db::Connection;
using velmora::db::DbError;
using velmora::testing::ScratchDatabase;

// The server's message when the statement fails, empty when it runs.
std::string failureOf(Connection& db, const std::string& sql) {
    // Only DbError is caught and its what() text becomes the result, so an EXPECT_EQ against ""
    // prints the server's message when a statement fails; any other exception propagates to the
    // test.
    try {
        db.execute(sql);
        return {};
    } catch (const DbError& error) {
        return error.what();
    }
}

// Each row of a result as one line of tab-separated fields; SQL null reads "(none)", so that
// it differs from the text NULL the server gives as the default of a nullable column.
std::vector<std::string> lines(Connection& db, const std::string& sql) {
    // Fields are read as text whatever their column type, so a whole row can be compared as one
    // string with an expected line.
    const auto rows = db.query(sql);
    std::vector<std::string> result;
    for (const auto& row : rows.rows()) {
        std::string line;
        for (const auto& value : row) {
            // The tab goes before every field but the first: a row of three fields gives two tabs.
            if (!line.empty()) line += '\t';
            // "(none)" rather than an empty string, so a missing value stays distinct from an
            // empty one.
            line += value.isNull() ? "(none)" : value.asString();
        }
        result.push_back(line);
    }
    return result;
}

// Runs every statement of the catalogue; a failing one is reported with its table.
void createAll(Connection& db) {
    // EXPECT rather than ASSERT, so a failing statement does not stop the loop and every broken
    // table of the catalogue is reported in one run.
    for (const auto& [table, sql] : creationStatements())
        EXPECT_EQ(failureOf(db, sql), "") << table;
}

// What the server reports about the structure of every table of the database.
std::vector<std::string> structureOf(Connection& db, const std::string& database) {
    // The database name is quoted once as a string literal and used in all three queries.
    const std::string schema = db.quote(database);
    // First one line per table with engine, collation and create options, in table name order so
    // that two snapshots line up.
    std::vector<std::string> structure =
        lines(db, "select TABLE_NAME, ENGINE, TABLE_COLLATION, CREATE_OPTIONS from information_schema.TABLES "
                  "where TABLE_SCHEMA = " +
                      schema + " order by TABLE_NAME");
    // Then every column of every table, by table and position, so a moved, retyped or re-defaulted
    // column changes the snapshot.
    for (const std::string& line :
         lines(db,
               "select TABLE_NAME, ORDINAL_POSITION, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, "
               "EXTRA, COLLATION_NAME from information_schema.COLUMNS where TABLE_SCHEMA = " +
                   schema + " order by TABLE_NAME, ORDINAL_POSITION"))
        structure.push_back(line);
    // Last the index parts; SUB_PART catches a change of prefix length, which the index and column
    // names alone would not show.
    for (const std::string& line :
         lines(db, "select TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE, SUB_PART "
                   "from information_schema.STATISTICS where TABLE_SCHEMA = " +
                       schema + " order by TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"))
        structure.push_back(line);
    // The three reports in one vector: two snapshots are equal only if tables, columns and indexes
    // all match, in the same order.
    return structure;
}

// All statements run in one scratch database, and the tables the server then reports must be
// exactly the catalogue's names, each InnoDB and in the utf8 character set.
TEST(TableCatalogue, EveryStatementCreatesAnInnoDbUtf8TableOfItsName) {
    ScratchDatabase database("catalogue");
    // The connection's current database is the scratch one, so the created tables land there.
    auto db = database.connect();
    createAll(*db);

    // The collation table gives the character set of each table's collation; utf8mb3 is written as
    // utf8, so the expected line holds whichever of the two names the server uses for the
    // three-byte set.
    std::vector<std::string> created = lines(
        *db, "select TABLE_NAME, ENGINE, if(CHARACTER_SET_NAME = 'utf8mb3', 'utf8', CHARACTER_SET_NAME) "
             "from information_schema.TABLES join information_schema.COLLATION_CHARACTER_SET_APPLICABILITY "
             "on COLLATION_NAME = TABLE_COLLATION where TABLE_SCHEMA = " +
                 db->quote(database.name()));
    // The query has no order by, so the lines are sorted here before comparing.
    std::sort(created.begin(), created.end());
    // The expected lines follow the catalogue's own iteration order and are not sorted, so
    // equality also needs the catalogue to give its tables in name order; a table missing on the
    // server, or one not in the catalogue, shows as a difference.
    std::vector<std::string> expected;
    for (const auto& entry : creationStatements())
        expected.push_back(entry.first + "\tInnoDB\tutf8");
    EXPECT_EQ(created, expected);
}

// Runs the catalogue twice over the same database: the second run must leave unchanged both the
// structure snapshot and the one row put into each table.
TEST(TableCatalogue, RunningTheStatementsAgainKeepsStructureAndRows) {
    ScratchDatabase database("again");
    auto db = database.connect();
    createAll(*db);
    // One row in every table, made of the column defaults (the permissive mode lets a
    // not-null column without default take its type's empty value).
    db->execute("set session sql_mode = ''");
    // The row shows whether the second run kept the data: a statement that dropped and recreated
    // its table would leave a count of 0.
    for (const auto& entry : creationStatements())
        EXPECT_EQ(failureOf(*db, "insert into `" + entry.first + "` () values ()"), "") << entry.first;
    const std::vector<std::string> before = structureOf(*db, database.name());
    // An empty snapshot would make the comparison below pass whatever happened, so the test stops
    // then.
    ASSERT_FALSE(before.empty());

    // The second run; createAll reports any statement that fails on tables that already exist.
    createAll(*db);

    EXPECT_EQ(structureOf(*db, database.name()), before);
    // Each table must still hold exactly the one row inserted above.
    for (const auto& entry : creationStatements()) {
        // The count is named n so that the cell can be read by column name.
        EXPECT_EQ(db->query("select count(*) as n from `" + entry.first + "`").at(0, "n").asString(), "1")
            << entry.first;
    }
}

// One column as information_schema.COLUMNS reports it. MariaDB writes a string default
// quoted ('da'), the default of a nullable column without one as the text NULL, and has no
// default at all (nullptr here) for a not-null column without one.
struct ExpectedColumn {
    const char* name = nullptr;
    // The type as COLUMN_TYPE writes it, display width included, such as "int(9)" or
    // "double(10,2)".
    const char* type = nullptr;
    // "YES" or "NO", as IS_NULLABLE gives it.
    const char* nullable = nullptr;
    const char* columnDefault = nullptr;
    // EXTRA: empty or autoIncrement.
    const char* extra = nullptr;
};

// One parameter of the TableStructure test: a table of the catalogue with its columns in order and
// its indexes in any order.
struct ExpectedTable {
    // Key into the catalogue, label of the scratch database and suffix of the test's name.
    const char* name = nullptr;
    std::vector<ExpectedColumn> columns;
    // "primary key(columns)" and the secondary indexes as "i1(columns)", ...
    std::vector<std::string> indexes;
};

// gtest finds this by argument-dependent lookup and prints a parameter as its table name instead
// of a dump of its bytes.
void PrintTo(const ExpectedTable& table, std::ostream* out) {
    *out << table.name;
}

// A readable marker in the table for a column without a default; it turns into "(none)", like a
// SQL null in lines.
constexpr const char* none = nullptr;
// The EXTRA text reported for an auto-increment column.
constexpr const char* autoIncrement = "auto_increment";

// Builds, field for field, the lines that lines() gives for the test's COLUMNS query: {"id",
// "int(9)", "NO", none, autoIncrement} becomes "id\tint(9)\tNO\t(none)\tauto_increment".
std::vector<std::string> expectedColumnLines(const ExpectedTable& table) {
    std::vector<std::string> result;
    for (const ExpectedColumn& column : table.columns) {
        result.push_back(std::string(column.name) + '\t' + column.type + '\t' + column.nullable + '\t' +
                         (column.columnDefault ? column.columnDefault : "(none)") + '\t' + column.extra);
    }
    return result;
}

// The indexes of a table written as in its creation statement, in name order.
std::vector<std::string> indexesOf(Connection& db, const std::string& database, const std::string& table) {
    // One line per index, grouped by name: the primary key is written "primary key", any other
    // index by its name with "unique " before it when NON_UNIQUE is 0, and its columns follow in
    // SEQ_IN_INDEX order, joined by commas; an index i7 on datum, extbrojdok, vdokid gives
    // "i7(datum,extbrojdok,vdokid)".
    std::vector<std::string> result =
        lines(db, "select concat(if(INDEX_NAME = 'PRIMARY', 'primary key', "
                  "concat(if(NON_UNIQUE = 0, 'unique ', ''), INDEX_NAME)), "
                  "'(', group_concat(COLUMN_NAME order by SEQ_IN_INDEX), ')') "
                  "from information_schema.STATISTICS where TABLE_SCHEMA = " +
                      db.quote(database) + " and TABLE_NAME = " + db.quote(table) +
                      " group by INDEX_NAME, NON_UNIQUE");
    // Sorted because group by promises no order; the expected list is sorted the same way before
    // the two are compared.
    std::sort(result.begin(), result.end());
    return result;
}

// Instantiated once per entry of expectedTables below.
class TableStructure : public ::testing::TestWithParam<ExpectedTable> {};

// Each table is built alone, from its own statement, in a scratch database labelled with its name,
// so the check does not depend on the other tables.
TEST_P(TableStructure, MatchesItsColumnAndIndexTable) {
    const ExpectedTable& expected = GetParam();
    // A table named in expectedTables but missing from the catalogue stops the test here, before
    // end() would be dereferenced.
    const auto statement = creationStatements().find(expected.name);
    ASSERT_NE(statement, creationStatements().end());
    ScratchDatabase database(expected.name);
    auto db = database.connect();
    db->execute(statement->second);

    // Columns are compared in ordinal order, so a column in the wrong place fails just as a wrong
    // type, nullability, default or extra does.
    EXPECT_EQ(lines(*db, "select COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA "
                         "from information_schema.COLUMNS where TABLE_SCHEMA = " +
                             db->quote(database.name()) + " and TABLE_NAME = " + db->quote(expected.name) +
                             " order by ORDINAL_POSITION"),
              expectedColumnLines(expected));

    // The parameter is const, so its indexes are copied before sorting; the table can list them in
    // any order.
    std::vector<std::string> expectedIndexes = expected.indexes;
    std::sort(expectedIndexes.begin(), expectedIndexes.end());
    // Comparing the sorted lists checks that no index is missing or extra and that each has its
    // columns in the right order.
    EXPECT_EQ(indexesOf(*db, database.name(), expected.name), expectedIndexes);
}

// clang-format off
const ExpectedTable expectedTables[] = {
    {"parametar",
     {{"id", "char(30)", "NO", "'-NN-'", ""},
      {"value", "char(100)", "NO", "''", ""}},
     {"primary key(id)", "i1(id)"}},
    {"firma",
     {{"id", "int(3)", "NO", none, autoIncrement},
      {"naziv", "char(60)", "YES", "NULL", ""},
      {"tgodina", "int(4)", "YES", "NULL", ""}},
     {"primary key(id)", "i1(id)", "i2(naziv)", "i3(tgodina)"}},
    {"baza",
     {{"id", "int(5)", "NO", none, autoIncrement},
      {"naziv", "char(20)", "YES", "NULL", ""},
      {"vbid", "int(2)", "YES", "NULL", ""},
      {"fid", "int(3)", "YES", "NULL", ""},
      {"godina", "int(4)", "YES", "NULL", ""},
      {"status", "enum('tekuca','stara','arhiva')", "YES", "NULL", ""},
      {"host", "char(32)", "NO", "'localhost'", ""}},
     {"primary key(id)", "i1(id)", "i2(naziv)", "i3(vbid)", "i4(fid)", "i5(godina)", "i6(status)"}},
    {"artikal",
     {{"id", "int(9)", "NO", none, autoIncrement},
      {"barkod", "char(15)", "YES", "NULL", ""},
      {"naziv", "char(50)", "YES", "NULL", ""},
      {"mjera", "char(10)", "YES", "NULL", ""},
      {"cijena", "double(10,2)", "YES", "0.00", ""},
      {"asortimanid", "int(5)", "YES", "1", ""},
      {"cijenabp", "double(10,2)", "YES", "0.00", ""},
      {"uvijeknarac", "enum('da','ne')", "YES", "'ne'", ""},
      {"kolpaketa", "double(9,2)", "YES", "1.00", ""},
      {"brmarkica", "double(10,3)", "NO", "1.000", ""},
      {"tipakmarid", "int(4)", "NO", "1", ""},
      {"plu_kod", "int(7)", "NO", "0", ""},
      {"kat_br", "char(30)", "NO", "''", ""},
      {"nc", "double(12,4)", "NO", "0.0000", ""}},
     {"primary key(id)", "i1(asortimanid)", "i2(naziv)", "i3(barkod)", "i4(kat_br)"}},
    {"partner",
     {{"id", "int(9)", "NO", none, autoIncrement},
      {"naziv", "char(80)", "YES", "NULL", ""},
      {"pttbroj", "char(10)", "YES", "NULL", ""},
      {"mjesto", "char(40)", "YES", "NULL", ""},
      {"ulica", "char(60)", "YES", "NULL", ""},
      {"telefon", "char(30)", "YES", "NULL", ""},
      {"fax", "char(30)", "YES", "NULL", ""},
      {"email", "char(80)", "YES", "NULL", ""},
      {"porbroj", "char(13)", "YES", "NULL", ""},
      {"identbroj", "char(13)", "YES", "NULL", ""},
      {"popust", "double(6,2)", "YES", "NULL", ""},
      {"rokpldana", "int(4)", "YES", "7", ""},
      {"oblast", "enum('FBiH','RS','DB','nebitno')", "NO", "'FBiH'", ""},
      {"drzava", "char(20)", "NO", "'BiH'", ""},
      {"racun", "char(80)", "YES", "NULL", ""},
      {"id2", "char(6)", "YES", "NULL", ""},
      {"dob_kuf", "enum('u PDV','van PDV','poljoprivreda')", "NO", "'u PDV'", ""},
      {"tk1", "char(3)", "NO", "''", ""},
      {"tk2", "char(3)", "NO", "''", ""},
      {"tk3", "char(3)", "NO", "''", ""},
      {"nk1", "double(9,3)", "NO", "0.000", ""},
      {"nk2", "double(9,3)", "NO", "0.000", ""},
      {"nk3", "double(9,3)", "NO", "0.000", ""}},
     {"primary key(id)", "i1(naziv)", "i2(mjesto)", "i3(id2)"}},
    {"dokument",
     {{"id", "int(9)", "NO", none, autoIncrement},
      {"vdokid", "int(4)", "NO", none, ""},
      {"extbrojdok", "char(15)", "YES", "''", ""},
      {"opis", "varchar(500)", "NO", "''", ""},
      {"partnerid", "int(9)", "NO", none, ""},
      {"datum", "date", "YES", "NULL", ""},
      {"rok", "date", "YES", "NULL", ""},
      {"placanjeid", "int(2)", "YES", "NULL", ""},
      {"upopust", "double(10,2)", "YES", "0.00", ""},
      {"uporez", "double(10,2)", "YES", "0.00", ""},
      {"uiznos", "double(10,2)", "YES", "0.00", ""},
      {"mjisporuke", "char(80)", "YES", "NULL", ""},
      {"retro", "enum('da','ne')", "NO", "'ne'", ""},
      {"fracbr", "int(8)", "NO", "0", ""},
      {"datisporuke", "date", "YES", "NULL", ""},
      {"kif_tip", "enum('regPDV','neregPDV','interna','izvoz','oslobSaPravomOdbitka','oslobBezPravaOdbitka')",
       "NO", "'regPDV'", ""},
      {"kif_id", "int(1)", "NO", "1", ""},
      {"kif_rbr", "int(6)", "NO", "0", ""},
      {"primjedba", "char(80)", "YES", "NULL", ""},
      {"kif_mjesec", "int(2)", "NO", "0", ""},
      {"uniznos", "double(10,2)", "YES", "0.00", ""},
      {"ukBProba", "double(10,2)", "YES", "0.00", ""},
      {"ukBPusluge", "double(10,2)", "YES", "0.00", ""},
      {"ukBPostalo", "double(10,2)", "YES", "0.00", ""},
      {"kontoZaOstalo", "char(9)", "YES", "''", ""},
      {"iznosplnatura", "double(10,2)", "NO", "0.00", ""},
      {"dpdv", "int(2)", "NO", "0", ""}},
     {"primary key(id)", "i1(placanjeid)", "i2(datum)", "i3(partnerid)", "i4(vdokid)", "i5(extbrojdok)",
      "i6(fracbr)", "i7(datum,extbrojdok,vdokid)", "i8(partnerid,datum,extbrojdok,vdokid)",
      "i9(vdokid,datum,extbrojdok)"}},
    {"artdok",
     {{"id", "int(9)", "NO", none, autoIncrement},
      {"dokumentid", "int(9)", "YES", "NULL", ""},
      {"artikalid", "int(9)", "NO", none, ""},
      {"brojpaketa", "int(5)", "YES", "0", ""},
      {"kolicina", "double(10,2)", "YES", "0.00", ""},
      {"cijena", "double(12,4)", "YES", "0.0000", ""},
      {"porez", "double(10,2)", "YES", "0.00", ""},
      {"popproc", "double(6,2)", "YES", "0.00", ""},
      {"popust", "double(10,2)", "YES", "0.00", ""},
      {"iznos", "double(10,2)", "YES", "0.00", ""},
      {"masjed", "double(12,4)", "YES", "0.0000", ""},
      {"ncijena", "double(12,4)", "YES", "0.0000", ""}},
     {"primary key(id)", "i1(dokumentid)", "i2(artikalid)"}},
    {"usldok",
     {{"id", "int(9)", "NO", none, autoIncrement},
      {"dokumentid", "int(9)", "YES", "NULL", ""},
      {"uslugaid", "int(9)", "NO", none, ""},
      {"brojpaketa", "int(5)", "YES", "0", ""},
      {"kolicina", "double(10,2)", "YES", "1.00", ""},
      {"izvedeno", "double(13,2)", "YES", "0.00", ""},
      {"naplaceno", "double(13,2)", "YES", "0.00", ""},
      {"cijena", "double(15,4)", "YES", "0.0000", ""},
      {"porez", "double(13,2)", "YES", "0.00", ""},
      {"popproc", "double(6,2)", "YES", "0.00", ""},
      {"popust", "double(13,2)", "YES", "0.00", ""},
      {"iznos", "double(13,2)", "YES", "0.00", ""},
      {"datumOd", "date", "YES", "NULL", ""},
      {"datumDo", "date", "YES", "NULL", ""}},
     {"primary key(id)", "i1(dokumentid)", "i2(uslugaid)"}},
    {"kuf",
     {{"godina", "int(4)", "NO", none, ""},
      {"mjesec", "int(2)", "NO", none, ""},
      {"rbr", "int(5)", "NO", none, autoIncrement},
      {"primjedba", "char(80)", "YES", "NULL", ""},
      {"dprijema", "date", "NO", none, ""},
      {"partnerid", "int(9)", "NO", none, ""},
      {"dfakture", "date", "NO", none, ""},
      {"brfakture", "char(20)", "NO", none, ""},
      {"placanjeid", "int(2)", "NO", none, ""},
      {"rokplacanja", "date", "YES", "NULL", ""},
      {"placeno", "enum('da','ne')", "NO", "'da'", ""},
      {"fiznosbezp", "double(10,2)", "YES", "NULL", ""},
      {"fiznossap", "double(10,2)", "YES", "NULL", ""},
      {"pnaknada", "double(10,2)", "YES", "NULL", ""},
      {"ulporez", "double(9,2)", "YES", "NULL", ""},
      {"ulpodbitni", "double(9,2)", "YES", "NULL", ""},
      {"ulpneodbit", "double(9,2)", "YES", "NULL", ""},
      {"vufid", "int(4)", "NO", "1", ""},
      {"dob_kuf", "enum('u PDV','van PDV','poljoprivreda')", "NO", "'u PDV'", ""},
      {"skladiste_duguje", "double(12,2)", "NO", "0.00", ""},
      {"dpdv", "int(2)", "NO", "0", ""}},
     {"primary key(rbr)", "i1(godina,mjesec,rbr)", "i2(partnerid)", "i3(placanjeid)", "i4(vufid)"}},
    {"izvod",
     {{"id", "int(7)", "NO", none, autoIncrement},
      {"datum", "date", "YES", "NULL", ""},
      {"broj", "char(15)", "NO", "''", ""},
      {"bankaid", "char(9)", "NO", "'2000'", ""},
      {"partnerid", "int(9)", "NO", "0", ""},
      {"uplata", "double(10,2)", "NO", "0.00", ""},
      {"isplata", "double(10,2)", "NO", "0.00", ""},
      {"veznibroj", "char(15)", "NO", "''", ""},
      {"opis", "char(80)", "NO", "''", ""},
      {"kuf_rbr", "int(5)", "NO", "0", ""},
      {"kifdokument_id", "int(9)", "NO", "0", ""}},
     {"primary key(id)", "i1(bankaid)", "i2(partnerid)", "i3(datum)", "i4(broj)", "i5(veznibroj)", "i6(kuf_rbr)",
      "i7(kifdokument_id)"}},
    {"izvjestaj",
     {{"id", "int(4)", "NO", none, autoIncrement},
      {"naziv", "char(80)", "YES", "''", ""},
      {"det_rps", "int(3)", "YES", "40", ""},
      {"svakastrh", "enum('da','ne')", "YES", "'ne'", ""},
      {"logotip", "enum('da','ne')", "YES", "'ne'", ""},
      {"logox", "double(6,2)", "YES", "0.20", ""},
      {"logoy", "double(6,2)", "YES", "0.20", ""},
      {"razmakd", "double(7,3)", "YES", "0.200", ""},
      {"brstrane", "enum('da','ne')", "YES", "'ne'", ""},
      {"diostrh", "double(6,2)", "YES", "0.00", ""},
      {"diostrd", "double(6,2)", "YES", "3.00", ""},
      {"diostrf", "double(6,2)", "YES", "8.00", ""},
      {"upith", "varchar(4000)", "YES", "''", ""},
      {"upitd", "varchar(4000)", "YES", "''", ""},
      {"upitf", "varchar(4000)", "YES", "''", ""},
      {"putdoslike", "varchar(200)", "YES", "NULL", ""},
      {"svakastrf", "enum('da','ne')", "NO", "'ne'", ""},
      {"det_rps_max", "int(3)", "NO", "0", ""},
      {"polozi_stranu", "enum('da','ne')", "NO", "'ne'", ""}},
     {"primary key(id)", "i1(naziv)"}},
    {"defiz",
     {{"id", "int(5)", "NO", none, autoIncrement},
      {"iid", "int(4)", "NO", none, ""},
      {"sekcija", "enum('h','d','f')", "NO", "'d'", ""},
      {"opis", "char(100)", "YES", "''", ""},
      {"opfmt", "char(20)", "YES", "''", ""},
      {"prikaziopis", "enum('lijevo','gore','ne')", "YES", "'ne'", ""},
      {"atribut", "char(20)", "YES", "''", ""},
      {"kljuc", "char(20)", "YES", "''", ""},
      {"akfmt", "char(20)", "YES", "''", ""},
      {"imefonta", "char(30)", "YES", "'Courier New'", ""},
      {"stilfonta", "char(20)", "YES", "''", ""},
      {"velfonta", "double(4,1)", "YES", "8.0", ""},
      {"linetype", "enum('ne','prava','pravoug','krug')", "YES", "'ne'", ""},
      {"lx", "double(9,4)", "YES", "NULL", ""},
      {"ly", "double(9,4)", "YES", "NULL", ""},
      {"ltox", "double(9,4)", "YES", "NULL", ""},
      {"ltoy", "double(9,4)", "YES", "NULL", ""},
      {"xpos", "double(9,4)", "YES", "5.0000", ""},
      {"ypos", "double(9,4)", "YES", "5.0000", ""},
      {"sirina", "double(9,4)", "YES", "15.0000", ""},
      {"redova", "int(2)", "YES", "1", ""},
      {"vrvpomak", "double(9,4)", "NO", "0.2000", ""},
      {"brushcolor", "char(10)", "YES", "''", ""},
      {"spejsing", "double(8,5)", "YES", "NULL", ""}},
     {"primary key(id)", "i1(iid)", "i2(sekcija)"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Tables, TableStructure, ::testing::ValuesIn(expectedTables),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
