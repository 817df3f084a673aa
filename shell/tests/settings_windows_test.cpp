/*
 * Tests for two settings windows. `TFpostavkeFAKT` edits company settings kept in a sales
 * database's `parametar` table; `TFGlobPar` edits global settings kept in `gparametri`.
 * `SettingsWindow` connects the global module, creates `baza` and `gparametri`, and creates
 * `parametar` in a scratch database. Both modules are served by one `TDistributerParametara`,
 * through which `naServeru` writes as another workstation would. `CopyToOtherCompanies` registers
 * more scratch databases in `baza` to test copying a setting to every registered sales database.
 * `GlobalSettings` saves the listed global rows before each test and puts them back afterwards,
 * since the global database is shared.
 */
#include "core/data_module.h"
#include "core/dm_firma.h"
#include "core/firma.h"
#include "core/global_settings.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/paths.h"
#include "core/registar_postavki.h"
#include "core/table_ddl.h"
#include "core/tests/recording_panel.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "shell/globalni_parametri.h"
#include "shell/postavke_aplikacije.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

using namespace velmora;
using namespace velmora::shell;
using velmora::testing::RecordingPrompt;
using velmora::testing::ScratchDatabase;

// Company id of the `baza` rows these tests register; `SetUp` and `TearDown` delete by it.
constexpr int firmaId = 992;

// Reads every id/value pair into a map. Callers index it with `[]`, so a missing row reads as an
// empty string.
std::map<std::string, std::string> redovi(db::Connection& connection, const std::string& tabela) {
    std::map<std::string, std::string> rows;
    db::ResultSet result = connection.query("select id, value from " + tabela);
    for (std::size_t i = 0; i < result.size(); ++i)
        rows[result.at(i, "id").asString()] = result.at(i, "value").asString();
    return rows;
}

// The global data module on the global database and the company data module on a scratch prodaja
// database, both served by one parameter store.
class SettingsWindow : public ::testing::Test {
  protected:
    // The global connection comes first because the global database, and the tables the store
    // writes to, must exist before anything is read.
    void SetUp() override {
        ASSERT_TRUE(dmFirma.srediKonekciju(prompt));
        db::Connection& global = dmFirma.konekcija();
        global.execute("create database if not exists " + globalDatabase() + " character set=utf8");
        global.useDatabase(globalDatabase());
        for (const char* table : {"baza", "gparametri"})
            global.execute(creationStatements().at(table));
        // Removes `baza` rows left by an earlier run with this company id, so only this test's
        // registrations count.
        global.execute("delete from baza where fid=" + std::to_string(firmaId));
        prodaja.connect()->execute(creationStatements().at("parametar"));
        // `dbPr` must name the scratch database before `srediKonekciju` connects to it.
        dm1.dbPr = prodaja.name();
        ASSERT_TRUE(dm1.srediKonekciju(prompt));
        // Both modules share one store, so a value written through either is seen by both.
        dmFirma.postaviDistributera(&store);
        dm1.postaviDistributera(&store);
    }
    void TearDown() override {
        dmFirma.konekcija().execute("delete from " + globalTable("baza") +
                                    " where fid=" + std::to_string(firmaId));
    }

    // Registers a database as the current year (`'tekuca'`) of kind `vbid` 1; the copy test counts
    // `vbid=1` rows.
    void registruj(const std::string& naziv, int godina) {
        dmFirma.konekcija().execute("insert into " + globalTable("baza") +
                                    "(naziv,vbid,fid,godina,status) values(" +
                                    dmFirma.konekcija().quote(naziv) + ",1," + std::to_string(firmaId) + "," +
                                    std::to_string(godina) + ",'tekuca')");
    }
    // Current rows of the scratch `parametar` table.
    std::map<std::string, std::string> parametri() { return redovi(dm1.konekcija(), "parametar"); }
    // Writes through the shared store, behind the window's back, as another workstation would.
    void naServeru(const std::string& id, const std::string& value) { store.setParam(id, value); }

    ScratchDatabase prodaja{"pr"};
    TDM_firma dmFirma;
    TDataModule1 dm1;
    // Declared after `dmFirma` and `dm1`, so both connections exist when the store is built.
    TDistributerParametara store{&dmFirma.konekcija(), &dm1.konekcija()};
    RecordingPrompt prompt;
};

class ApplicationSettings : public SettingsWindow {
  protected:
    // Built after the fixture members it takes by reference.
    TFpostavkeFAKT prozor{dm1, store, dmFirma, prompt};
};

// Current month as a number without a leading zero: `tm_mon` counts from 0, so March gives 2 + 1,
// which is `"3"`.
std::string tekuciMjesec() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_mon + 1);
}

// Loading writes a row for every setting that has none, and leaves stored rows alone, including a
// stored empty value.
TEST_F(ApplicationSettings, UcitajWritesTheDefaultsOfMissingRowsAndKeepsStoredValues) {
    naServeru("faktura_ID", "7");
    naServeru("hcpSilentMode", "");
    prozor.ucitaj();

    auto rows = parametri();
    // Every setting of the window gets exactly one row.
    EXPECT_EQ(rows.size(), postavkeAplikacije().size()) << "one row for every setting of the window";
    struct Case {
        const char* id = nullptr;
        std::string value;
    } cases[] = {
        {"faktura_ID", "7"},
        {"hcpSilentMode", ""},
        {"OrganizacioniTip", "preduzece"},
        {"fiskalnaVarijanta", "tring"},
        {"ncZadnjeNabavkeIzKalk", "(\"00\",\"10\",\"101\")"},
        {"TRING_AnswerPath", "c:\\tring\\xml\\odgovori\\"},
        {"MEP1000_CommandPath", "c:\\temp\\"},
        {"uslovZaKontaZalihe", "101;120;132;133;511;6011;6012;6110;"},
        {"otkupMlijeka_standardniDok", "#10#"},
        {"defOsnovPrihodaZaKontKIF", "roba"},
        {"TREMOL_operatorId", ""},
        {"mjesecRada", tekuciMjesec()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rows[c.id], c.value) << c.id;
        EXPECT_EQ(prozor.polje(c.id), c.value) << c.id;
    }
    // Defaults written on load are not pending changes, so saving stays disabled.
    EXPECT_FALSE(prozor.snimiOmoguceno());
}

