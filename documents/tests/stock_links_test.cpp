// Prices from the stock database: the last purchase price of one article and of all
// articles, and the current wholesale and retail price.

#include "core/db/error.h"
#include "documents/stock_links.h"
#include "documents/tests/stock_fixture.h"

#include <map>
#include <utility>

namespace {

using namespace velmora;
using namespace velmora::documents;
using velmora::testing::Kalk;
using velmora::testing::StavkaKalk;

// The purchase kinds most cases pass, as the parenthesised, quoted, comma-separated list the code
// under test accepts. Kind 96 used below is outside it.
const std::string kupovine = R"(("00","10","101"))";

// Purchases of three articles:
//  7: the newest date holds two rows; the later row has the higher price.
//  8: only rows that do not count (quantity 0, price 0 or empty, a kind that is no purchase).
//  9: two rows of the newest date in different calculations, one older.
class ZadnjaNabavka : public velmora::testing::StockFixture {
  protected:
    void SetUp() override {
        StockFixture::SetUp();
        int stara = kalkulacija({.vrsta = "10", .datum = "2024-01-05"});
        int nova10 = kalkulacija({.vrsta = "10", .datum = "2024-03-01"});
        nova00 = kalkulacija({.vrsta = "00", .datum = "2024-03-01"});
        // Kind 96 is not listed, so its rows never count even though they are the newest. Article
        // 7's 9.9 and article 8's 5.5 are never expected.
        int kasnijaIzlazna = kalkulacija({.vrsta = "96", .datum = "2024-06-01"});
        stavka({.kalkid = stara, .artikal = 7, .kolicina = 5, .nc = 3.0});
        stavka({.kalkid = nova10, .artikal = 7, .kolicina = 5, .nc = 4.2});
        stavka({.kalkid = nova00, .artikal = 7, .kolicina = 5, .nc = 4.5});
        stavka({.kalkid = kasnijaIzlazna, .artikal = 7, .kolicina = 5, .nc = 9.9});

        // Each of article 8's rows fails one condition (quantity 0, price 0, no price, or an
        // unlisted kind), so neither lookup returns anything for it.
        stavka({.kalkid = nova10, .artikal = 8, .kolicina = 0, .nc = 7.7});
        stavka({.kalkid = nova10, .artikal = 8, .kolicina = 2, .nc = 0.0});
        stavka({.kalkid = nova10, .artikal = 8, .kolicina = 2, .nc = std::nullopt});
        stavka({.kalkid = kasnijaIzlazna, .artikal = 8, .kolicina = 2, .nc = 5.5});

        stavka({.kalkid = stara, .artikal = 9, .kolicina = 1, .nc = 1.0});
        stavka({.kalkid = nova00, .artikal = 9, .kolicina = 1, .nc = 2.5});
        stavka({.kalkid = nova10, .artikal = 9, .kolicina = 1, .nc = 3.0});
    }
    // Id of the kind 00 calculation of 2024-03-01. Cases that set bezNajnovije pass it as the
    // calculation to leave out; the others pass 0, and nova00 still counts then.
    int nova00 = 0;
};

struct JedanCase {
    const char* name = nullptr;
    int artikal;
    std::string vrste;
    bool bezNajnovije; // leave out the calculation of kind 00 of the newest date
    std::optional<double> cijena;
};

class ZadnjaNabavkaArtikla : public ZadnjaNabavka, public ::testing::WithParamInterface<JedanCase> {};

TEST_P(ZadnjaNabavkaArtikla, NewestPurchaseRow) {
    const JedanCase& c = GetParam();
    // With article 7 and kupovine, passing nova00 turns the expected 4.5 into 4.2, because
    // nova10's row is then the only one left on 2024-03-01.
    EXPECT_EQ(zadnjaNabavnaCijena(veze(), c.artikal, c.vrste, c.bezNajnovije ? nova00 : 0), c.cijena);
}

// Traced for article 7: the newest listed date is 2024-03-01, whose later row is nova00's 4.5.
// With kind 10 alone, nova10's 4.2 is the only row of that date. The blanks case shows spaces
// around parentheses and commas are accepted.
INSTANTIATE_TEST_SUITE_P(
    Stock, ZadnjaNabavkaArtikla,
    ::testing::Values(JedanCase{"NewestDateThenLatestRow", 7, kupovine, false, 4.5},
                      JedanCase{"OnlyTheListedKindsCount", 7, R"(("10"))", false, 4.2},
                      JedanCase{"ListWithBlanks", 7, R"( ( "10" , "101" ) )", false, 4.2},
                      JedanCase{"LeftOutCalculationDoesNotCount", 7, kupovine, true, 4.2},
                      JedanCase{"ZeroQuantityZeroOrEmptyPriceAndOtherKindsDoNotCount", 8, kupovine, false,
                                std::nullopt},
                      JedanCase{"ArticleNeverPurchased", 99, kupovine, false, std::nullopt}),
    [](const ::testing::TestParamInfo<JedanCase>& info) { return std::string(info.param.name); });

struct SviCase {
    const char* name = nullptr;
    std::string vrste;
    bool bezNajnovije;
    std::map<std::int64_t, std::pair<double, std::string>> nabavke; // article -> nc, datumk
};

class ZadnjeNabavkeSvih : public ZadnjaNabavka, public ::testing::WithParamInterface<SviCase> {};

// Unlike the single-article lookup, which takes the later row of the newest date, this query must
// return that date's lowest price: 4.2 for article 7, not 4.5.
TEST_P(ZadnjeNabavkeSvih, OneRowPerArticleNewestDateLowestPrice) {
    const SviCase& c = GetParam();
    db::ResultSet rows =
        firme->query(upitZadnjeNabavke(materijal.name(), c.vrste, c.bezNajnovije ? nova00 : 0));
    std::map<std::int64_t, std::pair<double, std::string>> nabavke;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // emplace reports false for an article already in the map, which flags a second row for
        // one article instead of silently keeping the first.
        auto [it, novi] =
            nabavke.emplace(rows.at(r, "artikalid").asInt(),
                            std::make_pair(rows.at(r, "nc").asDouble(), rows.at(r, "datumk").asString()));
        EXPECT_TRUE(novi) << "article " << it->first << " came back twice";
    }
    EXPECT_EQ(nabavke, c.nabavke);
}

