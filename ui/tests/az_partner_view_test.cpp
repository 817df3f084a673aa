/*
 * Drives the partner window's delivery-place page. The grid's current partner decides whose places
 * are listed and which partner a new place belongs to. Adding, fixing and cancelling change the
 * box's title, and the button back to the basic data waits while a place is entered. Pick mode
 * keeps the page's button disabled.
 */
#include "catalogue/tests/katalog_partnera.h"
#include "documents/az_partner1.h"
#include "ui/az_partner_view.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace velmora;
using namespace velmora::documents;

class AzPartnerViewTest : public velmora::testing::KatalogPartnera {
  protected:
    void SetUp() override {
        KatalogPartnera::SetUp();
        for (const char* tabela : {"parmi", "parart", "artikal"})
            conn->execute(creationStatements().at(tabela));
        conn->execute(
            "insert into parmi(partnerid,mjisporuke) values(1,'Rajlovac'),(2,'Pogon 1'),(2,'Pogon 2')");
        // The place and link data sets are built with the fixture, before SetUp creates their
        // tables. They are opened only here, once the tables exist and the three places are in.
        mjesta.open();
        veze.open();
    }
    static QPushButton* dugme(QWidget& u, const QString& natpis) {
        for (QPushButton* d : u.findChildren<QPushButton*>())
            if (d->text() == natpis) return d;
        return nullptr;
    }
    static QGroupBox* okvir(QWidget& u, const QString& naslov) {
        for (QGroupBox* o : u.findChildren<QGroupBox*>())
            if (o->title() == naslov) return o;
        return nullptr;
    }

    db::DataSet mjesta = db::DataSet::table(*conn, "parmi");
    db::DataSet veze = db::DataSet::table(*conn, "parart");
    TFormAzPartner1 logika{partneri, mjesta, veze, baza.name() + ".artikal", *conn, prompt};
};

TEST_F(AzPartnerViewTest, DeliveryPlaceBoxAddsAPlaceForTheCurrentPartnerOnly) {
    ui::AzPartnerView prozor(logika, prompt);
    prozor.show();
    auto* partnerMreza = prozor.findChild<QTableWidget*>();
    ASSERT_TRUE(partnerMreza);
    // Grid row 1 is partner 2, as the next line checks.
    partnerMreza->setCurrentCell(1, 0); // Agrokomerc, partner 2
    ASSERT_EQ(partneri.field("id").asInt(), 2);
    QPushButton* mjestaIVeze = dugme(prozor, "mjesta isporuke i veza sa artiklima");
    ASSERT_TRUE(mjestaIVeze && mjestaIVeze->isEnabled());
    mjestaIVeze->click();
    // Switching to the page hides the partner grid.
    EXPECT_FALSE(partnerMreza->isVisible());

    QGroupBox* box = okvir(prozor, "mjesta isporuke");
    ASSERT_TRUE(box && box->isVisible());
    auto* redovi = box->findChild<QTableWidget*>();
    ASSERT_TRUE(redovi);
    // Only partner 2's two places are listed; partner 1's place is not.
    EXPECT_EQ(redovi->rowCount(), 2);
    auto* mjesto = box->findChild<QLineEdit*>("mjisporuke");
    ASSERT_TRUE(mjesto);
    EXPECT_FALSE(mjesto->isEnabled());
    // The place box and its confirm button stay disabled until DODAJ or ISPRAVI is pressed.
    EXPECT_FALSE(dugme(*box, "POTVRDI")->isEnabled());

    dugme(*box, "DODAJ")->click();
    EXPECT_EQ(box->title(), "Dodavanje novog mjesta isporuke");
    EXPECT_TRUE(mjesto->isEnabled());
    EXPECT_TRUE(mjesto->text().isEmpty());
    EXPECT_FALSE(dugme(prozor, "osnovni podaci")->isEnabled());
    mjesto->setText("Bihać");
    dugme(*box, "POTVRDI")->click();
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(box->title(), "mjesta isporuke");
    EXPECT_EQ(redovi->rowCount(), 3);
    // The new place is stored with partner 2, the current partner.
    EXPECT_EQ(conn->query("select partnerid from parmi where mjisporuke='Bihać'").at(0, "partnerid").asInt(),
              2);

    dugme(*box, "ISPRAVI")->click();
    EXPECT_EQ(box->title(), "Ispravka mjesta isporuke");
    dugme(*box, "OTKAŽI")->click();
    EXPECT_EQ(box->title(), "mjesta isporuke");

    dugme(prozor, "osnovni podaci")->click();
    EXPECT_TRUE(partnerMreza->isVisible());
    EXPECT_FALSE(box->isVisible());
    // The table now holds four places: the three from SetUp plus the new one.
    EXPECT_EQ(mjesta.recordCount(), 4u);
}

TEST_F(AzPartnerViewTest, PickModeLeavesTheButtonDisabled) {
    // In pick mode the page's button stays disabled.
    logika.postaviIzbor(true);
    ui::AzPartnerView prozor(logika, prompt);
    prozor.show();
    EXPECT_FALSE(dugme(prozor, "mjesta isporuke i veza sa artiklima")->isEnabled());
}

} // namespace