// The second edit puts back the loaded value, which cancels the first. A save with no pending
// change must write nothing, not even the values read at load.
TEST_F(ApplicationSettings, SavingWithoutChangesWritesNothingAndTheButtonStaysDisabled) {
    prozor.ucitaj();
    // Another workstation changes a setting meanwhile; a save that wrote anything would undo it.
    naServeru("faktura_ID", "drugi");
    prozor.promijeniPolje("virmanskoPl_ID", "3");
    prozor.promijeniPolje("virmanskoPl_ID", "2");
    EXPECT_FALSE(prozor.snimiOmoguceno()) << "typing the remembered value back is no change";
    prozor.snimi();
    // The value written from outside survives, which shows the save wrote no row.
    EXPECT_EQ(parametri()["faktura_ID"], "drugi");
    EXPECT_FALSE(prozor.snimiOmoguceno());
}

// A whole-number setting typed as anything else ("2,5" decimals, "dva") is refused naming it,
// and nothing of the save is written.
TEST_F(ApplicationSettings, AWholeNumberSettingRefusesOtherTextAndNothingIsWritten) {
    // The valid change to `faktura_ID` is pending together with the invalid one.
    prozor.ucitaj();
    prozor.promijeniPolje("faktura_ID", "11");
    // Comma decimals are text, not a whole number.
    prozor.promijeniPolje("FAKTURA_zaokruzenje", "2,5");
    EXPECT_FALSE(prozor.snimi());
    EXPECT_EQ(
        prompt.messages.back(),
        "Polje \"Cijenu zaokružiti na (broj decimala)\": \"2,5\" nije cijeli broj. Ništa nije snimljeno.");
    // Still the default, so the valid change was not written either: the save is all or nothing.
    EXPECT_EQ(parametri()["faktura_ID"], "1");
    prozor.promijeniPolje("FAKTURA_zaokruzenje", "3");
    // Once the invalid field is corrected, both pending changes are written.
    EXPECT_TRUE(prozor.snimi());
    EXPECT_EQ(parametri()["faktura_ID"], "11");
    EXPECT_EQ(parametri()["FAKTURA_zaokruzenje"], "3");
}

// Rows changed by someone else after loading must survive a save that touches only `faktura_ID`.
TEST_F(ApplicationSettings, OnlyTheChangedFieldIsWritten) {
    prozor.ucitaj();
    naServeru("predracun_ID", "tuđe");
    naServeru("putDoLoga", "c:\\tuđe.bmp");
    prozor.promijeniPolje("faktura_ID", "11");
    EXPECT_TRUE(prozor.snimiOmoguceno());
    prozor.snimi();
    auto rows = parametri();
    EXPECT_EQ(rows["faktura_ID"], "11");
    EXPECT_EQ(rows["predracun_ID"], "tuđe");
    EXPECT_EQ(rows["putDoLoga"], "c:\\tuđe.bmp");
    EXPECT_FALSE(prozor.snimiOmoguceno()) << "the saved value is the remembered one now";
}

// Field value to radio index. Numeric groups use the number, with -1 for out-of-range or empty. An
// unknown or empty fiscal variant falls to 0 (`tring`), while an unknown
// `defOsnovPrihodaZaKontKIF` gives -1.
TEST_F(ApplicationSettings, RadioGroupsFollowTheirFields) {
    struct Case {
        const char* grupa = nullptr;
        const char* vrijednost = nullptr;
        int izbor;
    } cases[] = {
        {"biraSeArtikalPo", "0", 0},
        {"biraSeArtikalPo", "3", 3},
        {"biraSeArtikalPo", "4", -1},
        {"biraSeArtikalPo", "", -1},
        {"fiskalnaVarijanta", "tring", 0},
        {"fiskalnaVarijanta", "fiskal-1", 1},
        {"fiskalnaVarijanta", "hcp", 2},
        {"fiskalnaVarijanta", "tremol", 3},
        {"fiskalnaVarijanta", "nema", 4},
        {"fiskalnaVarijanta", "epson", 0},
        {"fiskalnaVarijanta", "", 0},
        {"sadrzajDokumenta", "artikli", 0},
        {"sadrzajDokumenta", "usluge", 1},
        {"sadrzajDokumenta", "sve", 2},
        {"OrganizacioniTip", "preduzece", 0},
        {"OrganizacioniTip", "udruzenje", 1},
        {"OrganizacioniTip", "obrt", 2},
        {"defOsnovPrihodaZaKontKIF", "usluge-bez-PDV", 3},
        {"defOsnovPrihodaZaKontKIF", "ostalo-bez-PDV", 5},
        {"defOsnovPrihodaZaKontKIF", "roba bez PDV", -1},
    };
    for (const Case& c : cases) {
        // Works without `ucitaj`; the groups read the field text as set.
        prozor.promijeniPolje(c.grupa, c.vrijednost);
        EXPECT_EQ(prozor.izborGrupe(c.grupa), c.izbor) << c.grupa << " = \"" << c.vrijednost << "\"";
    }
}

