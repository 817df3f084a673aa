// The supplement written into its workbook: the shipped template filled from a filled set of
// boxes and read back cell by cell (the rest of the file unchanged), the identification
// number and period messages with the export going on, the copy or the deletion failing,
// cells that cannot be written, an old .xls template, and the button with the parameter
// "dPdvExcelSaMakrom" on a registered company.

#include "books/excel_dodatka.h"
#include "core/parameter_store.h"
#include "core/paths.h"
#include "core/shipped_data.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/scratch_company.h"
#include "core/tests/test_database.h"
#include "core/tests/zip_entries.h"
#include "core/workbook.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace velmora;
using namespace velmora::books;
namespace fs = std::filesystem;
namespace support = velmora::testing;

// Company number for the button test; it also appears in the target name dpdv_f937_...
constexpr int firmaId = 937;
// The zip part of the first worksheet. It is the only part the export may change, so the byte
// comparison skips it.
const char* const listDio = "xl/worksheets/sheet1.xml";

// Every box is filled. Supply N gets amount "N.100,00" and VAT "N7,00"; purchase N gets "N.200,50"
// and "N4,25". For example, supply 3 is "3.100,00" and "37,00". Boxes that have no cell on the
// sheet never show up in the workbook.
PoljaDodatka popunjenaPolja() {
    PoljaDodatka p;
    p.naziv = "Čelik \"Ćorić\" d.o.o.";
    p.idBroj = "4200123450008";
    p.adresa = "Zmaja od Bosne 7, 71000 Sarajevo";
    p.telefon = "033 555 111";
    p.djelatnost = "46.90 Trgovina";
    p.preteznaDjelatnost = "46.90";
    p.periodOd = "01.02.2024";
    p.periodDo = "29.02.2024";
    p.mjesto = "Sarajevo";
    p.datum = "10.03.2024";
    p.odgovornoLice = "Emir Ćorić";
    for (int dpdv = 1; dpdv <= 10; ++dpdv)
        p.isporuka(dpdv) = {std::to_string(dpdv) + ".100,00", std::to_string(dpdv) + "7,00"};
    for (int dpdv = 1; dpdv <= 9; ++dpdv)
        p.nabavka(dpdv) = {std::to_string(dpdv) + ".200,50", std::to_string(dpdv) + "4,25"};
    p.zalihe = "12.345,67";
    return p;
}

// Every cell the filled boxes give, as the sheet must hold it.
std::map<std::string, std::string> ocekivaneCelije() {
    std::map<std::string, std::string> c = {
        {"B4", "Čelik \"Ćorić\" d.o.o."},
        {"B6", "Zmaja od Bosne 7, 71000 Sarajevo"},
        {"B8", "033 555 111"},
        {"B9", "46.90 Trgovina"},
        {"K9", "46.90"},
        {"F38", "12.345,67"},
        {"B41", "Sarajevo"},
        {"E41", "10.03.2024"},
        {"K41", "Emir Ćorić"},
        // the identification number's last 12 digits, F5 to Q5
        {"F5", "2"},
        {"G5", "0"},
        {"H5", "0"},
        {"I5", "1"},
        {"J5", "2"},
        {"K5", "3"},
        {"L5", "4"},
        {"M5", "5"},
        {"N5", "0"},
        {"O5", "0"},
        {"P5", "0"},
        {"Q5", "8"},
        // 01.02.2024 and 29.02.2024, J to Q
        {"J7", "0"},
        {"K7", "1"},
        {"L7", "0"},
        {"M7", "2"},
        {"N7", "2"},
        {"O7", "0"},
        {"P7", "2"},
        {"Q7", "4"},
        {"J8", "2"},
        {"K8", "9"},
        {"L8", "0"},
        {"M8", "2"},
        {"N8", "2"},
        {"O8", "0"},
        {"P8", "2"},
        {"Q8", "4"},
        // supplies: F13-F18, F20, F21 amounts; L18-L22 VAT
        {"F13", "1.100,00"},
        {"F14", "2.100,00"},
        {"F15", "3.100,00"},
        {"F16", "4.100,00"},
        {"F17", "5.100,00"},
        {"F18", "6.100,00"},
        {"L18", "67,00"},
        {"L19", "77,00"},
        {"F20", "8.100,00"},
        {"L20", "87,00"},
        {"F21", "9.100,00"},
        {"L21", "97,00"},
        {"L22", "107,00"},
        // purchases: F26-F31, F33 amounts; L27-L34 VAT
        {"F26", "1.200,50"},
        {"F27", "2.200,50"},
        {"L27", "24,25"},
        {"F28", "3.200,50"},
        {"L28", "34,25"},
        {"F29", "4.200,50"},
        {"L29", "44,25"},
        {"F30", "5.200,50"},
        {"L30", "54,25"},
        {"F31", "6.200,50"},
        {"L31", "64,25"},
        {"L32", "74,25"},
        {"F33", "8.200,50"},
        {"L33", "84,25"},
        {"L34", "94,25"},
    };
    return c;
}

