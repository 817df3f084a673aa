/*
 * Tests fillWorkbookCells against a small .xlsm fixture that each test builds afresh in a folder
 * of its own. The fixture has two sheets, shared strings, styles and a binary macro part. The
 * tests check four things: the texts land in the named sheet while every other part stays byte for
 * byte; cells that cannot be written are reported with a Bosnian reason while the rest are still
 * written; an unusable file raises WorkbookError and is left untouched; and a fill killed midway
 * leaves the original file in place. Results are read back both through Workbook and as raw sheet
 * XML.
 */
#include "core/tests/zip_entries.h"
#include "core/workbook.h"
#include "core/workbook_filler.h"

#include <fstream>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace velmora;
namespace fs = std::filesystem;
namespace support = velmora::testing;

// The only part a fill may change. The workbook's relationships name it by an absolute target,
// "/xl/worksheets/sheet2.xml", while sheet1 is named relative to xl/, so finding the sheet needs
// both forms resolved.
const char* const kSheetPart = "xl/worksheets/sheet2.xml";

// A macro part is binary: every byte value, zeros included.
std::string macroBytes() {
    // 37 is odd, so 37·i+11 taken mod 256 runs through all 256 byte values once in every 256
    // consecutive i; the 1024 bytes hold each value four times. Zero first appears at i = 145,
    // since 145·37+11 = 5376 = 21·256.
    std::string bytes;
    for (int i = 0; i < 1024; ++i)
        bytes += static_cast<char>((i * 37 + 11) % 256);
    return bytes;
}

// Two sheets, shared strings, styles and a macro part; the filled sheet "Obrazac DPDV" has a
// styled shared-string label, a row whose cells leave out their addresses, a formula, a
// merged area, a row span and a prefix on none of its elements.
std::vector<std::pair<std::string, std::string>> fixtureParts() {
    // The spreadsheet namespace every sheet part declares as its default, with no prefix, and the
    // relationships namespace that workbook.xml binds to r: for its sheet ids.
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // In sheet2 the row with no r attribute follows row 5, so it is row 6, and its three
    // address-less cells are A6, B6 and C6, holding 1, 2 and 4. Both G10 and A2 show shared string
    // 0, "NAZIV".
    return {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"bin\" "
         "ContentType=\"application/vnd.ms-office.vbaProject\"/><Default Extension=\"xml\" "
         "ContentType=\"application/xml\"/></Types>"},
        {"_rels/.rels", "<Relationships/>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<workbook xmlns=\"" + main +
             "\" xmlns:r=\"" + rel +
             "\"><sheets><sheet name=\"Uputstvo\" sheetId=\"1\" r:id=\"rId1\"/><sheet "
             "name=\"Obrazac DPDV\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Target=\"/xl/worksheets/sheet2.xml\"/>"
         "<Relationship Id=\"rId3\" Target=\"vbaProject.bin\"/></Relationships>"},
        {"xl/styles.xml",
         "<styleSheet xmlns=\"" + main + "\"><cellXfs count=\"2\"><xf/><xf/></cellXfs></styleSheet>"},
        {"xl/sharedStrings.xml",
         "<sst xmlns=\"" + main + "\"><si><t>NAZIV</t></si><si><t>Uputstvo</t></si></sst>"},
        {"xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + main +
                                         "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>"
                                         "</sheetData></worksheet>"},
        {kSheetPart,
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"" + main +
             "\"><dimension ref=\"A2:H10\"/><sheetData>\n"
             "<row r=\"2\" spans=\"1:2\"><c r=\"A2\" t=\"s\" s=\"1\"><v>0</v></c><c r=\"B2\" "
             "s=\"1\"/></row>\n"
             "<row r=\"5\"><c r=\"D5\"><f>1+1</f><v>2</v></c><c r=\"E5\"><v>7</v></c></row>\n"
             "<row><c><v>1</v></c><c><v>2</v></c><c><v>4</v></c></row>\n"
             "<row r=\"10\"><c r=\"G10\" t=\"s\"><v>0</v></c></row>\n"
             "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"G2:H3\"/></mergeCells></worksheet>"},
        {"xl/vbaProject.bin", macroBytes()},
    };
}

