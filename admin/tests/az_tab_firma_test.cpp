/*
 * Tests the companies list window TFormAzTabFirma and the databases window TFormAzBaza against a
 * live server. The tests work only on company ids 975 and 976, whose 2026 databases and global
 * registrations are removed before and after each test. RecordingPrompt keeps every message and
 * question and answers from the queue in prompt.answers. This lets the tests check both the exact
 * texts and the number of questions a step asks.
 */
#include "admin/az_baza.h"
#include "admin/az_tab_firma.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/tests/recording_prompt.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace velmora;
using namespace velmora::admin;
using namespace velmora::catalogue;
using velmora::testing::RecordingPrompt;

class SpisakFirmi : public ::testing::Test {
  protected:
    void SetUp() override {
        // The connection must succeed, and the global tables must exist, before ukloni deletes
        // rows from them.
        ASSERT_TRUE(dm.srediKonekciju(prompt));
        kreirajGlobalneTabele(dm.konekcija());
        ukloni();
    }
    void TearDown() override { ukloni(); }
    // Drops all four database kinds of both ids and deletes their registrations. The "if exists"
    // and the deletes by id make it harmless when nothing is there.
    void ukloni() {
        auto& c = dm.konekcija();
        for (int id : {975, 976})
            for (const char* kind : {"prodaja", "finansije", "materijal", "opl"})
                c.execute(std::string("drop database if exists ") + kind + "_" + std::to_string(id) +
                          "_2026");
        c.execute("delete from " + globalTable("firma") + " where id in (975,976)");
        c.execute("delete from " + globalTable("baza") + " where fid in (975,976)");
    }
    // Asks the server whether the schema exists, independently of whether it is registered.
    bool postoji(const std::string& baza) {
        return !dm.konekcija()
                    .query("select schema_name from information_schema.schemata where schema_name=" +
                           dm.konekcija().quote(baza))
                    .empty();
    }
    // Starts a new row and fills its id, name and year, leaving the row in insert mode for potvrdi
    // or otkazi. The year 2026 matches the "_2026" suffix the tests expect in database names.
    void novaFirma(TFormAzTabFirma& spisak, int id, const std::string& naziv) {
        spisak.dodaj();
        spisak.podaci().setField("id", db::Value::of(static_cast<std::int64_t>(id)));
        spisak.podaci().setField("naziv", naziv);
        spisak.podaci().setField("tgodina", db::Value::of(std::int64_t{2026}));
    }

    TDM_firma dm;
    RecordingPrompt prompt;
};

