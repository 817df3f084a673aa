/*
 * Tests two list windows over a db::DataSet. IzborIzListe picks a row by zero-based index and
 * leaves the data set on it. BrziPregled toggles a DA/ne mark with a double click and writes it to
 * the table at once. The fixture builds a three-row table whose marks mix upper and lower case.
 */
#include "catalogue/brzi_pregled.h"
#include "catalogue/izbor_iz_liste.h"
#include "core/db/data_set.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using velmora::testing::ScratchDatabase;

class ListaFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        conn = baza.connect();
        // Row 3 holds lowercase 'da', which shows that a stored mark in any case still flips to
        // "ne".
        conn->execute("create table izgled(id int primary key, opis char(40), izabran char(2)) charset utf8");
        conn->execute(
            "insert into izgled values(1,'Faktura A4','DA'),(2,'Faktura A5','ne'),(3,'Otpremnica','da')");
    }
    // Reads straight from the database rather than from the data set, so a check sees what was
    // actually written.
    std::string oznaka(int id) {
        return conn->query("select izabran from izgled where id=" + std::to_string(id))
            .at(0, "izabran")
            .asString();
    }

    ScratchDatabase baza{"lista"};
    std::unique_ptr<db::Connection> conn;
};

TEST_F(ListaFixture, PickingARowLeavesItCurrentInTheDataSet) {
    db::DataSet upit = db::DataSet::query(*conn, "select id, opis from izgled order by id");
    upit.open();
    // Moving to the last row first proves that the constructor rewinds to the first row.
    upit.last();
    IzborIzListe lista(upit, "IZABERITE TIP IZGLEDA DOKUMENTA:");
    EXPECT_EQ(upit.field("id").asInt(), 1) << "the list starts on the first row";
    EXPECT_EQ(lista.brojRedova(), 3u);
    EXPECT_FALSE(lista.izabrano());
    // Three rows and zero-based indices make 3 one past the end, so the pick is refused and
    // nothing counts as chosen.
    EXPECT_FALSE(lista.izaberi(3));
    EXPECT_FALSE(lista.izabrano());
    ASSERT_TRUE(lista.izaberi(1));
    EXPECT_TRUE(lista.izabrano());
    // Index 1 is the second row in id order.
    EXPECT_EQ(upit.field("opis").asString(), "Faktura A5");
    EXPECT_EQ(lista.tekuciRed(), 1u);
}

TEST_F(ListaFixture, EmptyListChoosesNothing) {
    db::DataSet upit = db::DataSet::query(*conn, "select id, opis from izgled where id>10");
    upit.open();
    IzborIzListe lista(upit);
    EXPECT_FALSE(lista.izaberi(0));
    EXPECT_FALSE(lista.izabrano());
}

TEST_F(ListaFixture, MarkingTogglesAndWritesAtOnce) {
    db::DataSet tabela = db::DataSet::table(*conn, "izgled");
    tabela.setKeyField("id");
    tabela.setOrder("id");
    tabela.open();
    BrziPregled pregled(tabela, " izgledi");
    EXPECT_EQ(pregled.naslov(), "PREGLED: izgledi");
    // While marking is off, a double click returns false and writes nothing.
    EXPECT_FALSE(pregled.dvostrukiKlik(0)) << "marking is off until the caller switches it on";
    EXPECT_EQ(oznaka(1), "DA");
    pregled.ukljuciOznacavanje(true);
    EXPECT_TRUE(pregled.dvostrukiKlik(0));
    EXPECT_TRUE(pregled.dvostrukiKlik(1));
    EXPECT_TRUE(pregled.dvostrukiKlik(2));
    // Index 3 is past the last row, so the click is refused.
    EXPECT_FALSE(pregled.dvostrukiKlik(3));
    EXPECT_EQ(oznaka(1), "ne");
    EXPECT_EQ(oznaka(2), "DA");
    EXPECT_EQ(oznaka(3), "ne");
    EXPECT_EQ(tabela.field("id").asInt(), 3) << "the clicked row stays current";
    // A second click on row 1 flips the mark back to DA.
    EXPECT_TRUE(pregled.dvostrukiKlik(0));
    EXPECT_EQ(oznaka(1), "DA");
}

// Only "ne" in any case counts as not chosen; an empty mark does not.
TEST(BrziPregled, RowsMarkedNeAreDrawnAsNotChosen) {
    EXPECT_TRUE(BrziPregled::neizabran("ne"));
    EXPECT_TRUE(BrziPregled::neizabran("NE"));
    EXPECT_FALSE(BrziPregled::neizabran("DA"));
    EXPECT_FALSE(BrziPregled::neizabran(""));
}

} // namespace