class WorkbookFiller : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel test processes out of each other's folders; remove_all
        // clears anything left there by an earlier run that had the same id.
        folder_ = fs::temp_directory_path() / ("velmora_workbook_filler_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "dpdv.xlsm";
        // Every test starts from a freshly written fixture, so a fill made by one test never shows
        // in another.
        support::writeZip(file_, fixtureParts());
    }
    // Removes the folder with the fixture and anything a fill left beside it.
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    fs::path file_;
};

TEST_F(WorkbookFiller, WritesTheCellsAndLeavesEveryOtherPartByteForByte) {
    // Snapshot of every part before the fill, used to prove byte-for-byte equality afterwards.
    const auto before = support::zipEntries(file_);
    // The cells are given out of sheet order, and one address is in lower case, so the filler must
    // sort new rows and cells into place and read "b6" as B6.
    const std::vector<CellText> cells = {
        {"B2", "Čelik & <Ćorić> \"d.o.o.\""}, // an empty styled cell of an existing row
        {"A2", "NAZIV:"},                     // a shared-string label overwritten
        {"F13", "1.234,50"},                  // a new row between rows, after the last one
        {"A1", " 12 "},                       // a new row before the first; edge blanks kept
        {"C6", "sredina"},                    // a row and cells that leave out their addresses
        {"b6", "mala slova"},
        {"AA4", "daleko"},      // a new row between two existing ones
        {"G2", "prva spojena"}, // the first cell of a merged area
        {"E5", ""},             // an empty text empties the cell
    };
    // An empty list of unwritten cells means every cell was written.
    EXPECT_TRUE(fillWorkbookCells(file_, "Obrazac DPDV", cells).empty());

    const auto after = support::zipEntries(file_);
    // No part may be added or lost. Only the sheet part is exempt from byte comparison, so styles
    // and sharedStrings must come through unchanged as well.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, data] : before) {
        ASSERT_TRUE(after.count(name)) << name;
        if (name != kSheetPart) {
            EXPECT_TRUE(after.at(name) == data) << name << " changed";
        }
    }
    // Compared separately against the generator, so a macro part that was altered in both
    // snapshots alike would still be caught.
    EXPECT_EQ(after.at("xl/vbaProject.bin"), macroBytes());

    const Workbook book = Workbook::open(file_);
    const Sheet& sheet = book.sheet("Obrazac DPDV");
    struct Expected {
        const char* address;
        // std::nullopt: the cell is expected to hold no text at all, as E5 does after the empty
        // text.
        std::optional<std::string> text;
    } expected[] = {
        {"B2", "Čelik & <Ćorić> \"d.o.o.\""},
        {"A2", "NAZIV:"},
        {"F13", "1.234,50"},
        {"A1", " 12 "},
        {"A6", "1"},
        {"B6", "mala slova"},
        {"C6", "sredina"},
        {"AA4", "daleko"},
        {"G2", "prva spojena"},
        {"E5", std::nullopt},
        {"D5", "2"},
        {"G10", "NAZIV"},
    };
    // G10 must still read "NAZIV" even though A2, which used the same shared string, was
    // overwritten. This holds only because sharedStrings.xml is left alone and A2 gets its text
    // inline, as the check on t below shows.
    for (const Expected& e : expected)
        EXPECT_EQ(sheet.cell(e.address), e.text) << e.address;
    // The untouched sheet still resolves its own shared string.
    EXPECT_EQ(book.sheet("Uputstvo").cell("A1"), "Uputstvo");

    // Rows and cells stay in order, and a written cell keeps its style.
    pugi::xml_document xml;
    // The sheet is parsed as raw XML to check order and attributes, which the Workbook reader does
    // not expose.
    ASSERT_TRUE(xml.load_string(after.at(kSheetPart).c_str()));
    std::vector<int> rows;
    for (pugi::xml_node row : xml.child("worksheet").child("sheetData").children("row"))
        rows.push_back(row.attribute("r").as_int());
    // Row 4 (for AA4), row 1 (for A1) and row 13 (for F13) are inserted at their places, and the
    // row that had no r attribute now carries r="6".
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 4, 5, 6, 10, 13}));
    const pugi::xml_node row6 = xml.select_node("//row[@r='6']").node();
    std::vector<std::string> cells6;
    for (pugi::xml_node c : row6.children("c"))
        cells6.push_back(c.attribute("r").value());
    // Cells that had no addresses are expected to come out addressed, with B6 overwritten in place
    // between them.
    EXPECT_EQ(cells6, (std::vector<std::string>{"A6", "B6", "C6"}));
    // Both written cells keep style 1, and A2 changes from a shared-string cell (t="s") to an
    // inline string.
    EXPECT_STREQ(xml.select_node("//c[@r='A2']").node().attribute("s").value(), "1");
    EXPECT_STREQ(xml.select_node("//c[@r='B2']").node().attribute("s").value(), "1");
    EXPECT_STREQ(xml.select_node("//c[@r='A2']").node().attribute("t").value(), "inlineStr");
}

