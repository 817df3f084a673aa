// The calculation that the stock application links to a document: refreshed when the
// document is stored, deleted with it.

#include "core/tests/recording_prompt.h"
#include "documents/stock_links.h"
#include "documents/tests/stock_fixture.h"

#include <clocale>
#include <cstdio>
#include <ctime>
#include <map>

namespace {

using namespace velmora;
using namespace velmora::documents;
using velmora::testing::RecordingPrompt;
using velmora::testing::StavkaDok;

// The document whose linked calculation is refreshed or deleted. Calculations link to it through
// their kif field.
constexpr int dokumentId = 10;

// Document 10 has three article items: 40 (2 pieces), 41 (quantity 0) and 42 (1 piece).
// Article 40 was last bought on 1 February at 6.50 and 7.00; 42 was never bought.
// Calculation `vezana` is linked to the document and still holds an old row and old sums.
class VezanaKalkulacija : public velmora::testing::StockFixture {
  protected:
    void SetUp() override {
        StockFixture::SetUp();
        using velmora::testing::StavkaKalk;
        // An older purchase of article 40 at 6 in January. The refresh ignores it in favour of the
        // February prices.
        stavka({.kalkid = kalkulacija({.vrsta = "10", .datum = "2024-01-10"}),
                .artikal = 40,
                .kolicina = 5,
                .nc = 6});
        // The later purchase holds article 40 at 7 and at 6.5. The refresh takes 6.5 as nc.
        int nabavka = kalkulacija({.vrsta = "00", .datum = "2024-02-01"});
        stavka({.kalkid = nabavka, .artikal = 40, .kolicina = 5, .nc = 7});
        stavka({.kalkid = nabavka, .artikal = 40, .kolicina = 5, .nc = 6.5});

        // The linked calculation for dokumentId, holding a row of article 99 that is not an item
        // of the document.
        vezana = kalkulacija({.vrsta = "96", .datum = "2024-05-01", .ikonto = "VP", .kif = dokumentId});
        stavka({.kalkid = vezana, .artikal = 99, .kolicina = 3, .nc = 1});
        // Sums of 1 and opisd 'staro' show whether a refresh overwrote the header or left it.
        stock->execute("update kalkulacija set nv=1,pv=1,ruv=1,mpv=1,tostaliv=1,opisd='staro' where id=" +
                       std::to_string(vezana));
        // Linked to the next document id, so it shows that refreshing document 10 leaves other
        // links alone.
        druga = kalkulacija({.vrsta = "96", .datum = "2024-05-02", .ikonto = "VP", .kif = dokumentId + 1});
        stavka({.kalkid = druga, .artikal = 40, .kolicina = 1, .nc = 6});

        dokument(*firme, dokumentId, 1);
        // Article 40 has 2 pieces at 10, with tax 3.4, discount 1 and an amount of 23.4. Per
        // piece, this gives cijena 11.7, porez 1.7, irabat 0.5 and marza 10 - 6.5 = 3.5.
        stavka(*firme, StavkaDok{dokumentId, 40, 2, 10, 3.4, 1, 23.4});
        // A zero quantity gets no calculation row.
        stavka(*firme, StavkaDok{dokumentId, 41, 0, 8, 0, 0, 0});
        stavka(*firme, StavkaDok{dokumentId, 42, 1, 5, 0.85, 0, 5.85});
    }

    // The rows of a calculation by article: column -> value as the server writes it.
    std::map<std::int64_t, std::map<std::string, std::string>> redovi(int kalkid) {
        // Rows are keyed by article id, so two rows of one article would merge into a single
        // entry.
        db::ResultSet rows = stock->query("select * from artkalk where kalkid=" + std::to_string(kalkid));
        std::map<std::int64_t, std::map<std::string, std::string>> out;
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows.columns().size(); ++c)
                out[rows.at(r, "artikalid").asInt()][rows.columns()[c].name] =
                    rows.rows()[r][c].isNull() ? "NULL" : rows.rows()[r][c].asString();
        return out;
    }

    std::map<std::string, std::string> zaglavlje(int kalkid) {
        // Reads row 0, so the calculation must exist when this is called.
        db::ResultSet row = stock->query("select * from kalkulacija where id=" + std::to_string(kalkid));
        std::map<std::string, std::string> out;
        for (std::size_t c = 0; c < row.columns().size(); ++c)
            out[row.columns()[c].name] = row.rows()[0][c].isNull() ? "NULL" : row.rows()[0][c].asString();
        return out;
    }

    // Every row of the stock tables, to tell whether anything changed.
    std::string sadrzajSkladista() {
        std::string out;
        for (const char* tabela : {"kalkulacija", "artkalk"}) {
            // Ordered by id so that two snapshots of unchanged tables compare equal.
            db::ResultSet rows = stock->query(std::string("select * from ") + tabela + " order by id");
            for (const auto& row : rows.rows()) {
                for (const db::Value& v : row)
                    out += (v.isNull() ? "NULL" : v.asString()) + "|";
                out += "\n";
            }
        }
        return out;
    }

