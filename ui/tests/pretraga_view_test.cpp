/*
 * Tests the search dialog built over a TFPretraga opened on the partner table with the text "M".
 * The dialog shows the logic's starting text and matching rows, and refilters as the user types or
 * changes the radio choices of field and match mode. Enter with one matching row accepts the
 * dialog. With several rows Enter moves focus into the list, where Enter chooses. Accepting or
 * cancelling leaves the logic naming the list's current row.
 */
#include "catalogue/pretraga.h"
#include "catalogue/tests/katalog_fixture.h"
#include "ui/pretraga_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using velmora::testing::Katalog;

// Returns the first radio button whose text equals the caption exactly, or null; the tests call
// methods on the result directly, so a caption that is not found crashes the test rather than
// failing it.
QRadioButton* radio(QWidget& prozor, const QString& natpis) {
    for (QRadioButton* dugme : prozor.findChildren<QRadioButton*>())
        if (dugme->text() == natpis) return dugme;
    return nullptr;
}

// Starting from "M" under Naziv, three partners match; "starts with" narrows that to one, and the
// single key press "Ž" leaves exactly the row whose name column (2) is Žitopromet.
TEST_F(Katalog, SearchWindowFindsAsTypedAndEnterTakesTheRow) {
    TFPretraga logika(*conn, setPartner("partner", "M"));
    ui::PretragaView prozor(logika);
    prozor.show();
    auto* lista = prozor.findChild<QTableWidget*>();
    auto* tekst = prozor.findChild<QLineEdit*>();
    ASSERT_TRUE(lista && tekst);
    EXPECT_EQ(prozor.windowTitle(), "Pretraživanje");
    EXPECT_EQ(tekst->text(), "M");
    EXPECT_EQ(lista->rowCount(), 3);
    ASSERT_TRUE(radio(prozor, "Naziv")->isChecked());

    radio(prozor, "da počinje sa traženim")->click();
    EXPECT_EQ(lista->rowCount(), 1);
    tekst->clear();
    // keyClicks knows only ASCII; a Bosnian letter arrives as the text of one key press.
    QTest::sendKeyEvent(QTest::Press, tekst, Qt::Key_unknown, QString("Ž"), Qt::NoModifier);
    ASSERT_EQ(lista->rowCount(), 1);
    EXPECT_EQ(lista->item(0, 2)->text(), "Žitopromet");

    // Switching the field to the ID2 code and typing "b" leaves one row, which Enter accepts; the
    // logic then reports id 2 and its name.
    radio(prozor, "Šifra (ID2)")->click();
    tekst->clear();
    QTest::keyClicks(tekst, "b");
    ASSERT_EQ(lista->rowCount(), 1);
    QTest::keyClick(tekst, Qt::Key_Return);
    EXPECT_EQ(prozor.result(), QDialog::Accepted) << "Enter in the text box takes the one matching row";
    EXPECT_EQ(logika.id(), "2");
    EXPECT_EQ(logika.naziv(), "Ekonomik d.o.o.");
}

// With several rows Enter in the text box goes into the list, which Enter then chooses from.
TEST_F(Katalog, EnterInTheSearchTextGoesToTheListWhenSeveralRowsMatch) {
    TFPretraga logika(*conn, setPartner("partner", "M"));
    ui::PretragaView prozor(logika);
    prozor.show();
    // Without an active window the focus moves asked of the dialog would not be reported by
    // hasFocus, so the focus check on the list could not pass.
    QApplication::setActiveWindow(&prozor);
    auto* lista = prozor.findChild<QTableWidget*>();
    auto* tekst = prozor.findChild<QLineEdit*>();
    ASSERT_GT(lista->rowCount(), 1);
    tekst->setFocus();
    QTest::keyClick(tekst, Qt::Key_Return);
    EXPECT_TRUE(prozor.isVisible()) << "nothing chosen yet";
    EXPECT_TRUE(lista->hasFocus());
    lista->setCurrentCell(1, 0);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(prozor.result(), QDialog::Accepted);
    EXPECT_EQ(logika.naziv(), "Market Đurđa");
}

// Rejecting the dialog does not clear the choice: the logic still names the row that was current,
// here the second one.
TEST_F(Katalog, SearchWindowCancelledStillNamesTheCurrentRow) {
    TFPretraga logika(*conn, setPartner("partner", "M"));
    ui::PretragaView prozor(logika);
    prozor.show();
    auto* lista = prozor.findChild<QTableWidget*>();
    lista->setCurrentCell(1, 0);
    prozor.reject();
    EXPECT_EQ(prozor.result(), QDialog::Rejected);
    EXPECT_EQ(logika.naziv(), "Market Đurđa");
}

} // namespace
