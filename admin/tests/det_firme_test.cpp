/*
 * Tests the company details window TDetFirme against a live server. Companies 931 and 932 of 2026
 * are registered once per suite with registrujFirmu; id 933 serves the cases whose prodaja
 * database is missing or unregistered. SetUp deletes a fixed set of settings in both companies'
 * prodaja databases, so each test starts from the same rows. The import tests run once for each of
 * the two workbook fixtures, one xlsx and one xls.
 */
#include "admin/det_firme.h"
#include "core/company_registration.h"
#include "core/data_module.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/paths.h"
#include "core/tests/recording_prompt.h"
#include "core/workbook.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace velmora;
using namespace velmora::admin;
using velmora::testing::RecordingPrompt;

// The fixture folder comes from the build definition VELMORA_WORKBOOK_FIXTURES.
const std::filesystem::path fixtures = VELMORA_WORKBOOK_FIXTURES;
constexpr int godina = 2026;
constexpr int prva = 931, druga = 932;

// Name of a company's prodaja database for the test year; prodaja(931) gives "prodaja_931_2026".
std::string prodaja(int id) {
    return "prodaja_" + std::to_string(id) + "_" + std::to_string(godina);
}

// Two companies of one year with their databases; the details window of the first.
class DetaljiFirme : public ::testing::Test {
  protected:
    // These hooks are static, so they use their own connection and prompt. Removing first clears
    // leftovers of an interrupted run before registering again.
    static void SetUpTestSuite() {
        RecordingPrompt prompt;
        TDM_firma dm;
        ASSERT_TRUE(dm.srediKonekciju(prompt));
        kreirajGlobalneTabele(dm.konekcija());
        for (int id : {prva, druga, 933})
            ukloni(dm, id);
        registrujFirmu(dm, {prva, "Prva d.o.o.", godina}, prompt);
        registrujFirmu(dm, {druga, "Druga d.o.o.", godina}, prompt);
    }
    static void TearDownTestSuite() {
        RecordingPrompt prompt;
        TDM_firma dm;
        ASSERT_TRUE(dm.srediKonekciju(prompt));
        for (int id : {prva, druga, 933})
            ukloni(dm, id);
    }
    static void ukloni(TDM_firma& dm, int id) {
        auto& c = dm.konekcija();
        for (const char* kind : {"prodaja", "finansije", "materijal", "opl"})
            c.execute(std::string("drop database if exists ") + kind + "_" + std::to_string(id) + "_" +
                      std::to_string(godina));
        c.execute("delete from " + globalTable("firma") + " where id=" + std::to_string(id));
        c.execute("delete from " + globalTable("baza") + " where fid=" + std::to_string(id));
    }

    void SetUp() override {
        ASSERT_TRUE(dm.srediKonekciju(prompt));
        // Only these settings are deleted, so the others that registration wrote stay between
        // tests.
        for (int id : {prva, druga})
            dm.konekcija().execute("delete from " + prodaja(id) +
                                   ".parametar where id in "
                                   "('imeFirme','JIB_JMB','OrganizacioniTip','firma_uPDVsistemu',"
                                   "'racunovodja_ime','racunovodja_JMB','racunovodja_email',"
                                   "'firma_kanton','opcina','ZOPreduzecaUlazniObrazac')");
    }

    // The caption name is "Prva d.o.o." even when another id is opened. A failed FormShow is
    // reported with the last message, but the test goes on.
    std::unique_ptr<TDetFirme> otvori(int id = prva) {
        auto det = TDetFirme::zaFirmuSpiska(dm, id, godina, "Prva d.o.o.", prompt);
        EXPECT_TRUE(det->FormShow()) << (prompt.messages.empty() ? "" : prompt.messages.back());
        return det;
    }
    std::string parametar(int id, const std::string& naziv) {
        db::ResultSet r = dm.konekcija().query("select value from " + prodaja(id) +
                                               ".parametar where id=" + dm.konekcija().quote(naziv));
        // "<nema>" marks a missing row, so a stored empty value reads as "".
        return r.empty() ? "<nema>" : r.at(0, "value").asString();
    }

    TDM_firma dm;
    RecordingPrompt prompt;
};