// The reasons are expected in the order the failing cells were given, with the writable cells
// around them (F13, XFD1048576) still written. XFD1048576 is the last cell a sheet can have; XFE1
// and A1048577 each lie one step past it.
TEST_F(WorkbookFiller, ReportsEveryCellItCannotWriteAndWritesTheRest) {
    const std::vector<CellText> cells = {
        {"F13", "upisano"},
        {"13F", "x"},
        {"", "x"},
        {"F0", "x"},
        {"XFE1", "x"},
        {"A1048577", "x"},
        {"H3", "x"},
        {"D5", "x"},
        {"C4", "kontrolni \x01"},
        {"C5", "pola \xC4"},
        {"XFD1048576", "kraj"},
    };
    // C4 holds a control character and C5 a lone UTF-8 lead byte with nothing after it; both texts
    // are refused whole rather than cut short.
    const std::vector<UnwrittenCell> unwritten = fillWorkbookCells(file_, "Obrazac DPDV", cells);
    struct Expected {
        const char* address;
        const char* reason;
    } expected[] = {
        {"13F", "nije adresa ćelije."},
        {"", "nije adresa ćelije."},
        {"F0", "nije adresa ćelije."},
        {"XFE1", "ćelija je izvan lista."},
        {"A1048577", "ćelija je izvan lista."},
        {"H3", "ćelija je unutar spojenih ćelija G2:H3, a upisuje se samo u prvu od njih."},
        {"D5", "ćelija sadrži formulu."},
        {"C4", "vrijednost sadrži znakove koji se ne mogu upisati u ćeliju."},
        {"C5", "vrijednost sadrži znakove koji se ne mogu upisati u ćeliju."},
    };
    // Asserted first so that the indexing below never runs past either list.
    ASSERT_EQ(unwritten.size(), std::size(expected));
    for (std::size_t i = 0; i < unwritten.size(); ++i) {
        EXPECT_EQ(unwritten[i].address, expected[i].address) << i;
        EXPECT_EQ(unwritten[i].reason, expected[i].reason) << i;
    }
    const Workbook book = Workbook::open(file_);
    const Sheet& sheet = book.sheet("Obrazac DPDV");
    EXPECT_EQ(sheet.cell("F13"), "upisano");
    EXPECT_EQ(sheet.cell("XFD1048576"), "kraj");
    // The refused write into D5 leaves both its formula and its cached value 2.
    EXPECT_EQ(sheet.cell("D5"), "2"); // the formula's value stays
    // H3 is inside the merged area G2:H3, so it stays empty.
    EXPECT_EQ(sheet.cell("H3"), std::nullopt);
}

