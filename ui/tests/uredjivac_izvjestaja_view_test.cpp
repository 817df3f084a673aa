/*
 * Drives the report window over the fixture database. After report 5 is loaded, it checks the
 * title, the three parameter groups and the three item rows. It then types into a header field,
 * adds an item, fills the item's cells in the grid, saves, and reads both the defiz item row and
 * the izvjestaj row back from the database.
 */
#include "reports/tests/definicije_fixture.h"
#include "ui/uredjivac_izvjestaja_view.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace velmora;
using namespace velmora::reports;

// Lookup helpers: dugme finds a push button by its visible text and returns nullptr when none
// matches; kolona finds a grid column by its header text and returns -1 when none matches.
class UredjivacIzvjestajaView : public velmora::testing::DefinicijeIzvjestaja {
  protected:
    QPushButton* dugme(QWidget& prozor, const QString& natpis) {
        for (QPushButton* button : prozor.findChildren<QPushButton*>())
            if (button->text() == natpis) return button;
        return nullptr;
    }
    int kolona(QTableWidget& mreza, const QString& ime) {
        for (int k = 0; k < mreza.columnCount(); ++k)
            if (mreza.horizontalHeaderItem(k)->text() == ime) return k;
        return -1;
    }
};

TEST_F(UredjivacIzvjestajaView, AnItemAddedAndTypedIntoTheGridAndTheHeaderSavedAreStored) {
    reports::UredjivacIzvjestaja logika(*conn, {baza.name(), "", "", "", "", "", ""}, prompt);
    logika.Reload(5);
    ui::UredjivacIzvjestajaView prozor(logika, prompt);
    prozor.show();
    EXPECT_EQ(prozor.windowTitle(), "MyReport");
    QStringList grupe;
    for (QGroupBox* grupa : prozor.findChildren<QGroupBox*>())
        grupe << grupa->title();
    for (const char* naslov : {"Zaglavlje", "Detalji", "Podnožje"})
        EXPECT_TRUE(grupe.contains(naslov)) << naslov;
    auto* mreza = prozor.findChild<QTableWidget*>();
    ASSERT_TRUE(mreza);
    EXPECT_EQ(mreza->rowCount(), 3);
    EXPECT_EQ(prozor.findChild<QLineEdit*>("naziv")->text(), "Faktura");

    // Typed into the header before the item is added: the field keeps what was typed.
    prozor.findChild<QLineEdit*>("naziv")->setText("Račun");
    prozor.findChild<QCheckBox*>("svakastrf")->setChecked(true);
    dugme(prozor, "+ (INSERT)")->click();
    ASSERT_EQ(mreza->rowCount(), 4);
    EXPECT_EQ(prozor.findChild<QLineEdit*>("naziv")->text(), "Račun");
    // The new item's id is taken from the current record of the logic's item set, which the test
    // expects to sit on the added item after "+ (INSERT)".
    const QString nova = QString::number(logika.stavke().field("id").asInt());
    int red = 0;
    // Searches the rows for the new id rather than assuming where the new row lands in the grid.
    while (red < mreza->rowCount() && mreza->item(red, kolona(*mreza, "id"))->text() != nova)
        ++red;
    ASSERT_LT(red, mreza->rowCount());
    EXPECT_EQ(mreza->item(red, kolona(*mreza, "iid"))->text(), "5");
    mreza->item(red, kolona(*mreza, "opis"))->setText("Ukupno:");
    // The value is typed with a decimal comma, and the stored xpos is expected to read back as
    // 4.5.
    mreza->item(red, kolona(*mreza, "xpos"))->setText("4,5");
    // Each cell edit queues a refresh of the window, so the pending events are handled here before
    // saving.
    QCoreApplication::processEvents();

    // Saving sends the header fields, including the "Račun" that survived the insert, and the
    // stored izvjestaj row must then hold them.
    dugme(prozor, "Snimi parametre")->click();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front();
    const auto stavka = conn->query("select iid, opis, xpos from defiz where id=" + nova.toStdString());
    EXPECT_EQ(stavka.at(0, "iid").asInt(), 5);
    EXPECT_EQ(stavka.at(0, "opis").asString(), "Ukupno:");
    EXPECT_DOUBLE_EQ(stavka.at(0, "xpos").asDouble(), 4.5);
    const auto izvjestaj = conn->query("select naziv, svakastrf from izvjestaj where id=5");
    EXPECT_EQ(izvjestaj.at(0, "naziv").asString(), "Račun");
    EXPECT_EQ(izvjestaj.at(0, "svakastrf").asString(), "da");
    // The grid is refilled after saving, and the added item is still in it.
    EXPECT_EQ(mreza->rowCount(), 4);
}

} // namespace