// Choosing writes the group's text. Some groups read more than one text as one index: `"sve"` and
// `"kombinovano"` both give 2, and `"obrt"` and `"samostalnaDjelatnost"` both give 2, but choosing
// writes only the second of each. A fiscal choice also switches to that device's sub-page.
TEST_F(ApplicationSettings, ChoosingInARadioGroupWritesItsField) {
    struct Case {
        const char* grupa = nullptr;
        int izbor;
        const char* vrijednost = nullptr;
        const char* podstranica = nullptr;
    } cases[] = {
        {"fiskalnaVarijanta", 1, "fiskal-1", "MEP-1000"},
        {"fiskalnaVarijanta", 2, "hcp", "HCP"},
        {"fiskalnaVarijanta", 3, "tremol", "TREMOL"},
        {"fiskalnaVarijanta", 4, "nema", "nema"},
        {"fiskalnaVarijanta", 0, "tring", "TRING"},
        {"biraSeArtikalPo", 2, "2", nullptr},
        {"sadrzajDokumenta", 2, "kombinovano", nullptr},
        {"OrganizacioniTip", 2, "samostalnaDjelatnost", nullptr},
        {"OrganizacioniTip", 1, "udruzenje", nullptr},
        {"defOsnovPrihodaZaKontKIF", 4, "ostalo", nullptr},
    };
    for (const Case& c : cases) {
        prozor.izaberi(c.grupa, c.izbor);
        EXPECT_EQ(prozor.polje(c.grupa), c.vrijednost) << c.grupa << " " << c.izbor;
        EXPECT_EQ(prozor.izborGrupe(c.grupa), c.izbor) << c.grupa << " " << c.izbor;
        if (c.podstranica) {
            EXPECT_EQ(prozor.vidljivaPodstranica(), c.podstranica) << c.izbor;
        }
    }
    // Any of these choices leaves a pending change, so saving is enabled.
    EXPECT_TRUE(prozor.snimiOmoguceno());
}

// With a document open the window holds back the settings the document keeps, says why, and
// changes and saves the others, the fiscal device among them.
TEST_F(ApplicationSettings, AnOpenDocumentHoldsBackOnlyTheSettingsItKeeps) {
    prozor.ucitaj();
    // Before `zadrziZaOtvoreniDokument`, no reason text is shown.
    EXPECT_TRUE(prozor.zastoZadrzane().empty()) << "nothing is held without a document";
    prozor.zadrziZaOtvoreniDokument();
    EXPECT_NE(prozor.zastoZadrzane().find("Dok je dokument otvoren"), std::string_view::npos);
    const struct {
        const char* id;
        const char* upisano;
        bool zadrzana;
    } slucajevi[] = {
        {"faktura_ID", "9", true},
        {"reklamacija_ID", "8", true},
        {"FAKTURA_zaokruzenje", "4", true},
        {"sadrzajDokumenta", "usluge", true},
        {"dokumenti_koriste_NC", "#1#", true},
        {"fiskalnaVarijanta", "nema", false},
        {"otvorenPopust", "da", false},
        {"virmanskoPl_ID", "3", false},
    };
    for (const auto& s : slucajevi) {
        // A held field must keep this value; a free field takes the new text.
        const std::string prije = prozor.polje(s.id);
        prozor.promijeniPolje(s.id, s.upisano);
        EXPECT_EQ(prozor.zadrzana(s.id), s.zadrzana) << s.id;
        EXPECT_EQ(prozor.polje(s.id), s.zadrzana ? prije : s.upisano) << s.id;
    }
    // Choosing in the radio group of a held field is refused as well.
    prozor.izaberi("sadrzajDokumenta", 1);
    EXPECT_EQ(prozor.polje("sadrzajDokumenta"), "artikli") << "nor through its radio group";
    // The save goes through, writing only the free fields; the held `faktura_ID` keeps its default
    // `"1"`.
    ASSERT_TRUE(prozor.snimi());
    auto rows = parametri();
    EXPECT_EQ(rows["fiskalnaVarijanta"], "nema");
    EXPECT_EQ(rows["faktura_ID"], "1");
    EXPECT_EQ(rows["sadrzajDokumenta"], "artikli");
}

// Checks the tables the window is built from. Every radio group matches a setting, every setting's
// tab exists, and only fiscal-device settings have a sub-page. The sub-page order matches the
// fiscal radio indexes 0–4 used above.
TEST_F(ApplicationSettings, EveryRadioGroupMirrorsAFieldOfTheWindowAndTheSubPagesAreTheDevices) {
    for (const RadioGrupa& grupa : radioGrupePostavki())
        EXPECT_TRUE(std::any_of(postavkeAplikacije().begin(), postavkeAplikacije().end(),
                                [&](const PostavkaAplikacije& p) { return p.id == grupa.id; }))
            << grupa.id;
    for (const PostavkaAplikacije& p : postavkeAplikacije()) {
        EXPECT_NE(std::find(karticePostavki().begin(), karticePostavki().end(), p.kartica),
                  karticePostavki().end())
            << p.id;
        if (!p.podstranica.empty()) {
            EXPECT_EQ(p.kartica, kartica::fiskalniUredjaji) << p.id;
            auto podstranice = fiskalnePodstranice();
            EXPECT_NE(std::find(podstranice.begin(), podstranice.end(), p.podstranica), podstranice.end())
                << p.id;
        }
    }
    EXPECT_EQ(fiskalnePodstranice(),
              (std::vector<std::string_view>{"TRING", "MEP-1000", "HCP", "TREMOL", "nema"}));
}

