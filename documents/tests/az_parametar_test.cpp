/*
 * Tests the parameter window and its command that copies the current setting into the company's
 * other years' prodaja databases. SetUp registers three databases for firm 994 in the global baza
 * table: the current prodaja for 2026 and two scratch databases for 2025 and 2024. Each scratch
 * database gets its own parametar table with faktura_ID=9 and drugi. SetUp then writes
 * faktura_ID=4 through store, opens the window and makes faktura_ID the current row.
 * kopirajStavkuUSveFirme runs the window's single context command. prompt.answers supplies the
 * reply to its confirmation question, and the RecordingPanel records the progress lines.
 */
#include "core/global_tables.h"
#include "core/tests/recording_panel.h"
#include "documents/az_parametar.h"
#include "documents/katalozi.h"
#include "documents/tests/modul_firme.h"

#include <algorithm>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using namespace velmora::documents;
using velmora::testing::ScratchDatabase;

constexpr int firmaId = 994;

// The parameter window of a company whose two other years' prodaja databases are registered.
class AzParametar : public velmora::testing::ModulFirme {
  protected:
    void SetUp() override {
        ModulFirme::SetUp();
        // Removes any registrations already held under this firm id, so only the databases
        // registered here are copied to.
        global->execute("delete from baza where fid=" + std::to_string(firmaId));
        registruj(prodaja.name(), 2026);
        for (const ScratchDatabase* druga : {&druga1, &druga2}) {
            druga->connect()->execute(creationStatements().at("parametar"));
            druga->connect()->execute("insert into parametar values('faktura_ID','9'),('drugi','ostaje')");
            // The year depends on which scratch database the loop is on.
            registruj(druga->name(), druga == &druga1 ? 2025 : 2024);
        }
        // The value 4 differs from the 9 in the other databases, so a copy is visible there.
        store.setParam("faktura_ID", "4");
        prozor = napraviKatalog(*katalogZaDugme("PARAMETAR"), dm1, prompt);
        prozor->postaviPanelNapretka(panel);
        prozor->FormShow();
        // The copy command acts on the current row, so faktura_ID has to be current before each
        // test.
        ASSERT_TRUE(dm1.tabela("parametar").locate("id", db::Value("faktura_ID")));
    }
    void TearDown() override {
        // Removes this firm's registrations again, so they cannot reach other tests.
        global->execute("delete from " + globalTable("baza") + " where fid=" + std::to_string(firmaId));
    }

    void registruj(const std::string& naziv, int godina) {
        global->execute("insert into " + globalTable("baza") + "(naziv,vbid,fid,godina,status) values(" +
                        global->quote(naziv) + ",1," + std::to_string(firmaId) + "," +
                        std::to_string(godina) + ",'tekuca')");
    }
    std::string uBazi(const ScratchDatabase& baza, const std::string& id) {
        auto red = baza.connect()->query("select value from parametar where id=" + global->quote(id));
        // Returns "<nema>" when the id has no row, so a missing row stays distinct from an empty
        // value.
        return red.empty() ? "<nema>" : red.at(0, "value").asString();
    }
    // The one command of the window, as its context menu runs it.
    void kopirajStavkuUSveFirme() {
        auto komande = prozor->komande();
        ASSERT_EQ(komande.size(), 1u);
        ASSERT_EQ(komande[0].naziv, "kopiraj stavku u sve firme");
        // The command is meant to be available only while browsing.
        EXPECT_TRUE(komande[0].samoUPregledu);
        komande[0].akcija();
    }

    ScratchDatabase druga1{"pr25"}, druga2{"pr24"};
    velmora::testing::RecordingPanel panel;
    std::unique_ptr<TFormAzTab> prozor;
};

TEST_F(AzParametar, ShowsASettingWrittenAfterTheTablesWereOpened) {
    EXPECT_EQ(dm1.tabela("parametar").field("value").asString(), "4");
    // Focus goes to the value, not to the parameter name.
    EXPECT_EQ(prozor->poljeZaFokus(), "value");
}

TEST_F(AzParametar, NewSettingIsStoredUnderItsTypedNameAndNeedsOne) {
    prozor->dodaj();
    db::DataSet& parametri = dm1.tabela("parametar");
    parametri.setField("value", "da");
    // A value without a name is refused, with a message naming the missing field.
    EXPECT_FALSE(prozor->potvrdi());
    EXPECT_EQ(prompt.messages,
              std::vector<std::string>{"Ažuriranje nemoguće:\n\rNiste unijeli naziv parametra!"});
    parametri.setField("id", "vidiStanjeArtikla");
    ASSERT_TRUE(prozor->potvrdi());
    // The confirmed row can be read back through store under the name as typed.
    EXPECT_EQ(store.getParam("vidiStanjeArtikla"), "da");
    EXPECT_EQ(parametri.field("id").asString(), "vidiStanjeArtikla");
}

TEST_F(AzParametar, CopyAnsweredYesReplacesTheSettingInTheOtherYearsAndShowsItsProgress) {
    prompt.answers = {true};
    kopirajStavkuUSveFirme();
    ASSERT_EQ(prompt.questions.size(), 1u);
    // Only the opening of the question is checked.
    EXPECT_TRUE(prompt.questions[0].starts_with("Promjene obuhvataju "));
    for (const ScratchDatabase* druga : {&druga1, &druga2}) {
        EXPECT_EQ(uBazi(*druga, "faktura_ID"), "4") << druga->name();
        // Only the current setting is replaced; the other database's unrelated parameter stays.
        EXPECT_EQ(uBazi(*druga, "drugi"), "ostaje") << druga->name();
        // The panel gets one line for each target database, naming it.
        EXPECT_NE(std::find(panel.lines.begin(), panel.lines.end(),
                            "Dodajem odabrani parametar u bazu \"" + druga->name() + "\""),
                  panel.lines.end());
    }
    // The panel is shown during the copy and hidden afterwards.
    EXPECT_TRUE(panel.shown && panel.hidden);
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"Kopiranje završeno!"});
}

TEST_F(AzParametar, CopyAnsweredNoChangesNothing) {
    prompt.answers = {false};
    kopirajStavkuUSveFirme();
    EXPECT_EQ(prompt.questions.size(), 1u);
    for (const ScratchDatabase* druga : {&druga1, &druga2})
        EXPECT_EQ(uBazi(*druga, "faktura_ID"), "9");
    // Answering no gives no closing message.
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_TRUE(panel.hidden);
}

TEST_F(AzParametar, CopyOfTheSettingInTheCurrentRow) {
    store.setParam("otvorenPopust", "da");
    // Showing the window again makes it read the setting added through store after it was opened.
    prozor->FormShow();
    ASSERT_TRUE(dm1.tabela("parametar").locate("id", db::Value("otvorenPopust")));
    prompt.answers = {true};
    kopirajStavkuUSveFirme();
    // A setting the other database lacks is added there, and faktura_ID in that database stays 9,
    // so only the current row is copied.
    EXPECT_EQ(uBazi(druga1, "otvorenPopust"), "da");
    EXPECT_EQ(uBazi(druga1, "faktura_ID"), "9");
}

} // namespace
