/*
 * Tests the company-selection form against the shared test server. Each test registers companies
 * through the fixture, builds a TFormIzborFirme on the fixture's connection and prompt, and calls
 * FormCreate and then FormActivate before it reads rows or acts on them. The sort column and the
 * hiding of old companies are kept in the parameter store, so a second form built in the same test
 * starts from what the first one saved. The recording prompt collects every message and question,
 * and the tests compare them word for word.
 */
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "shell/izbor_firme.h"
#include "shell/tests/shell_fixture.h"

namespace {

using namespace velmora;
using namespace velmora::shell;
using velmora::testing::RecordingPrompt;

class Selection : public velmora::testing::ShellFixture {
  protected:
    // Runs before each test: it sets up the connection, attaches the store and resets both list
    // settings to fixed values, so that a sort or a hiding setting saved by an earlier test does
    // not change this one's rows.
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(dm.srediKonekciju(prompt));
        dm.postaviDistributera(&store);
        store.uGlobPar("skloniStareFirme", "ne");
        store.uGlobPar("firmeSortPo", "naziv");
    }
    // Our rows only: the shared test server may list companies of other tests.
    std::vector<RedFirme> nasiRedovi(const TFormIzborFirme& izbor) {
        // Keeps the form's own row order, so index checks on the result still test the sort.
        std::vector<RedFirme> rows;
        for (const RedFirme& row : izbor.redovi())
            if (row.id == "961" || row.id == "962" || row.id == "963") rows.push_back(row);
        return rows;
    }

    TDM_firma dm;
    RecordingPrompt prompt;
    // This member is built from dm's connection, so it must stay declared after dm, because
    // members are initialised in declaration order.
    TDistributerParametara store{&dm.konekcija(), nullptr};
};

TEST_F(Selection, ListsCompaniesSortedAndRemembersTheSort) {
    registruj(961, "Zora d.o.o.", 2026);
    registruj(962, "Alfa d.o.o.", 2025);
    TFormIzborFirme izbor(dm, prompt, "Velmora", "KIF, KUF, akcizne markice... verzija:19.4.22.1");
    ASSERT_TRUE(izbor.FormCreate());
    // The caption puts both constructor strings in parentheses, joined by a hyphen.
    EXPECT_EQ(izbor.caption(), "IZBOR FIRME ZA RAD (Velmora-KIF, KUF, akcizne markice... verzija:19.4.22.1)");
    izbor.FormActivate();
    auto rows = nasiRedovi(izbor);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].naziv, "Alfa d.o.o.");
    EXPECT_EQ(rows[1].godina, "2026");

    // Sorting by id puts 961 (Zora) ahead of 962 (Alfa), which reverses the name order checked
    // above.
    izbor.sortirajPo("id");
    EXPECT_EQ(nasiRedovi(izbor)[0].naziv, "Zora d.o.o.");
    izbor.zapamtiIzbor();
    EXPECT_EQ(store.izGlobPar("firmeSortPo"), "id");
    // The new form reads the sort column in FormCreate, which shows that zapamtiIzbor wrote it
    // through to the store.
    TFormIzborFirme again(dm, prompt, "Velmora", "x");
    again.FormCreate();
    EXPECT_EQ(again.sortKolona(), "id");
}

TEST_F(Selection, OrphanDatabasesAreRepairedAsXxx) {
    auto conn = velmora::testing::connectToTestServer();
    // This adds a database row for company 963 with no company row, which is what the form treats
    // as an orphan and restores under the name "xxx" with year "0".
    conn->execute("insert into " + globalTable("baza") +
                  "(naziv,vbid,fid,godina,status) values('prodaja_963_2026',1,963,2026,'tekuca')");
    TFormIzborFirme izbor(dm, prompt, "Velmora", "x");
    izbor.FormCreate();
    izbor.FormActivate();
    auto rows = nasiRedovi(izbor);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, "963");
    EXPECT_EQ(rows[0].godina, "0");
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_EQ(prompt.messages.back(),
              "Firme koje ste brisali, a kojima su ostale njihove baze podataka,\r\nvraćene su pod "
              "imenima \"xxx\"\r\nTo su firme sa šiframa: 963");
    EXPECT_EQ(
        conn->query("select naziv from " + globalTable("firma") + " where id=963").at(0, "naziv").asString(),
        "xxx");
}

TEST_F(Selection, CodeFieldAcceptsOnlyAnIdOfTheList) {
    registruj(961, "Zora d.o.o.", 2026);
    TFormIzborFirme izbor(dm, prompt, "Velmora", "x");
    izbor.FormCreate();
    izbor.FormActivate();
    // Only "961", an id in the list, lets the field be left, and it keeps its text. Text that is
    // not a number, a negative or zero value, an unknown id, or an id with trailing text ("961x")
    // keeps the cursor in the field and resets the text to "1".
    struct Case {
        const char* typed = nullptr;
        bool staysInField;
        const char* fieldAfter = nullptr;
    } cases[] = {{"961", false, "961"}, {"abc", true, "1"},    {"-5", true, "1"},
                 {"0", true, "1"},      {"999999", true, "1"}, {"961x", true, "1"}};
    for (const Case& c : cases) {
        izbor.sifra = c.typed;
        EXPECT_EQ(izbor.izlazIzSifreFirme(), c.staysInField) << c.typed;
        EXPECT_EQ(izbor.sifra, c.fieldAfter) << c.typed;
    }
}