// The window lists exactly the registry's company settings that have a page, in the
// registry's order, and a missing row takes the registry's default, whatever is stored beside it.
TEST_F(ApplicationSettings, TheWindowShowsTheRegisteredCompanySettingsAndWritesTheirDefaults) {
    // The company settings with a tab, in registry order, which the window list must equal
    // exactly.
    std::vector<std::string_view> uRegistru;
    for (const Postavka& p : registarPostavki())
        if (p.spremiste == Spremiste::firma && !p.kartica.empty()) uRegistru.push_back(p.id);
    std::vector<std::string_view> uProzoru;
    for (const PostavkaAplikacije& p : postavkeAplikacije())
        uProzoru.push_back(p.id);
    EXPECT_EQ(uProzoru, uRegistru);
    // `postavkaAplikacije` throws `invalid_argument` for a registered setting that the window does
    // not show.
    EXPECT_THROW(postavkaAplikacije("kontaMP"), std::invalid_argument) << "a setting without a page";
    EXPECT_THROW(postavkaAplikacije("omoguciMinimiziranje"), std::invalid_argument) << "a global setting";

    // A stored value must survive loading while every other setting takes its default.
    naServeru("faktura_ID", "9");
    prozor.ucitaj();
    auto rows = parametri();
    for (const PostavkaAplikacije& p : postavkeAplikacije()) {
        if (p.id == "faktura_ID") continue;
        ASSERT_TRUE(rows.contains(std::string(p.id))) << p.id;
        EXPECT_EQ(rows[std::string(p.id)], pocetnaVrijednost(p)) << p.id;
        EXPECT_EQ(prozor.polje(p.id), pocetnaVrijednost(p)) << p.id;
    }
    EXPECT_EQ(rows["faktura_ID"], "9");
    // `kontaMP` is a company setting without a page, so loading must not create its row.
    EXPECT_FALSE(rows.contains("kontaMP")) << "the window writes only what it shows";
}

// The kind must agree with the data: a yes/no setting has default `da` or `ne`. A setting whose id
// names a path or folder, or is `putDoLoga`, is a folder or picture kind.
TEST_F(ApplicationSettings, EveryYesNoSettingDefaultsToDaOrNeAndEveryPathSettingIsAFolderOrPicture) {
    for (const PostavkaAplikacije& p : postavkeAplikacije()) {
        const bool daNeDefault = p.pocetna == "da" || p.pocetna == "ne";
        EXPECT_EQ(p.vrsta == VrstaPostavke::daNe, daNeDefault) << p.id;
        const bool putanja = p.id.find("Path") != std::string_view::npos ||
                             p.id.find("Folder") != std::string_view::npos || p.id == "putDoLoga";
        EXPECT_EQ(p.vrsta == VrstaPostavke::folder || p.vrsta == VrstaPostavke::slika, putanja) << p.id;
    }
    EXPECT_EQ(postavkaAplikacije("putDoLoga").vrsta, VrstaPostavke::slika);
    EXPECT_THROW(postavkaAplikacije("nemaTakve"), std::invalid_argument);
}

// Fields: loaded text, whether the box starts ticked, final tick, resulting field text, whether
// saving is enabled. `"DA"` reads as ticked, and ticking back keeps `"DA"` with nothing to save. A
// real change writes lowercase `da` or `ne`, as with `"Ne"` ticked, which becomes `"da"`.
TEST_F(ApplicationSettings, YesNoIsReadInAnyCaseAndTickingBackRestoresTheLoadedText) {
    struct Slucaj {
        const char* ucitano;
        bool otkvaceno;
        bool kvaci;
        const char* polje;
        bool snimiti;
    } slucajevi[] = {
        {"DA", true, false, "ne", true},   {"DA", true, true, "DA", false}, {"Ne", false, true, "da", true},
        {"Ne", false, false, "Ne", false}, {"", false, true, "da", true},   {"", false, false, "", false},
    };
    for (const Slucaj& c : slucajevi) {
        // Stored through the store before each load, so each case starts from its own loaded text.
        naServeru("otvorenPopust", c.ucitano);
        prozor.ucitaj();
        EXPECT_EQ(prozor.daNe("otvorenPopust"), c.otkvaceno) << c.ucitano;
        // Setting the opposite first makes the final call a return to the state the case names.
        prozor.postaviDaNe("otvorenPopust", !c.kvaci);
        prozor.postaviDaNe("otvorenPopust", c.kvaci);
        EXPECT_EQ(prozor.polje("otvorenPopust"), c.polje) << c.ucitano << " " << c.kvaci;
        EXPECT_EQ(prozor.snimiOmoguceno(), c.snimiti) << c.ucitano << " " << c.kvaci;
    }
}

// A chosen folder ends in a separator only when the setting's default does: `TRING_CommandPath`
// gets a trailing `"/"`, `hcpOsnovniFolder` none.
TEST_F(ApplicationSettings, ChosenPathBecomesTheValueAFolderEndingAsItsDefaultDoes) {
    prozor.ucitaj();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velmora-izbor";
    EXPECT_TRUE(prozor.izaberiPutanju("TRING_CommandPath", folder / ""));
    EXPECT_EQ(prozor.polje("TRING_CommandPath"), folder.string() + "/") << "default \"c:\\tring\\xml\\\"";
    EXPECT_TRUE(prozor.izaberiPutanju("hcpOsnovniFolder", folder));
    EXPECT_EQ(prozor.polje("hcpOsnovniFolder"), folder.string()) << "default \"c:\\hcp\"";
    EXPECT_TRUE(prozor.izaberiPutanju("putDoLoga", folder / "logo.png"));
    EXPECT_EQ(prozor.polje("putDoLoga"), (folder / "logo.png").string());
    EXPECT_TRUE(prompt.messages.empty());

    // 121 characters, over the 100-character limit, so the choice is refused and the old value
    // kept.
    const std::string predugo = "/" + std::string(120, 'x');
    EXPECT_FALSE(prozor.izaberiPutanju("TREMOL_AnswerPath", predugo));
    EXPECT_EQ(prozor.polje("TREMOL_AnswerPath"), "c:\\tremol\\xml\\odgovori\\") << "kept";
    // The refusal produces exactly one message naming the limit.
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.messages[0].find("100 znakova"), std::string::npos) << prompt.messages[0];
}

