/*
 * Drives two company-administration windows over a live connection: the details dialog for one
 * company's year, and the company list. The suite removes any leftovers of firm 978 and registers
 * it for 2026 once. At the end it removes that firm's databases and global rows again. Each test
 * opens its own connection in SetUp. Controls are found by their visible text through nadji, so
 * the tests follow what the user reads rather than object names.
 */
#include "admin/az_tab_firma.h"
#include "admin/det_firme.h"
#include "core/company_registration.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/paths.h"
#include "core/tests/recording_prompt.h"
#include "ui/az_tab_firma_view.h"
#include "ui/det_firme_view.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::admin;
using velmora::testing::RecordingPrompt;

constexpr int firmaId = 978;

class FirmaViews : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RecordingPrompt prompt;
        TDM_firma dm;
        ASSERT_TRUE(dm.srediKonekciju(prompt));
        kreirajGlobalneTabele(dm.konekcija());
        // Clearing first lets the registration go through even when an earlier run stopped before
        // TearDownTestSuite.
        ukloni(dm);
        registrujFirmu(dm, {firmaId, "Prikaz d.o.o.", 2026}, prompt);
    }
    static void TearDownTestSuite() {
        RecordingPrompt prompt;
        TDM_firma dm;
        ASSERT_TRUE(dm.srediKonekciju(prompt));
        ukloni(dm);
    }
    // Drops the four per-kind databases of firm 978 for 2026 and deletes its rows in the global
    // firma and baza tables. Each statement uses "if exists" or a where clause, so it also runs
    // when nothing is there.
    static void ukloni(TDM_firma& dm) {
        for (const char* kind : {"prodaja", "finansije", "materijal", "opl"})
            dm.konekcija().execute(std::string("drop database if exists ") + kind + "_978_2026");
        dm.konekcija().execute("delete from " + globalTable("firma") + " where id=978");
        dm.konekcija().execute("delete from " + globalTable("baza") + " where fid=978");
    }
    void SetUp() override { ASSERT_TRUE(dm.srediKonekciju(prompt)); }

    // Returns the first child of type W whose text equals `tekst` exactly, or nullptr when none
    // does.
    template <class W> W* nadji(QWidget& prozor, const QString& tekst) {
        for (W* w : prozor.findChildren<W*>())
            if (w->text() == tekst) return w;
        return nullptr;
    }

    TDM_firma dm;
    RecordingPrompt prompt;
};

TEST_F(FirmaViews, TheDetailsWindowMarksImportedFieldsAndStoresWhatIsShown) {
    const std::filesystem::path folder = mapWindowsPath("c:\\tevos\\zavrsni\\f978");
    std::filesystem::create_directories(folder);
    // The fixture workbook is placed in the company's folder under the name of the 2025
    // final-accounts file, and preuzmiIzObracuna below imports from it.
    std::filesystem::copy_file(std::filesystem::path(VELMORA_WORKBOOK_FIXTURES) / "zavrsni.xlsx",
                               folder / "ZO_PRED_2025.xlsx",
                               std::filesystem::copy_options::overwrite_existing);
    auto logika = TDetFirme::zaFirmuSpiska(dm, firmaId, 2026, "Prikaz d.o.o.", prompt);
    ASSERT_TRUE(logika->FormShow());
    ui::DetFirmeView prozor(*logika, prompt);
    prozor.show();
    EXPECT_EQ(prozor.windowTitle(), "Detalji firme: 978 - Prikaz d.o.o. , godina:2026");
    EXPECT_TRUE(nadji<QCheckBox>(prozor, "firma je u sistemu PDV-a")->isChecked())
        << "ticked unless stored \"ne\"";
    EXPECT_TRUE(nadji<QRadioButton>(prozor, "preduzeće")->isChecked());

    prozor.polje("telefonFirme")->setText("033 222 333");
    // Imports from the workbook placed above; it overwrites the company name but leaves the phone
    // typed just before.
    prozor.preuzmiIzObracuna();
    EXPECT_EQ(prozor.polje("imeFirme")->text(), "Čelik \"Ćorić\" d.o.o.");
    EXPECT_EQ(prozor.polje("telefonFirme")->text(), "033 222 333") << "typed text survives the import";
    // The tooltip marks values that came from the import, so the user can tell them from typed
    // ones; untouched fields keep none.
    EXPECT_EQ(prozor.polje("imeFirme")->toolTip(), "preuzeto iz završnog obračuna");
    EXPECT_TRUE(prozor.polje("telefonFirme")->toolTip().isEmpty());
    EXPECT_TRUE(prozor.findChild<QLabel*>("LabelPreuzeto")->text().contains("popunjeno 27 polja"));

    // The stored value has no diacritic: choosing "udruženje" and pressing AŽURIRAJ writes
    // "udruzenje" to the sales database's parametar table, next to the typed phone.
    nadji<QRadioButton>(prozor, "udruženje")->setChecked(true);
    nadji<QPushButton>(prozor, "AŽURIRAJ")->click();
    EXPECT_EQ(prozor.result(), QDialog::Accepted);
    EXPECT_EQ(dm.konekcija()
                  .query("select value from prodaja_978_2026.parametar where id='OrganizacioniTip'")
                  .at(0, "value")
                  .asString(),
              "udruzenje");
    EXPECT_EQ(dm.konekcija()
                  .query("select value from prodaja_978_2026.parametar where id='telefonFirme'")
                  .at(0, "value")
                  .asString(),
              "033 222 333");
    std::filesystem::remove_all(folder);
}