TEST_F(SpisakFirmi, ConfirmingANewCompanyRegistersAndCreatesItsDatabases) {
    TFormAzTabFirma spisak(dm, prompt);
    ASSERT_TRUE(spisak.otvori());
    spisak.FormShow();
    spisak.dodaj();
    // While a row is being entered, the details and databases buttons are off and the checkboxes
    // are on.
    EXPECT_FALSE(spisak.kontroleFirme().detalji);
    EXPECT_FALSE(spisak.kontroleFirme().baze);
    EXPECT_TRUE(spisak.kontroleFirme().kucice);
    EXPECT_GE(spisak.podaci().field("id").asInt(), 1) << "the next free id is proposed";
    // Cancelling discards the proposed row, so 975 can be entered next.
    spisak.otkazi();

    novaFirma(spisak, 975, "Nova \"Firma\" d.o.o.");
    // Pressed while the row is being entered.
    EXPECT_FALSE(spisak.detaljiOFirmi());
    EXPECT_EQ(prompt.messages.back(), "Prvo dovršite unos/ispravku koju ste započeli!");
    // Confirming a new row registers it and creates one database of each kind, named kind_id_year.
    ASSERT_TRUE(spisak.potvrdi());
    EXPECT_TRUE(spisak.kontroleFirme().detalji);
    EXPECT_FALSE(spisak.kontroleFirme().kucice);
    for (const char* baza : {"prodaja_975_2026", "finansije_975_2026", "materijal_975_2026", "opl_975_2026"})
        EXPECT_TRUE(postoji(baza)) << baza;
    // The four databases are registered as current ('tekuca') for company 975.
    EXPECT_EQ(dm.konekcija()
                  .query("select * from " + globalTable("baza") + " where fid=975 and status='tekuca'")
                  .size(),
              4u);
    EXPECT_EQ(prompt.messages.back(), "Kreiranje baza i tabela završeno!");
    // The imeFirme setting holds the company name with its double quotes intact.
    EXPECT_EQ(dm.konekcija()
                  .query("select value from prodaja_975_2026.parametar where id='imeFirme'")
                  .at(0, "value")
                  .asString(),
              "Nova \"Firma\" d.o.o.")
        << "the documents' seller starts with the company's name";
    auto odabrana = spisak.detaljiOFirmi();
    ASSERT_TRUE(odabrana);
    EXPECT_EQ(odabrana->id, 975);
    EXPECT_EQ(odabrana->naziv, "Nova \"Firma\" d.o.o.");

    // Correcting the row asks about the existing names and creates nothing.
    spisak.ispravi();
    spisak.podaci().setField("naziv", "Nova firma d.d.");
    // A name change on a correction asks four questions. All are answered no; the test only counts
    // them.
    prompt.answers = {false, false, false, false};
    ASSERT_TRUE(spisak.potvrdi());
    EXPECT_EQ(prompt.questions.size(), 4u);

    // Deleting leaves the databases and their registrations.
    prompt.answers = {true, true};
    ASSERT_TRUE(spisak.brisi());
    EXPECT_EQ(prompt.questions[4], TFormAzTabFirma::pitanjeBrisanjaFirme);
    EXPECT_TRUE(dm.konekcija().query("select * from " + globalTable("firma") + " where id=975").empty());
    // After deleting the company row, its four registrations and its databases remain.
    EXPECT_EQ(dm.konekcija().query("select * from " + globalTable("baza") + " where fid=975").size(), 4u);
    EXPECT_TRUE(postoji("prodaja_975_2026"));
    spisak.zatvori();
}

