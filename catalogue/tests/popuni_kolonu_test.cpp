/*
 * Tests TFFillAndReplace, a window that either replaces one value of a column with another or
 * fills the whole column, writing the change to the table behind a data set. otvori takes the data
 * set, a column name and a prompt. It returns the window, or nothing plus a message for columns
 * that are not stored. Both boxes start with the current row's value. postaviNacin, postaviTrazi
 * and postaviZamijeniSa set the inputs, and izvrsi writes and returns true, or reports bad input
 * through the prompt and changes nothing. The last test shows TFormAzTab offering the window only
 * while browsing a table.
 */
#include "catalogue/az_tab.h"
#include "catalogue/popuni_kolonu.h"
#include "core/db/data_set.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using Nacin = TFFillAndReplace::Nacin;

// A small catalogue with a column of every kind the window tells apart, empty values
// written both as NULL and as "", and a looked-up and a computed column beside the stored ones.
class PopuniKolonu : public ::testing::Test {
  protected:
    void SetUp() override {
        conn->execute("create table vrsta(id int primary key, naziv char(20))");
        conn->execute("insert into vrsta values(1,'Napici'),(2,'Slatko')");
        // The columns cover every kind the window labels: text, integer, decimal and datetime.
        conn->execute(
            "create table roba(id int primary key auto_increment, naziv char(40), vrstaid int, "
            "kolicina int, cijena double(10,2), rok datetime, napomena char(20)) engine=MyISAM charset=utf8");
        // vrste is opened before roba's lookup field refers to it.
        vrste.open();
        roba.addLookupField({"vrstaNaziv", "vrstaid", &vrste, "id", "naziv"});
        // A computed column with no stored counterpart, used to check that otvori refuses it.
        roba.addCalculatedField("vrijednost", [](const db::DataSet& red) {
            return db::Value::of(red.field("kolicina").asDouble() * red.field("cijena").asDouble());
        });
        napuni();
    }

    // Resets the rows and reopens roba so each loop case starts from the same data. Row 3 has NULL
    // kolicina and napomena, row 2 a NULL date, row 4 a NULL price and an empty napomena. Rows 1
    // and 3 share a date at different times.
    void napuni() {
        conn->execute("delete from roba");
        conn->execute("insert into roba values"
                      "(1,'Čaj',1,5,2.50,'2026-03-01 10:15:00','stara'),"
                      "(2,'Kafa',1,5,3.00,NULL,'nova'),"
                      "(3,'Šećer',2,NULL,2.5,'2026-03-01 00:00:00',NULL),"
                      "(4,'Med',2,7,NULL,'2026-04-02 08:00:00','')");
        roba.open();
    }

    // The column's stored values in id order, NULL written as such.
    std::string kolona(const std::string& ime) {
        std::string tekst;
        // A separate query shows what is stored, not what the data set holds.
        const db::ResultSet redovi = conn->query("select " + ime + " from roba order by id");
        for (const auto& red : redovi.rows())
            tekst += (tekst.empty() ? "" : "|") + (red[0].isNull() ? std::string("NULL") : red[0].asString());
        return tekst;
    }

    // An ASSERT inside a helper ends only the helper, not the calling test.
    void naRed(int id) { ASSERT_TRUE(roba.locate("id", db::Value::of(std::int64_t{id}))); }

    velmora::testing::ScratchDatabase baza{"popuni"};
    // Members initialise in declaration order, so conn exists before vrste and roba dereference
    // it.
    std::unique_ptr<db::Connection> conn = baza.connect();
    velmora::testing::RecordingPrompt prompt;
    db::DataSet vrste = db::DataSet::table(*conn, baza.name() + ".vrsta");
    db::DataSet roba = db::DataSet::table(*conn, baza.name() + ".roba");
};

