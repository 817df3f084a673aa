/*
 * Tests four small dialog views, each built over its own logic object. The print query takes six
 * extra amounts, the date query can set a whole month, and the pick list is tried both directly
 * and through the layout chooser. The quick view marks rows and honours the caller's column
 * settings. The list tests share a scratch `izgled` table of three layouts with 'DA'/'ne' marks.
 * Each test drives widgets by object name or key and then checks the logic or the data set
 * position.
 */
#include "catalogue/brzi_pregled.h"
#include "catalogue/izbor_iz_liste.h"
#include "catalogue/upit_datuma.h"
#include "catalogue/upit_ispisa.h"
#include "core/db/data_set.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "ui/brzi_pregled_view.h"
#include "ui/izbor_iz_liste_view.h"
#include "ui/qt_layout_chooser.h"
#include "ui/upit_datuma_view.h"
#include "ui/upit_ispisa_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using velmora::testing::RecordingPrompt;
using velmora::testing::ScratchDatabase;

TEST(UpitIspisaView, SixAmountsAreTakenOnOkAndABadOneKeepsTheDialogOpen) {
    RecordingPrompt prompt;
    UpitIspisa logika(false);
    // This call makes the amount group visible with its specific title; without it, the group
    // stays hidden, as the next test shows.
    logika.setZaSPRSDT();
    ui::UpitIspisaView prozor(logika, prompt);
    prozor.show();
    auto* grupa = prozor.findChild<QGroupBox*>();
    ASSERT_TRUE(grupa);
    EXPECT_TRUE(grupa->isVisible());
    EXPECT_EQ(grupa->title(), "Dodatni podaci za specif.prih.i rash.samost.djel.");
    auto* prvi = prozor.findChild<QLineEdit*>("iznos0");
    auto* zadnji = prozor.findChild<QLineEdit*>("iznos5");
    ASSERT_TRUE(prvi && zadnji);
    // Amounts take a decimal comma. An unreadable amount in any of the six boxes keeps the dialog
    // open after one message, and nothing is accepted.
    prvi->setText("12,5");
    zadnji->setText("x");
    prozor.findChild<QPushButton*>("ok")->click();
    EXPECT_TRUE(prozor.isVisible());
    ASSERT_EQ(prompt.messages.size(), 1u);
    // Negative amounts are accepted; the boxes `iznos0` to `iznos5` fill `iznosi()` by index.
    zadnji->setText("-3");
    prozor.findChild<QPushButton*>("ok")->click();
    EXPECT_EQ(prozor.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(logika.iznosi()[0], 12.5);
    EXPECT_DOUBLE_EQ(logika.iznosi()[5], -3.0);
}

TEST(UpitIspisaView, AmountsHiddenUnlessAsked) {
    RecordingPrompt prompt;
    UpitIspisa logika(true);
    logika.nudiSamoWINprint();
    ui::UpitIspisaView prozor(logika, prompt);
    prozor.show();
    bool vidljiva = false;
    // The group is found by its title prefix rather than with `findChild`, because the window has
    // more than one group box.
    for (auto* grupa : prozor.findChildren<QGroupBox*>())
        if (grupa->title().startsWith("Dodatni")) vidljiva = grupa->isVisible();
    EXPECT_FALSE(vidljiva);
    EXPECT_TRUE(prozor.findChild<QCheckBox*>("pdf")->isChecked());
}

TEST(UpitDatumaView, CheckedMonthSetsBothDates) {
    // The start date opens on the given date itself, 9 July 2024.
    UpitDatuma logika(Datum{2024, 7, 9});
    ui::UpitDatumaView prozor(logika);
    prozor.show();
    EXPECT_EQ(prozor.windowTitle(), "Postavite izvještajne uslove:");
    auto* od = prozor.findChild<QDateEdit*>("od");
    auto* do_ = prozor.findChild<QDateEdit*>("do");
    ASSERT_TRUE(od && do_);
    EXPECT_EQ(od->date(), QDate(2024, 7, 9));
    prozor.findChild<QCheckBox*>("uzmiMjesec")->setChecked(true);
    prozor.findChild<QSpinBox*>("mjesec")->setValue(2);
    EXPECT_EQ(od->date(), QDate(2024, 2, 1));
    // Checking the month and picking February gives 1 to 29 February, because 2024 is a leap year.
    EXPECT_EQ(do_->date(), QDate(2024, 2, 29));
}

class ListeViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        conn = baza.connect();
        // The `izabran` column holds the mark toggled by the quick view; rows 1 and 3 start marked
        // 'DA' and row 2 'ne'.
        conn->execute("create table izgled(id int primary key, opis char(40), izabran char(2)) charset utf8");
        conn->execute(
            "insert into izgled values(1,'Faktura A4','DA'),(2,'Faktura A5','ne'),(3,'Otpremnica','DA')");
    }
    ScratchDatabase baza{"liste_view"};
    std::unique_ptr<db::Connection> conn;
    RecordingPrompt prompt;
};

