/*
 * Tests db::DataSet on a scratch database seeded with small vbaze and baza tables. It covers
 * filtering, navigation and locate; lookup fields taken from another data set; and insert, edit,
 * post, cancel and remove as seen on the server. It also checks read-only query data sets, the
 * checks on order, table and key names, and a table read through its own join query while writes
 * still go to the table.
 */
#include "core/db/data_set.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using velmora::testing::ScratchDatabase;

class DataSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        connection = scratch.connect();
        // Firm 1 has prodaja and finansije rows for 2012 and a 'stara' prodaja row for 2011, and
        // firm 2 has one row. host defaults to localhost, which the insert test reads back.
        connection->executeBatch(
            "create table vbaze(id int(2) primary key not null auto_increment, naziv char(20)) charset utf8;"
            "insert into vbaze values(1,'prodaja'),(2,'finansije'),(3,'materijal'),(4,'opl');"
            "create table baza(id int(5) primary key not null auto_increment, naziv char(20), vbid int(2), "
            "fid int(3),"
            " godina int(4), status enum('tekuca','stara','arhiva'), host char(32) not null default "
            "'localhost') charset utf8;"
            "insert into baza(naziv,vbid,fid,godina,status) values('prodaja_1_2012',1,1,2012,'tekuca'),"
            "('finansije_1_2012',2,1,2012,'tekuca'),('prodaja_2_2012',1,2,2012,'tekuca'),('prodaja_1_2011',1,"
            "1,2011,'stara')");
    }
    ScratchDatabase scratch;
    std::unique_ptr<db::Connection> connection;
};

TEST_F(DataSetTest, FilterNavigationAndLocate) {
    auto baza = db::DataSet::table(*connection, "baza");
    baza.setOrder("id");
    baza.open();
    EXPECT_EQ(baza.recordCount(), 4u);

    // Of the four rows only ids 1 and 2 match, and they come back in id order.
    baza.setFilter("fid=1 and godina>=2012");
    ASSERT_EQ(baza.recordCount(), 2u);
    std::vector<std::string> names;
    for (baza.first(); !baza.eof(); baza.next())
        names.push_back(baza.field("naziv").asString());
    EXPECT_EQ(names, (std::vector<std::string>{"prodaja_1_2012", "finansije_1_2012"}));

    // A new filter replaces the old one rather than narrowing it, so only prodaja_1_2011 matches.
    baza.setFilter("status='stara'");
    ASSERT_EQ(baza.recordCount(), 1u);
    EXPECT_EQ(baza.field("godina").asInt(), 2011);

    // Clearing the filter brings back all four rows, so locate can reach the firm 2 row.
    baza.setFilter("");
    EXPECT_TRUE(baza.locate("naziv", "prodaja_2_2012"));
    EXPECT_EQ(baza.field("fid").asInt(), 2);
    EXPECT_FALSE(baza.locate("naziv", "nema_je"));
    EXPECT_EQ(baza.field("fid").asInt(), 2) << "a failed locate keeps the current row";

    // A filter holding a second statement or an unknown column throws DbError.
    EXPECT_THROW(baza.setFilter("fid=1; drop table baza"), db::DbError);
    EXPECT_THROW(baza.setFilter("nepostojece=1"), db::DbError);
}

TEST_F(DataSetTest, LookupFieldComesFromTheOtherDataSet) {
    auto vbaze = db::DataSet::table(*connection, "vbaze");
    vbaze.open();
    auto baza = db::DataSet::table(*connection, "baza");
    // vbNaziv takes baza.vbid, finds the vbaze row whose id matches and returns its naziv:
    // finansije_1_2012 has vbid 2, which gives 'finansije'.
    baza.addLookupField({"vbNaziv", "vbid", &vbaze, "id", "naziv"});
    baza.setOrder("id");
    baza.open();
    baza.locate("naziv", "finansije_1_2012");
    EXPECT_EQ(baza.field("vbNaziv").asString(), "finansije");
}