    int vezana = 0;
    int druga = 0;
    RecordingPrompt prompt;
};

// Today as day, month and year of the century, two digits each.
std::string danas() {
    // Gives ddmmyy, the date form written into opisd by the refresh.
    std::time_t sada = std::time(nullptr);
    std::tm dan{};
    localtime_r(&sada, &dan);
    char tekst[40];
    std::snprintf(tekst, sizeof tekst, "%02d%02d%02d", dan.tm_mday, dan.tm_mon + 1, dan.tm_year % 100);
    return tekst;
}

TEST_F(VezanaKalkulacija, RefreshRebuildsTheRowsFromTheItems) {
    ASSERT_TRUE(osvjeziVezeUTarsinu(veze(), dokumentId, prompt));
    EXPECT_TRUE(prompt.messages.empty());

    auto rows = redovi(vezana);
    // Article 41 has no quantity, and the old row of 99 is gone.
    ASSERT_EQ(rows.size(), 2u) << "article 41 has no quantity, the old row of 99 is gone";
    const std::map<std::string, std::string> artikal40 = {
        {"kolicina", "2.00"}, {"cijena", "11.7000"}, {"porez", "1.7000"}, {"cijenabp", "10.0000"},
        {"irabat", "0.5000"}, {"rpcbp", "10.0000"},  {"nc", "6.5000"},    {"marza", "3.5000"},
        {"rbr", "0"},         {"popkol", "0.00"},    {"knjkol", "0.00"},  {"fc", "NULL"}};
    const std::map<std::string, std::string> artikal42 = {
        {"kolicina", "1.00"}, {"cijena", "5.8500"}, {"porez", "0.8500"}, {"cijenabp", "5.0000"},
        {"irabat", "0.0000"}, {"rpcbp", "5.0000"},  {"nc", "NULL"},      {"marza", "NULL"}};
    for (const auto& [kolona, vrijednost] : artikal40)
        EXPECT_EQ(rows[40][kolona], vrijednost) << "40." << kolona;
    for (const auto& [kolona, vrijednost] : artikal42)
        EXPECT_EQ(rows[42][kolona], vrijednost) << "42." << kolona;
    EXPECT_NE(rows[40]["id"], rows[42]["id"]);
}

TEST_F(VezanaKalkulacija, RefreshWritesTheSumsAndTheMark) {
    ASSERT_TRUE(osvjeziVezeUTarsinu(veze(), dokumentId, prompt));
    auto k = zaglavlje(vezana);
    // nv is 2 × 6.5 = 13, because article 42 has no purchase price. updv is 3.4 + 0.85, pv is 2 ×
    // 10 + 5, and mpv is 23.4 + 5.85. ruv is pv − nv = 12. Unused cost sums become NULL.
    const std::map<std::string, std::string> sume = {
        {"nv", "13.00"},      {"updv", "4.25"},   {"pv", "25.00"},     {"irabatv", "1.00"},
        {"rpvbp", "25.00"},   {"mpv", "29.25"},   {"ruv", "12.00"},    {"tostaliv", "NULL"},
        {"tporezv", "NULL"},  {"tspedv", "NULL"}, {"tbankav", "NULL"}, {"tcarinav", "NULL"},
        {"tprevozv", "NULL"}, {"fvmr", "NULL"},   {"urabatv", "NULL"}, {"fv", "NULL"}};
    for (const auto& [kolona, vrijednost] : sume)
        EXPECT_EQ(k[kolona], vrijednost) << kolona;
    EXPECT_EQ(k["opisd"], "AOD:fakt.->izl.kalk." + danas() + "UPD");
    EXPECT_EQ(redovi(druga).size(), 1u) << "another document's calculation is not touched";
    EXPECT_EQ(zaglavlje(druga)["opisd"], "NULL");
}

TEST_F(VezanaKalkulacija, SumsDoNotDependOnTheLocale) {
    // The locale is saved so that it can be restored before any assertion can end the test.
    const std::string prije = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "bs_BA.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    // Under a comma-decimal locale the sums must still be stored with a point.
    bool uspjelo = osvjeziVezeUTarsinu(veze(), dokumentId, prompt);
    std::setlocale(LC_ALL, prije.c_str());
    ASSERT_TRUE(uspjelo);
    EXPECT_EQ(zaglavlje(vezana)["updv"], "4.25");
    EXPECT_EQ(zaglavlje(vezana)["mpv"], "29.25");
}