// Article 9 has 2.5 in nova00 and 3.0 in nova10 on 2024-03-01, so leaving out nova00 gives 3.0.
// With only kind 00 listed, nova00 supplies both articles: 4.5 and 2.5.
INSTANTIATE_TEST_SUITE_P(
    Stock, ZadnjeNabavkeSvih,
    ::testing::Values(
        SviCase{"PurchaseKinds", kupovine, false, {{7, {4.2, "2024-03-01"}}, {9, {2.5, "2024-03-01"}}}},
        SviCase{"LeftOutCalculation", kupovine, true, {{7, {4.2, "2024-03-01"}}, {9, {3.0, "2024-03-01"}}}},
        SviCase{"OnlyKind00", R"(("00"))", false, {{7, {4.5, "2024-03-01"}}, {9, {2.5, "2024-03-01"}}}}),
    [](const ::testing::TestParamInfo<SviCase>& info) { return std::string(info.param.name); });

TEST_F(ZadnjaNabavka, KindListThatIsNotAListOfCodesIsRefusedBeforeAnyStatement) {
    // Each list breaks the form of parenthesised double-quoted codes: no parentheses, unquoted
    // codes, an empty list, an escaped quote, or text after the list. Both the lookup and the
    // query builder must throw db::DbError for each one.
    for (const std::string losa : {R"(("00") or 1=1 -- )", R"("00","10")", R"(("00\"))", "(00,10)", "()",
                                   R"(("00");drop table artkalk)"}) {
        std::int64_t prije = naredbe(*firme);
        try {
            zadnjaNabavnaCijena(veze(), 7, losa);
            ADD_FAILURE() << "accepted: " << losa;
        } catch (const db::DbError& e) {
            // The text must name ncZadnjeNabavkeIzKalk, which tells this refusal apart from other
            // DbErrors.
            EXPECT_NE(std::string(e.what()).find("ncZadnjeNabavkeIzKalk"), std::string::npos) << e.what();
        }
        EXPECT_THROW(upitZadnjeNabavke(materijal.name(), losa), db::DbError) << losa;
        // Across both refused calls, the count read through naredbe may grow by exactly one, no
        // more.
        EXPECT_EQ(naredbe(*firme) - prije, 1) << "a statement ran for " << losa;
    }
}

TEST_F(ZadnjaNabavka, StockDatabaseNameIsChecked) {
    VezeSaSkladistem losa{*firme, materijal.name() + ".artkalk; drop table x", prodaja.name()};
    EXPECT_THROW(zadnjaNabavnaCijena(losa, 7, kupovine), db::DbError);
}

