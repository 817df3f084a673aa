/*
 * Builds the shared catalogue window over real catalogue logic and checks it through its widgets.
 * For partners it covers adding, a refused confirm, sorting by a column title and pick mode. For
 * articles it covers hidden columns, captions, typed prices, the proposed catalogue number, the id
 * box and the stock key, and for the assortment window its check box. The partner tests use the
 * three-partner fixture. The article tests use a scratch database with two articles and one
 * assortment, and the parameter distributor is pointed at its connection before the logic is
 * built.
 */
#include "catalogue/tests/katalog_partnera.h"
#include "core/parameter_store.h"
#include "documents/az_artikal.h"
#include "documents/az_asortiman.h"
#include "documents/az_partner.h"
#include "ui/az_tab_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace velmora;
using namespace velmora::documents;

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
    // The edit panel is disabled until Ctrl+N starts a new row. While the row is entered, the grid
    // is disabled and the country box is prefilled with BiH.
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
    // With this id2 the confirm is refused with one message and the panel stays open. The cancel
    // that follows leaves the grid at three rows.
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
    // The naziv column is found by its header text.
    while (mreza->horizontalHeaderItem(kolona)->text() != "naziv")
        ++kolona;
    // Clicking the title sorts the rows by name ascending, and the name starting with Ž ends up in
    // the last of the three rows.
    emit mreza->horizontalHeader()->sectionClicked(kolona);
    EXPECT_EQ(mreza->item(0, kolona)->text(), "Agrokomerc");
    EXPECT_EQ(mreza->item(2, kolona)->text(), "Žica d.o.o.");
}

TEST_F(AzTabViewTest, PickModeShowsTheRowsWhileItsNewRowIsEntered) {
    logika.postaviIzbor(true);
    ui::AzTabView prozor(logika, prompt);
    prozor.show();
    // Pick mode opens a new row as soon as the window is shown, while the grid still lists the
    // three stored rows. The button back to the previous row is shown but disabled.
    EXPECT_EQ(partneri.state(), db::DataSetState::Insert);
    EXPECT_EQ(prozor.findChild<QTableWidget*>()->rowCount(), 3);
    EXPECT_TRUE(dugme(prozor, "vrati se na prethodni unos")->isVisible());
    EXPECT_FALSE(dugme(prozor, "vrati se na prethodni unos")->isEnabled());
}

} // namespace

namespace {

using namespace velmora;

// The article and assortment windows over a scratch company database that is its own
// stock database as well (an empty one).
class ArtikalViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        conn = baza.connect();
        for (const char* tabela : {"artikal", "asortiman", "parametar", "artdok", "dokument", "vrstadok",
                                   "kalkulacija", "artkalk"})
            conn->execute(creationStatements().at(tabela));
        conn->execute("insert into asortiman(id,opis,porez) values(1,'Roba',17)");
        conn->execute("insert into artikal(id,barkod,naziv,mjera,kat_br,cijenabp,nc) values"
                      "(1,'3871001','Kafa Zlatna džezva','kom','AB0099',4.5,3.1),"
                      "(2,'3871002','Čokolada Kraš','kom','AB0098',2.1,1.4)");
        // The distributor reads and writes settings through the company connection. The logic gets
        // it below, so a setting changed after SetUp still takes effect when a window is built.
        parametri.postaviKonekcijuFirme(conn.get());
        artikli = std::make_unique<db::DataSet>(db::DataSet::table(*conn, "artikal"));
        logika = std::make_unique<TFormAzArtikal>(
            *artikli, *conn, prompt, OkolinaArtikala{parametri, baza.name(), baza.name(), "", nullptr, 2024});
    }

    // Collects the grid's header captions, which are column captions rather than column names.
    QStringList naslovi(QTableWidget& mreza) {
        QStringList tekst;
        for (int i = 0; i < mreza.columnCount(); ++i)
            tekst << mreza.horizontalHeaderItem(i)->text();
        return tekst;
    }

    velmora::testing::ScratchDatabase baza{"artview"};
    std::unique_ptr<db::Connection> conn;
    velmora::testing::RecordingPrompt prompt;
    TDistributerParametara parametri{nullptr, nullptr};
    std::unique_ptr<db::DataSet> artikli;
    std::unique_ptr<TFormAzArtikal> logika;
};