TEST_F(VezanaKalkulacija, RefreshAgainGivesTheSameRows) {
    ASSERT_TRUE(osvjeziVezeUTarsinu(veze(), dokumentId, prompt));
    auto prvi = redovi(vezana);
    // 4 pieces with an amount of 46.8 still give a unit price of 11.7. pv becomes 4 × 10 + 5 = 45.
    firme->execute("update artdok set kolicina=4, iznos=46.8, porez=6.8, popust=2 where artikalid=40");
    ASSERT_TRUE(osvjeziVezeUTarsinu(veze(), dokumentId, prompt));
    auto drugi = redovi(vezana);
    ASSERT_EQ(drugi.size(), 2u);
    // The refresh deletes and reloads the rows, so ids change even when the contents do not.
    EXPECT_NE(drugi[42]["id"], prvi[42]["id"]) << "the rows are loaded anew";
    prvi[42].erase("id");
    drugi[42].erase("id");
    EXPECT_EQ(drugi[40]["kolicina"], "4.00");
    EXPECT_EQ(drugi[40]["cijena"], "11.7000");
    EXPECT_EQ(drugi[42], prvi[42]) << "the unchanged item gives the same row";
    EXPECT_EQ(zaglavlje(vezana)["pv"], "45.00");
}

TEST_F(VezanaKalkulacija, AllItemsRemovedLeavesNoRowsAndEmptySums) {
    // Removing every item empties the calculation and sets every sum to NULL, not to zero.
    firme->execute("delete from artdok where dokumentid=" + std::to_string(dokumentId));
    ASSERT_TRUE(osvjeziVezeUTarsinu(veze(), dokumentId, prompt));
    EXPECT_TRUE(redovi(vezana).empty());
    auto k = zaglavlje(vezana);
    for (const char* kolona : {"nv", "updv", "pv", "irabatv", "tostaliv", "tporezv", "tspedv", "tbankav",
                               "tcarinav", "tprevozv", "fvmr", "urabatv", "fv", "rpvbp", "mpv", "ruv"})
        EXPECT_EQ(k[kolona], "NULL") << kolona;
}

struct NepovezanCase {
    const char* name = nullptr;
    int dokument;
    bool dvijeVeze;
};

class NepovezanDokument : public VezanaKalkulacija, public ::testing::WithParamInterface<NepovezanCase> {};

TEST_P(NepovezanDokument, StockDatabaseIsLeftAsItWas) {
    const NepovezanCase& c = GetParam();
    // A second calculation for the same document makes the link ambiguous. Refresh and delete then
    // change nothing and still report success.
    if (c.dvijeVeze) kalkulacija({.vrsta = "96", .ikonto = "VP", .kif = c.dokument});
    const std::string prije = sadrzajSkladista();
    VezeSaSkladistem v = veze();
    ASSERT_TRUE(osvjeziVezeUTarsinu(v, c.dokument, prompt));
    brisiVezeUTarsinu(v, c.dokument);
    EXPECT_EQ(sadrzajSkladista(), prije);
    EXPECT_TRUE(prompt.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Stock, NepovezanDokument,
                         ::testing::Values(NepovezanCase{"NoCalculationLinked", 12, false},
                                           NepovezanCase{"TwoCalculationsLinked", dokumentId, true}),
                         [](const ::testing::TestParamInfo<NepovezanCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(VezanaKalkulacija, WithoutAStockDatabaseNothingIsLinked) {
    // An empty stock database name means no link, so the refresh succeeds and the old row of 99
    // stays.
    VezeSaSkladistem bez{*firme, "", prodaja.name()};
    EXPECT_TRUE(osvjeziVezeUTarsinu(bez, dokumentId, prompt));
    brisiVezeUTarsinu(bez, dokumentId);
    EXPECT_EQ(redovi(vezana).size(), 1u);
}

TEST_F(VezanaKalkulacija, FailedLoadShowsTheMessageAndTheStatementAndLeavesNoRows) {
    // An unknown sales database makes the loading query fail. The prompt shows the error text and
    // then the statement itself.
    VezeSaSkladistem bezProdaje{*firme, materijal.name(), "nema_te_baze_xyz"};
    EXPECT_FALSE(osvjeziVezeUTarsinu(bezProdaje, dokumentId, prompt));
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0], "Greška pri pokušaju izvršavanja upita!");
    EXPECT_EQ(prompt.messages[1].rfind("select null as id, 0 as rbr, 0 as popkol, 0 as knjkol, t999.*", 0),
              0u)
        << prompt.messages[1];
    EXPECT_NE(prompt.messages[1].find("nema_te_baze_xyz.artdok f "), std::string::npos);
    // The old rows are already removed when the load fails, while the header sums and opisd keep
    // their old values.
    EXPECT_TRUE(redovi(vezana).empty());
    EXPECT_EQ(zaglavlje(vezana)["nv"], "1.00") << "the sums stay as they were";
    EXPECT_EQ(zaglavlje(vezana)["opisd"], "staro");
}

TEST_F(VezanaKalkulacija, DeleteRemovesTheLinkedCalculationAndItsRows) {
    brisiVezeUTarsinu(veze(), dokumentId);
    EXPECT_EQ(stock->query("select id from kalkulacija where id=" + std::to_string(vezana)).size(), 0u);
    EXPECT_TRUE(redovi(vezana).empty());
    EXPECT_EQ(redovi(druga).size(), 1u);
    // The January and February purchases and the other document's calculation remain.
    EXPECT_EQ(stock->query("select id from kalkulacija").size(), 3u);
}

} // namespace