// Worked example for the decimal case: row 1 shows 2.50 as "2,50", and replacing it with "2,75"
// also hits row 3 (2.5), giving 2.75|3.00|2.75|NULL. In the date case, "01.03.26" matches rows 1
// and 3 whatever their time.
TEST_F(PopuniKolonu, ReplacesOrFillsTheColumnByItsKind) {
    struct Slucaj {
        const char* ime = nullptr;
        const char* kolona = nullptr;
        int tekuciRed;
        const char* vrsta = nullptr;  // the title of the boxes
        const char* prikaz = nullptr; // both boxes start with it
        Nacin nacin;
        const char* zamijeniSa = nullptr;
        const char* poslije = nullptr; // the column afterwards, rows in id order
    } slucajevi[] = {
        {"replace in a text column, quotes kept", "napomena", 1, "TEKST", "stara", Nacin::Zamijeni,
         "O'Hara \"x\"\\", "O'Hara \"x\"\\|nova|NULL|"},
        {"replace in an integer column", "kolicina", 2, "CIJELI BROJ", "5", Nacin::Zamijeni, "6",
         "6|6|NULL|7"},
        {"fill an integer column", "kolicina", 1, "CIJELI BROJ", "5", Nacin::Popuni, " 12 ", "12|12|12|12"},
        {"replace a decimal typed with a comma", "cijena", 1, "DECIMALNI BROJ", "2,50", Nacin::Zamijeni,
         "2,75", "2.75|3.00|2.75|NULL"},
        {"replace a date whatever its time", "rok", 1, "DATUM", "01.03.26", Nacin::Zamijeni, "02.03.26",
         "2026-03-02 00:00:00|NULL|2026-03-02 00:00:00|2026-04-02 08:00:00"},
        {"fill a date column sets every date without time", "rok", 4, "DATUM", "02.04.26", Nacin::Popuni,
         "15.05.26", "2026-05-15 00:00:00|2026-05-15 00:00:00|2026-05-15 00:00:00|2026-05-15 00:00:00"},
        {"an emptied replacement of a number stores NULL", "kolicina", 4, "CIJELI BROJ", "7", Nacin::Zamijeni,
         "", "5|5|NULL|NULL"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        // Every case writes to the table, so the data is rebuilt first.
        napuni();
        naRed(s.tekuciRed);
        auto prozor = TFFillAndReplace::otvori(roba, s.kolona, prompt);
        ASSERT_TRUE(prozor);
        EXPECT_EQ(prozor->natpisVrste(), s.vrsta);
        EXPECT_EQ(prozor->trazi(), s.prikaz);
        EXPECT_EQ(prozor->zamijeniSa(), s.prikaz);
        EXPECT_TRUE(prozor->traziVidljivo());
        prozor->postaviNacin(s.nacin);
        prozor->postaviZamijeniSa(s.zamijeniSa);
        ASSERT_TRUE(prozor->izvrsi());
        // The prompt is never cleared in this test, so no case may have produced any message.
        EXPECT_TRUE(prompt.messages.empty());
        EXPECT_EQ(kolona(s.kolona), s.poslije);
        EXPECT_EQ(roba.field("id").asInt(), s.tekuciRed) << "the row current before stays current";
        EXPECT_EQ(roba.state(), db::DataSetState::Browse);
    }
}

// Row 3's napomena is NULL, so the search box is hidden and the search targets empty cells.
TEST_F(PopuniKolonu, AnEmptyCurrentValueSearchesTheEmptyCells) {
    naRed(3);
    auto prozor = TFFillAndReplace::otvori(roba, "napomena", prompt);
    ASSERT_TRUE(prozor);
    EXPECT_FALSE(prozor->traziVidljivo());
    EXPECT_EQ(prozor->natpisTrazi(), "traži NULL vrijednost");
    EXPECT_EQ(prozor->trazi(), "");
    prozor->postaviZamijeniSa("bez napomene");
    ASSERT_TRUE(prozor->izvrsi());
    EXPECT_EQ(kolona("napomena"), "stara|nova|bez napomene|bez napomene") << "NULL and \"\" are both empty";
}

TEST_F(PopuniKolonu, FillingDisablesTheSearchAndRenamesTheReplacement) {
    naRed(1);
    auto prozor = TFFillAndReplace::otvori(roba, "naziv", prompt);
    ASSERT_TRUE(prozor);
    EXPECT_EQ(prozor->natpisTrazi(), "traži");
    EXPECT_EQ(prozor->natpisZamijeni(), "zamijeni sa");
    EXPECT_TRUE(prozor->traziOmoguceno());
    prozor->postaviNacin(Nacin::Popuni);
    EXPECT_EQ(prozor->natpisZamijeni(), "popuni sa");
    EXPECT_FALSE(prozor->traziOmoguceno());
    // What the disabled search box still holds does not matter when filling.
    prozor->postaviTrazi("nije broj");
    prozor->postaviZamijeniSa("Isto");
    ASSERT_TRUE(prozor->izvrsi());
    EXPECT_EQ(kolona("naziv"), "Isto|Isto|Isto|Isto");
}

// Looked-up, computed and unknown names all get no window and the same single message.
TEST_F(PopuniKolonu, LookedUpAndComputedColumnsAreRefused) {
    naRed(1);
    for (const char* pomocna : {"vrstaNaziv", "vrijednost", "nepostojeca"}) {
        SCOPED_TRACE(pomocna);
        prompt.messages.clear();
        EXPECT_FALSE(TFFillAndReplace::otvori(roba, pomocna, prompt));
        EXPECT_EQ(prompt.messages, std::vector<std::string>{TFFillAndReplace::pomocnaKolona});
    }
}

// Input is checked in the replacement box and, when replacing, in the search box too, as the "5x"
// and "31.02.2026" cases show.
TEST_F(PopuniKolonu, BadInputIsRefusedAndChangesNothing) {
    struct Slucaj {
        const char* kolona = nullptr;
        Nacin nacin;
        const char* trazi = nullptr;
        const char* zamijeniSa = nullptr;
        const char* poruka = nullptr;
    } slucajevi[] = {
        {"kolicina", Nacin::Popuni, "", "pet", "Vrijednost \"pet\" nije cijeli broj!"},
        {"kolicina", Nacin::Popuni, "", "5,5", "Vrijednost \"5,5\" nije cijeli broj!"},
        {"kolicina", Nacin::Zamijeni, "5x", "6", "Vrijednost \"5x\" nije cijeli broj!"},
        {"cijena", Nacin::Popuni, "", "dva", "Vrijednost \"dva\" nije decimalni broj!"},
        {"cijena", Nacin::Popuni, "", "inf", "Vrijednost \"inf\" nije decimalni broj!"},
        {"cijena", Nacin::Popuni, "", "2,3,4", "Vrijednost \"2,3,4\" nije decimalni broj!"},
        {"rok", Nacin::Popuni, "", "32.01.26", "Vrijednost \"32.01.26\" nije ispravan datum (dd.mm.gggg)!"},
        {"rok", Nacin::Zamijeni, "31.02.2026", "02.03.26",
         "Vrijednost \"31.02.2026\" nije ispravan datum (dd.mm.gggg)!"},
    };
    // A snapshot of the three typed columns, compared after each refused case.
    const std::string prije = kolona("concat_ws(',',kolicina,cijena,rok)");
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(std::string(s.kolona) + " " + s.zamijeniSa);
        // Cleared each time so that exactly one message is expected per case.
        prompt.messages.clear();
        naRed(1);
        auto prozor = TFFillAndReplace::otvori(roba, s.kolona, prompt);
        ASSERT_TRUE(prozor);
        prozor->postaviNacin(s.nacin);
        prozor->postaviTrazi(s.trazi);
        prozor->postaviZamijeniSa(s.zamijeniSa);
        EXPECT_FALSE(prozor->izvrsi());
        EXPECT_EQ(prompt.messages, std::vector<std::string>{s.poruka});
        EXPECT_EQ(kolona("concat_ws(',',kolicina,cijena,rok)"), prije);
    }
}

