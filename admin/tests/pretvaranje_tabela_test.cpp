// Converting the MyISAM tables of an existing installation to InnoDB.

#include "admin/pretvaranje_tabela.h"
#include "core/paths.h"
#include "core/table_catalogue.h"
#include "core/table_ddl.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

using namespace velmora;
using namespace velmora::admin;
using velmora::testing::RecordingPrompt;
using velmora::testing::ScratchDatabase;

// The statement as an installation of the old program ran it.
std::string kaoMyIsam(std::string sql) {
    const std::string innodb = "ENGINE=InnoDB";
    // Each creation statement must contain "ENGINE=InnoDB". Only its first occurrence is replaced.
    sql.replace(sql.find(innodb), innodb.size(), "ENGINE=MyISAM");
    return sql;
}

// Every company table of the catalogue, as the old program created it, with one row each.
void staraInstalacija(db::Connection& c) {
    // An empty sql_mode is non-strict, so the all-defaults insert below is accepted even for NOT
    // NULL columns without a default.
    c.execute("set session sql_mode=''");
    for (const auto& [tabela, sql] : creationStatements()) {
        c.execute(kaoMyIsam(sql));
        // The `() values ()` form gives every table exactly one row, which the conversion test
        // then counts.
        c.execute("insert into `" + tabela + "` () values ()");
    }
}

// Columns with types, defaults and nullability, and every index, of every table.
std::vector<std::string> struktura(db::Connection& c, const std::string& baza) {
    std::vector<std::string> redovi;
    // The first query reads columns and the second reads indexes, each row joined into one '|'
    // string. The fixed ordering makes two databases comparable line by line. The engine is not
    // read, so conversion alone leaves this list unchanged.
    for (const char* upit :
         {"select concat_ws('|',table_name,ordinal_position,column_name,column_type,is_nullable,"
          "ifnull(column_default,'<null>'),extra,ifnull(collation_name,'')) from information_schema.columns "
          "where table_schema=%s order by table_name,ordinal_position",
          "select concat_ws('|',table_name,index_name,seq_in_index,column_name,non_unique) "
          "from information_schema.statistics where table_schema=%s order by "
          "table_name,index_name,seq_in_index"}) {
        std::string sql = upit;
        // Each query has exactly one "%s", replaced by the quoted database name.
        sql.replace(sql.find("%s"), 2, c.quote(baza));
        const db::ResultSet r = c.query(sql);
        for (std::size_t i = 0; i < r.size(); ++i)
            redovi.push_back(r.rows()[i][0].asString());
    }
    return redovi;
}

std::int64_t redova(db::Connection& c, const std::string& tabela) {
    return c.query("select count(*) from `" + tabela + "`").rows()[0][0].asInt();
}

TEST(PretvaranjeTabela, AskedOnceConvertsEveryTableAndKeepsStructureAndRows) {
    ScratchDatabase stara("myisam");
    auto c = stara.connect();
    staraInstalacija(*c);
    const auto prije = struktura(*c, stara.name());
    const std::size_t tabela = creationStatements().size();
    // Before any offer, every catalogue table is MyISAM.
    ASSERT_EQ(myIsamTabele(*c, stara.name()).size(), tabela);

    RecordingPrompt ne;
    // The default RecordingPrompt answers "no", so nothing is converted and 0 is returned. The
    // single question names the table count in parentheses, e.g. "(N)".
    EXPECT_EQ(ponudiPretvaranjeUInnoDB({{c.get(), stara.name()}}, ne), 0);
    EXPECT_EQ(ne.questions.size(), 1u);
    EXPECT_NE(ne.questions[0].find("(" + std::to_string(tabela) + ")"), std::string::npos);
    EXPECT_EQ(myIsamTabele(*c, stara.name()).size(), tabela) << "\"no\" changes nothing";

    RecordingPrompt da;
    da.defaultAnswer = true;
    // The return value is the number of tables converted. With "yes", every catalogue table is
    // converted.
    EXPECT_EQ(ponudiPretvaranjeUInnoDB({{c.get(), stara.name()}}, da), static_cast<int>(tabela));
    EXPECT_EQ(da.questions.size(), 1u) << "one question for all tables";
    // The summary reads "converted of total". With N catalogue tables both numbers are N.
    EXPECT_EQ(da.messages, std::vector<std::string>{"Pretvoreno u InnoDB: " + std::to_string(tabela) +
                                                    " od " + std::to_string(tabela) + " tabela."});
    EXPECT_TRUE(myIsamTabele(*c, stara.name()).empty());
    EXPECT_EQ(struktura(*c, stara.name()), prije) << "columns, types, defaults and indexes stay";
    for (const auto& entry : creationStatements())
        EXPECT_EQ(redova(*c, entry.first), 1) << entry.first;

    // The converted installation looks like a new one.
    ScratchDatabase nova("innodb");
    auto n = nova.connect();
    for (const auto& entry : creationStatements())
        n->execute(entry.second);
    // A database created fresh from the InnoDB statements must match the old structure read before
    // conversion.
    EXPECT_EQ(struktura(*n, nova.name()), prije);

    RecordingPrompt opet;
    // With no MyISAM table left, the offer returns 0 without asking anything.
    EXPECT_EQ(ponudiPretvaranjeUInnoDB({{c.get(), stara.name()}}, opet), 0);
    EXPECT_TRUE(opet.questions.empty()) << "nothing left to convert: nothing asked";
}

