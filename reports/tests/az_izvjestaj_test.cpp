/*
 * Tests of the reports catalogue form against scratch databases: copying the current report and
 * its items to every other company's database after a yes, and saving and loading the reports and
 * items table files, including a cut-short items file and a missing items table. The fixture
 * empties the global company list of vbid 1 rows, registers its own databases under fid
 * drugeFirme, removes them in TearDown and collects the form's log lines in dnevnik.
 */
#include "core/global_tables.h"
#include "reports/az_izvjestaj.h"
#include "reports/tests/definicije_fixture.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using namespace velmora::reports;
using reports::TFormAzIzvjestaj;
using velmora::testing::ScratchDatabase;

// The fid of the company rows the tests add, so TearDown deletes exactly those.
constexpr int drugeFirme = 9982;

class AzIzvjestaj : public velmora::testing::DefinicijeIzvjestaja {
  protected:
    void SetUp() override {
        DefinicijeIzvjestaja::SetUp();
        kreirajGlobalneTabele(*velmora::testing::connectToTestServer());
        // Only the databases this test lists count as the other companies.
        conn->execute("delete from " + globalTable("baza") + " where vbid=1");
        forma.postaviDnevnik([this](const std::string& red) { dnevnik.push_back(red); });
        forma.FormShow();
    }
    void TearDown() override {
        conn->execute("delete from " + globalTable("baza") + " where fid=" + std::to_string(drugeFirme));
    }

    // Gives a scratch database its own report 7 and report 8 with one item each and lists it as
    // another company with status 'tekuca'; the two calls use different years, yet both databases
    // count.
    void upisiDrugu(const ScratchDatabase& druga, int godina) {
        auto d = druga.connect();
        d->execute(ddlTabele("izvjestaj"));
        d->execute(ddlTabele("defiz"));
        d->execute("insert into izvjestaj(id, naziv) values(7, 'stara otpremnica'), (8, 'ostaje')");
        d->execute("insert into defiz(iid, opis) values(7, 'stara stavka'), (8, 'ostaje')");
        conn->execute("insert into " + globalTable("baza") + "(naziv, vbid, fid, godina, status) values(" +
                      conn->quote(druga.name()) + ", 1, " + std::to_string(drugeFirme) + ", " +
                      std::to_string(godina) + ", 'tekuca')");
    }

    // Runs the form's command by its caption, failing the test when no command has it.
    void kopirajKomandom() {
        for (KomandaProzora& k : forma.komande())
            if (k.naziv == "kopiraj izvještaj u sve ostale firme") return k.akcija();
        FAIL() << "the command is missing";
    }

    // Built at construction, before SetUp, from conn; forma is declared after izvjestaji and so is
    // constructed after it.
    db::DataSet izvjestaji = db::DataSet::table(*conn, "izvjestaj");
    TFormAzIzvjestaj forma{izvjestaji, *conn, prompt, baza.name()};
    std::vector<std::string> dnevnik;
};