// The chooser starts in the nearest existing folder of the value. An empty value, or one that
// climbs out of the data folder with `..`, starts in the data folder.
TEST_F(ApplicationSettings, ChooserStartsInTheFolderTheValueNamesOrTheNearestThatExists) {
    prozor.ucitaj();
    const std::filesystem::path postoji = std::filesystem::temp_directory_path();
    prozor.promijeniPolje("TRING_CommandPath", (postoji / "nema" / "ni ovog").string() + "/");
    EXPECT_EQ(prozor.pocetnaPutanja("TRING_CommandPath"), postoji);
    prozor.promijeniPolje("putDoLoga", "");
    EXPECT_EQ(prozor.pocetnaPutanja("putDoLoga"), dataFolder());
    prozor.promijeniPolje("hcpOsnovniFolder", "c:\\..\\..\\etc");
    EXPECT_EQ(prozor.pocetnaPutanja("hcpOsnovniFolder"), dataFolder())
        << "a path out of the data folder is not followed";
}

// Keeps every status line shown, in order.
class StatusZaTest : public StatusnaLinija {
  public:
    void prikazi(const std::string& tekst) override { linije.push_back(tekst); }
    // The lines about this test's company only: other tests may have registered databases too.
    std::vector<std::string> nasi() const {
        // The prefix ends in a blank, so company 992 does not also match the lines of an id such
        // as 9920.
        std::vector<std::string> ours;
        for (const std::string& line : linije)
            if (line.starts_with("FIRMA:" + std::to_string(firmaId) + " ")) ours.push_back(line);
        return ours;
    }
    std::vector<std::string> linije;
};

class CopyToOtherCompanies : public ApplicationSettings {
  protected:
    // The window's own database is registered as 2026 and two more as 2025 and 2024, each with a
    // `parametar` table. The window is then loaded.
    void SetUp() override {
        ApplicationSettings::SetUp();
        registruj(prodaja.name(), 2026);
        for (const ScratchDatabase* other : {&other1, &other2}) {
            other->connect()->execute(creationStatements().at("parametar"));
            registruj(other->name(), other == &other1 ? 2025 : 2024);
        }
        prozor.ucitaj();
    }
    // A missing row reads as an empty string.
    std::string uBazi(const ScratchDatabase& db, const std::string& id) {
        return redovi(*db.connect(), "parametar")[id];
    }

    ScratchDatabase other1{"o1"}, other2{"o2"};
    velmora::testing::RecordingPanel panel;
    StatusZaTest status;
};

TEST_F(CopyToOtherCompanies, CtrlSSavesThePendingChangeAndCopiesItToEveryOtherProdajaDatabase) {
    prozor.promijeniPolje("faktura_ID", "44");
    // Counted from `baza` rather than fixed, because other tests or companies may have `vbid=1`
    // databases registered as well.
    const std::size_t ostalih =
        dmFirma.konekcija()
            .query("select * from " + globalTable("baza") + " where vbid=1 and naziv<>" +
                   dmFirma.konekcija().quote(prodaja.name()))
            .size();
    // One yes for the copy question and one for the count confirmation.
    prompt.answers = {true, true};

    // The `LE_` control of a setting tells `ctrlS` which setting to copy.
    EXPECT_TRUE(prozor.ctrlS("LE_faktura_ID", panel));
    ASSERT_EQ(prompt.questions.size(), 2u);
    EXPECT_EQ(prompt.questions[0],
              "Da li želite da ovaj parametar kopirate u tekuće godine svih ostalih firmi?");
    EXPECT_EQ(prompt.questions[1], "Promjene obuhvataju " + std::to_string(ostalih) + " baza. Nastaviti?");
    // The pending change is saved in the window's own database before copying, so the copy reads
    // the new value.
    EXPECT_EQ(parametri()["faktura_ID"], "44") << "saved before the copy reads it";
    EXPECT_FALSE(prozor.snimiOmoguceno());
    for (const ScratchDatabase* other : {&other1, &other2}) {
        EXPECT_EQ(uBazi(*other, "faktura_ID"), "44") << other->name();
        EXPECT_NE(std::find(panel.lines.begin(), panel.lines.end(),
                            "Dodajem odabrani parametar u bazu \"" + other->name() + "\""),
                  panel.lines.end());
    }
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"Kopiranje završeno!"});
}

// An `RG_` radio-group control selects its setting too; index 2 is written as `hcp`.
TEST_F(CopyToOtherCompanies, CtrlSOnARadioGroupCopiesItsSetting) {
    prozor.izaberi("fiskalnaVarijanta", 2);
    prompt.answers = {true, true};
    EXPECT_TRUE(prozor.ctrlS("RG_fiskalnaVarijanta", panel));
    EXPECT_EQ(uBazi(other1, "fiskalnaVarijanta"), "hcp");
}

// Declining the first question stops everything: no save, no copy, the change stays pending, yet
// the key press counts as handled.
TEST_F(CopyToOtherCompanies, CtrlSDeclinedSavesNothingButIsConsumed) {
    prozor.promijeniPolje("faktura_ID", "44");
    prompt.answers = {false};
    EXPECT_TRUE(prozor.ctrlS("LE_faktura_ID", panel));
    EXPECT_EQ(prompt.questions.size(), 1u);
    EXPECT_EQ(parametri()["faktura_ID"], "1");
    EXPECT_TRUE(prozor.snimiOmoguceno());
    EXPECT_EQ(uBazi(other1, "faktura_ID"), "");
}

// A control that is not a setting, or no control, leaves Ctrl+S to others and asks nothing.
TEST_F(CopyToOtherCompanies, CtrlSElsewhereIsPassedOn) {
    EXPECT_FALSE(prozor.ctrlS("BitBtn1", panel));
    EXPECT_FALSE(prozor.ctrlS("", panel));
    EXPECT_TRUE(prompt.questions.empty());
}