TEST(PretvaranjeTabela, ATableThatCannotBeConvertedStaysAndIsNamed) {
    ScratchDatabase prva("prva"), druga("druga");
    auto c1 = prva.connect();
    auto c2 = druga.connect();
    // A per-group sequence, which only MyISAM has.
    c1->execute("create table grupe(g int, n int auto_increment, primary key(g, n)) engine=MyISAM");
    c1->execute("create table obicna(id int primary key) engine=MyISAM");
    c2->execute("create table druga_obicna(id int primary key) engine=MyISAM");
    RecordingPrompt da;
    da.defaultAnswer = true;
    // Both databases are covered by one question. Three tables are offered and two succeed.
    EXPECT_EQ(ponudiPretvaranjeUInnoDB({{c1.get(), prva.name()}, {c2.get(), druga.name()}}, da), 2);
    EXPECT_EQ(myIsamTabele(*c1, prva.name()), std::vector<std::string>{"grupe"});
    EXPECT_TRUE(myIsamTabele(*c2, druga.name()).empty());
    ASSERT_EQ(da.messages.size(), 1u);
    EXPECT_NE(da.messages[0].find("Pretvoreno u InnoDB: 2 od 3 tabela."), std::string::npos);
    // The table left unconverted is named in the message as `database`.`table`.
    EXPECT_NE(da.messages[0].find("`" + prva.name() + "`.`grupe`"), std::string::npos);
}

// The shipped structure-change file converts every company table of the catalogue, run
// statement by statement as the structure-change window runs such files.
TEST(PretvaranjeTabela, ShippedChangeFileConvertsEveryCompanyTable) {
    std::ifstream fajl(shippedDataFolder() / "sql_fajlovi" / "ms_innodb.sql");
    ASSERT_TRUE(fajl) << "the change file is shipped";
    ScratchDatabase stara("msfile");
    auto c = stara.connect();
    staraInstalacija(*c);
    std::set<std::string> globalne;
    for (const TabelaAplikacije& t : globalneTabele())
        globalne.insert(t.tabela);

    std::string linija, naredba;
    // A statement ends only at a line whose last character is ';'. Lines are gathered until then,
    // so a statement may span lines.
    while (std::getline(fajl, linija)) {
        naredba += linija + "\n";
        if (!linija.empty() && linija.back() == ';') {
            c->execute(naredba);
            naredba.clear();
        }
    }
    std::vector<std::string> ocekivano;
    for (const auto& entry : creationStatements())
        if (globalne.count(entry.first)) ocekivano.push_back(entry.first);
    // The expected list follows the order creationStatements gives, which myIsamTabele must match.
    EXPECT_EQ(myIsamTabele(*c, stara.name()), ocekivano)
        << "only the global tables, which live in the global database, stay";
}

} // namespace
