#include "core/data_module.h"
#include "core/dm_firma.h"
#include "core/global_settings.h"
#include "core/parameter_store.h"
#include "core/table_ddl.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "core/windows/globalni_parametri.h"
#include "core/windows/postavke_aplikacije.h"
#include "ui/globalni_parametri_view.h"
#include "ui/postavke_aplikacije_view.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using velmora::testing::RecordingPrompt;
using velmora::testing::ScratchDatabase;

QPushButton* dugme(QWidget& prozor, const QString& natpis) {
    for (QPushButton* button : prozor.findChildren<QPushButton*>())
        if (button->text() == natpis) return button;
    return nullptr;
}

class SettingsViews : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dmFirma.srediKonekciju(prompt));
        dmFirma.konekcija().execute("create database if not exists zalvo character set=utf8");
        dmFirma.konekcija().useDatabase("zalvo");
        dmFirma.konekcija().execute(creationStatements().at("gparametri"));
        prodaja.connect()->execute(creationStatements().at("parametar"));
        dm1.dbPr = prodaja.name();
        ASSERT_TRUE(dm1.srediKonekciju(prompt));
        dmFirma.postaviDistributera(&store);
        dm1.postaviDistributera(&store);
    }

    ScratchDatabase prodaja{"pv"};
    TDM_firma dmFirma;
    TDataModule1 dm1;
    TDistributerParametara store{&dmFirma.konekcija(), &dm1.konekcija()};
    RecordingPrompt prompt;
};

TEST_F(SettingsViews, ApplicationSettingsShowTheLoadedValuesAndTypingEnablesSaving) {
    store.setParam("faktura_ID", "7");
    store.setParam("fiskalnaVarijanta", "hcp");
    TFpostavkeFAKT logika(dm1, store, dmFirma, prompt);
    logika.ucitaj();
    ui::PostavkeAplikacijeView view(logika, prompt);
    view.show();

    for (const PostavkaAplikacije& postavka : postavkeAplikacije()) {
        auto* polje = view.findChild<QLineEdit*>(QString::fromStdString(imePolja(postavka.id)));
        ASSERT_NE(polje, nullptr) << postavka.id;
        EXPECT_EQ(polje->text().toStdString(), logika.polje(postavka.id)) << postavka.id;
    }
    auto* faktura = view.findChild<QLineEdit*>("LE_faktura_ID");
    EXPECT_EQ(faktura->text(), "7");
    auto* varijanta = view.findChild<QGroupBox*>("RG_fiskalnaVarijanta");
    ASSERT_NE(varijanta, nullptr);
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
    faktura->end(false);
    QTest::keyClicks(faktura, "1");
    EXPECT_EQ(logika.polje("faktura_ID"), "71");
    EXPECT_TRUE(snimi->isEnabled());
    QTest::keyClick(faktura, Qt::Key_Backspace);
    EXPECT_FALSE(snimi->isEnabled()) << "back to the loaded value";

    QTest::mouseClick(varijanta->findChildren<QRadioButton*>().at(3), Qt::LeftButton);
    EXPECT_EQ(view.findChild<QLineEdit*>("LE_fiskalnaVarijanta")->text(), "tremol");
    EXPECT_EQ(fiskalne->tabText(fiskalne->currentIndex()), "TREMOL");
    EXPECT_TRUE(snimi->isEnabled());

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

    auto* firma = view.findChild<QSpinBox*>("firmaSifrarnika");
    ASSERT_NE(firma, nullptr);
    EXPECT_FALSE(firma->isEnabled());
    QRadioButton* da = nullptr;
    for (QRadioButton* radio : view.findChildren<QRadioButton*>())
        if (radio->text() == "DA" && !da) da = radio;
    ASSERT_NE(da, nullptr);
    QTest::mouseClick(da, Qt::LeftButton);
    EXPECT_TRUE(firma->isEnabled());
    EXPECT_TRUE(logika.zajednickiSifrarnik);
    EXPECT_FALSE(dugme(view, "detalji o firmi")->isEnabled());
}

} // namespace