TEST_F(DetaljiFirme, FieldsAreReadAndStoredWithTypeVatAndPatterns) {
    dm.konekcija().execute("insert into " + prodaja(prva) +
                           ".parametar values ('imeFirme','Stari naziv'), "
                           "('OrganizacioniTip','SamostalnaDjelatnost'), ('firma_uPDVsistemu','NE')");
    auto det = otvori();
    EXPECT_EQ(det->caption(), "Detalji firme: 931 - Prva d.o.o. , godina:2026");
    EXPECT_EQ(det->polje("imeFirme"), "Stari naziv");
    // "SamostalnaDjelatnost" with a capital S reads as a sole trader, and "NE" reads as outside
    // the VAT system.
    EXPECT_EQ(det->tip, OrganizacioniTip::SamostalnaDjelatnost) << "a capital S still reads as a sole trader";
    EXPECT_FALSE(det->uPdvSistemu);
    EXPECT_EQ(det->polje("ZOUdruzenjaUlazniObrazac"), "c:\\tevos\\zavrsni\\f%s\\ZO_%s_%s.xlsx");

    // Quotes, a backslash and non-ASCII letters must be stored and read back unchanged.
    det->polje("imeFirme") = "Čelik \"Ćorić\" \\ d.o.o.";
    det->polje("ZOUdruzenjaIzlazniObrazac") = "c:\\zo\\u_%s_%s_%s.xlsm";
    det->uPdvSistemu = true;
    ASSERT_TRUE(det->azuriraj());
    EXPECT_EQ(parametar(prva, "imeFirme"), "Čelik \"Ćorić\" \\ d.o.o.");
    // The VAT flag is stored as "da", and the type is stored with a lowercase first letter.
    EXPECT_EQ(parametar(prva, "firma_uPDVsistemu"), "da");
    EXPECT_EQ(parametar(prva, "OrganizacioniTip"), "samostalnaDjelatnost");
    // Every field is written on azuriraj, including the unset telephone, which is stored as an
    // empty value.
    EXPECT_EQ(parametar(prva, "telefonFirme"), "") << "every field is stored, empty ones too";
    // A sole trader takes the association's workbook pair.
    EXPECT_EQ(det->firma().orgTip, "SDT");
    EXPECT_EQ(det->firma().zoIzlazniObrazac, "c:\\zo\\u_%s_%s_%s.xlsm");
    det->zatvori();
}

TEST_F(DetaljiFirme, TheStoredTypeIsReadWithoutRegardToCase) {
    // Any letter case of a known name gives that type; an empty or unknown value gives Preduzece.
    struct Case {
        const char* stored;
        OrganizacioniTip tip;
    } cases[] = {{"samostalnaDjelatnost", OrganizacioniTip::SamostalnaDjelatnost},
                 {"SamostalnaDjelatnost", OrganizacioniTip::SamostalnaDjelatnost},
                 {"UDRUZENJE", OrganizacioniTip::Udruzenje},
                 {"", OrganizacioniTip::Preduzece},
                 {"nesto", OrganizacioniTip::Preduzece}};
    for (const Case& c : cases)
        EXPECT_EQ(procitajTip(c.stored), c.tip) << c.stored;
    // popuniObrazac replaces each %s in turn: "f%s\ZO_%s_%s" with {"7", "PRED", "2023"} gives
    // "f7\ZO_PRED_2023".
    EXPECT_EQ(popuniObrazac("c:\\tevos\\zavrsni\\f%s\\ZO_%s_%s.xlsx", {"7", "PRED", "2023"}),
              "c:\\tevos\\zavrsni\\f7\\ZO_PRED_2023.xlsx");
}

