/*
 * Tests the table-maintenance window TFormAzTab on the partner fixture. The tests cover which
 * buttons and panels each mode shows, pick mode, delete confirmation, copying, sorting by title
 * clicks, and saving and loading the table file, including files that must be refused. The window
 * works on the fixture's shared partneri data set and its scripted prompt; the checks read the
 * prompt's answers, questions and messages.
 */
#include "catalogue/az_tab.h"
#include "catalogue/tests/katalog_partnera.h"
#include "core/db/dump.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::catalogue;

class AzTab : public velmora::testing::KatalogPartnera {
  protected:
    // Writes raw content to the path the window loads from, creating the directory first, so a
    // load can be tried on a damaged file.
    void upisi(const std::string& sadrzaj) {
        std::filesystem::create_directories(prozor.fajlTabele().parent_path());
        std::ofstream(prozor.fajlTabele(), std::ios::binary) << sadrzaj;
    }

    TFormAzTab prozor{partneri, *conn, prompt, "AŽURIRANJE PARTNERA"};
};

// Adding hides the browse controls and shows confirm, cancel and the edit panel. After confirming,
// focus returns to "dodaj", and vratiSe stays hidden outside pick mode. Cancelling a correction
// leaves the stored row unchanged.
TEST_F(AzTab, AddConfirmAndCancelMoveTheButtonsAndPanels) {
    prozor.FormShow();
    EXPECT_TRUE(prozor.kontrole().dodaj && prozor.kontrole().ispravka && prozor.kontrole().mreza);
    EXPECT_FALSE(prozor.kontrole().potvrdi || prozor.kontrole().otkazi || prozor.kontrole().panel);
    prozor.dodaj();
    const KontroleAzTab& k = prozor.kontrole();
    EXPECT_TRUE(k.potvrdi && k.otkazi && k.panel);
    EXPECT_FALSE(k.dodaj || k.ispravka || k.mreza || k.vratiSe);
    partneri.setField("naziv", "Novi partner");
    ASSERT_TRUE(prozor.potvrdi());
    EXPECT_EQ(conn->query("select count(*) n from partner where naziv='Novi partner'").at(0, "n").asInt(), 1);
    EXPECT_EQ(prozor.kontrole().fokus, "dodaj");
    EXPECT_FALSE(prozor.kontrole().vratiSe);
    prozor.ispravi();
    partneri.setField("naziv", "Ne snima se");
    prozor.otkazi();
    EXPECT_EQ(conn->query("select count(*) n from partner where naziv='Ne snima se'").at(0, "n").asInt(), 0);
    EXPECT_TRUE(prozor.kontrole().ispravka);
}

// After cancelling an add on an empty table, correction stays disabled because there is still no
// row to correct.
TEST_F(AzTab, CancelOnAnEmptyTableLeavesCorrectionDisabled) {
    conn->execute("delete from partner");
    prozor.FormShow();
    EXPECT_FALSE(prozor.kontrole().ispravka);
    prozor.dodaj();
    prozor.otkazi();
    EXPECT_FALSE(prozor.kontrole().ispravka);
    EXPECT_TRUE(prozor.kontrole().dodaj);
}

// Pick mode opens the window already inserting. After confirming, the new row's id is both
// returned by vratiSe and kept for vraceniId.
TEST_F(AzTab, PickModeStartsANewRowAndReturnsItsId) {
    prozor.postaviIzbor(true);
    prozor.FormShow();
    ASSERT_EQ(partneri.state(), db::DataSetState::Insert);
    partneri.setField("naziv", "Dodan iz dokumenta");
    ASSERT_TRUE(prozor.potvrdi());
    EXPECT_TRUE(prozor.kontrole().vratiSe);
    EXPECT_EQ(prozor.kontrole().fokus, "vratiSe");
    const std::string novi =
        conn->query("select id from partner where naziv='Dodan iz dokumenta'").at(0, "id").asString();
    EXPECT_EQ(prozor.vratiSe(), novi);
    EXPECT_EQ(prozor.vraceniId(), novi);
}

