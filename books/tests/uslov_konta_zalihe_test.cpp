// The stock accounts chosen by "uslovZaKontaZalihe", run on a table of accounts: prefixes,
// ranges compared on the longer length, blanks and empty entries, and texts that would change
// the statement if pasted (quotes, wildcards, a second statement) taken as texts.

#include "books/uslov_konta_zalihe.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace velmora;
using namespace velmora::books;

// Each case builds the condition from a setting, appends it to the query and compares the selected
// accounts, in order, with the expected list.
TEST(UslovKontaZalihe, SelectsTheAccountsOfTheSetting) {
    velmora::testing::ScratchDatabase baza("konta_zalihe");
    auto conn = baza.connect();
    conn->execute("create table konto(kontoid char(9) primary key)");
    // Twenty accounts. "1%0", "1x0" and "2\"1" give the wildcard and quote cases a row that only a
    // literal match selects: the prefix "1%" must pick "1%0" and not "1x0".
    conn->execute(
        "insert into konto values('101'),('1010'),('120'),('130'),('1320'),('133'),('310'),('3155'),"
        "('319'),('3199'),('320'),('5110'),('6011'),('6012'),('6110'),('6111'),('1%0'),('1x0'),"
        "('2\"1'),('9')");
    // In "RangeOnTheLongerLength", n is 4 (the length of "3190"), so "310", "3155" and "319" lie
    // within "31".."3190" while "3199" and "320" fall outside.
    const struct {
        const char* ime;
        std::string lista;
        std::vector<std::string> konta;
    } slucajevi[] = {
        {"Default",
         podrazumijevanaKontaZalihe,
         {"101", "1010", "120", "1320", "133", "5110", "6011", "6012", "6110"}},
        {"PrefixAndRange", "13;310:319", {"130", "1320", "133", "310", "3155", "319", "3199"}},
        {"RangeOnTheLongerLength", "31:3190", {"310", "3155", "319"}},
        {"BlanksAndEmptyEntries", " 120 ;;  ; 9 ", {"120", "9"}},
        {"NothingSelectsNoAccount", " ; ;", {}},
        {"WildcardIsATextOfItsOwn", "1%", {"1%0"}},
        {"QuoteIsATextOfItsOwn", "2\"", {"2\"1"}},
        {"PastedConditionSelectsNothing", "1\" or \"1\"=\"1", {}},
        {"SecondStatementSelectsNothing", "1\"); drop table konto; --", {}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        // The condition starts with "and", so "where 1" gives it something to join; "order by"
        // makes the comparison independent of the table's row order.
        const auto r = conn->query("select kontoid from konto where 1 " +
                                   uslovKontaZalihe(s.lista, "kontoid", *conn) + " order by kontoid");
        std::vector<std::string> konta;
        for (std::size_t i = 0; i < r.size(); ++i)
            konta.push_back(r.at(i, "kontoid").asString());
        EXPECT_EQ(konta, s.konta);
    }
    // The count checks that no setting, including the one containing "drop table", changed the
    // table's rows.
    EXPECT_EQ(conn->query("select count(*) n from konto").at(0, "n").asInt(), 20);
    // A column argument that is not a plain qualified identifier throws instead of being pasted
    // into the condition.
    EXPECT_THROW(uslovKontaZalihe("101", "kontoid or 1", *conn), std::exception);
}

} // namespace
