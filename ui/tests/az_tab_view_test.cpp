#include "documents/az_partner.h"
#include "documents/tests/katalog_partnera.h"
#include "ui/az_tab_view.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace velmora;

class AzTabViewTest : public velmora::testing::KatalogPartnera {
  protected:
    QPushButton* dugme(QWidget& prozor, const QString& natpis) {
        for (QPushButton* button : prozor.findChildren<QPushButton*>())
            if (button->text() == natpis) return button;
        return nullptr;
    }

    TFormAzPartner logika{partneri, *conn, prompt};
};

TEST_F(AzTabViewTest, AddingAPartnerThroughThePanelStoresItAndShowsItInTheGrid) {
    ui::AzTabView prozor(logika, prompt);
    prozor.show();
    auto* mreza = prozor.findChild<QTableWidget*>();
    ASSERT_TRUE(mreza);
    EXPECT_EQ(prozor.windowTitle(), "AŽURIRANJE PARTNERA");
    EXPECT_EQ(mreza->rowCount(), 3);
    EXPECT_FALSE(prozor.findChild<QGroupBox*>()->isEnabled());
    QTest::keyClick(&prozor, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(prozor.findChild<QGroupBox*>()->isEnabled());
    EXPECT_FALSE(mreza->isEnabled());
    auto* naziv = prozor.findChild<QLineEdit*>("naziv");
    auto* drzava = prozor.findChild<QLineEdit*>("drzava");
    ASSERT_TRUE(naziv && drzava);
    EXPECT_EQ(drzava->text(), "BiH");
    naziv->setText("Bosnalijek d.d.");
    prozor.findChild<QLineEdit*>("id2")->setText("B7");
    dugme(prozor, "Potvrdi unos")->click();
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(mreza->rowCount(), 4);
    EXPECT_EQ(
        conn->query("select drzava from partner where naziv='Bosnalijek d.d.'").at(0, "drzava").asString(),
        "BiH");
}

TEST_F(AzTabViewTest, RefusedConfirmKeepsThePanelOpenWithTheMessage) {
    ui::AzTabView prozor(logika, prompt);
    prozor.show();
    dugme(prozor, "Dodaj/nova")->click();
    prozor.findChild<QLineEdit*>("id2")->setText("A2");
    dugme(prozor, "Potvrdi unos")->click();
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_TRUE(prozor.findChild<QGroupBox*>()->isEnabled());
    dugme(prozor, "Otkaži unos/ispravku")->click();
    EXPECT_EQ(prozor.findChild<QTableWidget*>()->rowCount(), 3);
}

TEST_F(AzTabViewTest, TitleClickSortsTheGrid) {
    ui::AzTabView prozor(logika, prompt);
    prozor.show();
    auto* mreza = prozor.findChild<QTableWidget*>();
    int kolona = 0;
    while (mreza->horizontalHeaderItem(kolona)->text() != "naziv")
        ++kolona;
    emit mreza->horizontalHeader()->sectionClicked(kolona);
    EXPECT_EQ(mreza->item(0, kolona)->text(), "Agrokomerc");
    EXPECT_EQ(mreza->item(2, kolona)->text(), "Žica d.o.o.");
}

TEST_F(AzTabViewTest, PickModeShowsTheRowsWhileItsNewRowIsEntered) {
    logika.postaviIzbor(true);
    ui::AzTabView prozor(logika, prompt);
    prozor.show();
    EXPECT_EQ(partneri.state(), db::DataSetState::Insert);
    EXPECT_EQ(prozor.findChild<QTableWidget*>()->rowCount(), 3);
    EXPECT_TRUE(dugme(prozor, "vrati se na prethodni unos")->isVisible());
    EXPECT_FALSE(dugme(prozor, "vrati se na prethodni unos")->isEnabled());
}

} // namespace
