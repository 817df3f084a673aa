/*
 * Tests that previewing a document stores it first and then opens its rendered PDF through
 * whatever `xdg-open` is found on PATH. The suite registers a demo company once and creates the
 * working database `t_radna_pregled` from its sales database. Before each test, a shell script
 * named `xdg-open` is put first in PATH; it writes its argument to the file `otvoreno`, so the
 * test can read what was opened. `OtvorenaFaktura` confirms a new invoice header in a document
 * window and adds one article line, and its `pregledaj` hands the id and a storing callback to
 * `pregledajDokument`. The tests then check the return value, the prompt messages, the stored rows
 * and the PDF.
 */
#include "core/company_registration.h"
#include "core/data_module.h"
#include "core/database_creation.h"
#include "core/db/data_set.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/paths.h"
#include "core/shipped_data.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "documents/prozor_dokumenta.h"
#include "reports/tests/demo_firma.h"
#include "reports/tests/pdf_readers.h"
#include "reports/tests/scripted_layout_chooser.h"
#include "shell/pregled_dokumenta.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace velmora;
using namespace velmora::documents;
using namespace velmora::reports;
using namespace velmora::shell;
using velmora::testing::RecordingPrompt;

// Company id used by both suite setup and teardown, so the registration and its removal meet the
// same rows.
constexpr int firmaId = 955;

