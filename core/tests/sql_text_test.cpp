/*
 * Checks the SQL text helpers against tables of cases. Each case is given to one helper, and
 * either its text is compared with the expected text or the call must throw DbError. The helpers
 * cover number literals, placeholder substitution, code lists read from settings and database name
 * prefixes.
 */
#include "core/db/error.h"
#include "core/db/sql_text.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace velmora;

TEST(NumberLiteral, RoundsAndWritesADecimalPointWhateverTheLocale) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{12.5, 2, "12.50"}, {-3.14159, 3, "-3.142"}, {1234567.891, 2, "1234567.89"},
                 {1.015, 2, "1.02"}, {2.5, 0, "2"},           {0.000001, 4, "0.0000"}};
    // When the bs_BA locale is installed, the C library writes a decimal comma, so these cases
    // show that numberLiteral ignores the process locale; when the locale is missing, setlocale
    // returns null, the cases run in the C locale, and the failure message shows which locale was
    // used.
    const bool comma = std::setlocale(LC_ALL, "bs_BA.UTF-8") != nullptr;
    for (const Case& c : cases)
        EXPECT_EQ(db::numberLiteral(c.value, c.decimals), c.text) << c.value << (comma ? " bs_BA" : "");
    // Back to C, so that later tests of the executable do not run under the comma locale.
    std::setlocale(LC_ALL, "C");
}

// Each match is replaced and the search resumes after the inserted value, so "aaa" with "aa" gives
// "ba": the match at 0 takes two characters and the last "a" alone no longer matches.
TEST(ReplaceAll, EveryPlaceholderOnceLeftToRight) {
    struct Case {
        const char* text;
        const char* placeholder;
        const char* value;
        const char* result;
    } cases[] = {
        {"a=#p1# and b=#p1#", "#p1#", "7", "a=7 and b=7"},
        {"#p1##p1#", "#p1#", "", ""},
        {"#p1#", "#p1#", "#p1##p1#", "#p1##p1#"}, // a value holding the placeholder is not replaced again
        {"#db_pr#.dokument", "#db_pr#", "prodaja_1_2026", "prodaja_1_2026.dokument"},
        {"nothing here", "#x#", "y", "nothing here"},
        {"abc", "", "z", "abc"}, // an empty placeholder changes nothing
        {"aaa", "aa", "b", "ba"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::replaceAll(c.text, c.placeholder, c.value), c.result) << c.text;
}

// Each value goes through both checks; only double-quoted codes separated by commas pass, either
// bare or wrapped in parentheses, and anything written after them makes the call throw.
TEST(CheckedCodeList, OnlyListsOfQuotedCodesPass) {
    struct Case {
        const char* value;
        bool list, inParentheses;
    } cases[] = {
        {"\"VP\"", true, false},
        {" \"VP\" , \"MP\" ", true, false},
        {"(\"00\",\"10\",\"101\")", false, true},
        {" ( \"00\" ) ", false, true},
        {"VP", false, false},
        {"\"VP\",", false, false},
        {"", false, false},
        {"\"VP\") or (1=1", false, false},
        {"\"V\\\"P\"", false, false},
        {"\"VP\"; drop table artikal", false, false},
        {"(\"00\") or 1=1", false, false},
        {"(\"00\"", false, false},
    };
    for (const Case& c : cases) {
        if (c.list)
            EXPECT_EQ(db::checkedCodeList("vpVrste", c.value), c.value);
        else
            EXPECT_THROW(db::checkedCodeList("vpVrste", c.value), db::DbError) << c.value;
        if (c.inParentheses)
            EXPECT_EQ(db::checkedCodeListInParentheses("konta", c.value), c.value);
        else
            EXPECT_THROW(db::checkedCodeListInParentheses("konta", c.value), db::DbError) << c.value;
    }
    try {
        db::checkedCodeList("vpVrste", "VP");
        FAIL() << "refused";
    } catch (const db::DbError& error) {
        EXPECT_NE(std::string(error.what()).find("Postavka vpVrste nije ispravna"), std::string::npos)
            << error.what();
    }
}

TEST(DatabasePrefix, ACheckedNameWithADotOrNothing) {
    EXPECT_EQ(db::databasePrefix(""), "");
    EXPECT_EQ(db::databasePrefix("materijal_1_2024"), "materijal_1_2024.");
    for (const char* bad : {"x; drop", "a.b", "ime baze", "`x`"})
        EXPECT_THROW(db::databasePrefix(bad), db::DbError) << bad;
}

} // namespace
