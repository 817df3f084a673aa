/*
 * Tests the fill-column window that Alt+R opens on the partner grid of AzTabView. altR selects a
 * cell in the first row and queues a zero-delay timer. The timer finds the visible
 * PopuniKolonuView among the top-level widgets and lets the test work it. Both tests then check
 * the partner table, one for a change and one for none.
 */
#include "catalogue/tests/katalog_partnera.h"
#include "documents/az_partner.h"
#include "ui/az_tab_view.h"
#include "ui/popuni_kolonu_view.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using namespace velmora;
using namespace velmora::documents;

class PopuniKolonuViewTest : public velmora::testing::KatalogPartnera {
  protected:
    // Finds a grid column by its header text, or returns -1 when no header matches.
    int kolonaMreze(QTableWidget* mreza, const QString& ime) {
        for (int c = 0; c < mreza->columnCount(); ++c)
            if (mreza->horizontalHeaderItem(c)->text() == ime) return c;
        return -1;
    }

    // Alt+R on the grid at the cell of the first partner's `kolona`; `uProzoru` works the
    // fill window while it is open and closes it.
    void altR(ui::AzTabView& prozor, const QString& kolona,
              std::function<void(ui::PopuniKolonuView&)> uProzoru) {
        auto* mreza = prozor.findChild<QTableWidget*>();
        ASSERT_TRUE(mreza);
        mreza->setCurrentCell(0, kolonaMreze(mreza, kolona));
        bool otvoren = false;
        // The timer is queued before the key press, so it runs once events are processed while the
        // window is open. The lambda captures locals by reference, which stay alive because
        // keyClick does not return until the window closes.
        QTimer::singleShot(0, &prozor, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* popuni = dynamic_cast<ui::PopuniKolonuView*>(w); popuni && popuni->isVisible()) {
                    otvoren = true;
                    uProzoru(*popuni);
                    // Rejecting a window the callback left open lets keyClick return instead of
                    // waiting.
                    if (popuni->isVisible()) popuni->reject();
                }
        });
        QTest::keyClick(mreza, Qt::Key_R, Qt::AltModifier);
        // Without this check, a window that never opened would let every expectation inside
        // uProzoru be skipped silently.
        EXPECT_TRUE(otvoren);
    }

    TFormAzPartner logika{partneri, *conn, prompt};
};

// Both search and replacement start with the current cell's value. The "popuni sve" mode disables
// trazi and relabels the field as "popuni sa". Executing it writes Mostar into every row's mjesto,
// all three of them, and refreshes the grid.
TEST_F(PopuniKolonuViewTest, AltROnTheGridFillsTheSelectedColumn) {
    ui::AzTabView prozor(logika, prompt);
    prozor.show();
    altR(prozor, "mjesto", [](ui::PopuniKolonuView& popuni) {
        EXPECT_EQ(popuni.windowTitle(), "Traži i/ili zamijeni vrijednost u koloni");
        EXPECT_TRUE(popuni.findChild<QGroupBox*>() && popuni.findChild<QGroupBox*>()->title() == "TEKST");
        auto* trazi = popuni.findChild<QLineEdit*>("trazi");
        auto* zamijeniSa = popuni.findChild<QLineEdit*>("zamijeniSa");
        ASSERT_TRUE(trazi && zamijeniSa);
        EXPECT_EQ(trazi->text(), "Sarajevo");
        EXPECT_EQ(zamijeniSa->text(), "Sarajevo");
        for (QRadioButton* nacin : popuni.findChildren<QRadioButton*>())
            if (nacin->text() == "popuni sve vrijednosti unešenom") nacin->click();
        EXPECT_FALSE(trazi->isEnabled());
        bool popuniSa = false;
        for (QLabel* natpis : popuni.findChildren<QLabel*>())
            popuniSa = popuniSa || natpis->text() == "popuni sa";
        EXPECT_TRUE(popuniSa);
        zamijeniSa->setText("Mostar");
        auto* izvrsi = popuni.findChild<QPushButton*>("izvrsi");
        ASSERT_TRUE(izvrsi);
        EXPECT_EQ(izvrsi->text(), "IZVRŠI PROMJENU");
        izvrsi->click();
        EXPECT_FALSE(popuni.isVisible()) << "the window closes once the change is made";
    });
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(conn->query("select group_concat(mjesto order by id) g from partner").at(0, "g").asString(),
              "Mostar,Mostar,Mostar");
    auto* mreza = prozor.findChild<QTableWidget*>();
    EXPECT_EQ(mreza->item(2, kolonaMreze(mreza, "mjesto"))->text(), "Mostar")
        << "the grid shows the new values";
}

// Esc rejects the fill window even after a replacement was typed. The table rows from redovi()
// stay identical, and only the fill window closes.
TEST_F(PopuniKolonuViewTest, EscClosesTheFillWindowWithoutAChange) {
    ui::AzTabView prozor(logika, prompt);
    prozor.show();
    const std::string prije = redovi();
    altR(prozor, "naziv", [](ui::PopuniKolonuView& popuni) {
        popuni.findChild<QLineEdit*>("zamijeniSa")->setText("Isto ime");
        QTest::keyClick(&popuni, Qt::Key_Escape);
        EXPECT_FALSE(popuni.isVisible());
    });
    EXPECT_EQ(redovi(), prije);
    EXPECT_TRUE(prozor.isVisible()) << "Esc closed only the fill window";
}

} // namespace