// Reads the whole file into a string. A file that cannot be opened yields an empty string, so the
// equality checks on it fail instead of throwing.
std::string procitaj(const std::filesystem::path& fajl) {
    std::ifstream f(fajl);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class Pregledaj : public ::testing::Test {
  protected:
    // Runs once for the suite. The working database is created from `prodaja_955_2026`, the same
    // name `OtvorenaFaktura` gives `dbPr`. The progress callback ignores every message.
    static void SetUpTestSuite() {
        auto p = velmora::testing::registrujDemoFirmu(firmaId, "Pregled d.o.o.");
        // The company name set here is one of the strings the PDF text must contain.
        p->execute("replace into parametar(id,value) values('imeFirme','Pregled d.o.o.')");
        // A device is set up, so that storing reminds of the receipt (a new company has none).
        p->execute("replace into parametar(id,value) values('fiskalnaVarijanta','tring')");
        auto conn = velmora::testing::connectToTestServer();
        // The same server connection is passed as both connection arguments; the working database
        // is built from the company's sales database.
        kreirajBazuPodataka(*conn, *conn, "t_radna_pregled", "prodaja_955_2026", [](const std::string&) {});
    }
    // Drops the working database so the next run's `kreirajBazuPodataka` starts from nothing.
    static void TearDownTestSuite() {
        auto conn = velmora::testing::connectToTestServer();
        velmora::testing::ukloniDemoFirmu(*conn, firmaId);
        conn->execute("drop database if exists t_radna_pregled");
    }
    // A stand-in desktop opener that writes down the file it was given.
    void SetUp() override {
        // The folder lives under the data folder, which is where the PDF is also written.
        bin = dataFolder() / "pregled_bin";
        std::filesystem::create_directories(bin);
        // The script records `$1` with `echo`, which appends a newline; that is why the check
        // compares against the PDF path plus `"\n"`.
        std::ofstream(bin / "xdg-open")
            << "#!/bin/sh\necho \"$1\" > \"" << (bin / "otvoreno").string() << "\"\n";
        // Without execute permission the shell lookup would skip the script and no opener would be
        // found.
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        // Clears the record left by an earlier test, so the existence and content checks reflect
        // only this test.
        std::filesystem::remove(bin / "otvoreno");
        // Kept both for `TearDown` and for running `pdftotext`, which the narrowed PATH below can
        // no longer find.
        staraPutanja = std::getenv("PATH");
        // PATH now holds only `bin`, so the recording script is the only `xdg-open` reachable.
        setenv("PATH", bin.c_str(), 1);
    }
    void TearDown() override { setenv("PATH", staraPutanja.c_str(), 1); }

    std::filesystem::path bin;
    std::string staraPutanja;
};

// The working company and a new invoice of partner 1 with one article item, open in the
// document window (header confirmed, not stored).
struct OtvorenaFaktura {
    // `dbPr` must be set before `srediKonekciju` connects, and the tables must be open before the
    // window is built. The exit handlers are then called field by field, in header order, before
    // the header is confirmed.
    OtvorenaFaktura() {
        firma.dbPr = "prodaja_955_2026";
        firma.srediKonekciju(prompt);
        radna.srediKonekciju(prompt);
        firma.postaviDistributera(&parametri);
        firma.otvoriTabele();
        radna.otvoriTabele();
        prozor = std::make_unique<ProzorDokumenta>(firma, radna, prompt);
        prozor->setujKontroleZaEdit(StanjeProzora::nista);
        prozor->zapocniNoviDokument();
        auto& z = prozor->zaglavlje();
        prozor->izlazIzVrsteDokumenta();
        prozor->izlazIzDatuma();
        z.setField("partnerid", "1");
        prozor->izlazIzPartnera();
        prozor->izlazIzRoka();
        prozor->potvrdiZaglavlje();
        // The id exists only after the header is confirmed; the item and total rows below are
        // keyed on it.
        id = static_cast<int>(z.field("id").asInt());
        // Item straight in the working database: 3 × 10 = 30, plus tax 5.1, gives 35.1. The PDF
        // test looks for this amount as `35.10` and in words.
        radna.konekcija().execute(
            "insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,iznos) values(" +
            std::to_string(id) + ",1,3,10,5.1,35.1)");
        // Document totals are set to match the single item, since the line was inserted bypassing
        // the window.
        radna.konekcija().execute("update dokument set uiznos=35.1, uporez=5.1 where id=" +
                                  std::to_string(id));
    }
    // Runs whether or not the test stored the document, so each case removes its own invoice.
    ~OtvorenaFaktura() { prozor->brisiDokument(id); }
    // The 1 is the document kind that `spremljen` queries as `vdokid=1`. The lambda is the storing
    // step; the layout test expects it to run only once a layout is found.
    bool pregledaj(reports::IzborIzgleda& izbor) {
        return shell::pregledajDokument(firma, prompt, izbor, 1, id,
                                        [&] { return prozor->azurirajDokument(id); });
    }
    // True once the invoice has reached the company database under kind 1.
    bool spremljen() {
        return !firma.konekcija()
                    .query("select id from dokument where vdokid=1 and id=" + std::to_string(id))
                    .empty();
    }

    RecordingPrompt prompt;
    TDataModule1 firma;
    TDMlokalni radna{"t_radna_pregled"};
    // Declared after `firma`, so `firma.konekcija()` exists when the store is built.
    TDistributerParametara parametri{nullptr, &firma.konekcija()};
    std::unique_ptr<ProzorDokumenta> prozor; // made once the tables are open
    int id = 0;
};

// With the default setup, the kind's own layout is used, so the chooser must not appear and the
// document is stored before its PDF is opened.
TEST_F(Pregledaj, SpremaDokumentIOtvaraNjegovPdf) {
    OtvorenaFaktura f;
    const auto pdf = dataFolder() / "my_preview.pdf";
    std::filesystem::remove(pdf);
    velmora::testing::ScriptedLayoutChooser izbor;
    // On failure, prints the prompt messages, which say why the preview stopped.
    ASSERT_TRUE(f.pregledaj(izbor)) << ::testing::PrintToString(f.prompt.messages);
    EXPECT_EQ(izbor.shown, 0);
    // The single item line must be in the company database after storing.
    EXPECT_EQ(
        f.firma.konekcija().query("select id from artdok where dokumentid=" + std::to_string(f.id)).size(),
        1u);
    // The opener was called exactly once with the PDF path.
    EXPECT_EQ(procitaj(bin / "otvoreno"), pdf.string() + "\n");
    EXPECT_TRUE(velmora::testing::ReadersAccept(pdf));
    // 595 × 842 points is the A4 page size.
    EXPECT_TRUE(velmora::testing::PdfInfoField(pdf, "Page size").starts_with("595 x 842"));
    // Runs with the saved PATH, because the test PATH holds only the recording script.
    std::system(
        ("PATH='" + staraPutanja + "' pdftotext -layout '" + pdf.string() + "' '" + pdf.string() + ".txt'")
            .c_str());
    const std::string tekst = procitaj(pdf.string() + ".txt");
    for (const char* s :
         {"Pregled d.o.o.", "Kafa mljevena 200 g", "35.10", "Slovima: tridesetpet i 10/100 KM"})
        EXPECT_NE(tekst.find(s), std::string::npos) << s;
}

// The layout is found before the document is stored: a kind without one, or a chooser left
// with Esc, leaves the document unstored and shows nothing but the layout's message; the
// fiscal-receipt reminder of storing comes only once a layout is there.
TEST_F(Pregledaj, IzgledSeTraziPrijeSpremanja) {
    // `nema` is expected when no layout is found. `fiskalni` is the fiscal-receipt reminder, which
    // follows storing because `fiskalnaVarijanta` was set up for the suite.
    const std::string nema = "Ne postoji definisan izgled ove vrste dokumenta!";
    const std::string fiskalni = "UPOZORENJE: Niste štampali fiskalni isječak!";
    // `izvjestajid` is the kind's own layout (0 for none). `lista` is the value of the list
    // parameter; `izbor` is the chooser's scripted answer. The last three fields are the expected
    // messages, whether the chooser showed, and whether the document was stored, opened and the
    // call returned true.
    const struct {
        const char* naziv = nullptr;
        int izvjestajid;
        const char* lista = nullptr;
        std::optional<int> izbor; // nothing: Esc
        std::vector<std::string> poruke;
        bool izborPrikazan = false;
        bool odstampano = false;
    } slucajevi[] = {
        {"bez izgleda", 0, "", 1, {nema}, false, false},
        {"bez izgleda, lista bez postojecih", 0, "(70,71)", 1, {nema}, false, false},
        {"izbor napusten sa Esc", 0, "(1,12)", std::nullopt, {}, true, false},
        {"izabran izgled", 0, "(1,12)", 12, {fiskalni}, true, true},
        {"jedan izgled u listi", 0, "(70,1)", std::nullopt, {fiskalni}, false, true},
        {"vlastiti izgled vrste", 1, "(1,12)", std::nullopt, {fiskalni}, false, true},
    };
    // Uses a separate connection to the sales database to change the layout setup between cases.
    auto conn = velmora::testing::connectToTestServer("prodaja_955_2026");
    const auto pdf = dataFolder() / "my_preview.pdf";
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        // Document kind 1 gets this case's own layout id.
        conn->execute("update vrstadok set izvjestajid=" + std::to_string(s.izvjestajid) + " where id=1");
        // The parameter lists candidate layouts. Per the cases, a list with no existing layout
        // counts as none, a list with exactly one existing layout is used without asking, and two
        // open the chooser.
        conn->execute(std::string("replace into parametar(id,value) values('vrstaFakt1_izvjestaji','") +
                      s.lista + "')");
        // Both files are removed so their existence reflects only this case.
        std::filesystem::remove(pdf);
        std::filesystem::remove(bin / "otvoreno");
        // A fresh invoice per case, built after the setup above is in place.
        OtvorenaFaktura f;
        velmora::testing::ScriptedLayoutChooser izbor(s.izbor);
        EXPECT_EQ(f.pregledaj(izbor), s.odstampano);
        EXPECT_EQ(f.prompt.messages, s.poruke);
        EXPECT_TRUE(f.prompt.notices.empty()) << ::testing::PrintToString(f.prompt.notices);
        EXPECT_EQ(izbor.shown, s.izborPrikazan ? 1 : 0);
        EXPECT_EQ(f.spremljen(), s.odstampano);
        EXPECT_EQ(std::filesystem::exists(pdf), s.odstampano);
        EXPECT_EQ(std::filesystem::exists(bin / "otvoreno"), s.odstampano);
        // Removes a stored document from the company database so the next case starts without it.
        if (f.spremljen()) conn->execute("delete from dokument where id=" + std::to_string(f.id));
    }
    // Restores kind 1's own layout and drops the list parameter, which the first test relies on.
    conn->execute("update vrstadok set izvjestajid=1 where id=1");
    conn->execute("delete from parametar where id='vrstaFakt1_izvjestaji'");
}

} // namespace
