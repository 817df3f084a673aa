/*
 * Table-driven test of three readings of an item field. brojPolja gives its numeric value,
 * praznoPolje tells whether it is empty, and kolicinaPropusta whether its text passes as a
 * quantity. A decimal comma or point, a minus sign and surrounding blanks all read as numbers.
 * Letters, or a number followed by letters, read as 0 without being empty. Empty text, blanks and
 * null count as empty.
 */
#include "core/db/value.h"
#include "documents/brojevi_stavke.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::documents;

struct PoljeCase {
    const char* name = nullptr;
    db::Value vrijednost;
    double broj;
    bool prazno;
    bool propusta; // as a quantity typed in the field
};

class ItemField : public ::testing::TestWithParam<PoljeCase> {};

TEST_P(ItemField, ReadsAsANumber) {
    const PoljeCase& c = GetParam();
    EXPECT_EQ(brojPolja(c.vrijednost), c.broj);
    EXPECT_EQ(praznoPolje(c.vrijednost), c.prazno);
    EXPECT_EQ(kolicinaPropusta(c.vrijednost.asString()), c.propusta);
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemField,
                         ::testing::Values(PoljeCase{"decimal_comma", db::Value("2,5"), 2.5, false, true},
                                           PoljeCase{"server_text", db::Value("3.00"), 3, false, true},
                                           PoljeCase{"negative", db::Value("-3"), -3, false, true},
                                           PoljeCase{"blanks_around", db::Value(" 4 "), 4, false, true},
                                           PoljeCase{"letters", db::Value("abc"), 0, false, false},
                                           PoljeCase{"number_then_letters", db::Value("3kom"), 0, false,
                                                     false},
                                           PoljeCase{"zero", db::Value("0"), 0, false, false},
                                           PoljeCase{"zero_with_comma", db::Value("0,00"), 0, false, false},
                                           PoljeCase{"empty_text", db::Value(""), 0, true, false},
                                           PoljeCase{"blanks", db::Value("  "), 0, true, false},
                                           PoljeCase{"null", db::Value::null(), 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
