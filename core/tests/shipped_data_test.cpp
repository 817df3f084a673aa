// The layouts a newer program ships reach a company created by an older one, and only those.

#include "core/db/connection.h"
#include "core/shipped_data.h"
#include "core/tests/scratch_company.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;

std::int64_t number(db::Connection& conn, const std::string& sql) {
    return conn.query(sql).rows().at(0).at(0).asInt();
}

TEST(NoviIsporuceniIzvjestaji, ReachAnOlderCompanyAndLeaveItsOwnLayoutsAlone) {
    const velmora::testing::ScratchCompany firma(926, "Starija firma d.o.o.", 2026);
    auto conn = velmora::testing::connectToTestServer(firma.database("prodaja"));
    dodajNoveIsporuceneIzvjestaje(*conn); // whatever the company got at its creation, now all
    EXPECT_TRUE(dodajNoveIsporuceneIzvjestaje(*conn).empty()) << "nothing is added twice";
    const std::int64_t stavkiKUFa = number(*conn, "select count(*) from defiz where iid=1135");
    ASSERT_GT(stavkiKUFa, 0);

    // The company as an older program left it: without the KUF layout, with an invoice layout
    // of its own, and with an item of its own under a number the shipped KUF items use.
    const std::int64_t zauzetBroj = number(*conn, "select min(id) from defiz where iid=1135");
    conn->execute("delete from defiz where iid=1135");
    conn->execute("delete from izvjestaj where id=1135");
    conn->execute("update izvjestaj set naziv='Naša faktura', upitd='' where id=1");
    conn->execute("insert into defiz(id,iid,sekcija,opis) values(" + std::to_string(zauzetBroj) +
                  ",1,'h','naš natpis')");

    EXPECT_EQ(dodajNoveIsporuceneIzvjestaje(*conn), std::vector<int>{1135});
    EXPECT_EQ(number(*conn, "select count(*) from defiz where iid=1135"), stavkiKUFa);
    EXPECT_EQ(conn->query("select naziv from izvjestaj where id=1").rows().at(0).at(0).asString(),
              "Naša faktura");
    EXPECT_EQ(number(*conn, "select count(*) from izvjestaj where id=1 and upitd=''"), 1);
    EXPECT_EQ(number(*conn, "select iid from defiz where id=" + std::to_string(zauzetBroj)), 1);
    EXPECT_TRUE(dodajNoveIsporuceneIzvjestaje(*conn).empty());
}

} // namespace