// Row 1 (Čaj) becomes Zob, and walking the set in naziv order must show it last. The stored order
// comes back quoted with backticks.
TEST_F(PopuniKolonu, TheSortOrderHoldsAfterTheChange) {
    roba.close();
    roba.setOrder("naziv");
    roba.open();
    naRed(1);
    auto prozor = TFFillAndReplace::otvori(roba, "naziv", prompt);
    ASSERT_TRUE(prozor);
    prozor->postaviZamijeniSa("Zob");
    ASSERT_TRUE(prozor->izvrsi());
    std::string nazivi;
    for (roba.first(); !roba.eof(); roba.next())
        nazivi += roba.field("naziv").asString() + ";";
    EXPECT_EQ(nazivi, "Kafa;Med;Šećer;Zob;");
    EXPECT_EQ(roba.order(), "`naziv`");
}

// The catalogue window offers the fill while browsing a table, refuses it during an edit, and
// refuses it for a query data set.
TEST_F(PopuniKolonu, TheCatalogueWindowOffersItOnlyWhileBrowsingATable) {
    TFormAzTab katalog(roba, *conn, prompt, "AŽURIRANJE ROBE");
    katalog.FormShow();
    EXPECT_TRUE(katalog.popuniKolonu("naziv"));
    katalog.ispravi();
    EXPECT_FALSE(katalog.popuniKolonu("naziv")) << "not while a row is entered";
    katalog.otkazi();

    db::DataSet upit = db::DataSet::query(*conn, "select * from roba");
    TFormAzTab pregled(upit, *conn, prompt, "PREGLED ROBE");
    pregled.FormShow();
    EXPECT_FALSE(pregled.popuniKolonu("naziv"));
    // Only one message in total means that the refusal during the edit recorded none.
    EXPECT_EQ(prompt.messages, std::vector<std::string>{TFormAzTab::nepredvidjenaOperacija});
}

} // namespace