class ExcelDodatka : public ::testing::Test {
  protected:
    // The folder is cleared before and after each test, so no target or file that a test writes is
    // left for the next one.
    void SetUp() override {
        folder_ = dataFolder() / "excel_dodatka_test";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The template comes from the shipped data; the target goes into the test folder's arhiva,
    // named for company 937, February 2024, with macros.
    PutanjeExcelaDodatka putanje(const char* obrazac = "dpdv.xlsm") const {
        return {shippedDataFolder() / "obrasci" / obrazac, folder_ / "arhiva" / "dpdv_f937_g2024m02.xlsm"};
    }
    // A fake opener. It records each file the code asks to open and returns `uspjeh`, so a test
    // can both see whether opening was tried and make it fail.
    std::function<bool(const fs::path&)> otvarac(bool uspjeh = true) {
        return [this, uspjeh](const fs::path& fajl) {
            otvoreni_.push_back(fajl);
            return uspjeh;
        };
    }

    fs::path folder_;
    std::vector<fs::path> otvoreni_;
    support::RecordingPrompt prompt_;
};

TEST_F(ExcelDodatka, TheFilledBoxesAreReadBackCellByCellAndTheRestOfTheTemplateIsUnchanged) {
    // Runs for both the macro and the plain template. A default answer of true accepts the open
    // question, so the opener must be called exactly once, with the target.
    for (const char* obrazac : {"dpdv.xlsm", "dpdv.xlsx"}) {
        SCOPED_TRACE(obrazac);
        support::RecordingPrompt prompt;
        prompt.defaultAnswer = true;
        otvoreni_.clear();
        const PutanjeExcelaDodatka p = putanje(obrazac);
        auto neupisane = kreirajExcelDodatka(popunjenaPolja(), p, prompt, otvarac());
        ASSERT_TRUE(neupisane.has_value());
        EXPECT_TRUE(neupisane->empty());
        EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front();
        EXPECT_EQ(prompt.questions, std::vector<std::string>{"Excel fajl je snimljen:\n" + p.cilj.string() +
                                                             "\nOtvoriti odgovarajući excel-fajl?"});
        EXPECT_EQ(otvoreni_, std::vector<fs::path>{p.cilj});

        const Workbook obrazacKnjiga = Workbook::open(p.obrazac);
        const Workbook knjiga = Workbook::open(p.cilj);
        const Sheet& list = knjiga.sheet(listDodatka);
        const auto ocekivane = ocekivaneCelije();
        for (const auto& [adresa, tekst] : ocekivane)
            EXPECT_EQ(list.cell(adresa), tekst) << adresa;
        // Every other cell is the template's: the labels stay, no box got a stray value.
        const Sheet& prazan = obrazacKnjiga.sheet(listDodatka);
        // Rows 1..45 and columns A..T: every cell not in the expected map must match the template,
        // labels included.
        for (int red = 1; red <= 45; ++red)
            for (int kolona = 0; kolona < 20; ++kolona) {
                const std::string adresa =
                    std::string(1, static_cast<char>('A' + kolona)) + std::to_string(red);
                if (!ocekivane.count(adresa)) {
                    EXPECT_EQ(list.cell(red, kolona), prazan.cell(red, kolona)) << adresa;
                }
            }
        // Every zip part except the sheet must be byte-identical, and no part may be added or
        // lost.
        const auto prije = support::zipEntries(p.obrazac);
        const auto poslije = support::zipEntries(p.cilj);
        ASSERT_EQ(prije.size(), poslije.size());
        for (const auto& [dio, sadrzaj] : prije) {
            if (dio == listDio) continue;
            ASSERT_TRUE(poslije.count(dio)) << dio;
            EXPECT_TRUE(poslije.at(dio) == sadrzaj) << dio << " changed";
        }
    }
}

// A bad identification number or period date is said and its cells stay empty; every other
// cell is written and the user is still asked to open the file.
TEST_F(ExcelDodatka, ABadIdentificationNumberOrDateIsSaidAndTheExportGoesOn) {
    struct Case {
        const char* idBroj;
        const char* od;
        const char* do_;
        std::vector<std::string> poruke;
        const char* F5; // the first digit cell of the number, nothing when left out
        const char* J7;
        const char* J8;
    } cases[] = {
        {"200123450008", "01.02.2024", "29.02.2024", {}, "2", "0", "2"}, // 12 digits as typed
        {"12345", "01.02.2024", "29.02.2024", {"Problem sa identifikacionim brojem!"}, nullptr, "0", "2"},
        {"20012345000A",
         "01.02.2024",
         "29.02.2024",
         {"Problem sa identifikacionim brojem!"},
         nullptr,
         "0",
         "2"},
        {"",
         "1.2.2024",
         "29.02.2024",
         {"Problem sa identifikacionim brojem!", "Problem sa datumom \"od\"!"},
         nullptr,
         nullptr,
         "2"},
        {"4200123450008", "01.02.2024", "30.02.2024", {"Problem sa datumom \"do\"!"}, "2", "0", nullptr},
        {"4200123450008", "01.02.2024", "", {"Problem sa datumom \"do\"!"}, "2", "0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idBroj + std::string(" ") + c.od + " " + c.do_);
        PoljaDodatka polja = popunjenaPolja();
        polja.idBroj = c.idBroj;
        polja.periodOd = c.od;
        polja.periodDo = c.do_;
        support::RecordingPrompt prompt;
        auto neupisane = kreirajExcelDodatka(polja, putanje(), prompt, otvarac());
        ASSERT_TRUE(neupisane.has_value());
        EXPECT_TRUE(neupisane->empty());
        EXPECT_EQ(prompt.messages, c.poruke);
        // The user is still asked to open the file despite the messages.
        EXPECT_EQ(prompt.questions.size(), 1u);
        const Workbook knjiga = Workbook::open(putanje().cilj);
        const Sheet& list = knjiga.sheet(listDodatka);
        auto tekst = [](const char* t) { return t ? std::optional<std::string>(t) : std::nullopt; };
        EXPECT_EQ(list.cell("F5"), tekst(c.F5));
        // Both accepted numbers end in 8, so Q5 holds "8" exactly when F5 is filled.
        EXPECT_EQ(list.cell("Q5"), c.F5 ? std::optional<std::string>("8") : std::nullopt);
        EXPECT_EQ(list.cell("J7"), tekst(c.J7));
        EXPECT_EQ(list.cell("J8"), tekst(c.J8));
        EXPECT_EQ(list.cell("B4"), "Čelik \"Ćorić\" d.o.o.");
        EXPECT_EQ(list.cell("L34"), "94,25");
    }
}

// An empty box is not written: the template's cell stays as it is.
TEST_F(ExcelDodatka, AnEmptyBoxLeavesItsCellAlone) {
    PoljaDodatka polja = popunjenaPolja();
    // Clearing supply 1's amount and the stock leaves F13 and F38 as empty as in the template,
    // while the neighbouring F14 is still written.
    polja.isporuka(1).iznos.clear();
    polja.zalihe.clear();
    ASSERT_TRUE(kreirajExcelDodatka(polja, putanje(), prompt_, otvarac()));
    const Workbook knjiga = Workbook::open(putanje().cilj);
    EXPECT_EQ(knjiga.sheet(listDodatka).cell("F13"), std::nullopt);
    EXPECT_EQ(knjiga.sheet(listDodatka).cell("F38"), std::nullopt);
    EXPECT_EQ(knjiga.sheet(listDodatka).cell("F14"), "2.100,00");
}

// The earlier target is deleted first; when the template cannot be copied nothing is
// written, nothing is asked and no file is left.
TEST_F(ExcelDodatka, WhenTheCopyFailsNothingIsWritten) {
    PutanjeExcelaDodatka p = putanje();
    // The template now points to a file that does not exist. The target already exists with old
    // content, and it must be gone afterwards, which shows it is deleted before the copy.
    p.obrazac = folder_ / "obrasci" / "dpdv.xlsm";
    fs::create_directories(p.cilj.parent_path());
    std::ofstream(p.cilj) << "prošlomjesečni";
    EXPECT_FALSE(kreirajExcelDodatka(popunjenaPolja(), p, prompt_, otvarac()).has_value());
    EXPECT_EQ(prompt_.messages, std::vector<std::string>{"NEUSPJEŠNO KOPIRANJE OBRASCA " +
                                                         p.obrazac.string() + " -> " + p.cilj.string()});
    EXPECT_TRUE(prompt_.questions.empty());
    EXPECT_FALSE(fs::exists(p.cilj));
    EXPECT_TRUE(otvoreni_.empty());
}

TEST_F(ExcelDodatka, ATargetThatCannotBeDeletedStopsTheExport) {
    PutanjeExcelaDodatka p = putanje();
    // A non-empty folder at the target path cannot be deleted, so the export stops without asking
    // anything and the folder stays.
    fs::create_directories(p.cilj / "zauzeto"); // a folder with something in it is not deleted
    EXPECT_FALSE(kreirajExcelDodatka(popunjenaPolja(), p, prompt_, otvarac()).has_value());
    EXPECT_EQ(prompt_.messages, std::vector<std::string>{"Ne mogu obrisati fajl: " + p.cilj.string()});
    EXPECT_TRUE(fs::is_directory(p.cilj / "zauzeto"));
    EXPECT_TRUE(prompt_.questions.empty());
}

// A template whose cell holds a formula and whose period cells are merged: those cells are
// reported, the rest is written, and opening the file is not offered.
TEST_F(ExcelDodatka, CellsThatCannotBeWrittenAreReportedAndOpeningIsNotOffered) {
    auto dijelovi = support::zipEntries(putanje().obrazac);
    std::string& list = dijelovi.at(listDio);
    // Gives F13 a formula and merges J7:K7 in a copy of the shipped template.
    const std::string f13 = "<c r=\"F13\" s=\"2\"/>";
    ASSERT_NE(list.find(f13), std::string::npos);
    list.replace(list.find(f13), f13.size(), "<c r=\"F13\" s=\"2\"><f>F14*2</f></c>");
    // 12 is the length of "</sheetData>"; the merge list is placed right after it.
    list.replace(list.find("</sheetData>"), 12,
                 "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"J7:K7\"/></mergeCells>");
    PutanjeExcelaDodatka p = putanje();
    p.obrazac = folder_ / "obrazac_sa_formulom.xlsm";
    support::writeZip(p.obrazac, {dijelovi.begin(), dijelovi.end()});

    prompt_.defaultAnswer = true;
    // Opening is not offered even though the default answer is yes. Each skipped cell is reported
    // with the value it would have taken: K7 the second digit of 01.02.2024, F13 the first supply
    // amount. J7, the first cell of the merge, is still written.
    auto neupisane = kreirajExcelDodatka(popunjenaPolja(), p, prompt_, otvarac());
    ASSERT_TRUE(neupisane.has_value());
    ASSERT_EQ(neupisane->size(), 2u);
    EXPECT_EQ((*neupisane)[0].address, "K7");
    EXPECT_EQ((*neupisane)[1].address, "F13");
    EXPECT_EQ(
        prompt_.messages,
        std::vector<std::string>{"Nisu upisane sve ćelije u Excel fajl \"" + p.cilj.string() +
                                 "\":\nK7 (\"1\"): ćelija je unutar spojenih ćelija J7:K7, a upisuje se samo "
                                 "u prvu od njih.\nF13 (\"1.100,00\"): ćelija sadrži formulu."});
    EXPECT_TRUE(prompt_.questions.empty());
    EXPECT_TRUE(otvoreni_.empty());
    const Workbook knjiga = Workbook::open(p.cilj);
    EXPECT_EQ(knjiga.sheet(listDodatka).cell("F14"), "2.100,00");
    EXPECT_EQ(knjiga.sheet(listDodatka).cell("J7"), "0");
}

TEST_F(ExcelDodatka, ATemplateWithoutTheSheetOrOfTheOlderFormatIsSaidAndNoCopyIsLeft) {
    PutanjeExcelaDodatka bezLista = putanje();
    bezLista.obrazac = folder_ / "bez_lista.xlsx";
    auto dijelovi = support::zipEntries(putanje().obrazac);
    std::string& knjiga = dijelovi.at("xl/workbook.xml");
    // Renames the sheet ("Obrazac DPDV" is 12 characters) so that the copy lacks it. The message
    // names the target, and the target is not left behind.
    knjiga.replace(knjiga.find("Obrazac DPDV"), 12, "Obrazac PDV");
    support::writeZip(bezLista.obrazac, {dijelovi.begin(), dijelovi.end()});

    PutanjeExcelaDodatka stari = putanje();
    stari.obrazac = folder_ / "dpdv.xls";
    // An .xls template is refused with the older-format message, and no copy is left.
    std::ofstream(stari.obrazac) << "stari obrazac";
    struct Case {
        PutanjeExcelaDodatka putanje;
        std::string poruka;
    } cases[] = {
        {bezLista, "U Excel fajlu \"" + bezLista.cilj.string() + "\" nema lista \"Obrazac DPDV\"."},
        {stari, olderFormatMessage(stari.obrazac)},
    };
    for (const Case& c : cases) {
        support::RecordingPrompt prompt;
        EXPECT_FALSE(kreirajExcelDodatka(popunjenaPolja(), c.putanje, prompt, otvarac()).has_value());
        EXPECT_EQ(prompt.messages.back(), c.poruka);
        EXPECT_TRUE(prompt.questions.empty());
        EXPECT_FALSE(fs::exists(c.putanje.cilj));
    }
}

TEST_F(ExcelDodatka, TheTargetIsNamedByCompanyYearAndMonth) {
    struct Case {
        int firma;
        const char* od;
        bool saMakrom;
        const char* obrazac;
        const char* cilj;
    } cases[] = {
        {7, "01.03.2024", true, "c:\\tevos\\obrasci\\dpdv.xlsm", "c:\\tevos\\arhiva\\dpdv_f07_g2024m03.xlsm"},
        {937, "01.12.2026", true, "c:\\tevos\\obrasci\\dpdv.xlsm",
         "c:\\tevos\\arhiva\\dpdv_f937_g2026m12.xlsm"},
        {12, "01.01.2025", false, "c:\\tevos\\obrasci\\dpdv.xlsx",
         "c:\\tevos\\arhiva\\dpdv_f12_g2025m01.xlsx"},
    };
    for (const Case& c : cases) {
        auto p = putanjeExcelaDodatka(c.firma, c.od, c.saMakrom);
        ASSERT_TRUE(p.has_value()) << c.cilj;
        EXPECT_EQ(p->obrazac, mapWindowsPath(c.obrazac));
        EXPECT_EQ(p->cilj, mapWindowsPath(c.cilj));
    }
    // A start date not in dd.mm.yyyy form, or a path-like string, yields no paths.
    EXPECT_FALSE(putanjeExcelaDodatka(7, "1.3.2024", true).has_value());
    EXPECT_FALSE(putanjeExcelaDodatka(7, "../../..//", true).has_value());
}

// The button on a registered company: the shipped template laid at registration, the
// parameter choosing macros, the opener failing.
TEST_F(ExcelDodatka, TheButtonFollowsTheParameterNamesTheFileAndSaysWhenItCannotBeOpened) {
    // A real company registered for 2026, with a parameter store backed by the global and the
    // company connections.
    support::ScratchCompany firma(firmaId, "Excel dodatka", 2026);
    auto globalna = support::connectToTestServer();
    auto firme = support::connectToTestServer(firma.database("prodaja"));
    TDistributerParametara parametri(globalna.get(), firme.get());
    PoljaDodatka polja = popunjenaPolja();
    polja.periodOd = "01.03.2026";
    polja.periodDo = "31.03.2026";

    struct Case {
        const char* parametar; // nothing: the default
        const char* cilj;
    } cases[] = {
        {nullptr, "c:\\tevos\\arhiva\\dpdv_f937_g2026m03.xlsm"},
        {"ne", "c:\\tevos\\arhiva\\dpdv_f937_g2026m03.xlsx"},
        {"DA", "c:\\tevos\\arhiva\\dpdv_f937_g2026m03.xlsm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cilj);
        // Matching is case-insensitive here: "DA" selects macros.
        if (c.parametar) parametri.setParam("dPdvExcelSaMakrom", c.parametar);
        const fs::path cilj = mapWindowsPath(c.cilj);
        // The target is removed before each case and after it, so every case creates it anew.
        fs::remove(cilj);
        support::RecordingPrompt prompt;
        prompt.defaultAnswer = true;
        otvoreni_.clear();
        // The opener fails, yet the target path is still returned. The only message is the opening
        // error, and Q7 holds the last digit of 2026.
        EXPECT_EQ(kreirajExcelFajlDodatka(polja, firmaId, parametri, prompt, otvarac(false)), cilj);
        EXPECT_EQ(prompt.questions, std::vector<std::string>{"Excel fajl je snimljen:\n" + cilj.string() +
                                                             "\nOtvoriti odgovarajući excel-fajl?"});
        EXPECT_EQ(otvoreni_, std::vector<fs::path>{cilj});
        EXPECT_EQ(prompt.messages, std::vector<std::string>{"Greška pri pokušaju otvaranja fajla!"});
        EXPECT_EQ(Workbook::open(cilj).sheet(listDodatka).cell("Q7"), "6");
        fs::remove(cilj);
    }
    support::RecordingPrompt prompt;
    // With no start date no target can be named: nothing is returned and only the "od" message is
    // shown.
    polja.periodOd = "";
    EXPECT_FALSE(kreirajExcelFajlDodatka(polja, firmaId, parametri, prompt, otvarac()).has_value());
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"Problem sa datumom \"od\"!"});
}

} // namespace