TEST_F(CopyToOtherCompanies, PopUpWritesTheFieldTextIntoEveryProdajaDatabaseAndReportsEach) {
    // Registered in `baza`, but no database with this name is created, so writing to it produces
    // the error line.
    const std::string nema = "t_nema_" + std::to_string(firmaId);
    registruj(nema, 2023);
    // The value contains double quotes, so it must reach each database unchanged.
    prozor.promijeniPolje("TRING_operatorId", "operater \"7\"");

    prozor.kopirajUOstaleFirme("LE_TRING_operatorId", status);

    const std::string fid = "FIRMA:" + std::to_string(firmaId);
    std::vector<std::string> expected = {
        fid + " GODINA:2026 BAZA:" + prodaja.name() + "...OK!",
        fid + " GODINA:2025 BAZA:" + other1.name() + "...OK!",
        fid + " GODINA:2024 BAZA:" + other2.name() + "...OK!",
        fid + " GODINA:2023 BAZA:" + nema + "...GREŠKA!",
    };
    auto ours = status.nasi();
    // All lines share the prefix up to the year, so sorting in descending order puts them 2026,
    // 2025, 2024, 2023, matching `expected`.
    std::sort(ours.begin(), ours.end(), std::greater<>());
    EXPECT_EQ(ours, expected);
    // The window's own database is written too, not only the others.
    for (const ScratchDatabase* db : {&prodaja, &other1, &other2})
        EXPECT_EQ(uBazi(*db, "TRING_operatorId"), "operater \"7\"") << db->name();
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"PRENOS PARAMETRA ZAVRŠEN!"});
}

// The pop-up copy needs a focused `LE_` field of a known setting; a radio group, an unknown
// setting or another control only gets the message and no status lines.
TEST_F(CopyToOtherCompanies, PopUpNeedsAFocusedValueField) {
    for (const char* control : {"", "RG_fiskalnaVarijanta", "LE_nepostojeci", "BitBtn1"}) {
        prompt.messages.clear();
        prozor.kopirajUOstaleFirme(control, status);
        EXPECT_EQ(prompt.messages,
                  std::vector<std::string>{
                      "Kućica sa vrijednošću parametra mora biti fokusirana prilikom desnog klika!"})
            << control;
    }
    EXPECT_TRUE(status.linije.empty());
}

// The global settings the window writes; each test puts back what was there before.
const std::vector<std::string> globalniIds = {
    "vecaRezolucijaEkrana", "zajednickaTabelaArtikala_fid", "konvZnakovaZaDos",  "omoguciMinimiziranje",
    "TEVOS_osnovnaBoja",    "Tarsin_vidiUkupneTroskove",    "Tarsin_vidiUkupno", "identBrojPartneraObavezan",
};

class GlobalSettings : public SettingsWindow {
  protected:
    // The rows found are saved before deletion, so each test starts from no stored rows of these
    // ids.
    void SetUp() override {
        SettingsWindow::SetUp();
        sacuvano = zatecenoStanje();
        obrisi();
    }
    // Deletes what the test wrote, then reinserts the saved rows as id/value pairs.
    void TearDown() override {
        obrisi();
        db::Connection& global = dmFirma.konekcija();
        for (const auto& [id, value] : sacuvano)
            global.execute("insert into " + globalTable("gparametri") + " values(" + global.quote(id) + "," +
                           global.quote(value) + ")");
        SettingsWindow::TearDown();
    }
    // Also removes the numbered pieces a long value is split into, such as
    // `dodatniAlijasiZaVirmane0`.
    void obrisi() {
        db::Connection& global = dmFirma.konekcija();
        global.execute("delete from " + globalTable("gparametri") + " where id in (" + listaIds() +
                       ") or id like " + global.quote("dodatniAlijasiZaVirmane%"));
    }
    // Quoted, comma-separated ids for the `in (...)` clause.
    std::string listaIds() {
        std::string list;
        for (const std::string& id : globalniIds)
            list += (list.empty() ? "" : ",") + dmFirma.konekcija().quote(id);
        return list;
    }
    // Only the watched ids and the alias pieces, so rows of other global settings are neither
    // saved nor compared.
    std::map<std::string, std::string> zatecenoStanje() {
        std::map<std::string, std::string> rows;
        for (auto& [id, value] : redovi(dmFirma.konekcija(), globalTable("gparametri")))
            if (std::find(globalniIds.begin(), globalniIds.end(), id) != globalniIds.end() ||
                id.starts_with("dodatniAlijasiZaVirmane"))
                rows[id] = value;
        return rows;
    }

    std::map<std::string, std::string> sacuvano;
    GlobalnePostavke postavke;
};

TEST_F(GlobalSettings, ScaleFactorStepsStayWithinOneAndTwo) {
    struct Case {
        const char* name = nullptr;
        double start;
        char button;
        const char* shown = nullptr;
        bool rescaled;
    } cases[] = {
        {"up_to_the_top", 1.95, '+', "2,00", true}, {"top_stays", 2.00, '+', "2,00", false},
        {"bottom_stays", 1.00, '-', "1,00", false}, {"down_to_the_bottom", 1.05, '-', "1,00", true},
        {"middle_up", 1.50, '+', "1,55", true},     {"off_step_near_the_top", 1.97, '+', "1,97", false},
    };
    for (const Case& c : cases) {
        postavke.koeficijentUvecanja = c.start;
        // No rescale callback is given at construction; one is set just below.
        TFGlobPar prozor(dmFirma, postavke, nullptr);
        std::optional<std::pair<double, double>> rescale;
        prozor.postaviSkaliranjeProzora([&](double stari, double novi) { rescale = {stari, novi}; });
        c.button == '+' ? prozor.plus() : prozor.minus();
        EXPECT_EQ(prozor.koeficijentTekst(), c.shown) << c.name;
        ASSERT_EQ(rescale.has_value(), c.rescaled) << c.name;
        if (rescale) {
            EXPECT_DOUBLE_EQ(rescale->first, c.start) << c.name;
            EXPECT_DOUBLE_EQ(rescale->second, prozor.koeficijent()) << c.name;
        }
    }
}

