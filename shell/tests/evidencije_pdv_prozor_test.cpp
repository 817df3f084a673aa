// "e-Isporuke / e-Nabavke" from the main window: the month through the period dialog, the
// folder through the chooser, both files of the month written as `velmora-cli vat export`
// writes them and named in the message with their full paths, the folder remembered; a
// command given up at either step writes nothing, and every failure is said in Bosnian with
// no success reported.

#include "books/evidencije_pdv.h"
#include "books/stampa_knjige.h"
#include "catalogue/dijalog_perioda.h"
#include "core/paths.h"
#include "shell/glavni_prozor.h"
#include "shell/tests/shell_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace velmora;
using namespace velmora::shell;
using velmora::catalogue::DijalogPerioda;

// The company id registered in the fixture and passed to the program as a parameter.
constexpr int firmaId = 886;
// Twelve digits, as the export requires; it also begins every file name.
const std::string pdvBroj = "209876540003";

// Reads the whole file; binary mode keeps the \r\n line ends intact for the comparisons.
std::string procitaj(const fs::path& fajl) {
    std::ifstream ulaz(fajl, std::ios::binary);
    std::stringstream sadrzaj;
    sadrzaj << ulaz.rdbuf();
    return sadrzaj.str();
}

// A file without its first record, whose date and time are those of the writing.
std::string bezZaglavlja(const std::string& sadrzaj) {
    return sadrzaj.substr(sadrzaj.find("\r\n") + 2);
}

class EvidencijeIzMenija : public velmora::testing::ShellFixture {
  protected:
    // The fixture sets up only this company.
    EvidencijeIzMenija() { ids = {firmaId}; }