// The import of both layouts from both workbook formats: every mapped cell.
class ImportObracuna : public DetaljiFirme, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImportObracuna, CompanyLayoutFillsEveryMappedField) {
    auto det = otvori();
    det->tip = OrganizacioniTip::Preduzece;
    det->polje("telefonFirme") = "033 111 222";
    // preuzmiIzLista fills the fields from the "UnosPod" sheet in memory only; nothing is stored
    // until azuriraj.
    det->preuzmiIzLista(Workbook::open(fixtures / GetParam()).sheet("UnosPod"));
    const std::map<std::string, std::string> expected = {
        {"JIB_JMB", "4200123450008"},
        {"porBroj", "200123450008"},
        {"imeFirme", "Čelik \"Ćorić\" d.o.o."},
        {"ulica", "Zmaja od Bosne 7"},
        {"ostatakAdrese", "71000 Sarajevo"},
        {"opcina", "077"},
        {"firma_kanton", "Kanton Sarajevo"},
        {"firma_vecinskiVlasnik", "Emir Ćorić"},
        {"firma_procenatVV", "0.51"},
        {"firma_direktor", "Selma Ćorić"},
        {"firma_kantUredPU", "Sarajevo"},
        {"firma_ispostavaPU", "Centar"},
        {"firma_brPoslJed", "2"},
        {"nazivBanka1", "UniCredit Bank"},
        {"racunBanka1", "3389002208123456"},
        {"nazivBanka2", "Raiffeisen Bank"},
        {"racunBanka2", "1610000012345678"},
        {"nazivBanka3", "Sparkasse Bank"},
        {"racunBanka3", "1990490012345678"},
        {"vrstaDjelatnosti", "46.90 Nespecijalizovana trgovina na veliko"},
        {"vrstaDjelatnosti_novaSifra", "4690"},
        {"vrstaDjelatnosti_staraSifra", "51700"},
        {"racunovodja_ime", "Amra Hodžić"},
        {"racunovodja_brDozvole", "D-123/2019"},
        {"racunovodja_brTelefona", "033 555 111"},
        {"racunovodja_adresa", "Ferhadija 1, Sarajevo"},
        // AC4 is an error cell: the joined field is built from the readable ones.
        {"racunovodja_JMB", "001980170001"},
    };
    for (const auto& [id, value] : expected)
        EXPECT_EQ(det->polje(id), value) << GetParam() << " " << id;
    std::set<std::string> filled;
    for (const auto& [id, value] : expected)
        filled.insert(id);
    // popunjenaPolja names exactly the fields the import filled, not the one set by hand.
    EXPECT_EQ(det->popunjenaPolja(), filled);
    EXPECT_EQ(det->polje("telefonFirme"), "033 111 222") << "a field without cells is left alone";
    EXPECT_EQ(parametar(prva, "imeFirme"), "<nema>") << "nothing is stored before AŽURIRAJ";
}

TEST_P(ImportObracuna, AssociationLayoutTakesTheMunicipalityFromRow11AndLeavesCantonAndNewCode) {
    auto det = otvori();
    // In this layout the canton and the new activity code are not read, so their typed values stay
    // and firma_kanton is not reported as filled.
    det->tip = OrganizacioniTip::Udruzenje;
    det->polje("firma_kanton") = "upisano";
    det->polje("vrstaDjelatnosti_novaSifra") = "upisano";
    det->preuzmiIzLista(Workbook::open(fixtures / GetParam()).sheet("UnosPod"));
    EXPECT_EQ(det->polje("opcina"), "469");
    EXPECT_EQ(det->polje("firma_kanton"), "upisano");
    EXPECT_EQ(det->polje("vrstaDjelatnosti_novaSifra"), "upisano");
    EXPECT_EQ(det->polje("JIB_JMB"), "4200123450008");
    EXPECT_FALSE(det->popunjenaPolja().count("firma_kanton"));
}

INSTANTIATE_TEST_SUITE_P(XlsxAndXls, ImportObracuna, ::testing::Values("zavrsni.xlsx", "zavrsni.xls"));