// After 20 accepted steps from 1.0 the factor is exactly 2.0, with no drift from summing; the five
// further presses are refused.
TEST_F(GlobalSettings, TwentyStepsFromOneReachTwoExactly) {
    TFGlobPar prozor(dmFirma, postavke, nullptr);
    for (int i = 0; i < 25; ++i)
        prozor.plus();
    EXPECT_EQ(prozor.koeficijentTekst(), "2,00");
    EXPECT_EQ(prozor.koeficijent(), 2.0);
}

// `fid` `"0"` or text means no shared catalogue and company 1. A number means shared, capped at
// 200, so 250 becomes 200. Colour names are read in any case, with unknown ones mapping to 0. The
// Tarsin flags stay true unless stored as `"ne"` in any case.
TEST_F(GlobalSettings, ValuesShownFromMemoryAndFromTheStore) {
    struct Case {
        const char* name = nullptr;
        std::string fid;
        std::map<std::string, std::string> stored;
        bool zajednicki;
        int firma;
        int boja;
        bool troskovi, ukupno;
    } cases[] = {
        {"nothing_stored", "0", {}, false, 1, 0, true, true},
        {"shared_5_grey",
         "5",
         {{"TEVOS_osnovnaBoja", "SIVA"}, {"Tarsin_vidiUkupno", "ne"}},
         true,
         5,
         1,
         true,
         false},
        {"not_a_number_blue",
         "x5",
         {{"TEVOS_osnovnaBoja", "plava"}, {"Tarsin_vidiUkupneTroskove", "ne"}},
         false,
         1,
         2,
         false,
         true},
        {"beyond_200_unknown_colour",
         "250",
         {{"TEVOS_osnovnaBoja", "zelena"}, {"Tarsin_vidiUkupno", "NE"}},
         true,
         200,
         0,
         true,
         true},
    };
    for (const Case& c : cases) {
        // Each case starts with none of the watched rows stored.
        obrisi();
        for (const auto& [id, value] : c.stored)
            store.uGlobPar(id, value);
        postavke.zajednickaTabelaArtikala_fid = c.fid;
        TFGlobPar prozor(dmFirma, postavke, nullptr);
        // Reading the values for display must not add or change rows.
        EXPECT_EQ(zatecenoStanje(), c.stored) << c.name << ": opening the window writes nothing";
        EXPECT_EQ(prozor.zajednickiSifrarnik, c.zajednicki) << c.name;
        EXPECT_EQ(prozor.firmaSifrarnika, c.firma) << c.name;
        EXPECT_EQ(prozor.semaBoje, c.boja) << c.name;
        EXPECT_EQ(prozor.tarsinUkupniTroskovi, c.troskovi) << c.name;
        EXPECT_EQ(prozor.tarsinUkupno, c.ukupno) << c.name;
    }
}

TEST_F(GlobalSettings, StandardAliasesReplaceTheTextAndAreStoredAsALongValue) {
    // Stored as a long value, which the store keeps in numbered pieces.
    store.uGlobParVL("dodatniAlijasiZaVirmane", "stari alijas");
    TFGlobPar prozor(dmFirma, postavke, nullptr);
    // Reading adds a blank after each piece, hence the trailing blank.
    EXPECT_EQ(prozor.alijasi, "stari alijas ");
    prozor.postaviStandardneAlijase();
    const std::string standard =
        "dnto1+dntp1+dntp4 as ukupDoprPIO, sum(s.dosnovica*#ustDZO#/100)*#stDZOKAN#/100 as dzoKAN, "
        "sum(s.dosnovica*#ustDON#/100)*#stDONKAN#/100 as donKAN, (dnto2+dntp2+dntp5)*#stDZOFED#/100 as "
        "dzoFED, "
        "(dnto3+dntp3)*#stDONFED#/100 as donFED";
    EXPECT_EQ(prozor.alijasi, standard);
    prozor.snimi();
    EXPECT_EQ(dmFirma.konekcija()
                  .query("select * from " + globalTable("gparametri") +
                         " where id in "
                         "('dodatniAlijasiZaVirmane0','dodatniAlijasiZaVirmane1','dodatniAlijasiZaVirmane2')")
                  .size(),
              3u);
    // The first piece ends after the full stop of the second "sum(s." (the last break within
    // 100 characters), the second after a blank; reading puts a blank after every piece.
    std::string readBack = standard;
    readBack.insert(standard.rfind("sum(s.") + 6, " ");
    // A new window reads the pieces back from the store, not from memory.
    EXPECT_EQ(TFGlobPar(dmFirma, postavke, nullptr).alijasi, readBack + " ");
}

