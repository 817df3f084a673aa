/*
 * Tests the item grid columns. koloneArtikala and koloneUsluga give the columns for article and
 * service items under a rounding setting. tekstCelije writes a stored value with a column's
 * decimals and a decimal comma.
 */
#include "core/db/value.h"
#include "documents/kolone_stavki.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::documents;

// The text of column `polje` of the grid for a stored value.
std::string celija(const std::vector<KolonaStavki>& kolone, const std::string& polje, const db::Value& v) {
    // Finds the column by field name, so a field the list lacks shows up as a readable marker
    // instead of failing.
    const auto k =
        std::find_if(kolone.begin(), kolone.end(), [&](const KolonaStavki& x) { return x.polje == polje; });
    if (k == kolone.end()) return "(nema kolone " + polje + ")";
    return tekstCelije(v, k->decimale);
}

// Quantities take three decimals, and amount, discount and tax take two. The price follows the
// rounding: 3 gives 10,126, 2 gives 10,13, and 0 or -1 give 10. A rounding of 7 still writes
// 10,1260. popproc and artikalid are article columns only, datumOd a service column only.
// Non-decimal texts stay as stored.
TEST(KoloneStavki, KolicineSaTriDecimaleCijenePoZaokruzenju) {
    const struct {
        int zaokruzenje;
        const char* polje = nullptr;
        const char* vrijednost = nullptr;
        const char* artikal = nullptr;
        const char* usluga = nullptr;
    } slucajevi[] = {
        {3, "kolicina", "2.00", "2,000", "2,000"},
        {3, "cijena", "10.1260", "10,126", "10,126"},
        {3, "iznos", "23.4", "23,40", "23,40"},
        {3, "popust", "1.5", "1,50", "1,50"},
        {3, "porez", "3.4", "3,40", "3,40"},
        {3, "popproc", "5", "5,00", "(nema kolone popproc)"},
        {2, "kolicina", "40", "40,000", "40,000"},
        {2, "cijena", "10.1260", "10,13", "10,13"},
        {0, "cijena", "10.1260", "10", "10"},
        {7, "cijena", "10.1260", "10,1260", "10,1260"},
        {-1, "cijena", "10.1260", "10", "10"},
        {3, "artikalid", "0012", "0012", "(nema kolone artikalid)"},
        {3, "datumOd", "2026-03-01", "(nema kolone datumOd)", "2026-03-01"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(std::string(s.polje) + " " + s.vrijednost + " uz zaokruženje " +
                     std::to_string(s.zaokruzenje));
        EXPECT_EQ(celija(koloneArtikala(s.zaokruzenje, false), s.polje, db::Value(s.vrijednost)), s.artikal);
        EXPECT_EQ(celija(koloneUsluga(s.zaokruzenje), s.polje, db::Value(s.vrijednost)), s.usluga);
    }
}

TEST(KoloneStavki, NabavnaCijenaSamoKadJeVrstaKoristi) {
    // Without the purchase-price flag there is no ncijena column.
    EXPECT_EQ(celija(koloneArtikala(3, false), "ncijena", db::Value("7.5")), "(nema kolone ncijena)");
    const auto kolone = koloneArtikala(3, true);
    EXPECT_EQ(celija(kolone, "ncijena", db::Value("7.5")), "7,500");
    // Beside the sale price, and every other column kept.
    EXPECT_EQ(kolone.size(), koloneArtikala(3, false).size() + 1);
    EXPECT_EQ(kolone[3].polje, "cijena");
    EXPECT_EQ(kolone[4].naslov, "Nabavna cijena");
}

TEST(KoloneStavki, PraznoINebrojKakvoJeste) {
    // Null gives an empty cell. A non-number is shown as it is, while a comma decimal is read as a
    // number.
    EXPECT_EQ(tekstCelije(db::Value::null(), 3), "");
    EXPECT_EQ(tekstCelije(db::Value("nije broj"), 2), "nije broj");
    EXPECT_EQ(tekstCelije(db::Value("1,5"), 3), "1,500");
}

} // namespace
