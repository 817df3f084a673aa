/*
 * Tests the catalogue windows. Every enabled catalogue button in the administration window must
 * resolve to a catalogue, and each catalogue window must open over the module's own table with the
 * right caption and first field. Every column must have a caption. The document-kind catalogue
 * must store its characteristic on new and copied rows, and the text-template hints must cover
 * their placeholders. Windows are built from the descriptions katalogZaDugme returns and shown
 * before any check is made.
 */
#include "catalogue/natpisi_kolona.h"
#include "documents/az_partner1.h"
#include "documents/az_txt_sablon.h"
#include "documents/az_vrsta_dok.h"
#include "documents/katalozi.h"
#include "documents/tests/modul_firme.h"
#include "shell/administracija.h"

#include <algorithm>
#include <set>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using namespace velmora::documents;
using namespace velmora::shell;

TEST(Administracija, EveryEnabledCatalogueButtonOpensACatalogue) {
    TDataModule1 dm1;
    TDMlokalni lokalni;
    velmora::testing::RecordingPrompt prompt;
    TFAdministracija administracija(dm1, lokalni, prompt);
    std::vector<std::string> omoguceni;
    for (const DugmeAdministracije& dugme : administracija.dugmad()) {
        // Only enabled buttons of the Šifarnici group are checked, and each one must resolve to a
        // catalogue description.
        if (dugme.grupa != "Šifarnici" || !dugme.omoguceno) continue;
        omoguceni.push_back(dugme.natpis);
        EXPECT_NE(katalogZaDugme(dugme.natpis), nullptr) << dugme.natpis;
    }
    // These five buttons must be among the enabled ones, so the loop above cannot pass by having
    // nothing enabled.
    for (const char* dugme :
         {"PARAMETAR", "VRSTA DOKUMENTA", "Vrste ulaznih faktura", "Šabloni teksta", "PARTNER"})
        EXPECT_NE(std::find(omoguceni.begin(), omoguceni.end(), dugme), omoguceni.end()) << dugme;
}

class Katalozi : public velmora::testing::ModulFirme {
  protected:
    // Answers null when the button has no description or napraviKatalog builds no window. FormShow
    // runs so the table and focus field are set as a user would see them.
    std::unique_ptr<TFormAzTab> otvori(const std::string& dugme) {
        const OpisKataloga* opis = katalogZaDugme(dugme);
        if (!opis) return nullptr;
        auto prozor = napraviKatalog(*opis, dm1, prompt);
        if (prozor) prozor->FormShow();
        return prozor;
    }
};

TEST_F(Katalozi, EachButtonOpensItsWindowOverItsTable) {
    struct Slucaj {
        const char* dugme = nullptr;
        const char* naslov = nullptr;
        const char* tabela = nullptr;
        const char* prvoPolje = nullptr;
    } slucajevi[] = {
        {"ASORTIMAN", "AŽURIRANJE ASORTIMANA", "asortiman", "opis"},
        {"ARTIKAL", "AŽURIRANJE ARTIKALA", "artikal", "barkod"},
        {"PARAMETAR", "AŽURIRANJE  PARAMETARA", "parametar", "value"},
        {"VRSTA DOKUMENTA", "AŽURIRANJE VRSTA DOKUMENATA", "vrstadok", "opis"},
        {"Vrste ulaznih faktura", "AŽURIRANJE VRSTA ULAZNIH FAKTURA", "vuf", "opis"},
        {"Šabloni teksta", "AŽURIRANJE ŠABLONA TEKSTA", "txtsablon", "tekst"},
        {"PARTNER", "AŽURIRANJE PARTNERA", "partner", "naziv"},
    };
    // Expected captions are compared exactly, including the double space in the parameter caption.
    for (const Slucaj& c : slucajevi) {
        auto prozor = otvori(c.dugme);
        ASSERT_TRUE(prozor) << c.dugme;
        EXPECT_EQ(prozor->naslov(), c.naslov);
        // Compared by address, so the window must work on the module's own dataset and not on a
        // copy.
        EXPECT_EQ(&prozor->podaci(), &dm1.tabela(c.tabela)) << c.dugme;
        EXPECT_EQ(prozor->poljeZaFokus(), c.prvoPolje) << c.dugme;
    }
    // PARTNER must open the derived partner window type.
    EXPECT_NE(dynamic_cast<TFormAzPartner1*>(otvori("PARTNER").get()), nullptr);
}

