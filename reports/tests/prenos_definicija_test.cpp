/*
 * Tests moving report definitions, the izvjestaj and defiz rows. It covers saving them all to a
 * file and loading them back, doing nothing without confirmation, leaving both tables untouched
 * when the file is cut short, and copying one report into another company's database registered in
 * the global baza table. The fixture builds the global tables and a scratch database holding
 * report 5 with two items. TearDown deletes the other company's baza row so later runs start
 * clean.
 */
#include "core/db/connection.h"
#include "core/global_tables.h"
#include "core/paths.h"
#include "core/table_catalogue.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "reports/prenos_definicija.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::reports;
using velmora::testing::RecordingPrompt;
using velmora::testing::ScratchDatabase;

// The company id under which the second database is registered in baza; TearDown deletes by it.
constexpr int drugaFirma = 9981;

// Creates both tables and report 5 with det_rps 33, plus the given number of items. Every item key
// holds an apostrophe and backslashes, and the fixture's report name holds double quotes, so
// saving and loading must keep quoting intact.
void definicije(db::Connection& c, const std::string& naziv, int stavki) {
    c.execute(ddlTabele("izvjestaj"));
    c.execute(ddlTabele("defiz"));
    c.execute("insert into izvjestaj(id, naziv, det_rps) values(5, " + c.quote(naziv) + ", 33)");
    for (int i = 0; i < stavki; ++i)
        c.execute("insert into defiz(iid, opis, kljuc) values(5, 'Stavka " + std::to_string(i) +
                  "', 'O''Hara \\\\')");
}

// Returns the rows as values, so whole tables can be compared before and after.
std::vector<std::vector<db::Value>> redovi(db::Connection& c, const std::string& upit) {
    return c.query(upit).rows();
}

class PrenosDefinicija : public ::testing::Test {
  protected:
    void SetUp() override {
        // The global tables must exist before any test writes to baza or TearDown deletes from it.
        kreirajGlobalneTabele(*velmora::testing::connectToTestServer());
        vlastita = baza.connect();
        definicije(*vlastita, "Faktura \"nova\"", 2);
    }
    void TearDown() override {
        velmora::testing::connectToTestServer()->execute("delete from " + globalTable("baza") +
                                                         " where fid=" + std::to_string(drugaFirma));
    }
    ScratchDatabase baza{"definicije"};
    std::unique_ptr<db::Connection> vlastita;
    RecordingPrompt prompt;
};

// Two confirmations are answered yes: one for saving, one for loading. Each step then reports
// "OK".
TEST_F(PrenosDefinicija, SnimljeneDefinicijeSeVracajuIzFajla) {
    const auto prije = redovi(*vlastita, "select * from defiz order by id");
    prompt.answers = {true, true};
    ASSERT_TRUE(reports::snimiDefinicije(*vlastita, prompt));
    // Changed after saving, so loading must both bring back a deleted row and overwrite a changed
    // value.
    vlastita->execute("delete from defiz where id=1");
    vlastita->execute("update izvjestaj set naziv='promijenjen'");
    ASSERT_TRUE(reports::ucitajDefinicije(*vlastita, prompt));
    EXPECT_EQ(redovi(*vlastita, "select * from defiz order by id"), prije);
    EXPECT_EQ(vlastita->query("select naziv from izvjestaj").at(0, "naziv").asString(), "Faktura \"nova\"");
    EXPECT_EQ(prompt.messages, (std::vector<std::string>{"OK", "OK"}));
    EXPECT_EQ(prompt.questions,
              (std::vector<std::string>{"Zaista želite snimiti definicije svih dokumenata?",
                                        "Zaista želite učitati definicije svih dokumenata?"}));
}

TEST_F(PrenosDefinicija, BezPotvrdeSeNistaNeMijenja) {
    // A single "no" to the load question is the only answer the prompt gives.
    prompt.answers = {false};
    EXPECT_FALSE(reports::ucitajDefinicije(*vlastita, prompt));
    EXPECT_TRUE(prompt.messages.empty());
    // Both items from SetUp are still there.
    EXPECT_EQ(vlastita->query("select * from defiz").size(), 2u);
}