TEST_F(FirmaViews, TheCompanyListShowsItsButtonsAndBoxesByState) {
    TFormAzTabFirma logika(dm, prompt);
    ASSERT_TRUE(logika.otvori());
    ui::AzTabFirmaView prozor(logika, dm, prompt);
    prozor.show();
    EXPECT_EQ(prozor.windowTitle(), "Ažuriranje firmi za koje se vodi knjigovodstvena evidencija");
    // The current year is headed in words, not by its column.
    auto* mreza = prozor.findChild<QTableWidget*>();
    ASSERT_TRUE(mreza);
    QStringList naslovi;
    for (int k = 0; k < mreza->columnCount(); ++k)
        naslovi << mreza->horizontalHeaderItem(k)->text();
    EXPECT_TRUE(naslovi.contains("tekuća poslovna godina")) << naslovi.join(", ").toStdString();
    EXPECT_FALSE(naslovi.contains("tgodina"));
    auto* detalji = nadji<QPushButton>(prozor, "Detalji o firmi");
    auto* baze = nadji<QPushButton>(prozor, "Baze podataka firme");
    auto* kreiraj = nadji<QCheckBox>(prozor, TFormAzTabFirma::kucicaKreiranja);
    ASSERT_TRUE(detalji && baze && kreiraj);
    auto* prodaje = prozor.findChild<QGroupBox*>("prodajeFirme");
    ASSERT_TRUE(prodaje);
    EXPECT_EQ(prodaje->title(), "Šta firma prodaje:");
    EXPECT_TRUE(detalji->isEnabled());
    // While browsing, the database-creation box and the sales group are hidden. novaFirma shows
    // both and disables the buttons that need a stored company.
    EXPECT_FALSE(kreiraj->isVisible());
    EXPECT_FALSE(prodaje->isVisible());
    prozor.novaFirma();
    EXPECT_FALSE(detalji->isEnabled());
    EXPECT_FALSE(baze->isEnabled());
    EXPECT_TRUE(kreiraj->isVisible());
    EXPECT_TRUE(kreiraj->isChecked());
    // Unticking the box writes straight into the logic's kontroleFirme, so it counts without a
    // separate save.
    kreiraj->setChecked(false);
    EXPECT_FALSE(logika.kontroleFirme().kreirajBaze);
    // What the company sells: both until one is clicked.
    EXPECT_TRUE(prodaje->isVisible());
    EXPECT_TRUE(nadji<QRadioButton>(*prodaje, "roba i usluge")->isChecked());
    // A real mouse click, so the group's click handling runs; choosing "usluge" sets prodaje to 1.
    QTest::mouseClick(nadji<QRadioButton>(*prodaje, "usluge"), Qt::LeftButton);
    EXPECT_EQ(logika.kontroleFirme().prodaje, 1u);
    // Cancelling returns to browsing: the buttons come back, and both new-company controls hide
    // again.
    nadji<QPushButton>(prozor, "Otkaži unos/ispravku")->click();
    EXPECT_TRUE(detalji->isEnabled());
    EXPECT_FALSE(kreiraj->isVisible());
    EXPECT_FALSE(prodaje->isVisible());
    prozor.reject();
}

} // namespace
