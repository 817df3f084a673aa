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
#include "shell/pregled_dokumenta.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace velmora;
using velmora::testing::RecordingPrompt;

constexpr int firmaId = 955;

std::string procitaj(const std::filesystem::path& fajl) {
    std::ifstream f(fajl);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class Pregledaj : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        auto p = velmora::testing::registrujDemoFirmu(firmaId, "Pregled d.o.o.");
        p->execute("replace into parametar(id,value) values('imeFirme','Pregled d.o.o.')");
        auto conn = velmora::testing::connectToTestServer();
        kreirajBazuPodataka(*conn, *conn, "t_radna_pregled", "prodaja_955_2026", [](const std::string&) {});
    }
    static void TearDownTestSuite() {
        auto conn = velmora::testing::connectToTestServer();
        velmora::testing::ukloniDemoFirmu(*conn, firmaId);
        conn->execute("drop database if exists t_radna_pregled");
    }
    // A stand-in desktop opener that writes down the file it was given.
    void SetUp() override {
        bin = dataFolder() / "pregled_bin";
        std::filesystem::create_directories(bin);
        std::ofstream(bin / "xdg-open")
            << "#!/bin/sh\necho \"$1\" > \"" << (bin / "otvoreno").string() << "\"\n";
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        std::filesystem::remove(bin / "otvoreno");
        staraPutanja = std::getenv("PATH");
        setenv("PATH", bin.c_str(), 1);
    }
    void TearDown() override { setenv("PATH", staraPutanja.c_str(), 1); }

    std::filesystem::path bin;
    std::string staraPutanja;
};

TEST_F(Pregledaj, SpremaDokumentIOtvaraNjegovPdf) {
    RecordingPrompt prompt;
    TDataModule1 firma;
    TDMlokalni radna("t_radna_pregled");
    firma.dbPr = "prodaja_955_2026";
    firma.srediKonekciju(prompt);
    radna.srediKonekciju(prompt);
    TDistributerParametara parametri(nullptr, &firma.konekcija());
    firma.postaviDistributera(&parametri);
    firma.otvoriTabele();
    radna.otvoriTabele();
    ProzorDokumenta prozor(firma, radna, prompt);
    prozor.setujKontroleZaEdit("ništa");
    prozor.Novi1Click();
    auto& z = prozor.zaglavlje();
    prozor.izlazIzVrsteDokumenta();
    prozor.izlazIzDatuma();
    z.setField("partnerid", "1");
    prozor.izlazIzPartnera();
    prozor.izlazIzRoka();
    prozor.BitBtn4Click();
    const int id = static_cast<int>(z.field("id").asInt());
    radna.konekcija().execute("insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,iznos) values(" +
                              std::to_string(id) + ",1,3,10,5.1,35.1)");
    radna.konekcija().execute("update dokument set uiznos=35.1, uporez=5.1 where id=" + std::to_string(id));

    const auto pdf = dataFolder() / "my_preview.pdf";
    std::filesystem::remove(pdf);
    ASSERT_TRUE(reports::pregledajDokument(prozor, firma, prompt, id))
        << ::testing::PrintToString(prompt.messages);
    EXPECT_EQ(firma.konekcija().query("select id from artdok where dokumentid=" + std::to_string(id)).size(),
              1u);
    EXPECT_EQ(procitaj(bin / "otvoreno"), pdf.string() + "\n");
    EXPECT_TRUE(velmora::testing::ReadersAccept(pdf));
    EXPECT_TRUE(velmora::testing::PdfInfoField(pdf, "Page size").starts_with("612 x 792"));
    std::system(
        ("PATH='" + staraPutanja + "' pdftotext -layout '" + pdf.string() + "' '" + pdf.string() + ".txt'")
            .c_str());
    const std::string tekst = procitaj(pdf.string() + ".txt");
    for (const char* s :
         {"Pregled d.o.o.", "Kafa mljevena 200 g", "35.10", "Slovima: tridesetpet i 10/100 KM"})
        EXPECT_NE(tekst.find(s), std::string::npos) << s;
}

} // namespace