TEST_F(ArtikalViewTest, GridHidesColumnsByThePreferredCodeAndThePurchasePrice) {
    // With KAT_BR as the preferred code, the grid shows kat_br and hides id and barkod. The
    // purchase price is hidden as well and has no box.
    parametri.setParam("prioritetSifArt", "KAT_BR");
    ui::AzTabView prozor(*logika, prompt);
    prozor.show();
    EXPECT_EQ(prozor.windowTitle(), "AŽURIRANJE ARTIKALA");
    const QStringList kolone = naslovi(*prozor.findChild<QTableWidget*>());
    // The grid is headed by the columns' captions.
    auto ima = [&](const char* kolona) {
        return kolone.contains(QString::fromStdString(logika->natpisPolja(kolona)));
    };
    EXPECT_TRUE(ima("kat_br") && ima("naziv"));
    EXPECT_FALSE(ima("id") || ima("barkod") || ima("nc")) << kolone.join(",").toStdString();
    EXPECT_FALSE(prozor.findChild<QLineEdit*>("nc")) << "the purchase price has no box either";
}

TEST_F(ArtikalViewTest, EditPanelLabelsAreCaptionsNotColumnNames) {
    ui::AzTabView prozor(*logika, prompt);
    prozor.show();
    auto* panel = prozor.findChild<QGroupBox*>();
    ASSERT_NE(panel, nullptr);
    QStringList natpisi;
    for (QLabel* label : panel->findChildren<QLabel*>())
        natpisi << label->text();
    for (const char* natpis : {"naziv", "jedinica mjere", "kataloški broj", "cijena bez PDV-a", "asortiman",
                               "prikazivati na svakom računu", "tip akcizne markice"})
        EXPECT_TRUE(natpisi.contains(QString::fromUtf8(natpis)))
            << natpis << ": " << natpisi.join(",").toStdString();
    for (const db::Column& kolona : artikli->columns()) {
        // These two are skipped because their captions equal their column names.
        if (kolona.name == "naziv" || kolona.name == "barkod") continue; // their captions are their names
        EXPECT_FALSE(natpisi.contains(QString::fromStdString(kolona.name)))
            << kolona.name << " shown by its name";
    }
}

