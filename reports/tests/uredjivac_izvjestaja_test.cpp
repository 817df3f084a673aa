/*
 * Exercises UredjivacIzvjestaja against the DefinicijeIzvjestaja fixture's database, where report
 * 5 has three rows in defiz, report 7 has one, and the header rows sit in izvjestaj. Each test
 * starts with report 5 loaded and a chooser callback in place of the dialog. The callback records
 * every title and list it is shown and returns izabrati, whose empty value acts as cancelling.
 * Tests check both the editor's data sets and the tables through direct queries, showing that item
 * edits are stored at once while header edits wait for snimiParametre.
 */
#include "core/paths.h"
#include "reports/tests/definicije_fixture.h"
#include "reports/tests/pdf_readers.h"
#include "reports/tests/pdf_text.h"
#include "reports/uredjivac_izvjestaja.h"

namespace {

using namespace velmora;
using namespace velmora::reports;
using reports::OpisIzvjestaja;
using reports::UredjivacIzvjestaja;

class Uredjivac : public velmora::testing::DefinicijeIzvjestaja {
  protected:
    // The base SetUp must run first, because the editor is built from *conn and the fixture's
    // database name.
    void SetUp() override {
        DefinicijeIzvjestaja::SetUp();
        uredjivac.emplace(*conn, reports::BazeIzvjestaja{baza.name(), "", "", "", "", "", ""}, prompt);
        uredjivac->Reload(5);
        // The chooser answers the queued report and remembers what it was shown.
        uredjivac->postaviIzbor([this](const std::string& naslov, const std::vector<OpisIzvjestaja>& spisak) {
            naslovi.push_back(naslov);
            ponudjeni = spisak;
            return izabrati;
        });
    }

    // Finds an item of report 5 by its opis text; at(0, ...) requires the text to match a row.
    int idStavke(const std::string& opis) {
        return static_cast<int>(conn->query("select id from defiz where iid=5 and opis=" + conn->quote(opis))
                                    .at(0, "id")
                                    .asInt());
    }

