/*
 * Checks splitStatements against a table of scripts. Each SplitCase gives a script and the
 * statements expected from it, and the one parameterized test compares the two vectors whole, so
 * order, trimming and dropped empties all count. Each case's name becomes its test name.
 */
#include "core/db/script.h"

#include <gtest/gtest.h>

namespace {

using velmora::db::splitStatements;
using Statements = std::vector<std::string>;

// name must be a valid gtest name, letters, digits and underscores only, because the naming lambda
// passes it on as it is.
struct SplitCase {
    const char* name = nullptr;
    const char* script = nullptr;
    Statements expected;
};

class ScriptSplitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ScriptSplitting, SplitsOnlyOnSemicolonsOutsideTextAndComments) {
    EXPECT_EQ(splitStatements(GetParam().script), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptSplitting,
    ::testing::Values(
        SplitCase{"plain", "select 1; select 2", {"select 1", "select 2"}},
        SplitCase{"semicolon_in_double_quotes", "insert into t values(\"a;b\");", {"insert into t values(\"a;b\")"}},
        SplitCase{"escaped_quote", R"(insert into t values("x\";y");select 1)", {R"(insert into t values("x\";y"))", "select 1"}},
        SplitCase{"doubled_quote", "insert into t values('it''s;ok')", {"insert into t values('it''s;ok')"}},
        SplitCase{"backslash_before_closing", R"(select 'a\\';select 2)", {R"(select 'a\\')", "select 2"}},
        SplitCase{"line_comments", "-- first; still comment\nselect 1; # hash; comment\nselect 2;", {"select 1", "select 2"}},
        SplitCase{"dash_without_blank_is_minus", "select 5--3;", {"select 5--3"}},
        SplitCase{"block_comment", "select /* ; */ 1;", {"select   1"}},
        SplitCase{"executable_comment_kept", "/*!40101 SET NAMES utf8 */;", {"/*!40101 SET NAMES utf8 */"}},
        SplitCase{"backticks", "select `a;b` from t", {"select `a;b` from t"}},
        SplitCase{"empty_statements_dropped", " ; ;\n", {}},
        SplitCase{"bosnian_letters", "insert into t values('Čačak;Đurđevac')", {"insert into t values('Čačak;Đurđevac')"}},
        SplitCase{"unterminated_string_is_one_statement", "select 'abc; def", {"select 'abc; def"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