// A new company is asked what it sells, which sets the item pages of its documents; it
// starts without a fiscal device.
TEST_F(SpisakFirmi, WhatANewCompanySellsSetsWhatItsDocumentsHold) {
    // izbor is the index passed to postaviProdaje after the row is started, and sadrzaj is the
    // expected sadrzajDokumenta setting.
    const struct {
        const char* naziv;
        std::optional<std::size_t> izbor; // nothing: left as offered
        const char* sadrzaj;
    } slucajevi[] = {
        {"roba", 0, "artikli"},
        {"usluge", 1, "usluge"},
        {"roba i usluge", 2, "kombinovano"},
        {"ponuđeno", std::nullopt, "kombinovano"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        // Every case reuses id 975, so the previous case's databases and rows are removed first.
        ukloni();
        TFormAzTabFirma spisak(dm, prompt);
        ASSERT_TRUE(spisak.otvori());
        spisak.FormShow();
        // Choice 0 is set before the row is started. The "ponuđeno" case expects "kombinovano", so
        // starting the row must replace that choice with the offered one.
        spisak.postaviProdaje(0);
        novaFirma(spisak, 975, std::string("Prodaje ") + s.naziv);
        if (s.izbor) spisak.postaviProdaje(*s.izbor);
        ASSERT_TRUE(spisak.potvrdi());
        auto postavka = [&](const char* id) {
            const db::ResultSet red = dm.konekcija().query(
                "select value from prodaja_975_2026.parametar where id=" + dm.konekcija().quote(id));
            // "(nema reda)" tells a missing setting row apart from a stored empty value.
            return red.empty() ? std::string("(nema reda)") : red.at(0, "value").asString();
        };
        EXPECT_EQ(postavka("sadrzajDokumenta"), s.sadrzaj);
        // Whatever the company sells, it starts without a fiscal device.
        EXPECT_EQ(postavka("fiskalnaVarijanta"), "nema");
        spisak.zatvori();
    }
}

TEST_F(SpisakFirmi, ACompanyStoredWithoutItsDatabasesIsToldExactly) {
    // A registration left behind by a deleted company, under a name no server accepts; the
    // user keeps it when asked about renaming.
    dm.konekcija().execute("insert into " + globalTable("baza") +
                           "(id,naziv,vbid,fid,godina,status) values "
                           "(99976,'opl 976 2026',4,976,2026,'tekuca')");
    TFormAzTabFirma spisak(dm, prompt);
    ASSERT_TRUE(spisak.otvori());
    spisak.FormShow();
    novaFirma(spisak, 976, "Treća");
    // The single rename question is answered no, so the registration is kept as it is.
    prompt.answers = {false};
    ASSERT_TRUE(spisak.potvrdi());
    EXPECT_FALSE(dm.konekcija().query("select * from " + globalTable("firma") + " where id=976").empty())
        << "the row stays";
    EXPECT_TRUE(postoji("prodaja_976_2026"));
    // The lines of this message are separated by \r alone, and it names both the created databases
    // and the one that failed.
    EXPECT_EQ(prompt.messages.back(),
              "Firma 976 \"Treća\" je upisana, ali njene baze podataka nisu kreirane.\r"
              "Razlog: Neispravan naziv baze, tabele ili polja: \"opl 976 2026\"\r"
              "Kreirane baze: prodaja_976_2026, finansije_976_2026, materijal_976_2026\r"
              "Nisu kreirane: opl 976 2026\r"
              "Baze kreirate kasnije: \"Baze podataka firme\" pa \"Kreiraj bazu i tabele\".");
}

TEST_F(SpisakFirmi, BadRowsAreRefusedAndTheDatabasesWindowNeedsACompany) {
    TFormAzTabFirma spisak(dm, prompt);
    ASSERT_TRUE(spisak.otvori());
    spisak.FormShow();
    novaFirma(spisak, 975, "");
    // A row with an empty name is refused, and the row stays open.
    EXPECT_FALSE(spisak.potvrdi());
    EXPECT_EQ(prompt.messages.back(), "Naziv firme nije upisan.");
    // With the row unconfirmed, no company is focused, so the databases window does not open.
    EXPECT_FALSE(spisak.bazePodatakaFirme());
    EXPECT_EQ(prompt.messages.back(), "Nema nijedne firme u fokusu!");
    spisak.otkazi();
}

TEST_F(SpisakFirmi, TheDatabasesWindowShowsOneCompanyAndCreatesWhatIsListed) {
    dm.konekcija().execute("insert into " + globalTable("firma") +
                           "(id,naziv,tgodina) values (976,'Baze',2026)");
    TFormAzBaza baze(dm, 976, "Baze", prompt);
    EXPECT_EQ(baze.naslov(), "Ažuriranje baza podataka firme (976): Baze");
    // Before the window is shown the kinds are there for the drop-down of `vbid`.
    bool prodaja = false;
    for (const OpisPolja& opis : baze.opisiPolja())
        for (const auto& [natpis, vrijednost] : opis.izbori)
            prodaja = prodaja || (opis.kolona == "vbid" && natpis == "prodaja" && vrijednost == "1");
    EXPECT_TRUE(prodaja);
    baze.FormShow();
    EXPECT_TRUE(baze.podaci().isEmpty());
    baze.dodaj();
    // Creating databases is off while a row is being entered and becomes available once it is
    // confirmed.
    EXPECT_FALSE(baze.kreiranjeOmoguceno());
    EXPECT_EQ(baze.podaci().field("fid").asInt(), 976);
    baze.podaci().setField("naziv", "prodaja_976_2026");
    baze.podaci().setField("vbid", db::Value::of(std::int64_t{1}));
    baze.podaci().setField("godina", db::Value::of(std::int64_t{2026}));
    baze.podaci().setField("status", "tekuca");
    ASSERT_TRUE(baze.potvrdi());
    EXPECT_TRUE(baze.kreiranjeOmoguceno());
    EXPECT_EQ(baze.podaci().recordCount(), 1u);
    baze.kreirajBazuITabele();
    EXPECT_TRUE(postoji("prodaja_976_2026"));
    EXPECT_EQ(prompt.messages.back(), "Kreiranje baza i tabela završeno!");
    baze.zatvori();
    // Closing clears the company filter of the window's data.
    EXPECT_TRUE(baze.podaci().filter().empty());
}

} // namespace