TEST_F(WorkbookFiller, AFileThatCannotBeFilledIsSaidInBosnianAndStaysAsItWas) {
    const fs::path damaged = folder_ / "ostecen.xlsx";
    // Cutting the fixture in half leaves a file that starts like a zip but cannot be read as one.
    std::string bytes = support::fileBytes(file_);
    bytes.resize(bytes.size() / 2);
    std::ofstream(damaged, std::ios::binary) << bytes;
    // A file with an upper-case .XLS name, expected to be refused with the advice to save it again
    // as .xlsx or .xlsm.
    const fs::path old = folder_ / "obrazac.XLS";
    std::ofstream(old, std::ios::binary) << "stari format";
    struct Case {
        fs::path file;
        const char* sheet;
        std::string message;
    } cases[] = {
        {file_, "Obrazac PDV", "U Excel fajlu \"" + file_.string() + "\" nema lista \"Obrazac PDV\"."},
        {damaged, "Obrazac DPDV",
         "Ne mogu upisati u Excel fajl \"" + damaged.string() +
             "\": fajl je oštećen ili nije .xlsx/.xlsm fajl (neispravan zip)."},
        {folder_ / "nema.xlsx", "Obrazac DPDV",
         "Ne mogu upisati u Excel fajl \"" + (folder_ / "nema.xlsx").string() + "\": fajl ne postoji."},
        {old, "Obrazac DPDV",
         "Excel fajl \"" + old.string() +
             "\" je u starom formatu (.xls), u koji se ne može upisivati. Otvorite ga u Excelu i sačuvajte "
             "kao "
             ".xlsx (ili kao .xlsm, ako ima makroe), pa pokušajte ponovo."},
    };
    for (const Case& c : cases) {
        // Existence and bytes are recorded first so the checks afterwards can show that a failed
        // fill neither creates, removes nor alters the file.
        const bool existed = fs::exists(c.file);
        const std::string before = existed ? support::fileBytes(c.file) : std::string();
        try {
            fillWorkbookCells(c.file, c.sheet, {{"B4", "x"}});
            // Reached only when the fill returned instead of throwing, which counts as a failure
            // for every case here.
            ADD_FAILURE() << c.file;
        } catch (const WorkbookError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        EXPECT_EQ(fs::exists(c.file), existed) << c.file;
        if (existed) {
            EXPECT_TRUE(support::fileBytes(c.file) == before) << c.file << " changed";
        }
    }
}

// A process killed while the file is being written leaves the file as it was: the new file
// is written aside and takes the old one's place only when complete.
TEST_F(WorkbookFiller, AKilledFillLeavesTheFileAsItWas) {
    // The fill runs in a forked child, so the fault point can end a real process without ending
    // the test.
    const std::string before = support::fileBytes(file_);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The environment variable names the point at which the fill is to fail; the test expects
        // the child to end by a signal there.
        setenv("VELMORA_FAULT_POINT", "workbook.fill.closing", 1);
        fillWorkbookCells(file_, "Obrazac DPDV", {{"B4", "nikad"}});
        // Reached only if no signal came, which then fails the WIFSIGNALED check. _exit skips the
        // atexit handlers and destructors the child inherited from the test process.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(support::fileBytes(file_) == before);
    // Only dpdv.xlsm may remain in the folder: whatever the killed fill wrote beside it must not
    // be left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
    EXPECT_EQ(Workbook::open(file_).sheet("Obrazac DPDV").cell("B4"), std::nullopt);

    // A fill after the killed one must still succeed on the same file.
    EXPECT_TRUE(fillWorkbookCells(file_, "Obrazac DPDV", {{"B4", "sada"}}).empty());
    EXPECT_EQ(Workbook::open(file_).sheet("Obrazac DPDV").cell("B4"), "sada");
}

} // namespace