    // Held in an optional so it can be built in SetUp, once the fixture's connection exists.
    std::optional<UredjivacIzvjestaja> uredjivac;
    // Empty unless a test sets it, so by default the chooser answers with no report.
    std::optional<int> izabrati;
    std::vector<std::string> naslovi;
    std::vector<OpisIzvjestaja> ponudjeni;
};

TEST_F(Uredjivac, ShowsTheReportRowAndOnlyItsOwnItems) {
    EXPECT_EQ(uredjivac->parametri().field("naziv").asString(), "Faktura");
    EXPECT_EQ(uredjivac->stavke().recordCount(), 3u);
    for (auto& s = uredjivac->stavke(); !s.eof(); s.next())
        EXPECT_EQ(s.field("iid").asInt(), 5);
    uredjivac->Reload(7);
    EXPECT_EQ(uredjivac->stavke().recordCount(), 1u);
    EXPECT_EQ(uredjivac->stavke().field("opis").asString(), "Otpremljeno");
}

// An id with no header row still yields one header record with the table's defaults, such as
// det_rps 40, and no items.
TEST_F(Uredjivac, UnknownReportIsCreatedEmpty) {
    uredjivac->Reload(999);
    EXPECT_EQ(uredjivac->parametri().recordCount(), 1u);
    EXPECT_EQ(uredjivac->parametri().field("det_rps").asInt(), 40);
    EXPECT_TRUE(uredjivac->stavke().isEmpty());
}

TEST_F(Uredjivac, NewItemBelongsToTheReportAndItsCellsAreStoredAsTyped) {
    // A new item is inserted at once: the table count rises from 3 to 4 before any cell is edited.
    uredjivac->novaStavka();
    auto& s = uredjivac->stavke();
    ASSERT_EQ(s.recordCount(), 4u);
    EXPECT_EQ(s.field("iid").asInt(), 5);
    EXPECT_EQ(s.field("imefonta").asString(), "Courier New") << "the table's defaults fill the new item";
    const int nova = static_cast<int>(s.field("id").asInt());
    EXPECT_EQ(brojStavki(5), 4u);

    uredjivac->izmijeniStavku(nova, "opis", "Ukupno za platiti:");
    uredjivac->izmijeniStavku(nova, "xpos", "6,75"); // the decimal comma of the user
    uredjivac->izmijeniStavku(nova, "spejsing", "0.1");
    uredjivac->izmijeniStavku(nova, "spejsing", ""); // an emptied number is no number
    const auto red = conn->query("select opis, xpos, spejsing from defiz where id=" + std::to_string(nova));
    EXPECT_EQ(red.at(0, "opis").asString(), "Ukupno za platiti:");
    EXPECT_DOUBLE_EQ(red.at(0, "xpos").asDouble(), 6.75);
    EXPECT_TRUE(red.at(0, "spejsing").isNull());

    // An unknown column throws, and the data set must return to Browse instead of staying in an
    // edit state.
    EXPECT_THROW(uredjivac->izmijeniStavku(nova, "nema_kolone", "x"), std::exception);
    EXPECT_EQ(s.state(), db::DataSetState::Browse) << "a refused cell leaves the grid usable";
}

// postaviParametar only changes the loaded header; the table keeps Faktura until snimiParametre,
// and a Reload drops unsaved changes.
TEST_F(Uredjivac, HeaderFieldsAreWrittenOnlyBySnimiParametre) {
    uredjivac->postaviParametar("naziv", "Račun \"R1\"");
    uredjivac->postaviParametar("diostrf", "7,5");
    EXPECT_EQ(conn->query("select naziv from izvjestaj where id=5").at(0, "naziv").asString(), "Faktura");
    uredjivac->snimiParametre();
    const auto red = conn->query("select naziv, diostrf from izvjestaj where id=5");
    EXPECT_EQ(red.at(0, "naziv").asString(), "Račun \"R1\"");
    EXPECT_DOUBLE_EQ(red.at(0, "diostrf").asDouble(), 7.5);

    uredjivac->postaviParametar("naziv", "nesnimljeno");
    uredjivac->Reload(5);
    EXPECT_EQ(uredjivac->parametri().field("naziv").asString(), "Račun \"R1\"");
}

TEST_F(Uredjivac, DeletingRemovesOnlyTheCurrentItem) {
    ASSERT_TRUE(uredjivac->stavke().locate("opis", db::Value("Broj:")));
    // Deletes the record located by its opis; report 7's item is untouched.
    uredjivac->brisiStavku();
    EXPECT_EQ(uredjivac->stavke().recordCount(), 2u);
    EXPECT_TRUE(conn->query("select id from defiz where opis='Broj:'").empty());
    EXPECT_EQ(brojStavki(7), 1u);
}

TEST_F(Uredjivac, ItemIsCopiedWholeIntoTheChosenReport) {
    const auto prije = stavke(5);
    // Positions on the item whose text has quotes and a backslash, so the copy must keep such text
    // intact.
    ASSERT_TRUE(uredjivac->stavke().locate(
        "id", db::Value::of(std::int64_t{idStavke("Potpis \"ovlaštenog\" \\ lica")})));

    // With izabrati empty the chooser cancels and nothing is copied, but its title is still
    // recorded, hence two titles after the second call.
    EXPECT_FALSE(uredjivac->kopirajStavku()) << "OTKAŽI copies nothing";
    EXPECT_EQ(brojStavki(7), 1u);

    izabrati = 7;
    ASSERT_TRUE(uredjivac->kopirajStavku());
    EXPECT_EQ(naslovi, (std::vector<std::string>{"KOPIRANJE STAVKE U DRUGI IZVJEŠTAJ",
                                                 "KOPIRANJE STAVKE U DRUGI IZVJEŠTAJ"}));
    // The chooser is offered every report by id and name, the current one included.
    EXPECT_EQ(ponudjeni, (std::vector<OpisIzvjestaja>{{5, "Faktura"}, {7, "Otpremnica"}}));
    EXPECT_EQ(stavke(5), prije);
    const auto u7 = stavke(7);
    ASSERT_EQ(u7.size(), 2u);
    // Sections sort h, d, f: the item copied is the last one.
    EXPECT_NE(std::find(u7.begin(), u7.end(), prije.back()), u7.end())
        << "every column but the keys is copied";
    // Five distinct ids: three items of report 5, one of report 7 and the new copy.
    EXPECT_EQ(conn->query("select count(distinct id) as n from defiz").at(0, "n").asInt(), 5) << "a new id";
}

TEST_F(Uredjivac, ItemsOfAnotherReportAreTakenOver) {
    izabrati = 7;
    ASSERT_TRUE(uredjivac->preuzmiStavke());
    EXPECT_EQ(naslovi, std::vector<std::string>{"KOPIRANJE STAVKI IZ DRUGOG IZVJEŠTAJA"});
    // After taking over report 7's one item, report 5 has 3 + 1 = 4, and the grid shows them
    // without an explicit Reload.
    EXPECT_EQ(uredjivac->stavke().recordCount(), 4u) << "the grid shows them at once";
    EXPECT_EQ(brojStavki(5), 4u);
    EXPECT_EQ(brojStavki(7), 1u);
    const auto u5 = stavke(5);
    EXPECT_NE(std::find(u5.begin(), u5.end(), stavke(7)[0]), u5.end());
}

TEST_F(Uredjivac, NewReportIsEmptyAndLoaded) {
    uredjivac->otvoriNoviIzvjestaj();
    // The new report's id must exceed 7, and it becomes the loaded report.
    EXPECT_GT(uredjivac->id(), 7);
    EXPECT_EQ(uredjivac->parametri().field("id").asInt(), uredjivac->id());
    EXPECT_EQ(uredjivac->parametri().field("naziv").asString(), "");
    EXPECT_TRUE(uredjivac->stavke().isEmpty());
    uredjivac->novaStavka();
    EXPECT_EQ(brojStavki(uredjivac->id()), 1u);
}

TEST_F(Uredjivac, ReportIsCopiedIntoANewOneWithAllItsItems) {
    // Copies the header columns and all three items into a new report and loads it; report 5 keeps
    // its three.
    uredjivac->kopirajIzvjestajUNovi();
    const int novi = uredjivac->id();
    ASSERT_GT(novi, 7);
    const std::string kolone = "naziv, det_rps, svakastrh, upitd, diostrd, logotip";
    EXPECT_EQ(conn->query("select " + kolone + " from izvjestaj where id=" + std::to_string(novi)).rows(),
              conn->query("select " + kolone + " from izvjestaj where id=5").rows());
    EXPECT_EQ(stavke(novi), stavke(5));
    EXPECT_EQ(uredjivac->stavke().recordCount(), 3u);
    EXPECT_EQ(brojStavki(5), 3u);
}

TEST_F(Uredjivac, PreviewRunsTheStoredReportWithTheTypedKeys) {
    conn->execute("create table lista(id int primary key, grupa int, naziv char(40))");
    conn->execute(
        "insert into lista values(1, 1, 'Prva stavka'), (2, 1, 'Druga stavka'), (3, 2, 'Tuđa stavka')");
    const auto pdf = dataFolder() / "uredjivac_test.pdf";
    // Spaces around key names and values are dropped, so p1 is 1 and naslov is the text after its
    // equals sign; the lista row of grupa 2 must not appear.
    ASSERT_TRUE(uredjivac->napraviPdf(" p1 = 1 ; naslov=Račun br. 17", pdf));
    EXPECT_TRUE(velmora::testing::ReadersAccept(pdf));
    const std::string tekst = velmora::testing::tekstPdfa(pdf, false);
    EXPECT_NE(tekst.find("Druga stavka"), std::string::npos) << tekst;
    EXPECT_EQ(tekst.find("Tuđa stavka"), std::string::npos);
    EXPECT_NE(tekst.find("Račun br. 17"), std::string::npos) << "the key is printed where an item names it";

    EXPECT_TRUE(uredjivac->pripremiPregled("p1=1"));
    EXPECT_EQ(uredjivac->motor().brojStrana(), 1);
    EXPECT_TRUE(prompt.messages.empty());
    // p1=99 matches no row, so preparing fails and the user gets exactly one message.
    EXPECT_FALSE(uredjivac->pripremiPregled("p1=99"));
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"Nema podataka za izvještaj!"});
}

// Parts split at semicolons and at the first equals sign, with names and values trimmed. A part
// without =, one with an empty name and the empty part after a trailing semicolon are dropped,
// while p3= keeps an empty value and p1=a=b keeps a=b.
TEST(KljuceviIzTeksta, PartsWithoutANameOrEqualsSignAreLeftOut) {
    const struct {
        std::string tekst;
        std::map<std::string, std::string> kljucevi;
    } slucajevi[] = {
        {"", {}},
        {"p1=57", {{"p1", "57"}}},
        {" p1 = 57 ; p2=2026;", {{"p1", "57"}, {"p2", "2026"}}},
        {"nacinPlacanja=Način plaćanja: gotovina!", {{"nacinPlacanja", "Način plaćanja: gotovina!"}}},
        {"p1=a=b", {{"p1", "a=b"}}},
        {"bez znaka; =prazno; p3=", {{"p3", ""}}},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(reports::kljuceviIzTeksta(s.tekst), s.kljucevi) << s.tekst;
}

} // namespace