TEST_F(ListeViewTest, EnterOnARowPicksIt) {
    db::DataSet upit = db::DataSet::query(*conn, "select id, opis from izgled order by id");
    upit.open();
    IzborIzListe logika(upit, "IZABERITE TIP IZGLEDA DOKUMENTA:");
    ui::IzborIzListeView prozor(logika);
    prozor.show();
    // The window title is fixed, whatever prompt text the logic is given; the prompt goes to a
    // label instead.
    EXPECT_EQ(prozor.windowTitle(), "IZABERITE");
    auto* mreza = prozor.findChild<QTableWidget*>();
    ASSERT_TRUE(mreza);
    EXPECT_EQ(mreza->rowCount(), 3);
    // Row index 2 is the third layout, so Enter leaves the data set on "Otpremnica".
    mreza->setCurrentCell(2, 1);
    QTest::keyClick(mreza, Qt::Key_Return);
    EXPECT_EQ(prozor.result(), QDialog::Accepted);
    EXPECT_EQ(upit.field("opis").asString(), "Otpremnica");
}

TEST_F(ListeViewTest, EscapeClosesWithoutAChoice) {
    db::DataSet upit = db::DataSet::query(*conn, "select id, opis from izgled order by id");
    upit.open();
    IzborIzListe logika(upit);
    ui::IzborIzListeView prozor(logika);
    prozor.show();
    // Escape rejects the dialog, and the logic reports that nothing was chosen.
    QTest::keyClick(prozor.findChild<QTableWidget*>(), Qt::Key_Escape);
    EXPECT_EQ(prozor.result(), QDialog::Rejected);
    EXPECT_FALSE(logika.izabrano());
}

// The chooser printing is given: the pick list opens modally over the layouts; Enter on a
// row leaves the data set on it, Esc chooses nothing.
TEST_F(ListeViewTest, TheLayoutChooserOpensThePickListModally) {
    // Row 1 with Enter picks "Faktura A5". A value of -1 presses Escape and leaves the just-opened
    // data set on its first row, "Faktura A4".
    for (const int red : {1, -1}) {
        SCOPED_TRACE(red < 0 ? "Esc" : "Enter");
        // The description is aliased to `naziv`, the column the check at the end reads.
        db::DataSet upit = db::DataSet::query(*conn, "select id, opis as naziv from izgled order by id");
        upit.open();
        std::string naslov, poruka;
        // Queued before `izaberi`, because that call blocks in the modal loop; the timer fires
        // inside it. An `ASSERT` here returns only from the lambda.
        QTimer::singleShot(0, [&] {
            QWidget* prozor = QApplication::activeModalWidget();
            ASSERT_NE(prozor, nullptr);
            naslov = prozor->windowTitle().toStdString();
            if (auto* natpis = prozor->findChild<QLabel*>()) poruka = natpis->text().toStdString();
            auto* mreza = prozor->findChild<QTableWidget*>();
            ASSERT_NE(mreza, nullptr);
            if (red >= 0) mreza->setCurrentCell(red, 0);
            QTest::keyClick(mreza, red >= 0 ? Qt::Key_Return : Qt::Key_Escape);
        });
        ui::QtLayoutChooser izbor(1.0, nullptr);
        EXPECT_EQ(izbor.izaberi(upit, "IZABERITE TIP IZGLEDA DOKUMENTA:"), red >= 0);
        EXPECT_EQ(naslov, "IZABERITE");
        EXPECT_EQ(poruka, "IZABERITE TIP IZGLEDA DOKUMENTA:");
        EXPECT_EQ(upit.field("naziv").asString(), red >= 0 ? "Faktura A5" : "Faktura A4");
    }
}