// A price typed with a decimal comma and grouping is stored as meant; a text that is no number
// is refused naming the field, the row stays open with the text to correct, and nothing is
// stored in its place.
TEST_F(ArtikalViewTest, APriceTypedWithADecimalCommaIsStoredAsMeant) {
    ui::AzTabView prozor(*logika, prompt);
    prozor.show();
    QTest::keyClick(&prozor, Qt::Key_N, Qt::ControlModifier);
    prozor.findChild<QLineEdit*>("naziv")->setText("Kafa 500g");
    auto* cijena = prozor.findChild<QLineEdit*>("cijenabp");
    ASSERT_TRUE(cijena);
    QPushButton* potvrdi = nullptr;
    for (QPushButton* dugme : prozor.findChildren<QPushButton*>())
        if (dugme->text() == "Potvrdi unos") potvrdi = dugme;
    ASSERT_TRUE(potvrdi);
    // The price "2,3,4" is refused on confirm with one message. The panel stays open with the text
    // as typed, and no article is stored.
    cijena->setText("2,3,4");
    potvrdi->click();
    EXPECT_EQ(prompt.messages, std::vector<std::string>{"Polje \"cijena bez PDV-a\": \"2,3,4\" nije ispravan "
                                                        "broj. Upišite broj kao 250,50 ili 1.234,56."});
    EXPECT_TRUE(prozor.findChild<QGroupBox*>()->isEnabled()) << "the row stays open";
    EXPECT_EQ(cijena->text(), "2,3,4");
    EXPECT_TRUE(conn->query("select id from artikal where naziv='Kafa 500g'").empty());
    // Another box left meanwhile (the message itself takes the focus from the window) neither
    // tells the refusal again nor shows the row's value over the refused text.
    cijena->setText("1.2,3");
    for (const char* ime : {"cijenabp", "naziv", "kat_br"}) {
        QFocusEvent izlaz(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(prozor.findChild<QLineEdit*>(ime), &izlaz);
        // processEvents lets queued handling from each leave run before the next box is left. Only
        // one more refusal is told, the second message in total, and the refused text stays in the
        // box.
        QApplication::processEvents();
    }
    EXPECT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(cijena->text(), "1.2,3");
    // "2,34" is confirmed into the still open row. The panel then closes, so F2 on the grid
    // reopens the row for "1.234,56". No further message appears, and the price is stored as
    // 1234.56 and shown as 1234,56.
    for (const char* tekst : {"2,34", "1.234,56"}) {
        if (!prozor.findChild<QGroupBox*>()->isEnabled()) {
            prozor.findChild<QTableWidget*>()->setFocus();
            QTest::keyClick(&prozor, Qt::Key_F2);
        }
        cijena->setText(tekst);
        potvrdi->click();
    }
    EXPECT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(
        conn->query("select cijenabp from artikal where naziv='Kafa 500g'").at(0, "cijenabp").asString(),
        "1234.56");
    EXPECT_EQ(cijena->text(), "1234,56");
}

TEST_F(ArtikalViewTest, AtSignInTheCatalogueNumberProposesTheNextNumber) {
    ui::AzTabView prozor(*logika, prompt);
    prozor.show();
    QTest::keyClick(&prozor, Qt::Key_N, Qt::ControlModifier);
    auto* katBr = prozor.findChild<QLineEdit*>("kat_br");
    ASSERT_TRUE(katBr && katBr->isEnabled());
    QTest::keyClicks(katBr, "AB");
    // With AB0098 and AB0099 already stored, '@' after "AB" proposes AB100, and that value is what
    // gets stored.
    QTest::keyClick(katBr, '@');
    EXPECT_EQ(katBr->text(), "AB100");
    prozor.findChild<QLineEdit*>("naziv")->setText("Kafa 200g");
    for (QPushButton* dugme : prozor.findChildren<QPushButton*>())
        if (dugme->text() == "Potvrdi unos") dugme->click();
    EXPECT_EQ(conn->query("select kat_br from artikal where naziv='Kafa 200g'").at(0, "kat_br").asString(),
              "AB100");
}

TEST_F(ArtikalViewTest, IdBoxShowsOnlyForANewRowOnceUnlocked) {
    ui::AzTabView prozor(*logika, prompt);
    prozor.show();
    auto* id = prozor.findChild<QLineEdit*>("id");
    ASSERT_TRUE(id);
    QTest::keyClick(&prozor, Qt::Key_N, Qt::ControlModifier);
    // The id box stays hidden for a new row until otkljucajId is called. After the Escape cancels
    // the first row and the id is unlocked, the next new row shows the box and gives it the focus.
    EXPECT_FALSE(id->isVisible());
    QTest::keyClick(&prozor, Qt::Key_Escape);
    logika->otkljucajId();
    QTest::keyClick(&prozor, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(id->isVisible());
    EXPECT_EQ(prozor.focusWidget(), id);
}

TEST_F(ArtikalViewTest, KeySOnTheGridShowsTheStock) {
    ui::AzTabView prozor(*logika, prompt);
    prozor.show();
    // S on the grid reports the current article's stock. The scratch stock database is empty, so
    // every figure is 0,00.
    QTest::keyClick(prozor.findChild<QTableWidget*>(), Qt::Key_S, Qt::NoModifier);
    EXPECT_EQ(prompt.messages, std::vector<std::string>{
                                   "STANJE ARTIKLA:\n\rstanje -> VP: 0,00 ... MP: 0,00 ... UKUPNO: 0,00"});
}

TEST_F(ArtikalViewTest, AssortmentWindowStoresTheCheckBoxAsDaOrNe) {
    db::DataSet asortiman = db::DataSet::table(*conn, "asortiman");
    TFormAzAsortiman grupe(asortiman, *conn, prompt);
    ui::AzTabView prozor(grupe, prompt);
    prozor.show();
    EXPECT_EQ(prozor.windowTitle(), "AŽURIRANJE ASORTIMANA");
    QTest::keyClick(&prozor, Qt::Key_N, Qt::ControlModifier);
    auto* popust = prozor.findChild<QCheckBox*>("mozepopustp");
    ASSERT_TRUE(popust);
    // A new assortment row starts with the focus on its description, and the checked box is stored
    // as "da".
    EXPECT_EQ(prozor.focusWidget(), prozor.findChild<QLineEdit*>("opis"));
    prozor.findChild<QLineEdit*>("opis")->setText("Pića");
    popust->setChecked(true);
    for (QPushButton* dugme : prozor.findChildren<QPushButton*>())
        if (dugme->text() == "Potvrdi unos") dugme->click();
    EXPECT_EQ(
        conn->query("select mozepopustp from asortiman where opis='Pića'").at(0, "mozepopustp").asString(),
        "da");
}

} // namespace