// `snimi` writes every setting and updates memory. With 3 steps the factor is 1.15, stored as
// `"1,15"`, and the main window is rescaled from 1.0. Colour index 2 is written `"plava"` and 0
// `"system"`. An unshared catalogue is stored as `"0"`, whatever company number is set.
TEST_F(GlobalSettings, SnimiStoresEverySettingAndUpdatesMemory) {
    struct Case {
        const char* name = nullptr;
        int koraci;
        bool zajednicki;
        int firma;
        std::string konverzija;
        bool minimiziranje;
        int boja;
        bool troskovi, ukupno, identBroj;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"all_on",
         3,
         true,
         7,
         "8toA",
         true,
         2,
         false,
         true,
         true,
         {{"vecaRezolucijaEkrana", "1,15"},
          {"zajednickaTabelaArtikala_fid", "7"},
          {"konvZnakovaZaDos", "8toA"},
          {"omoguciMinimiziranje", "da"},
          {"TEVOS_osnovnaBoja", "plava"},
          {"Tarsin_vidiUkupneTroskove", "ne"},
          {"Tarsin_vidiUkupno", "da"},
          {"identBrojPartneraObavezan", "da"}}},
        {"all_off",
         0,
         false,
         7,
         "ne",
         false,
         0,
         true,
         false,
         false,
         {{"vecaRezolucijaEkrana", "1,00"},
          {"zajednickaTabelaArtikala_fid", "0"},
          {"konvZnakovaZaDos", "ne"},
          {"omoguciMinimiziranje", "ne"},
          {"TEVOS_osnovnaBoja", "system"},
          {"Tarsin_vidiUkupneTroskove", "da"},
          {"Tarsin_vidiUkupno", "ne"},
          {"identBrojPartneraObavezan", "ne"}}},
    };
    for (const Case& c : cases) {
        GlobalnePostavke memory;
        std::optional<std::pair<double, double>> mainWindow;
        // The main-window rescale callback is given at construction here and is expected to be
        // called by `snimi`.
        TFGlobPar prozor(dmFirma, memory, [&](double stari, double novi) { mainWindow = {stari, novi}; });
        for (int i = 0; i < c.koraci; ++i)
            prozor.plus();
        prozor.zajednickiSifrarnik = c.zajednicki;
        prozor.firmaSifrarnika = c.firma;
        prozor.konverzija = c.konverzija;
        prozor.minimiziranje = c.minimiziranje;
        prozor.semaBoje = c.boja;
        prozor.tarsinUkupniTroskovi = c.troskovi;
        prozor.tarsinUkupno = c.ukupno;
        prozor.identBrojPartneraObavezan = c.identBroj;
        prozor.snimi();

        auto stored = zatecenoStanje();
        for (const auto& [id, value] : c.expected)
            EXPECT_EQ(stored[id], value) << c.name << " " << id;
        // For example, 3 steps give 1.0 + 0.15 = 1.15.
        const double factor = 1.0 + 0.05 * c.koraci;
        EXPECT_DOUBLE_EQ(memory.koeficijentUvecanja, factor) << c.name;
        ASSERT_TRUE(mainWindow.has_value()) << c.name;
        EXPECT_DOUBLE_EQ(mainWindow->first, 1.0) << c.name;
        EXPECT_DOUBLE_EQ(mainWindow->second, factor) << c.name;
        EXPECT_EQ(memory.konvZnakovaZaDos, c.konverzija) << c.name;
        EXPECT_EQ(memory.omoguciMinimiziranje, c.minimiziranje) << c.name;
        EXPECT_EQ(memory.identBrojPartneraObavezan, c.identBroj) << c.name;
        // Memory keeps the shared-catalogue id from load, even though the new one is stored.
        EXPECT_EQ(memory.zajednickaTabelaArtikala_fid, "0")
            << c.name << ": the shared catalogue waits for a new start";
    }
}

// With none of its rows stored, reading the global settings writes the registered default of
// those it fills in, memory holds the registered defaults and the window shows them.
TEST_F(GlobalSettings, MissingGlobalRowsTakeTheRegisteredDefaults) {
    // `SetUp` deleted every watched row, so each value here comes from the registry's defaults.
    const GlobalnePostavke procitano = ucitajGlobalnePostavke(dmFirma, TFirma{});
    auto rows = redovi(dmFirma.konekcija(), globalTable("gparametri"));
    for (const char* id : {"zajednickaTabelaArtikala_fid", "vecaRezolucijaEkrana", "omoguciMinimiziranje",
                           "konvZnakovaZaDos"}) {
        EXPECT_EQ(nadjiPostavku(id).spremiste, Spremiste::globalno) << id;
        EXPECT_EQ(rows[id], pocetnaVrijednost(id)) << id;
    }
    EXPECT_EQ(procitano.zajednickaTabelaArtikala_fid, pocetnaVrijednost("zajednickaTabelaArtikala_fid"));
    EXPECT_EQ(procitano.koeficijentUvecanja, pocetniDecimalniBroj("vecaRezolucijaEkrana"));
    EXPECT_EQ(procitano.omoguciMinimiziranje, pocetnoDaNe("omoguciMinimiziranje"));
    EXPECT_EQ(procitano.konvZnakovaZaDos, pocetnaVrijednost("konvZnakovaZaDos"));
    EXPECT_EQ(procitano.identBrojPartneraObavezan, pocetnoDaNe("identBrojPartneraObavezan"));
    EXPECT_EQ(procitano.osnovnaBoja, pocetnaVrijednost("TEVOS_osnovnaBoja"));

    // The window is built on the fixture's `postavke`, untouched by the read above; its factor
    // text is `"1,00"` and the catalogue is not shared, since the id is `"0"`.
    TFGlobPar prozor(dmFirma, postavke, nullptr);
    EXPECT_EQ(prozor.koeficijentTekst(), "1,00");
    EXPECT_EQ(prozor.tarsinUkupniTroskovi, pocetnoDaNe("Tarsin_vidiUkupneTroskove"));
    EXPECT_EQ(prozor.tarsinUkupno, pocetnoDaNe("Tarsin_vidiUkupno"));
    EXPECT_FALSE(prozor.zajednickiSifrarnik);
    // Every yes/no setting the window edits must be registered as global.
    for (const DaNeGlobalno& d : TFGlobPar::daNePostavke())
        EXPECT_EQ(nadjiPostavku(d.id).spremiste, Spremiste::globalno) << d.id;
}

} // namespace