TEST_F(PrenosDefinicija, NeispravanFajlOstavljaObjeTabele) {
    prompt.answers = {true, true};
    ASSERT_TRUE(reports::snimiDefinicije(*vlastita, prompt));
    // The reports' part is whole, the items' part cut short: loading the reports alone would
    // leave them without their items.
    const auto fajl = mapWindowsPath("C:\\TEVOS\\TABELE\\izvjestaj_defiz.sql");
    std::string tekst;
    {
        std::ifstream ulaz(fajl, std::ios::binary);
        tekst.assign(std::istreambuf_iterator<char>(ulaz), std::istreambuf_iterator<char>());
    }
    // Writes back all but the last 10 bytes, truncating the old file first.
    std::ofstream(fajl, std::ios::binary | std::ios::trunc) << tekst.substr(0, tekst.size() - 10);
    vlastita->execute("update izvjestaj set naziv='promijenjen'");
    vlastita->execute("delete from defiz where id=1");
    // Taken after the changes, so a failed load must leave the changed state, not the saved one.
    const auto prije = redovi(*vlastita, "select * from defiz order by id");
    EXPECT_FALSE(reports::ucitajDefinicije(*vlastita, prompt));
    // The failure is reported to the user as the last message.
    EXPECT_EQ(prompt.messages.back(), "GREŠKA!");
    EXPECT_EQ(vlastita->query("select naziv from izvjestaj").at(0, "naziv").asString(), "promijenjen");
    EXPECT_EQ(redovi(*vlastita, "select * from defiz order by id"), prije);
}

// The second database already holds report 5 named "stari" with one item, and a report 6. It is
// registered in baza under drugaFirma for the year 2026.
TEST_F(PrenosDefinicija, IzvjestajSeKopiraUDruguFirmu) {
    ScratchDatabase druga{"druga"};
    auto d = druga.connect();
    definicije(*d, "stari", 1);
    d->execute("insert into izvjestaj(id, naziv) values(6, 'ostaje')");
    vlastita->execute("insert into " + globalTable("baza") + "(naziv, vbid, fid, godina, status) values(" +
                      vlastita->quote(druga.name()) + ", 1, " + std::to_string(drugaFirma) +
                      ", 2026, 'tekuca')");
    std::vector<std::string> dnevnik;
    prompt.answers = {true};
    // The callback gathers the progress lines so the test can look for them.
    ASSERT_TRUE(reports::kopirajIzvjestajUSveFirme(*vlastita, baza.name(), 5, prompt,
                                                   [&](const std::string& red) { dnevnik.push_back(red); }));
    ASSERT_EQ(prompt.questions.size(), 1u);
    // Only the start of the question is checked; the rest names what the change covers.
    EXPECT_TRUE(prompt.questions[0].starts_with("Promjene obuhvataju "));
    // Report 5 and its items in the other database must now match the own database's; report 6 is
    // left alone.
    EXPECT_EQ(redovi(*d, "select naziv, det_rps from izvjestaj where id=5"),
              redovi(*vlastita, "select naziv, det_rps from izvjestaj where id=5"));
    EXPECT_EQ(redovi(*d, "select opis, kljuc from defiz where iid=5 order by opis"),
              redovi(*vlastita, "select opis, kljuc from defiz where iid=5 order by opis"));
    EXPECT_EQ(d->query("select * from izvjestaj where id=6").size(), 1u);
    const std::string o = "\"" + druga.name() + "\"";
    // Each log line is looked for anywhere in the log, so their order and any extra lines do not
    // matter.
    for (const std::string& red :
         {"Brišem odabrani izvještaj iz baze " + o, "Dodajem odabrani izvještaj u bazu " + o,
          "Dodajem stavke definicije odabranog izvještaja u bazu " + o})
        EXPECT_NE(std::find(dnevnik.begin(), dnevnik.end(), red), dnevnik.end()) << red;
}

} // namespace