TEST_F(DetaljiFirme, TheWorkbookOfLastYearIsFoundByTheChosenTypesPatternAndItsFaultsAreTold) {
    auto det = otvori();
    // mapWindowsPath turns the Windows-style folder into a local one. The copied fixtures are
    // named by type code and the year before the company's.
    const std::filesystem::path folder = mapWindowsPath("c:\\tevos\\zavrsni\\f931");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(fixtures / "zavrsni.xls", folder / "ZO_UDR_2025.XLS",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(fixtures / "bez_lista.xlsx", folder / "ZO_PRED_2025.xlsx",
                               std::filesystem::copy_options::overwrite_existing);

    det->tip = OrganizacioniTip::Udruzenje;
    det->polje("ZOUdruzenjaUlazniObrazac") = "c:\\tevos\\zavrsni\\f%s\\ZO_%s_%s.XLS";
    // The pattern is filled with the company id, type code and previous year: f%s, ZO_%s_%s.XLS
    // gives f931, ZO_UDR_2025.XLS.
    EXPECT_EQ(det->putanjaObracuna(), folder / "ZO_UDR_2025.XLS");
    ASSERT_TRUE(det->preuzmiIzObracuna()) << prompt.messages.back();
    EXPECT_EQ(det->polje("opcina"), "469");

    // With Preduzece, the company pattern points to a workbook without an "UnosPod" sheet. The
    // import fails with that message and leaves the fields as they were.
    det->tip = OrganizacioniTip::Preduzece;
    const std::string before = det->polje("imeFirme");
    EXPECT_FALSE(det->preuzmiIzObracuna());
    EXPECT_EQ(prompt.messages.back(),
              "U Excel fajlu \"" + (folder / "ZO_PRED_2025.xlsx").string() + "\" nema lista \"UnosPod\".");
    EXPECT_EQ(det->polje("imeFirme"), before);

    // A folder that does not exist makes the workbook unreachable, and the message ends with "fajl
    // ne postoji.".
    det->polje("ZOPreduzecaUlazniObrazac") = "c:\\tevos\\zavrsni\\nema\\%s.xlsx";
    EXPECT_FALSE(det->preuzmiIzObracuna());
    EXPECT_NE(prompt.messages.back().find("fajl ne postoji."), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST_F(DetaljiFirme, TheAccountantCopyReachesEveryCompanyAsTypedAndChangesNothingElse) {
    for (int id : {prva, druga})
        dm.konekcija().execute("insert into " + prodaja(id) +
                               ".parametar values ('racunovodja_ime','staro'), "
                               "('racunovodja_JMB','staro'), ('imeFirme','Firma " +
                               std::to_string(id) + "')");
    // A registered prodaja database that does not exist.
    dm.konekcija().execute("insert into " + globalTable("baza") +
                           "(naziv,vbid,fid,godina,status) values ('prodaja_933_2026',1,933,2026,'tekuca')");
    auto det = otvori();
    // Quotes, backslashes and a comma-separated fragment must arrive in each database exactly as
    // typed.
    const std::string awkward = "Amra \"Hodžić\" \\ \", value=\"x";
    det->polje("racunovodja_ime") = awkward;
    det->polje("racunovodja_JMB") = "\\\"";
    std::vector<std::string> status;
    // Each target database reports one status line through the callback, "OK" or "GREŠKA!".
    det->kopirajRacunovodju([&](const std::string& line) { status.push_back(line); });

    for (int id : {prva, druga}) {
        EXPECT_EQ(parametar(id, "racunovodja_ime"), awkward) << id;
        EXPECT_EQ(parametar(id, "racunovodja_JMB"), "\\\"") << id;
        EXPECT_EQ(parametar(id, "imeFirme"), "Firma " + std::to_string(id)) << id;
        // Settings a company lacks are not created: racunovodja_email is still absent.
        EXPECT_EQ(parametar(id, "racunovodja_email"), "<nema>") << "only settings a company has are changed";
    }
    EXPECT_NE(std::find(status.begin(), status.end(), "OK ... baza \"" + prodaja(druga) + "\""),
              status.end());
    EXPECT_NE(std::find(status.begin(), status.end(), "GREŠKA! ... baza \"prodaja_933_2026\""), status.end());
    EXPECT_EQ(prompt.messages.back(), TDetFirme::porukaKopiranja);
}

TEST_F(DetaljiFirme, AWindowWhoseCompanyCannotBeReachedSaysSoAndCloses) {
    struct Case {
        const char* name;
        const char* baza; // the registered prodaja database, or none
        const char* poruka;
    } cases[] = {
        {"no_database_registered", nullptr, "firma nema bazu podataka prodaja za godinu 2026."},
        {"database_missing", "prodaja_933_2026", "nema konekcije na bazu \"prodaja_933_2026\"."},
    };
    for (const Case& c : cases) {
        // Each case starts with no registration for 933, and the second case adds one whose
        // database does not exist.
        dm.konekcija().execute("delete from " + globalTable("baza") + " where fid=933");
        if (c.baza)
            dm.konekcija().execute(std::string("insert into " + globalTable("baza") +
                                               "(naziv,vbid,fid,godina,status) values ('") +
                                   c.baza + "',1,933,2026,'tekuca')");
        auto det = TDetFirme::zaFirmuSpiska(dm, 933, godina, "Treća", prompt);
        EXPECT_FALSE(det->FormShow()) << c.name;
        EXPECT_EQ(prompt.messages.back(),
                  std::string("Detalji firme 933 - Treća se ne mogu prikazati: ") + c.poruka)
            << c.name;
    }
    // Removes the registration of 933 so later tests do not see it.
    dm.konekcija().execute("delete from " + globalTable("baza") + " where fid=933");
}

} // namespace