    void SetUp() override {
        ShellFixture::SetUp();
        registruj(firmaId, "Evidencije iz menija d.o.o.", 2026);
        ASSERT_TRUE(start());
        // Test data: one partner, one March and one April invoice, and one March purchase. With
        // the working month set to April below, the dialog's first value and the default-month run
        // can be checked.
        run.dm1.konekcija().execute("insert into partner(id,naziv,mjesto,porbroj,identbroj,oblast) values"
                                    "(101,'Kupac d.o.o.','Tuzla','201111110005','4201111110005','FBiH')");
        run.dm1.konekcija().execute(
            "insert into dokument(vdokid,extbrojdok,partnerid,datum,kif_tip,uiznos,uporez,kif_rbr) values"
            "(1,'1/26',101,'2026-03-05','regPDV',117,17,1),(1,'2/26',101,'2026-04-05','regPDV',234,34,2)");
        run.dm1.konekcija().execute(
            "insert into kuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,fiznosbezp,"
            "fiznossap,pnaknada,ulporez,ulpodbitni,ulpneodbit,dob_kuf) values"
            "(2026,3,1,'2026-03-03',101,'2026-03-01','UF-1',1,100,117,0,17,17,0,'u PDV')");
        run.forma.distributer().setParam("porBroj", pdvBroj);
        run.forma.distributer().setParam("mjesecRada", "4");
        // The process id keeps the folder apart from other runs; it is emptied both before and
        // after each test.
        folder = fs::temp_directory_path() / ("velmora-evidencije-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The form is closed before the folder is removed and the fixture is torn down.
        run.forma.FormClose();
        fs::remove_all(folder);
        ShellFixture::TearDown();
    }

    bool start() {
        run.forma.registrujParametre({std::to_string(firmaId), "2026"});
        // start answers false when FormCreate does, which fails SetUp through ASSERT_TRUE.
        if (!run.forma.FormCreate([](TFormIzborFirme&) { return false; })) return false;
        run.forma.FormActivate();
        return true;
    }

    // The command with the month typed as `mjesec` and `izabrani` chosen as the folder;
    // records the folder offered.
    std::vector<fs::path> izvezi(const std::string& mjesec, const fs::path& izabrani) {
        // The dialog accepts with the given month. The chooser records each folder it is offered
        // and answers the chosen one.
        return run.forma.evidencijePDV(
            [&](DijalogPerioda& dijalog) {
                dijalog.vrijednost = mjesec;
                return true;
            },
            [&](const fs::path& ponuden) {
                ponudjeni.push_back(ponuden);
                return std::optional<fs::path>(izabrani);
            });
    }

    velmora::testing::ProgramRun run;
    fs::path folder;
    std::vector<fs::path> ponudjeni;
};

TEST_F(EvidencijeIzMenija, TheMenuEntryIsUnderPregledAndEnabled) {
    const StavkaMenija* stavka = run.forma.stavka("e-Isporuke / e-Nabavke");
    ASSERT_NE(stavka, nullptr);
    EXPECT_EQ(stavka->meni, "Pregled");
    EXPECT_TRUE(stavka->vidljiva);
    EXPECT_TRUE(stavka->omogucena);
}

TEST_F(EvidencijeIzMenija, BothFilesOfTheMonthAreWrittenAndNamedWithTheirPaths) {
    bool dijalogPrikazan = false;
    const std::vector<fs::path> fajlovi = run.forma.evidencijePDV(
        [&](DijalogPerioda& dijalog) {
            dijalogPrikazan = true;
            EXPECT_EQ(dijalog.naslovVrijednosti, "e-Isporuke / e-Nabavke za mjesec");
            EXPECT_EQ(dijalog.vrijednost, "4") << "the working month first";
            EXPECT_TRUE(dijalog.grupe.slobodnaVrijednost);
            EXPECT_FALSE(dijalog.grupe.period);
            EXPECT_FALSE(dijalog.grupe.ispis) << "nothing is printed";
            // Surrounding spaces are accepted, so " 3 " still selects March.
            dijalog.vrijednost = " 3 ";
            return true;
        },
        [&](const fs::path& ponuden) {
            ponudjeni.push_back(ponuden);
            return std::optional<fs::path>(folder);
        });
    EXPECT_TRUE(dijalogPrikazan);
    EXPECT_EQ(ponudjeni, std::vector<fs::path>{dataFolder()}) << "no folder used yet: the data folder";
    // The file name is the PDV number, then 2603 for March 2026, then 2 for e-Isporuke or 1 for
    // e-Nabavke, then 01.
    const fs::path isporuke = folder / (pdvBroj + "_2603_2_01.csv");
    const fs::path nabavke = folder / (pdvBroj + "_2603_1_01.csv");
    ASSERT_EQ(fajlovi, (std::vector<fs::path>{isporuke, nabavke}));
    EXPECT_EQ(run.prompt.messages,
              std::vector<std::string>{"Fajlovi za 3/2026 su snimljeni:\ne-Isporuke: " + isporuke.string() +
                                       "\ne-Nabavke: " + nabavke.string()});

    // The files are those the books make of March: one invoice and one purchase.
    books::ZahtjevEvidencija zahtjev{
        2026, 3, run.forma.kljuceviKnjige().sVDKIF, "partner", pdvBroj, 1, "2026-01-01", "00:00:00"};
    // The same books function builds the expected files. Their first records carry the time of
    // writing, so bezZaglavlja drops those records before comparing.
    const books::EvidencijePDV ocekivane = books::napraviEvidencijePDV(run.dm1.konekcija(), zahtjev);
    EXPECT_EQ(ocekivane.isporuke.redova, 1u);
    EXPECT_EQ(ocekivane.nabavke.redova, 1u);
    EXPECT_EQ(bezZaglavlja(procitaj(isporuke)), bezZaglavlja(ocekivane.isporuke.sadrzaj));
    EXPECT_EQ(bezZaglavlja(procitaj(nabavke)), bezZaglavlja(ocekivane.nabavke.sadrzaj));
    // rfind(…, 0) tests only for a prefix: the first record must begin with 1, the PDV number,
    // 2603, 2 and 01.
    EXPECT_EQ(procitaj(isporuke).rfind("1;" + pdvBroj + ";2603;2;01;", 0), 0u);

    // The next time the folder written to is offered first, also in another run.
    velmora::testing::ProgramRun drugi;
    // A second program run over the same database must offer the folder remembered by the first
    // run.
    drugi.forma.registrujParametre({std::to_string(firmaId), "2026"});
    ASSERT_TRUE(drugi.forma.FormCreate([](TFormIzborFirme&) { return false; }));
    drugi.forma.FormActivate();
    ponudjeni.clear();
    const auto april = drugi.forma.evidencijePDV([](DijalogPerioda&) { return true; },
                                                 [&](const fs::path& ponuden) {
                                                     ponudjeni.push_back(ponuden);
                                                     // Accepting the offered folder while keeping the
                                                     // dialog's default month gives April's file names.
                                                     return std::optional<fs::path>(ponuden);
                                                 });
    drugi.forma.FormClose();
    EXPECT_EQ(ponudjeni, std::vector<fs::path>{folder});
    EXPECT_EQ(april, (std::vector<fs::path>{folder / (pdvBroj + "_2604_2_01.csv"),
                                            folder / (pdvBroj + "_2604_1_01.csv")}));
}

// Given up in the dialog or in the folder chooser: nothing is written, nothing is said.
TEST_F(EvidencijeIzMenija, GivingUpWritesNothing) {
    bool folderTrazen = false;
    // The dialog is refused here, so the chooser must never be called.
    EXPECT_TRUE(run.forma
                    .evidencijePDV([](DijalogPerioda&) { return false; },
                                   [&](const fs::path&) {
                                       folderTrazen = true;
                                       return std::optional<fs::path>(fs::path("/tmp"));
                                   })
                    .empty());
    EXPECT_FALSE(folderTrazen);
    // The chooser returns no folder, so again nothing is written.
    EXPECT_TRUE(run.forma
                    .evidencijePDV([](DijalogPerioda&) { return true; },
                                   [](const fs::path&) { return std::optional<fs::path>(); })
                    .empty());
    // The streamed front() is evaluated only when the check fails, that is, when there is a
    // message to show.
    EXPECT_TRUE(run.prompt.messages.empty()) << run.prompt.messages.front();
    EXPECT_TRUE(fs::is_empty(folder));
    // The remembered folder stays unset after giving up.
    EXPECT_EQ(run.dm1.getParam("folderEvidencijaPDV"), "");
}

TEST_F(EvidencijeIzMenija, AFailureIsSaidAndNothingIsReportedWritten) {
    // A folder in which the first file cannot be written, not even by the administrator: its
    // temporary name is taken by a folder.
    const fs::path zauzet = folder / "zauzet";
    fs::create_directories(zauzet / (pdvBroj + "_2603_2_01.csv.tmp"));
    struct Slucaj {
        const char* ime;
        std::string mjesec;
        fs::path folder;
        std::string porBroj;
        std::string poruka; // the whole message, or its beginning when it ends with "…"
    } slucajevi[] = {
        {"FolderThatIsNotThere", "3", folder / "nema", pdvBroj,
         "Fajlovi e-Isporuke i e-Nabavke za 3/2026 nisu napravljeni: Folder \"" + (folder / "nema").string() +
             "\" ne postoji."},
        {"FolderThatCannotBeWritten", "3", zauzet, pdvBroj,
         "Fajlovi e-Isporuke i e-Nabavke za 3/2026 nisu napravljeni: Fajl \"" +
             (zauzet / (pdvBroj + "_2603_2_01.csv.tmp")).string() + "\" se ne može upisati."},
        {"PdvNumberNotTwelveDigits", "3", folder, "20987654",
         "Fajlovi e-Isporuke i e-Nabavke za 3/2026 nisu napravljeni: PDV broj firme (porBroj) mora imati "
         "tačno 12 cifara, a ne \"20987654\"."},
        {"MonthOutsideTheYear", "13", folder, pdvBroj,
         "Mjesec PDV prijave mora biti broj od 1 do 12, a ne \"13\"!"},
        {"MonthThatIsNoNumber", "mart", folder, pdvBroj,
         "Mjesec PDV prijave mora biti broj od 1 do 12, a ne \"mart\"!"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        run.prompt.messages.clear();
        // Each case sets its own PDV number; the month and folder go in through izvezi.
        run.forma.distributer().setParam("porBroj", s.porBroj);
        EXPECT_TRUE(izvezi(s.mjesec, s.folder).empty());
        EXPECT_EQ(run.prompt.messages, std::vector<std::string>{s.poruka});
        // A failed export must leave the folder parameter empty.
        EXPECT_EQ(run.dm1.getParam("folderEvidencijaPDV"), "") << "a folder not written to is not remembered";
    }
    // Across all the cases, no .csv file may appear anywhere under the folder.
    for (const auto& fajl : fs::recursive_directory_iterator(folder))
        EXPECT_FALSE(fajl.path().extension() == ".csv") << fajl.path();
}

} // namespace
