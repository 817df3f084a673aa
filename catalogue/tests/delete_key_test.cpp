/*
 * Checks obradiTipkuDelete on a date field. A key other than tipkaDelete (here 8) answers false
 * and leaves the text alone. tipkaDelete answers true and empties the text, and after post the
 * stored date is null.
 */
#include "catalogue/delete_key.h"
#include "core/db/data_set.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::catalogue;

TEST(DeleteKey, EmptiesTheFieldAndPassesOtherKeys) {
    velmora::testing::ScratchDatabase scratch;
    auto connection = scratch.connect();
    connection->execute("create table d(id int primary key auto_increment, datum date)");
    connection->execute("insert into d(datum) values('2026-01-31')");
    auto dataSet = db::DataSet::table(*connection, "d");
    dataSet.open();
    std::string text = "31.01.26";
    EXPECT_FALSE(obradiTipkuDelete(8, text, dataSet, "datum"));
    EXPECT_EQ(text, "31.01.26");
    EXPECT_TRUE(obradiTipkuDelete(tipkaDelete, text, dataSet, "datum"));
    EXPECT_TRUE(text.empty());
    dataSet.post();
    EXPECT_TRUE(connection->query("select datum from d").rows()[0][0].isNull());
}

} // namespace
