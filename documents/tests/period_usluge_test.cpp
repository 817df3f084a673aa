/*
 * Checks how a service's next billing period is proposed. sljedeciPeriod turns the last billed day
 * into a period that starts the next day and runs one calendar month. upitFakturisanihUsluga
 * builds the SQL that reads a partner's earlier billings of one service. predlozeniPeriod runs
 * that query on a connection and proposes the period after the newest billing it finds. The
 * fixture creates only the dokument and usldok tables and fills the same four documents before
 * each test, so every ProposedPeriod case reads identical data.
 */
#include "core/table_ddl.h"
#include "core/tests/test_database.h"
#include "documents/period_usluge.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::documents;
using velmora::testing::ScratchDatabase;

// One parameter row: the last billed day and the expected start and end, all as SQL date text. The
// name becomes the instantiated test's suffix.
struct PeriodCase {
    const char* name = nullptr;
    const char* zadnjiDan = nullptr;
    const char* od = nullptr;
    const char* doDatuma = nullptr;
};

class NextPeriod : public ::testing::TestWithParam<PeriodCase> {};

// Each expected end equals the start stepped one month, clamped to the month's length, less one
// day. For example, a start on 31 January steps to 28 February and so ends on the 27th, which is
// the day_past_month_end case.
TEST_P(NextPeriod, FromTheNextDayForOneCalendarMonth) {
    const PeriodCase& c = GetParam();
    PeriodUsluge p = sljedeciPeriod(Datum::izSql(c.zadnjiDan));
    EXPECT_EQ(p.od.uSql(), c.od);
    EXPECT_EQ(p.doDatuma.uSql(), c.doDatuma);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextPeriod,
    ::testing::Values(PeriodCase{"january_to_february", "2025-01-31", "2025-02-01", "2025-02-28"},
                      PeriodCase{"leap_february", "2024-01-31", "2024-02-01", "2024-02-29"},
                      PeriodCase{"mid_month", "2025-03-14", "2025-03-15", "2025-04-14"},
                      PeriodCase{"day_past_month_end", "2025-01-30", "2025-01-31", "2025-02-27"},
                      PeriodCase{"over_the_year", "2025-12-31", "2026-01-01", "2026-01-31"}),
    [](const auto& info) { return std::string(info.param.name); });

// The three ids are written straight into the statement text. The expected string fixes the column
// order, the left join to dokument, the exclusion of the open document by id and the newest end
// date first.
TEST(EarlierBillings, StatementWithTheIdsInPlace) {
    EXPECT_EQ(
        upitFakturisanihUsluga(3, 12, 40),
        "select s.datumOd,s.datumDo,s.kolicina,s.cijena,s.iznos,d.extbrojdok,d.datum from usldok s left join "
        "dokument d on s.dokumentid=d.id where d.partnerid=3 and s.uslugaid=12 and d.id<>40 order by "
        "s.datumDo "
        "desc");
}

class ProposedPeriod : public ::testing::Test {
  protected:
    // Documents 1, 2 and 40 belong to partner 3 and document 3 to partner 4. Document 40 bills the
    // same February period for service 12 as document 3, so excluding or including it changes the
    // answer.
    void SetUp() override {
        firme = baza.connect();
        for (const char* tabela : {"dokument", "usldok"})
            firme->execute(creationStatements().at(tabela));
        firme->executeBatch(
            "insert into dokument(id,vdokid,partnerid,extbrojdok,datum) values(1,1,3,'1/24','2024-01-05'),"
            "(2,1,3,'2/24','2024-02-03'),(3,1,4,'3/24','2024-02-03'),(40,1,3,'4/24','2024-03-01');"
            "insert into usldok(dokumentid,uslugaid,kolicina,cijena,iznos,datumOd,datumDo) values"
            "(1,12,1,100,117,'2023-12-01','2023-12-31'),(2,12,1,100,117,'2024-01-01','2024-01-31'),"
            "(3,12,1,100,117,'2024-02-01','2024-02-29'),(40,12,1,100,117,'2024-02-01','2024-02-29')");
    }
    ScratchDatabase baza{"prodaja"};
    std::unique_ptr<db::Connection> firme;
};

// With document 40 excluded, partner 3's newest billing of service 12 is document 2, ending 31
// January. The next period is therefore all of February. Document 3 bills February too but belongs
// to partner 4.
TEST_F(ProposedPeriod, FollowsTheLatestStoredBillingOfThePartner) {
    auto period = predlozeniPeriod(*firme, 3, 12, 40);
    ASSERT_TRUE(period);
    EXPECT_EQ(period->od.uSql(), "2024-02-01");
    EXPECT_EQ(period->doDatuma.uSql(), "2024-02-29");
}

TEST_F(ProposedPeriod, TheOpenDocumentAndOtherPartnersDoNotCount) {
    // Excluding document 2 instead leaves document 40's February billing as the newest, so March
    // is proposed.
    EXPECT_EQ(predlozeniPeriod(*firme, 3, 12, 2)->od.uSql(), "2024-03-01")
        << "document 40 is not the open one here";
    // A partner or a service with no rows gives an empty result rather than a default period.
    EXPECT_FALSE(predlozeniPeriod(*firme, 5, 12, 40));
    EXPECT_FALSE(predlozeniPeriod(*firme, 3, 13, 40));
}

} // namespace
