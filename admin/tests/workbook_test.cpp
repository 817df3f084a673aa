/*
 * Tests Workbook, which reads one fixture workbook saved both as .xlsx and .xls. Each cell is read
 * as optional text by its address, with nullopt for empty and error cells. Unreadable files raise
 * WorkbookError carrying a Bosnian message. The tests also check that isOlderWorkbookFormat picks
 * the format from the file extension and that numberText writes numbers as cell text.
 */
#include "core/workbook.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace velmora;

// The fixture folder comes from the VELMORA_WORKBOOK_FIXTURES macro, which the test target must
// define.
const std::filesystem::path fixtures = VELMORA_WORKBOOK_FIXTURES;

class WorkbookFormats : public ::testing::TestWithParam<const char*> {};

TEST_P(WorkbookFormats, ASheetIsTakenByNameAndItsCellsByAddress) {
    const Workbook knjiga = Workbook::open(fixtures / GetParam());
    // Sheet names come in workbook order.
    EXPECT_EQ(knjiga.sheetNames(), (std::vector<std::string>{"Bilans", "UnosPod"}));
    const Sheet& list = knjiga.sheet("UnosPod");
    struct Case {
        const char* adresa;
        std::optional<std::string> tekst;
    } cases[] = {
        {"F8", "Čelik \"Ćorić\" d.o.o."}, // a shared string with quotes and Bosnian letters
        {"F17", "Centar"},                // an inline string in the .xlsx
        {"F13", "0.51"},                  // a fraction keeps its digits
        {"F18", "2"},                     // a whole number has no fraction
        {"AB8", "4"},
        {"AN8", "8"},
        {"ab14", "3"},         // lower-case address; a digit stored as text
        {"AC4", std::nullopt}, // an error cell (.xlsx), an empty one (.xls)
        {"G8", std::nullopt},  // an empty cell
        {"F20", "red iza forme"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.cell(c.adresa), c.tekst) << GetParam() << " " << c.adresa;
    // Row 20 holds the last filled cell (F20), which lies below the form, so it is the last row.
    EXPECT_EQ(list.lastRow(), 20);
    EXPECT_EQ(knjiga.sheet("Bilans").cell("A1"), "Bilans stanja");
}

INSTANTIATE_TEST_SUITE_P(XlsxAndXls, WorkbookFormats, ::testing::Values("zavrsni.xlsx", "zavrsni.xls"));

TEST(Workbook, WhatCannotBeReadIsSaidInBosnian) {
    const std::filesystem::path pokvaren = std::filesystem::temp_directory_path() / "velmora_pokvaren.xlsx";
    // Plain text under a .xlsx name fails the zip reading.
    std::ofstream(pokvaren) << "ovo nije excel";
    // The upper-case .XLS extension still routes to the older-format reader, which gives its own
    // message.
    const std::filesystem::path pokvarenXls = std::filesystem::temp_directory_path() / "velmora_pokvaren.XLS";
    std::ofstream(pokvarenXls) << "ovo nije excel";
    struct Case {
        std::filesystem::path fajl;
        std::string poruka;
    } cases[] = {
        {fixtures / "nema.xlsx", "fajl ne postoji."},
        {pokvaren, "fajl je oštećen ili nije .xlsx/.xlsm fajl (neispravan zip)."},
        {pokvarenXls, "fajl nije ispravan .xls fajl."},
    };
    for (const Case& c : cases) {
        try {
            Workbook::open(c.fajl);
            ADD_FAILURE() << c.fajl;
        } catch (const WorkbookError& greska) {
            // Every message starts with the quoted path, followed by the reason.
            EXPECT_EQ(greska.what(), "Ne mogu pročitati Excel fajl \"" + c.fajl.string() + "\": " + c.poruka);
        }
    }
    const Workbook bezLista = Workbook::open(fixtures / "bez_lista.xlsx");
    EXPECT_FALSE(bezLista.hasSheet("UnosPod"));
    // sheet throws for an absent name, so hasSheet is the check that does not throw.
    EXPECT_THROW(bezLista.sheet("UnosPod"), WorkbookError);
    std::filesystem::remove(pokvaren);
    std::filesystem::remove(pokvarenXls);
}

TEST(Workbook, TheOlderFormatIsChosenByTheLastThreeLettersInAnyCase) {
    EXPECT_TRUE(isOlderWorkbookFormat("c:\\tevos\\zavrsni\\f7\\ZO_PRED_2023.XLS"));
    EXPECT_TRUE(isOlderWorkbookFormat("a.xls"));
    EXPECT_FALSE(isOlderWorkbookFormat("a.xlsx"));
    EXPECT_FALSE(isOlderWorkbookFormat("a.xlsm"));
}

TEST(Workbook, NumbersAreWrittenAsACellShowsThem) {
    // A 13-digit whole value prints with no fraction or exponent. 0.1 + 0.2 keeps the digits that
    // tell it apart from 0.3.
    EXPECT_EQ(numberText(4200123450008.0), "4200123450008");
    EXPECT_EQ(numberText(0.51), "0.51");
    EXPECT_EQ(numberText(-3.0), "-3");
    EXPECT_EQ(numberText(0.1 + 0.2), "0.30000000000000004");
}

} // namespace