TEST_F(ListeViewTest, DoubleClickTogglesTheMarkAndGreysTheRow) {
    db::DataSet tabela = db::DataSet::table(*conn, "izgled");
    tabela.setKeyField("id");
    tabela.setOrder("id");
    tabela.open();
    BrziPregled logika(tabela, " izgledi");
    logika.ukljuciOznacavanje(true);
    ui::BrziPregledView prozor(logika, prompt);
    prozor.show();
    EXPECT_EQ(prozor.windowTitle(), "PREGLED: izgledi");
    auto* mreza = prozor.findChild<QTableWidget*>();
    ASSERT_TRUE(mreza);
    // The unmarked row (id 2, 'ne') is drawn grey (192,192,192) and bold, while the marked first
    // row is not.
    EXPECT_EQ(mreza->item(1, 1)->background().color(), QColor(192, 192, 192));
    EXPECT_TRUE(mreza->item(1, 1)->font().bold());
    EXPECT_NE(mreza->item(0, 1)->background().color(), QColor(192, 192, 192));
    // The window must be exposed before `visualItemRect` gives a usable position, and the centre
    // is checked to lie inside the viewport.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&prozor));
    const QRect celija = mreza->visualItemRect(mreza->item(0, 1));
    ASSERT_TRUE(mreza->viewport()->rect().contains(celija.center()));
    QTest::mouseClick(mreza->viewport(), Qt::LeftButton, {}, celija.center());
    QTest::mouseDClick(mreza->viewport(), Qt::LeftButton, {}, celija.center());
    // Double-clicking row 0 turns its 'DA' into 'ne' in the table itself and greys that row in
    // place, without any message.
    EXPECT_EQ(conn->query("select izabran from izgled where id=1").at(0, "izabran").asString(), "ne");
    EXPECT_EQ(mreza->item(0, 1)->background().color(), QColor(192, 192, 192));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(ListeViewTest, ColumnWidthsAndHiddenColumnsOfTheCaller) {
    db::DataSet tabela = db::DataSet::table(*conn, "izgled");
    tabela.setKeyField("id");
    tabela.setOrder("id");
    tabela.open();
    BrziPregled logika(tabela, " izgledi");
    // Widths are given by column index, and hidden columns by field name. Column 0 keeps the raw
    // header "id" but is hidden; column 1 takes the width 210.
    logika.sirineKolona = {40, 210};
    logika.skriveneKolone = {"id"};
    // The view is never shown here, so only header, width and hidden state are checked, not
    // visibility.
    ui::BrziPregledView prozor(logika, prompt);
    auto* mreza = prozor.findChild<QTableWidget*>();
    ASSERT_TRUE(mreza);
    ASSERT_GE(mreza->columnCount(), 3);
    EXPECT_EQ(mreza->horizontalHeaderItem(0)->text(), "id");
    EXPECT_TRUE(mreza->isColumnHidden(0));
    EXPECT_FALSE(mreza->isColumnHidden(1));
    EXPECT_EQ(mreza->columnWidth(1), 210);
}

} // namespace