TEST_F(Katalozi, EveryColumnOfEveryCatalogueHasACaptionForItsEditPanel) {
    int prozora = 0;
    for (const OpisKataloga& opis : katalozi()) {
        auto prozor = otvori(opis.dugme);
        if (!prozor) continue; // the chart of accounts needs the finansije database
        ++prozora;
        std::set<std::string> vlastiti;
        // A column with its own caption in the window's field descriptions needs no catalogue
        // caption.
        for (const OpisPolja& polje : prozor->opisiPolja())
            if (!polje.natpis.empty()) vlastiti.insert(polje.kolona);
        for (const db::Column& kolona : prozor->podaci().columns()) {
            const std::string natpis = prozor->natpisPolja(kolona.name);
            // Each column needs a caption either from the window or from the shared column
            // catalogue, and natpisPolja must never return an empty text.
            EXPECT_TRUE(vlastiti.count(kolona.name) || natpisKolone(opis.tabela, kolona.name))
                << opis.tabela << "." << kolona.name << " has no caption";
            EXPECT_FALSE(natpis.empty()) << opis.tabela << "." << kolona.name;
        }
    }
    // Prevents the loop from passing because most buttons opened no window.
    EXPECT_GE(prozora, 11);
    auto artikli = otvori("ARTIKAL");
    EXPECT_EQ(artikli->natpisPolja("mjera"), "jedinica mjere");
    EXPECT_EQ(artikli->natpisPolja("cijenabp"), "cijena bez PDV-a");
    auto partneri = otvori("PARTNER");
    EXPECT_EQ(partneri->natpisPolja("dob_kuf"), "klasifikacija partnera kao dobavljača - bitno za KUF");
    // A column the catalogue does not know gets its own name back as the caption.
    EXPECT_EQ(partneri->natpisPolja("nepoznata"), "nepoznata")
        << "a column the catalogue does not know keeps its name";
    // A table name qualified with its database still resolves to the shared caption.
    EXPECT_EQ(natpisKolone("prodaja_5_2026.artikal", "kat_br"), "kataloški broj") << "a shared catalogue";
}

TEST_F(Katalozi, DocumentKindStartsIncomingAndStoresTheChosenCharacteristic) {
    auto prozor = otvori("VRSTA DOKUMENTA");
    ASSERT_TRUE(prozor);
    db::DataSet& vrste = dm1.tabela("vrstadok");
    prozor->dodaj();
    // A new row starts as incoming ("ulaz").
    EXPECT_EQ(vrste.field("ui").asString(), "ulaz");
    const auto opisi = prozor->opisiPolja();
    ASSERT_EQ(opisi.size(), 1u);
    EXPECT_EQ(opisi[0].kolona, "ui");
    EXPECT_EQ(opisi[0].natpis, "ULAZNO/IZLAZNA KARAKTERISTIKA");
    const std::vector<std::pair<std::string, std::string>> izbori = {
        {"ulazni", "ulaz"}, {"izlazni", "izlaz"}, {"interni, bez direktnog uticaja na stanje", "interno"}};
    EXPECT_EQ(opisi[0].izbori, izbori);
    // Every stored value is one the column accepts.
    for (const auto& [prikaz, vrijednost] : izbori) {
        // After a successful potvrdi the dataset is back in Browse, so each later choice starts a
        // new row.
        if (vrste.state() == db::DataSetState::Browse) prozor->dodaj();
        vrste.setField("opis", prikaz);
        vrste.setField("ui", vrijednost);
        ASSERT_TRUE(prozor->potvrdi());
        const std::string upit = "select ui from vrstadok where opis=" + dm1.konekcija().quote(prikaz);
        // The value is read back through SQL, so the check covers what was stored and not just the
        // dataset buffer.
        EXPECT_EQ(dm1.konekcija().query(upit).at(0, "ui").asString(), vrijednost);
    }
}

TEST_F(Katalozi, CopiedDocumentKindKeepsItsCharacteristic) {
    dm1.konekcija().execute("insert into vrstadok(id,opis,ui) values(7,'Interni prenos','interno')");
    auto prozor = otvori("VRSTA DOKUMENTA");
    ASSERT_TRUE(dm1.tabela("vrstadok").locate("id", db::Value("7")));
    // The copy carries ui over from the located row, id 7.
    prozor->kopiraj();
    EXPECT_EQ(dm1.tabela("vrstadok").field("ui").asString(), "interno");
}

TEST_F(Katalozi, TextTemplateHintsExplainThePlaceholdersAndTheKinds) {
    auto prozor = otvori("Šabloni teksta");
    ASSERT_TRUE(prozor);
    const auto napomene = prozor->napomene();
    // True when any hint contains the fragment.
    auto ima = [&](const std::string& dio) {
        return std::any_of(napomene.begin(), napomene.end(),
                           [&](const std::string& n) { return n.find(dio) != std::string::npos; });
    };
    EXPECT_TRUE(ima("#rokDana#"));
    EXPECT_TRUE(ima("#pozNaBr#"));
    EXPECT_TRUE(ima("uvdok_ids"));
    EXPECT_TRUE(ima("#1##3#"));
}

} // namespace