TEST_F(Selection, YearListHoldsEveryYearNewestFirstAndProposesTheCurrentYear) {
    registruj(961, "Zora d.o.o.", 2026);
    auto conn = velmora::testing::connectToTestServer();
    conn->execute("insert into " + globalTable("baza") +
                  "(naziv,vbid,fid,godina,status) values('prodaja_961_2024',1,961,2024,'stara'),"
                  "('prodaja_961_2025',1,961,2025,'stara')");
    // Company 961 now has databases for 2024 and 2025 from the insert plus 2026 from registration,
    // listed newest first, while its current year 2027 has no database.
    conn->execute("update " + globalTable("firma") + " set tgodina=2027 where id=961");
    TFormIzborFirme izbor(dm, prompt, "Velmora", "x");
    izbor.FormCreate();
    izbor.FormActivate();
    izbor.sifra = "961";
    ASSERT_FALSE(izbor.izlazIzSifreFirme());
    EXPECT_EQ(izbor.godine(), (std::vector<std::string>{"2026", "2025", "2024"}));
    EXPECT_EQ(izbor.godina, "2027") << "the company's current year, even without databases for it";

    izbor.nastaviDalje();
    EXPECT_EQ(izbor.rezultat(), IzborRezultat::Ok);
    EXPECT_EQ(izbor.firma().godina, 2027);
    EXPECT_TRUE(izbor.firma().dbPr.empty());
    EXPECT_EQ(prompt.messages.size(), 4u) << "one missing-database message per kind";
}

TEST_F(Selection, OldCompaniesAreHiddenWhenAsked) {
    registruj(961, "Stara d.o.o.", 2020);
    registruj(962, "Nova d.o.o.", 2026);
    TFormIzborFirme izbor(dm, prompt, "Velmora", "x");
    izbor.FormCreate();
    izbor.FormActivate();
    EXPECT_EQ(nasiRedovi(izbor).size(), 2u);
    izbor.postaviPrekidac("skloniStareFirme", true);
    EXPECT_EQ(store.izGlobPar("skloniStareFirme"), "da");
    // The threshold is set before a new form is built, and the hiding is checked on that new form,
    // not on izbor.
    store.uGlobPar("staraFirmaAkoJeTekGod", "2020");
    TFormIzborFirme hiding(dm, prompt, "Velmora", "x");
    hiding.FormCreate();
    hiding.FormActivate();
    auto rows = nasiRedovi(hiding);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].naziv, "Nova d.o.o.");

    store.uGlobPar("staraFirmaAkoJeTekGod", "dvije hiljade");
    TFormIzborFirme notANumber(dm, prompt, "Velmora", "x");
    notANumber.FormCreate();
    notANumber.FormActivate();
    EXPECT_EQ(nasiRedovi(notANumber).size(), 2u) << "a year that is not a number hides nothing";
    store.uGlobPar("skloniStareFirme", "ne");
}

TEST_F(Selection, ConfirmWithoutARowOrWithABadYearStaysOpen) {
    registruj(961, "Zora d.o.o.", 2026);
    TFormIzborFirme izbor(dm, prompt, "Velmora", "x");
    izbor.FormCreate();
    // Confirming before FormActivate means no row is selected, so the form stays open. After
    // activation, a year that is not a number also keeps it open.
    izbor.nastaviDalje();
    EXPECT_EQ(izbor.rezultat(), IzborRezultat::Otvoren);
    EXPECT_EQ(prompt.messages.back(), "Nije odabrana nijedna firma.");
    izbor.FormActivate();
    izbor.godina = "dvadeset";
    izbor.nastaviDalje();
    EXPECT_EQ(izbor.rezultat(), IzborRezultat::Otvoren);
    izbor.odustani();
    EXPECT_EQ(izbor.rezultat(), IzborRezultat::Odustani);
}

TEST_F(Selection, MenuShowsLaterWindowsDisabledAndTogglesEnabled) {
    TFormIzborFirme izbor(dm, prompt, "Velmora", "x");
    // The menu is checked without FormCreate. A command should be enabled only if it is a toggle
    // under "Podešenja" (other than the two excluded entries) or the company-update command.
    for (const KomandaMenija& komanda : izbor.meni()) {
        bool toggle = komanda.meni == "Podešenja" && komanda.komanda != "MySQL" &&
                      komanda.komanda != "Modifikacije strukture odabrane firme";
        bool built = toggle || komanda.komanda == "Ažuriranje firmi-korisnika";
        EXPECT_EQ(komanda.omogucena, built) << komanda.komanda;
    }
}

TEST_F(Selection, DefiningTheOldYearAsksAndStores) {
    struct AnsweringPrompt : RecordingPrompt {
        std::optional<std::string> input(const std::string& caption, const std::string& label,
                                         const std::string& initial) override {
            asked = caption + "|" + label + "|" + initial;
            return std::string("2019");
        }
        std::string asked;
    } answering;
    // Blanking the stored year makes the dialog offer "0" as its initial value, and the prompt's
    // fixed answer "2019" is what gets saved.
    store.uGlobPar("staraFirmaAkoJeTekGod", "");
    TFormIzborFirme fresh(dm, answering, "Velmora", "x");
    fresh.FormCreate();
    fresh.definisiStaruFirmu();
    EXPECT_EQ(answering.asked,
              "Definiši kada je firma \"stara\"|Firma je \"stara\" ako joj je tekuća godina=|0");
    EXPECT_EQ(store.izGlobPar("staraFirmaAkoJeTekGod"), "2019");
}

} // namespace
