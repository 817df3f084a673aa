/*
 * Tests of the LIKE pattern and condition builders. likeUzorak escapes "%", "_" and "\" with a
 * backslash, appends "%", and prefixes "%" for a match anywhere; quotes are left for the
 * connection. Both condition builders refuse any column that is not a name.
 */
#include "catalogue/uzorak_pretrage.h"
#include "core/db/error.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>

namespace {

struct SlucajUzorka {
    const char* ime = nullptr;
    const char* tekst = nullptr;
    bool bilogdje;
    const char* uzorak = nullptr;
};

class LikeUzorak : public ::testing::TestWithParam<SlucajUzorka> {};

TEST_P(LikeUzorak, SpecialCharactersStandForThemselves) {
    EXPECT_EQ(velmora::catalogue::likeUzorak(GetParam().tekst, GetParam().bilogdje), GetParam().uzorak);
}

// "50%" becomes "50\%%": the escaped percent is followed by the wildcard. Empty text becomes "%",
// which as a prefix matches every value.
INSTANTIATE_TEST_SUITE_P(Slucajevi, LikeUzorak,
                         ::testing::Values(SlucajUzorka{"Prefix", "čaj", false, "čaj%"},
                                           SlucajUzorka{"Anywhere", "M", true, "%M%"},
                                           SlucajUzorka{"Percent", "50%", false, "50\\%%"},
                                           SlucajUzorka{"Underscore", "K_1", false, "K\\_1%"},
                                           SlucajUzorka{"Backslash", "a\\b", true, "%a\\\\b%"},
                                           SlucajUzorka{"Quote", "O'H", false, "O'H%"},
                                           SlucajUzorka{"Empty", "", false, "%"}),
                         [](const auto& info) { return std::string(info.param.ime); });

TEST(UslovPretrage, RefusesAColumnThatIsNotAName) {
    auto conn = velmora::testing::connectToTestServer();
    // Each of these fails to be a plain or alias-qualified name, including empty and three-part
    // names, and both builders throw on it.
    for (const char* kolona : {"naziv;drop table artikal", "naziv or 1", "a.b.c", ""}) {
        EXPECT_THROW(velmora::catalogue::uslovPretrage(*conn, kolona, "x", false), velmora::db::DbError)
            << kolona;
        EXPECT_THROW(velmora::catalogue::uslovPrefiksaBroja(kolona, "1"), velmora::db::DbError) << kolona;
    }
}

TEST(UslovPretrage, QuotesThePatternThroughTheConnection) {
    auto conn = velmora::testing::connectToTestServer();
    // The pattern reaches the condition only through conn->quote, which escapes the apostrophe in
    // "O'H".
    const std::string uslov = velmora::catalogue::uslovPretrage(*conn, "a.naziv", "O'H", true);
    EXPECT_NE(uslov.find("a.naziv like " + conn->quote("%O'H%")), std::string::npos) << uslov;
}

} // namespace
