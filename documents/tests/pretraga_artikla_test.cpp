/*
 * Tests the article lookup on the Katalog fixture's table. postaviNacin picks the searched column;
 * the shown lists give 0 as id, 1 as catalogue number, 2 as barcode and 3 as name. trazi then
 * returns the articles whose column starts with the text, and prikazaneKolone reports the columns
 * the list shows. The cases expect typed %, _, quotes and backslashes to match only themselves,
 * and names to match without regard to case while letters with and without diacritics stay
 * distinct. The constructor takes a table name, which may be qualified by a database, and refuses
 * anything else.
 */
#include "catalogue/tests/katalog_fixture.h"
#include "core/db/error.h"
#include "documents/pretraga_artikla.h"

#include <vector>

namespace {

using velmora::documents::PretragaArtikla;
using velmora::testing::Katalog;

// ime names the instantiated test, nacin is the search mode, and idovi lists the expected ids in
// the order the result returns them.
struct SlucajArtikla {
    const char* ime = nullptr;
    int nacin;
    const char* tekst = nullptr;
    std::vector<std::int64_t> idovi; // in the list's order
};

class PretragaArtiklaTest : public velmora::testing::Katalog,
                            public ::testing::WithParamInterface<SlucajArtikla> {};

// Collects the id column row by row, so a comparison also checks the order of the result.
std::vector<std::int64_t> idovi(const velmora::db::ResultSet& rows) {
    std::vector<std::int64_t> ids;
    for (std::size_t i = 0; i < rows.size(); ++i)
        ids.push_back(rows.at(i, "id").asInt());
    return ids;
}

TEST_P(PretragaArtiklaTest, ListsTheArticlesStartingWithTheText) {
    PretragaArtikla pretraga(*conn, "artikal");
    pretraga.postaviNacin(GetParam().nacin);
    // The whole expected list must match, so an extra row, a missing row or a different order all
    // fail.
    EXPECT_EQ(idovi(pretraga.trazi(GetParam().tekst)), GetParam().idovi);
}

// In id mode the text is a prefix of the number, and results come in numeric order: "1" finds 1
// and 12 to 16. "01", "1a", "1%" and an eleven-digit text find nothing, while an empty text lists
// all eight articles. In name mode "*" finds nothing, and "5%" finds nothing because % is not a
// wildcard.
INSTANTIATE_TEST_SUITE_P(
    Nacini, PretragaArtiklaTest,
    ::testing::Values(
        SlucajArtikla{"NameLowerFindsCapital", 3, "čaj", {1, 2}},
        SlucajArtikla{"NameUpper", 3, "ČAJ", {1, 2}},
        SlucajArtikla{"NameWithoutCaronIsAnotherLetter", 3, "caj", {3}},
        SlucajArtikla{"NameWithCaronAndAcute", 3, "šeć", {12}},
        SlucajArtikla{"NameAcuteIsNotC", 3, "cev", {}}, SlucajArtikla{"NamePercentLiteral", 3, "50%", {13}},
        SlucajArtikla{"NamePercentNotWildcard", 3, "5%", {}}, SlucajArtikla{"NameLeadingSpace", 3, " ", {16}},
        SlucajArtikla{"NameInjection", 3, "x' or 1=1 -- ", {}},
        SlucajArtikla{"NameStarSearchesNothing", 3, "*", {}},
        SlucajArtikla{"IdPrefixInNumberOrder", 0, "1", {1, 12, 13, 14, 15, 16}},
        SlucajArtikla{"IdExact", 0, "12", {12}}, SlucajArtikla{"IdLetter", 0, "1a", {}},
        SlucajArtikla{"IdLeadingZero", 0, "01", {}}, SlucajArtikla{"IdPercent", 0, "1%", {}},
        SlucajArtikla{"IdEmptyFindsAll", 0, "", {1, 2, 3, 12, 13, 14, 15, 16}},
        SlucajArtikla{"IdTooLong", 0, "12345678901", {}},
        SlucajArtikla{"CatalogueUnderscoreLiteral", 1, "K_", {3}},
        SlucajArtikla{"CatalogueDash", 1, "K-", {1, 2}},
        SlucajArtikla{"CataloguePercentLiteral", 1, "S%", {12}},
        SlucajArtikla{"CatalogueQuote", 1, "A'", {13}}, SlucajArtikla{"CatalogueBackslash", 1, "X\\", {14}},
        SlucajArtikla{"BarcodePrefix", 2, "387000", {1, 2, 3}}, SlucajArtikla{"BarcodeNone", 2, "999", {}}),
    [](const auto& info) { return std::string(info.param.ime); });

// Modes 0 to 2 put the searched column before the name. Mode 3 searches the name itself, so the
// name appears only once.
TEST_F(Katalog, ArticleListShowsTheSearchedColumnFirstUnlessItIsTheName) {
    PretragaArtikla pretraga(*conn, "artikal");
    const std::vector<std::string> ocekivano{
        "id;naziv;mjera;cijenabp;cijena", "kat_br;naziv;mjera;cijenabp;cijena",
        "barkod;naziv;mjera;cijenabp;cijena", "naziv;mjera;cijenabp;cijena"};
    for (int nacin = 0; nacin < 4; ++nacin) {
        pretraga.postaviNacin(nacin);
        EXPECT_EQ(pretraga.prikazaneKolone(), ocekivano[static_cast<std::size_t>(nacin)]);
    }
}

TEST_F(Katalog, ArticleLookUpReadsTheSharedCatalogueTable) {
    conn->execute("create table drugi_artikal like artikal");
    conn->execute("insert into drugi_artikal(id,naziv) values(7,'Čajnik')");
    // A name qualified by the fixture database is accepted, so the lookup can read a catalogue
    // table held in another database.
    PretragaArtikla pretraga(*conn, baza.name() + ".drugi_artikal");
    pretraga.postaviNacin(3);
    EXPECT_EQ(idovi(pretraga.trazi("čaj")), std::vector<std::int64_t>{7});
}

TEST_F(Katalog, ArticleLookUpRefusesATableThatIsNotAName) {
    // Text after the table name makes the constructor throw DbError instead of building a
    // statement around it.
    EXPECT_THROW(PretragaArtikla(*conn, "artikal where 1"), velmora::db::DbError);
}

TEST_F(Katalog, ArticleLookUpLeavesTheCatalogueUntouchedByAnInjection) {
    PretragaArtikla pretraga(*conn, "artikal");
    pretraga.postaviNacin(3);
    // Quotes and a statement separator in the text are matched as plain text. The count of eight
    // shows that every catalogue row is still there afterwards.
    pretraga.trazi("'; delete from artikal; -- ");
    EXPECT_EQ(conn->query("select count(*) n from artikal").at(0, "n").asInt(), 8);
}

} // namespace
