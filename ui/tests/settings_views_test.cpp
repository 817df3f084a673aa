/*
 * Tests the application settings dialog and the global settings dialog against scratch databases.
 * The fixture creates the global database with its gparametri table and a sales database with its
 * parametar table. It connects both data modules and points them at one shared parameter store.
 * Each view is built over its logic object (TFpostavkeFAKT or TFGlobPar). The tests find controls
 * by the names the views derive from setting ids, then check that loaded values are shown, that
 * edits reach the logic and enable saving, and that saving writes only what changed to the store.
 */
#include "core/data_module.h"
#include "core/dm_firma.h"
#include "core/global_settings.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/table_ddl.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "shell/globalni_parametri.h"
#include "shell/postavke_aplikacije.h"
#include "ui/globalni_parametri_view.h"
#include "ui/postavke_aplikacije_view.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::shell;
using velmora::testing::RecordingPrompt;
using velmora::testing::ScratchDatabase;

// Returns the first push button whose text() equals the caption exactly, or null.
QPushButton* dugme(QWidget& prozor, const QString& natpis) {
    for (QPushButton* button : prozor.findChildren<QPushButton*>())
        if (button->text() == natpis) return button;
    return nullptr;
}

class SettingsViews : public ::testing::Test {
  protected:
    // The global database must exist and be the current one before gparametri is created in it,
    // and parametar must exist in the scratch database before dm1 connects there; both modules are
    // connected before they are given the store.
    void SetUp() override {
        ASSERT_TRUE(dmFirma.srediKonekciju(prompt));
        dmFirma.konekcija().execute("create database if not exists " + globalDatabase() +
                                    " character set=utf8");
        dmFirma.konekcija().useDatabase(globalDatabase());
        dmFirma.konekcija().execute(creationStatements().at("gparametri"));
        prodaja.connect()->execute(creationStatements().at("parametar"));
        // dm1 connects to whatever dbPr names, so it has to be set before srediKonekciju.
        dm1.dbPr = prodaja.name();
        ASSERT_TRUE(dm1.srediKonekciju(prompt));
        dmFirma.postaviDistributera(&store);
        dm1.postaviDistributera(&store);
    }

    ScratchDatabase prodaja{"pv"};
    TDM_firma dmFirma;
    TDataModule1 dm1;
    // Takes the two modules' connections at construction, so it relies on dmFirma and dm1 being
    // declared, and therefore constructed, before it.
    TDistributerParametara store{&dmFirma.konekcija(), &dm1.konekcija()};
    RecordingPrompt prompt;
};

// Opened over a document: the settings it keeps are disabled and the window says why; the
// others, the fiscal device among them, can be changed.
TEST_F(SettingsViews, ApplicationSettingsOverAnOpenDocumentDisableOnlyWhatItKeeps) {
    TFpostavkeFAKT logika(dm1, store, dmFirma, prompt);
    logika.ucitaj();
    // Called after ucitaj, so the held settings are marked on values already loaded.
    logika.zadrziZaOtvoreniDokument();
    ui::PostavkeAplikacijeView view(logika, prompt);
    view.show();
    auto* zasto = view.findChild<QLabel*>("zastoZadrzane");
    ASSERT_NE(zasto, nullptr);
    EXPECT_EQ(zasto->text().toStdString(), logika.zastoZadrzane());
    // Each setting's control is found under the name imePolja gives its id, and it is enabled
    // exactly when the logic does not hold that setting back.
    for (const PostavkaAplikacije& postavka : postavkeAplikacije()) {
        auto* kontrola = view.findChild<QWidget*>(QString::fromStdString(imePolja(postavka.id)));
        ASSERT_NE(kontrola, nullptr) << postavka.id;
        EXPECT_EQ(kontrola->isEnabled(), !logika.zadrzana(postavka.id)) << postavka.id;
    }
    EXPECT_FALSE(view.findChild<QGroupBox*>("RG_sadrzajDokumenta")->isEnabled());
    auto* uredjaji = view.findChild<QGroupBox*>("RG_fiskalnaVarijanta");
    ASSERT_TRUE(uredjaji->isEnabled());
    QRadioButton* nema = nullptr;
    for (QRadioButton* dugme : uredjaji->findChildren<QRadioButton*>())
        if (dugme->text() == "nema") nema = dugme;
    ASSERT_NE(nema, nullptr);
    QTest::mouseClick(nema, Qt::LeftButton);
    EXPECT_EQ(view.findChild<QLineEdit*>("LE_fiskalnaVarijanta")->text(), "nema");
    EXPECT_TRUE(dugme(view, "OK, snimi")->isEnabled());
}

// The view is only constructed, and the explanation label does not exist at all rather than being
// hidden.
TEST_F(SettingsViews, ApplicationSettingsWithoutADocumentSayNothingIsHeldBack) {
    TFpostavkeFAKT logika(dm1, store, dmFirma, prompt);
    logika.ucitaj();
    ui::PostavkeAplikacijeView view(logika, prompt);
    EXPECT_EQ(view.findChild<QLabel*>("zastoZadrzane"), nullptr);
    EXPECT_TRUE(view.findChild<QGroupBox*>("RG_sadrzajDokumenta")->isEnabled());
}