TEST_F(AzIzvjestaj, CurrentReportReplacesItsNumberInEveryOtherCompanyAfterYes) {
    ScratchDatabase druga{"druga"}, treca{"treca"};
    upisiDrugu(druga, 2025);
    upisiDrugu(treca, 2026);
    ASSERT_TRUE(izvjestaji.locate("id", db::Value("7")));

    // A no leaves the other database's report 7 untouched and logs nothing, though the question
    // counts both databases.
    prompt.answers = {false};
    kopirajKomandom();
    EXPECT_EQ(prompt.questions, std::vector<std::string>{"Promjene obuhvataju 2 baza. Nastaviti?"});
    EXPECT_EQ(druga.connect()->query("select naziv from izvjestaj where id=7").at(0, "naziv").asString(),
              "stara otpremnica");
    EXPECT_TRUE(dnevnik.empty());

    prompt.answers = {true};
    kopirajKomandom();
    // After the yes, each database's report 7 and its items match the main database's, while
    // report 8 and its item stay.
    for (const ScratchDatabase* b : {&druga, &treca}) {
        auto d = b->connect();
        EXPECT_EQ(d->query("select naziv, det_rps from izvjestaj where id=7").rows(),
                  conn->query("select naziv, det_rps from izvjestaj where id=7").rows());
        EXPECT_EQ(d->query("select opis from defiz where iid=7").rows(),
                  conn->query("select opis from defiz where iid=7").rows());
        EXPECT_EQ(d->query("select * from izvjestaj where id=5").size(), 0u)
            << "only the current report goes";
        EXPECT_EQ(d->query("select * from defiz where iid=8").size(), 1u);
        EXPECT_NE(std::find(dnevnik.begin(), dnevnik.end(),
                            "Dodajem odabrani izvještaj u bazu \"" + b->name() + "\""),
                  dnevnik.end());
    }
    ASSERT_FALSE(dnevnik.empty());
    EXPECT_TRUE(dnevnik.front().starts_with("Izvršavam upit: select * from " + globalTable("baza") +
                                            " where vbid=1 and naziv<>"));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(AzIzvjestaj, WithoutOtherCompaniesNothingIsAsked) {
    // SetUp removed every vbid 1 company, so the command finds none and only tells so.
    kopirajKomandom();
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"Nema drugih baza!"});
    EXPECT_TRUE(prompt.questions.empty());
}

TEST_F(AzIzvjestaj, TableFilesCarryTheItemsWithTheReports) {
    const auto prije = stavke(5);
    forma.snimiTabelu();
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"OK"});
    EXPECT_TRUE(std::filesystem::exists(forma.fajlStavki()));
    EXPECT_EQ(forma.fajlStavki().filename(), "defiz.sql");

    // With items deleted and names changed, loading restores report 5's items and name and report
    // 7's one item; save and load each answer OK.
    conn->execute("delete from defiz");
    conn->execute("update izvjestaj set naziv='promijenjen'");
    forma.ucitajTabelu();
    EXPECT_EQ(stavke(5), prije);
    EXPECT_EQ(brojStavki(7), 1u);
    EXPECT_EQ(conn->query("select naziv from izvjestaj where id=5").at(0, "naziv").asString(), "Faktura");
    EXPECT_EQ(prompt.messages, (std::vector<std::string>{"OK", "OK"}));
}

TEST_F(AzIzvjestaj, ABadItemsFileLeavesTheItemsAsTheyWere) {
    forma.snimiTabelu();
    {
        // A file cut short, as a full disk leaves it.
        std::ifstream ulaz(forma.fajlStavki(), std::ios::binary);
        std::string tekst((std::istreambuf_iterator<char>(ulaz)), std::istreambuf_iterator<char>());
        // Rewrites the items file with only its first half.
        std::ofstream(forma.fajlStavki(), std::ios::binary | std::ios::trunc)
            << tekst.substr(0, tekst.size() / 2);
    }
    conn->execute("delete from defiz where iid=7");
    conn->execute("update izvjestaj set naziv='promijenjen' where id=7");
    prompt.messages.clear();
    forma.ucitajTabelu();
    // The items load fails, leaving report 7 without the items deleted above and report 5 with its
    // three, while the reports file still restores report 7's name.
    EXPECT_EQ(prompt.messages, (std::vector<std::string>{"GREŠKA!", "OK"}));
    EXPECT_EQ(brojStavki(7), 0u);
    EXPECT_EQ(brojStavki(5), 3u);
    EXPECT_EQ(conn->query("select naziv from izvjestaj where id=7").at(0, "naziv").asString(), "Otpremnica")
        << "the reports' own file is still loaded";
}

TEST_F(AzIzvjestaj, AFailedItemsSaveIsToldAndTheReportsAreStillSaved) {
    // Without the reports file and the items table, the save reports the table error, then OK, and
    // writes the reports file anew.
    std::filesystem::remove(forma.fajlTabele());
    conn->execute("drop table defiz");
    forma.snimiTabelu();
    EXPECT_EQ(prompt.messages, (std::vector<std::string>{"GREŠKA - tabela DEFIZ!", "OK"}));
    EXPECT_TRUE(std::filesystem::exists(forma.fajlTabele()));
}

} // namespace