// Answers are used in order. The first "no" keeps row 2 and records the one question; the
// following "yes" deletes it, leaving rows 1 and 3.
TEST_F(AzTab, DeleteAsksFirstAndDeletesOnlyOnYes) {
    prompt.answers = {false, true};
    prozor.FormShow();
    ASSERT_TRUE(partneri.locate("id", db::Value::of(std::int64_t{2})));
    EXPECT_FALSE(prozor.brisi());
    EXPECT_EQ(prompt.questions, std::vector<std::string>{TFormAzTab::pitanjeBrisanja});
    EXPECT_TRUE(prozor.brisi());
    EXPECT_EQ(conn->query("select group_concat(id order by id) g from partner").at(0, "g").asString(), "1,3");
    EXPECT_EQ(partneri.recordCount(), 2u);
}

// The copy's id is null, so the server gives the new row its own id while mjesto and the other
// fields carry over. id2 is changed only to find the copy.
TEST_F(AzTab, CopyStartsANewRowWithEveryFieldButTheId) {
    prozor.FormShow();
    ASSERT_TRUE(partneri.locate("id", db::Value::of(std::int64_t{3})));
    prozor.kopiraj();
    EXPECT_EQ(partneri.state(), db::DataSetState::Insert);
    EXPECT_TRUE(partneri.field("id").isNull());
    EXPECT_EQ(partneri.field("naziv").asString(), "Žica d.o.o.");
    partneri.setField("id2", "Z4");
    ASSERT_TRUE(prozor.potvrdi());
    auto kopija = conn->query("select id,naziv,mjesto from partner where id2='Z4'");
    ASSERT_EQ(kopija.size(), 1u);
    EXPECT_NE(kopija.at(0, "id").asInt(), 3);
    EXPECT_EQ(kopija.at(0, "mjesto").asString(), "Sarajevo");
}

// A plain title click replaces the order and a click with shift appends to it, as the status text
// shows. After the window closes, the rows run in id order again, from 1 to 3.
TEST_F(AzTab, TitleClickSortsAndShiftAddsAColumnUntilTheWindowCloses) {
    prozor.FormShow();
    prozor.sortiraj("naziv", false);
    partneri.first();
    EXPECT_EQ(partneri.field("id").asInt(), 2);
    EXPECT_EQ(prozor.status(), "Tabela sortirana po kolonama: \"naziv\"");
    prozor.sortiraj("mjesto", false);
    partneri.first();
    EXPECT_EQ(partneri.field("mjesto").asString(), "Sarajevo");
    prozor.sortiraj("naziv", true);
    EXPECT_EQ(prozor.status(), "Tabela sortirana po kolonama: \"mjesto;naziv\"");
    partneri.first();
    EXPECT_EQ(partneri.field("id").asInt(), 1);
    prozor.zatvori();
    partneri.first();
    EXPECT_EQ(partneri.field("id").asInt(), 1);
    partneri.last();
    EXPECT_EQ(partneri.field("id").asInt(), 3);
}

// The saved file is named after the database and table. Loading it undoes a delete, an update and
// an insert exactly, and each step ends with the message "OK".
TEST_F(AzTab, TableFileSaveChangeLoadRestoresTheRowsExactly) {
    const std::string prije = redovi();
    prozor.FormShow();
    prozor.snimiTabelu();
    EXPECT_EQ(prompt.messages.back(), "OK");
    ASSERT_TRUE(std::filesystem::exists(prozor.fajlTabele()));
    EXPECT_EQ(prozor.fajlTabele().filename(), baza.name() + ".partner.sql");
    conn->execute("delete from partner where id=2");
    conn->execute("update partner set naziv='Promijenjen', popust=5 where id=1");
    conn->execute("insert into partner(id,naziv) values(9,'Višak')");
    ASSERT_NE(redovi(), prije);
    prozor.ucitajTabelu();
    EXPECT_EQ(prompt.messages.back(), "OK");
    EXPECT_EQ(redovi(), prije);
    EXPECT_EQ(partneri.recordCount(), 3u);
}