TEST_F(SettingsViews, ApplicationSettingsShowTheLoadedValuesAndTypingEnablesSaving) {
    // Written before the logic is created, so ucitaj reads these values.
    store.setParam("faktura_ID", "7");
    store.setParam("fiskalnaVarijanta", "hcp");
    TFpostavkeFAKT logika(dm1, store, dmFirma, prompt);
    logika.ucitaj();
    ui::PostavkeAplikacijeView view(logika, prompt);
    view.show();

    for (const PostavkaAplikacije& postavka : postavkeAplikacije()) {
        const QString ime = QString::fromStdString(imePolja(postavka.id));
        // Yes/no settings appear as check boxes that are ticked when the field is "da"; every
        // other setting is a line edit showing the field's text.
        if (postavka.vrsta == VrstaPostavke::daNe) {
            auto* kvacica = view.findChild<QCheckBox*>(ime);
            ASSERT_NE(kvacica, nullptr) << postavka.id;
            EXPECT_EQ(kvacica->isChecked(), logika.polje(postavka.id) == "da") << postavka.id;
            continue;
        }
        auto* polje = view.findChild<QLineEdit*>(ime);
        ASSERT_NE(polje, nullptr) << postavka.id;
        EXPECT_EQ(polje->text().toStdString(), logika.polje(postavka.id)) << postavka.id;
    }
    auto* faktura = view.findChild<QLineEdit*>("LE_faktura_ID");
    EXPECT_EQ(faktura->text(), "7");
    auto* varijanta = view.findChild<QGroupBox*>("RG_fiskalnaVarijanta");
    ASSERT_NE(varijanta, nullptr);
    // The loaded "hcp" selects the group's "HCP" radio and the fiscal tab of the same name.
    auto* uredjaj = varijanta->findChild<QButtonGroup*>()->checkedButton();
    ASSERT_NE(uredjaj, nullptr);
    EXPECT_EQ(uredjaj->text(), "HCP");
    QTabWidget* fiskalne = nullptr;
    for (QTabWidget* tabs : view.findChildren<QTabWidget*>())
        if (tabs->count() > 0 && tabs->tabText(0) == "TRING") fiskalne = tabs;
    ASSERT_NE(fiskalne, nullptr);
    EXPECT_EQ(fiskalne->tabText(fiskalne->currentIndex()), "HCP");

    QPushButton* snimi = dugme(view, "OK, snimi");
    ASSERT_NE(snimi, nullptr);
    EXPECT_FALSE(snimi->isEnabled());
    faktura->setFocus();
    // end(false) moves the cursor to the end without selecting, so typing "1" appends: "7" becomes
    // "71".
    faktura->end(false);
    QTest::keyClicks(faktura, "1");
    EXPECT_EQ(logika.polje("faktura_ID"), "71");
    EXPECT_TRUE(snimi->isEnabled());
    // Back to "7", the loaded value, so saving is disabled again; it is enabled only while
    // something differs from what was loaded.
    QTest::keyClick(faktura, Qt::Key_Backspace);
    EXPECT_FALSE(snimi->isEnabled()) << "back to the loaded value";

    // The fourth radio of the group is the one expected to give "tremol", so this depends on the
    // order of the radios.
    QTest::mouseClick(varijanta->findChildren<QRadioButton*>().at(3), Qt::LeftButton);
    EXPECT_EQ(view.findChild<QLineEdit*>("LE_fiskalnaVarijanta")->text(), "tremol");
    EXPECT_EQ(fiskalne->tabText(fiskalne->currentIndex()), "TREMOL");
    EXPECT_TRUE(snimi->isEnabled());

    // Ctrl+S reaches the focused radio only in the active window; the recording prompt declines
    // the copy question, so nothing is saved.
    QApplication::setActiveWindow(&view);
    uredjaj->setFocus();
    QTest::keyClick(uredjaj, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(prompt.questions,
              std::vector<std::string>{
                  "Da li želite da ovaj parametar kopirate u tekuće godine svih ostalih firmi?"})
        << "Ctrl+S in a radio group offers the copy";
    EXPECT_TRUE(snimi->isEnabled()) << "declined: nothing saved";

    snimi->click();
    EXPECT_EQ(store.getParam("fiskalnaVarijanta"), "tremol");
    EXPECT_EQ(view.result(), QDialog::Accepted);
}

// A factor of 1.95 is shown with a decimal comma; one "+" gives 2.00, and a second "+" leaves
// 2.00, so the step stops there.
TEST_F(SettingsViews, GlobalSettingsStepTheFactorAndEnableTheCompanyOnlyWhenShared) {
    GlobalnePostavke postavke;
    postavke.koeficijentUvecanja = 1.95;
    TFGlobPar logika(dmFirma, postavke, nullptr);
    ui::GlobalniParametriView view(logika, prompt);
    view.show();
    const QSize before = view.size();

    auto* koeficijent = view.findChild<QLabel*>("koeficijent");
    ASSERT_NE(koeficijent, nullptr);
    EXPECT_EQ(koeficijent->text(), "1,95");
    dugme(view, "+")->click();
    EXPECT_EQ(koeficijent->text(), "2,00");
    EXPECT_GT(view.size().width(), before.width()) << "the window grows with the factor";
    dugme(view, "+")->click();
    EXPECT_EQ(koeficijent->text(), "2,00");

    // The company spin box stays disabled until the shared check box is ticked, and ticking it
    // also disables the company details button.
    auto* firma = view.findChild<QSpinBox*>("firmaSifrarnika");
    ASSERT_NE(firma, nullptr);
    EXPECT_FALSE(firma->isEnabled());
    auto* zajednicki = view.findChild<QCheckBox*>("zajednickaTabelaArtikala_fid");
    ASSERT_NE(zajednicki, nullptr);
    EXPECT_EQ(zajednicki->text(), "Zajednički za sve firme?");
    QTest::mouseClick(zajednicki, Qt::LeftButton);
    EXPECT_TRUE(firma->isEnabled());
    EXPECT_TRUE(logika.zajednickiSifrarnik);
    EXPECT_FALSE(dugme(view, "detalji o firmi")->isEnabled());

    // Every yes/no setting of the window is a check box under its caption, bound to its value.
    for (const DaNeGlobalno& postavka : TFGlobPar::daNePostavke()) {
        // Converted by pointer and length, so the id needs no terminating null.
        auto* box = view.findChild<QCheckBox*>(QString::fromUtf8(postavka.id.data(), postavka.id.size()));
        ASSERT_NE(box, nullptr) << postavka.id;
        EXPECT_EQ(box->text().toStdString(), postavka.natpis);
        // The member pointer reads the logic's own flag, so each click is checked to flip the
        // value the setting is bound to.
        const bool prije = logika.*postavka.vrijednost;
        EXPECT_EQ(box->isChecked(), prije) << postavka.id;
        box->click();
        EXPECT_NE(logika.*postavka.vrijednost, prije) << postavka.id;
    }
    EXPECT_EQ(view.findChildren<QRadioButton*>().size(), 3) << "no DA/NE radio pairs: only the colour scheme";
}

TEST_F(SettingsViews, YesNoSettingIsACheckBoxThatStoresDaOrNeAndAFolderSettingHasAChooser) {
    // Stored in capitals, "DA" still ticks the box; unticking writes "ne", and ticking again
    // restores the loaded text, so nothing is left to save.
    store.setParam("otvorenPopust", "DA"); // written by hand in another case
    TFpostavkeFAKT logika(dm1, store, dmFirma, prompt);
    logika.ucitaj();
    ui::PostavkeAplikacijeView view(logika, prompt);
    view.show();

    auto* popust = view.findChild<QCheckBox*>("LE_otvorenPopust");
    ASSERT_NE(popust, nullptr);
    EXPECT_TRUE(popust->isChecked());
    QPushButton* snimi = dugme(view, "OK, snimi");
    popust->click();
    EXPECT_EQ(logika.polje("otvorenPopust"), "ne");
    EXPECT_TRUE(snimi->isEnabled());
    popust->click();
    EXPECT_FALSE(snimi->isEnabled()) << "ticked again: the loaded text, nothing to save";
    auto* kufPlacen = view.findChild<QCheckBox*>("LE_kufPlacenoDefault");
    ASSERT_NE(kufPlacen, nullptr);
    EXPECT_FALSE(kufPlacen->isChecked());
    kufPlacen->click();
    snimi->click();
    EXPECT_EQ(store.getParam("kufPlacenoDefault"), "da");
    // Only the changed setting is written on save, so the hand-written "DA" stays as it was.
    EXPECT_EQ(store.getParam("otvorenPopust"), "DA") << "unchanged, not written";

    // A folder: the chooser opens where the value points and its answer becomes the value.
    ui::PostavkeAplikacijeView drugi(logika, prompt);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velmora-tring-odgovori";
    std::filesystem::create_directories(folder);
    QString pitano;
    // Stands in for the chooser dialog: it records the title and answers with the folder only when
    // asked for a folder.
    drugi.postaviBirac([&](VrstaPostavke vrsta, const QString& naslov, const QString&) {
        pitano = naslov;
        return vrsta == VrstaPostavke::folder ? QString::fromStdString(folder.string()) : QString();
    });
    auto* birac = drugi.findChild<QPushButton*>("izbor_TRING_AnswerPath");
    ASSERT_NE(birac, nullptr);
    birac->click();
    EXPECT_EQ(pitano, "Putanja za fiskalne odgovore");
    // The chosen folder becomes the value with a trailing "/".
    EXPECT_EQ(drugi.findChild<QLineEdit*>("LE_TRING_AnswerPath")->text().toStdString(),
              folder.string() + "/");
    EXPECT_NE(drugi.findChild<QPushButton*>("izbor_putDoLoga"), nullptr) << "the logo is a picture file";
    // Settings that are plain text have no chooser button; the logo path does.
    EXPECT_EQ(drugi.findChild<QPushButton*>("izbor_faktura_ID"), nullptr);
    std::filesystem::remove(folder);
}

} // namespace