// Current prices: wholesale from kinds 01, 10, 18 (18 only with a quantity), retail from
// 01, 11, 81, 19 (19 only with a quantity); the newest row wins.
class TekucaCijena : public velmora::testing::StockFixture {
  protected:
    // prijemMP is dated 2024-02-01 but created after later-dated calculations. The cases show the
    // newest row is chosen by date, and by calculation only within one date.
    void SetUp() override {
        StockFixture::SetUp();
        int ulaz = kalkulacija({.vrsta = "01", .datum = "2024-01-01"});
        int nabavka = kalkulacija({.vrsta = "10", .datum = "2024-03-01"});
        int nabavkaIstogDana = kalkulacija({.vrsta = "10", .datum = "2024-03-01"});
        int nivelacijaVP = kalkulacija({.vrsta = "18", .datum = "2024-04-01"});
        int prijemMP = kalkulacija({.vrsta = "11", .datum = "2024-02-01"});
        int nivelacijaMP = kalkulacija({.vrsta = "19", .datum = "2024-05-01"});
        int izlaz = kalkulacija({.vrsta = "96", .datum = "2024-07-01"});

        // 20: newest incoming row wins over older ones; a revaluation without quantity is no price.
        stavka({.kalkid = ulaz, .artikal = 20, .kolicina = 1, .cijenabp = 5, .cijena = 5.85});
        // Wholesale uses cijenabp, and 7 of 2024-03-01 beats 5 of 2024-01-01; the quantity-0
        // revaluation at 9 is skipped. Retail uses cijena, and only the kind 01 row qualifies,
        // giving 5.85.
        stavka({.kalkid = nabavka, .artikal = 20, .kolicina = 1, .cijenabp = 7, .cijena = 8.19});
        stavka({.kalkid = nivelacijaVP, .artikal = 20, .kolicina = 0, .cijenabp = 9, .cijena = 10.53});
        stavka({.kalkid = izlaz, .artikal = 20, .kolicina = 1, .cijenabp = 99, .cijena = 99});
        // 21: only revaluations without quantity.
        stavka({.kalkid = nivelacijaVP, .artikal = 21, .kolicina = 0, .cijenabp = 9});
        // Both revaluations have quantity 0, so neither price list finds a row and the answer is
        // 0, not 9 or 11.
        stavka({.kalkid = nivelacijaMP, .artikal = 21, .kolicina = 0, .cijena = 11});
        // 22: a revaluation with a quantity is the newest price.
        stavka({.kalkid = nabavka, .artikal = 22, .kolicina = 1, .cijenabp = 4, .cijena = 4.68});
        // With quantity 3, the 2024-04-01 revaluation outranks the purchase, giving wholesale 4.4.
        // The kind 19 row gives retail 5.2, while the kind 10 purchase is no retail source.
        stavka({.kalkid = nivelacijaVP, .artikal = 22, .kolicina = 3, .cijenabp = 4.4});
        stavka({.kalkid = nivelacijaMP, .artikal = 22, .kolicina = 3, .cijena = 5.2});
        // 23: two calculations of one date: the later calculation wins.
        stavka({.kalkid = nabavkaIstogDana, .artikal = 23, .kolicina = 1, .cijenabp = 6.5});
        // This row is inserted after the nabavkaIstogDana row but belongs to the earlier-made
        // calculation. The expected 6.5 shows that the calculation, not insertion order, breaks
        // the tie.
        stavka({.kalkid = nabavka, .artikal = 23, .kolicina = 1, .cijenabp = 6.1});
        // 24: retail only from a retail receipt.
        stavka({.kalkid = prijemMP, .artikal = 24, .kolicina = 2, .cijenabp = 1, .cijena = 3.51});
    }
};

struct CijenaCase {
    const char* name = nullptr;
    int artikal;
    bool veleprodajna;
    double cijena;
};

class TekucaCijenaCase : public TekucaCijena, public ::testing::WithParamInterface<CijenaCase> {};

TEST_P(TekucaCijenaCase, NewestIncomingOrRevaluationRow) {
    const CijenaCase& c = GetParam();
    EXPECT_DOUBLE_EQ(tekucaCijenaIzKalk(veze(), c.artikal, c.veleprodajna), c.cijena);
}

INSTANTIATE_TEST_SUITE_P(
    Stock, TekucaCijenaCase,
    ::testing::Values(CijenaCase{"WholesaleNewestPurchase", 20, true, 7},
                      CijenaCase{"RetailIgnoresWholesalePurchases", 20, false, 5.85},
                      CijenaCase{"OnlyRevaluationsWithoutQuantityGiveNoWholesalePrice", 21, true, 0},
                      CijenaCase{"OnlyRevaluationsWithoutQuantityGiveNoRetailPrice", 21, false, 0},
                      CijenaCase{"WholesaleRevaluationWithQuantity", 22, true, 4.4},
                      CijenaCase{"RetailRevaluationWithQuantity", 22, false, 5.2},
                      CijenaCase{"SameDateLaterCalculation", 23, true, 6.5},
                      CijenaCase{"RetailReceiptIsNoWholesaleSource", 24, true, 0},
                      CijenaCase{"RetailReceipt", 24, false, 3.51}, CijenaCase{"NoRows", 25, true, 0}),
    [](const ::testing::TestParamInfo<CijenaCase>& info) { return std::string(info.param.name); });

TEST_F(TekucaCijena, NoPriceWithoutAReadableStockDatabase) {
    // Unlike zadnjaNabavnaCijena given a bad name, an empty or nonexistent stock database name
    // makes tekucaCijenaIzKalk answer 0 instead of throwing.
    EXPECT_EQ(tekucaCijenaIzKalk({*firme, "", prodaja.name()}, 20, true), 0);
    EXPECT_EQ(tekucaCijenaIzKalk({*firme, "nema_te_baze_xyz", prodaja.name()}, 20, true), 0);
}

} // namespace
