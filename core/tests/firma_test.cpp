/*
 * Checks TFirma, a company record: what each constructor fills in, and that a copy takes the plain
 * fields but leaves samostalniDjelatnik null. It also checks that ocisti clears id, year, name and
 * database names but keeps hosts and the arhivski flag, the carriage-return layout of opis, and
 * how bazaDrugeFirme puts another company's number into a database name.
 */
#include "core/firma.h"

#include <gtest/gtest.h>

namespace {

using velmora::TFirma;

TEST(TFirma, ConstructorsSetDefaults) {
    TFirma empty;
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.hostPr, "localhost");
    EXPECT_EQ(empty.orgTip, "PRED");
    EXPECT_FALSE(empty.arhivski);

    // The (id, year, name) form leaves hosts and database names empty, unlike the default
    // constructor, which sets hostPr to localhost; the ZO output-file pattern still gets its
    // default.
    TFirma shortForm(7, 2012, "Šumar d.o.o.");
    EXPECT_EQ(shortForm.naziv, "Šumar d.o.o.");
    EXPECT_EQ(shortForm.godina, 2012);
    EXPECT_TRUE(shortForm.hostPr.empty());
    EXPECT_TRUE(shortForm.dbPr.empty());
    EXPECT_EQ(shortForm.zoUlazniObrazac, "c:\\tevos\\zavrsni\\f%s\\ZO_%s_%s.xlsx");
}

TEST(TFirma, CopyTakesFieldsButNotCompanions) {
    TFirma original(1, "A", 2012, "finansije_1_2012", "materijal_1_2012", "prodaja_1_2012", "opl_1_2012", "h1", "h2",
                    "h3", "h4");
    original.orgTip = "SDT";
    original.arhivski = true;
    // Calling dajSamostalnogDjelatnika gives the original a companion object, so the null pointer
    // in the copy shows the copy constructor does not take it.
    original.dajSamostalnogDjelatnika().jmb = "1234567890123";
    TFirma copy(original);
    EXPECT_EQ(copy.dbMat, "materijal_1_2012");
    EXPECT_EQ(copy.hostOp, "h4");
    EXPECT_EQ(copy.orgTip, "SDT");
    EXPECT_TRUE(copy.arhivski);
    EXPECT_EQ(copy.samostalniDjelatnik, nullptr);
}

TEST(TFirma, OcistiKeepsHostsAndFlags) {
    TFirma firma(3, "B", 2020, "f", "m", "p", "o", "srv", "srv", "srv", "srv");
    firma.arhivski = true;
    firma.ocisti();
    EXPECT_EQ(firma.id, 0);
    EXPECT_EQ(firma.godina, 0);
    EXPECT_TRUE(firma.naziv.empty());
    EXPECT_TRUE(firma.dbPr.empty());
    EXPECT_EQ(firma.hostPr, "srv");
    EXPECT_TRUE(firma.arhivski);
}

TEST(TFirma, OpisLinesEndWithCarriageReturns) {
    TFirma firma(1, "Firma", 2012, "finansije_1_2012", "materijal_1_2012", "prodaja_1_2012", "opl_1_2012", "localhost",
                 "localhost", "localhost", "localhost");
    EXPECT_EQ(firma.opis(), "ID:1\rNaziv:Firma\rGodina:2012\r"
                            "db_fin=finansije_1_2012, host=localhost\rdb_mat=materijal_1_2012, host=localhost\r"
                            "db_pr=prodaja_1_2012, host=localhost\rdb_op=opl_1_2012, host=localhost\r"
                            "Arhivski podaci: NE\r");
}

// In these cases the own number is matched between underscores: with own 20, prodaja_1_2011 has no
// _20_ and stays as it is, while a_2_b_2_2012 has two markers and both change.
TEST(BazaDrugeFirme, ReplacesEveryOwnIdMarker) {
    struct Case {
        const char* name = nullptr;
        int own, other;
        const char* expected = nullptr;
    } cases[] = {
        {"prodaja_1_2012", 1, 12, "prodaja_12_2012"},
        {"prodaja_1_2011", 20, 3, "prodaja_1_2011"},
        {"x_1_1_2012", 1, 5, "x_5_1_2012"}, // the second marker overlaps the first
        {"a_2_b_2_2012", 2, 9, "a_9_b_9_2012"},
    };
    for (const Case& c : cases) EXPECT_EQ(velmora::bazaDrugeFirme(c.name, c.own, c.other), c.expected) << c.name;
}

} // namespace