// Builds the file content from dumps of partner and usluga taken during the test.
struct LosFajl {
    const char* ime = nullptr;
    std::function<std::string(const std::string& dumpPartnera, const std::string& dumpUsluga)> sadrzaj;
};

class LosFajlTabele : public AzTab, public ::testing::WithParamInterface<LosFajl> {};

// The dump is taken before the update, so loading it would change the rows. A refused load must
// leave the updated name in place and end with a message other than "OK".
TEST_P(LosFajlTabele, IsRefusedAndTheTableStaysAsItWas) {
    const std::string dumpPartnera = db::dumpTable(*conn, "partner");
    const std::string dumpUsluga = db::dumpTable(*conn, "usluga");
    conn->execute("update partner set naziv='Poslije snimanja' where id=1");
    const std::string prije = redovi();
    upisi(GetParam().sadrzaj(dumpPartnera, dumpUsluga));
    prozor.FormShow();
    prozor.ucitajTabelu();
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_NE(prompt.messages.back(), "OK");
    EXPECT_EQ(redovi(), prije);
}

// The four refused files are a partner dump cut by 20 bytes, another table's dump, a statement
// that is not a dump, and an empty file; each case is named by ime.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, LosFajlTabele,
    ::testing::Values(LosFajl{"Truncated", [](const std::string& p,
                                              const std::string&) { return p.substr(0, p.size() - 20); }},
                      LosFajl{"OtherTable", [](const std::string&, const std::string& u) { return u; }},
                      LosFajl{"NotADump",
                              [](const std::string&, const std::string&) {
                                  return std::string("drop table partner;\n");
                              }},
                      LosFajl{"Empty", [](const std::string&, const std::string&) { return std::string(); }}),
    [](const auto& info) { return std::string(info.param.ime); });

// A missing file gives exactly one message, "GREŠKA!".
TEST_F(AzTab, MissingTableFileIsAnError) {
    std::filesystem::remove(prozor.fajlTabele());
    prozor.FormShow();
    prozor.ucitajTabelu();
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"GREŠKA!"});
}

// A data set read from a query has no table behind it, so both saving and loading answer
// nepredvidjenaOperacija.
TEST_F(AzTab, QueryDataHasNoTableFile) {
    db::DataSet upit = db::DataSet::query(*conn, "select id,naziv from partner");
    TFormAzTab pregled(upit, *conn, prompt, "AŽURIRANJE");
    pregled.FormShow();
    pregled.snimiTabelu();
    pregled.ucitajTabelu();
    EXPECT_EQ(prompt.messages, (std::vector<std::string>{TFormAzTab::nepredvidjenaOperacija,
                                                         TFormAzTab::nepredvidjenaOperacija}));
}

// The title "AŽURIRANJE PARTNERA" becomes the print title "PREGLED PARTNERA".
TEST_F(AzTab, PrintTitleReadsPregledForAzuriranje) {
    EXPECT_EQ(prozor.naslovStampe(), "PREGLED PARTNERA");
}

} // namespace

namespace {

// An order set before the window is shown is the base that a shift click extends. Closing restores
// it in the quoted form "`naziv`".
TEST_F(AzTab, ClosingRestoresTheOrderTheSharedDataHadWhenShown) {
    partneri.setOrder("naziv");
    prozor.FormShow();
    prozor.sortiraj("mjesto", true);
    EXPECT_EQ(prozor.status(), "Tabela sortirana po kolonama: \"naziv;mjesto\"");
    prozor.sortiraj("id", false);
    partneri.first();
    EXPECT_EQ(partneri.field("id").asInt(), 1);
    prozor.zatvori();
    EXPECT_EQ(partneri.order(), "`naziv`");
    partneri.first();
    EXPECT_EQ(partneri.field("naziv").asString(), "Agrokomerc");
}

} // namespace