TEST_F(DataSetTest, InsertEditPostCancelRemoveReachTheServer) {
    auto baza = db::DataSet::table(*connection, "baza");
    baza.setOrder("id");
    baza.open();

    // The four seeded rows hold ids 1 to 4, so the post must return the server's new key 5
    // together with the default host.
    baza.insert();
    baza.setField("naziv", "opl_1_2012");
    baza.setField("vbid", db::Value::of(std::int64_t{4}));
    baza.post();
    EXPECT_EQ(baza.field("id").asInt(), 5) << "the new key is read back";
    EXPECT_EQ(baza.field("host").asString(), "localhost") << "server defaults are read back";

    // cancel discards the edit, so the row shows the posted name again and nothing is sent.
    baza.edit();
    baza.setField("naziv", "Žepče \"opl\"");
    baza.cancel();
    EXPECT_EQ(baza.field("naziv").asString(), "opl_1_2012");

    baza.edit();
    baza.setField("naziv", "Žepče \"opl\"");
    baza.post();
    auto stored = connection->query("select naziv from baza where id=5");
    EXPECT_EQ(stored.at(0, "naziv").asString(), "Žepče \"opl\"");

    // remove deletes the row on the server and from the data set, bringing both counts back to 4.
    baza.remove();
    EXPECT_EQ(connection->query("select count(*) from baza").rows()[0][0].asInt(), 4);
    EXPECT_EQ(baza.recordCount(), 4u);

    baza.insert();
    baza.cancel();
    EXPECT_EQ(connection->query("select count(*) from baza").rows()[0][0].asInt(), 4)
        << "cancel writes nothing";
}

// Grouped by fid, firm 1 counts 3 rows; a data set built from a query refuses insert with DbError.
TEST_F(DataSetTest, QueryDataSetsAreReadOnlyAndOrderIsChecked) {
    auto list =
        db::DataSet::query(*connection, "select fid, count(*) as n from baza group by fid order by fid");
    list.open();
    EXPECT_EQ(list.field("n").asInt(), 3);
    EXPECT_THROW(list.insert(), db::DbError);

    auto baza = db::DataSet::table(*connection, "baza");
    // An order list with desc is accepted, while a trailing statement or a table name carrying a
    // clause throws DbError.
    EXPECT_NO_THROW(baza.setOrder("godina desc, id"));
    EXPECT_THROW(baza.setOrder("id; drop table baza"), db::DbError);
    EXPECT_THROW(db::DataSet::table(*connection, "baza where 1"), db::DbError);
    // The key column goes into the statements that write rows: only a plain name is taken,
    // and a refused one leaves the previous key in place.
    for (const char* key : {"id`=1 or `1", "id; drop table baza", "", "baza.id", "id "}) {
        EXPECT_THROW(baza.setKeyField(key), db::DbError) << key;
        EXPECT_EQ(baza.keyField(), "id") << key;
    }
    // A plain column name is accepted and replaces the key.
    EXPECT_NO_THROW(baza.setKeyField("fid"));
    EXPECT_EQ(baza.keyField(), "fid");
}

} // namespace

namespace {

// A table read through a join and a condition: the joined column is there, a corrected and
// a new row reach the table and come back through the same query, and a row the condition
// leaves out is not read.
TEST_F(DataSetTest, TableReadThroughItsOwnQuery) {
    // Only the three fid=1 rows are read, and each carries vrsta from the join; row id 1 has vbid
    // 1, which gives 'prodaja'.
    auto baza = db::DataSet::table(*connection, "baza");
    baza.setReadQuery("select b.*, v.naziv as vrsta from baza b join vbaze v on v.id=b.vbid where b.fid=1");
    baza.setOrder("id");
    baza.open();
    ASSERT_EQ(baza.recordCount(), 3u);
    EXPECT_EQ(baza.field("vrsta").asString(), "prodaja");

    // The joined column is the query's: a value typed into it is not written.
    baza.edit();
    // Only vbid reaches the table. After post the row is read again through the query, so vrsta
    // follows the new vbid 2 and becomes 'finansije' instead of the typed value.
    baza.setField("vbid", "2");
    baza.setField("vrsta", "upisano");
    baza.post();
    EXPECT_EQ(baza.field("vrsta").asString(), "finansije");
    EXPECT_EQ(connection->query("select vbid from baza where id=1").at(0, "vbid").asInt(), 2);

    // The new row passes the query's fid=1 condition, so it is read back with its join value 'opl'
    // and the count rises to 4.
    baza.insert();
    baza.setField("naziv", "opl_1_2012");
    baza.setField("vbid", "4");
    baza.setField("fid", "1");
    baza.post();
    EXPECT_EQ(baza.recordCount(), 4u);
    EXPECT_EQ(baza.field("vrsta").asString(), "opl");
    // prodaja_2_2012 belongs to fid 2, which the query leaves out, so locate finds no row.
    EXPECT_FALSE(baza.locate("naziv", db::Value("prodaja_2_2012")));
}

} // namespace
