/*
 * Tests the report period dialog view over `DijalogPerioda` logic built on a scratch database
 * holding document kinds, one payment method and three partners. Each test makes logic for 2026
 * with 20 May 2026 as its reference date. The search callback records every search text and
 * accepts a search only when exactly one partner matches. The view is then driven through child
 * widgets found by object name. Assertions read both the widgets and the logic, which the view
 * updates as the boxes change.
 */
#include "catalogue/pretraga.h"
#include "core/table_ddl.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "ui/dijalog_perioda_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using velmora::testing::RecordingPrompt;
using velmora::testing::ScratchDatabase;

class DijalogPeriodaViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        conn = baza.connect();
        for (const char* tabela : {"vrstadok", "placanje", "partner"})
            conn->execute(creationStatements().at(tabela));
        conn->execute("insert into vrstadok(id,opis) values(1,'Faktura'),(2,'Otpremnica')");
        conn->execute("insert into placanje(id,opis) values(1,'Gotovina')");
        // Partner names include a non-ASCII first letter and a name wrapped in escaped double
        // quotes.
        conn->execute(
            "insert into partner(id,naziv) values(1,'Žitopromet'),(2,'\"ABC\" d.o.o.'),(3,'Ekonomik')");
    }

    // Returns logic by value; each test keeps it in a local that the view then refers to for the
    // whole test.
    DijalogPerioda logika(bool tekst = false) {
        return DijalogPerioda(*conn, IzvoriDijaloga{}, 2026, Datum{2026, 5, 20}, tekst,
                              [this](TFPretraga& p) {
                                  pretrazeno.push_back(p.postavke().tekst);
                                  // For example, typing "Ž" finds only "Žitopromet", so the search
                                  // counts as chosen; a letter matching two partners would not.
                                  return p.rezultat().size() == 1;
                              });
    }
    // Uses `EXPECT_TRUE` because gtest's `ASSERT_*` macros can only appear in functions returning
    // void; a missing child is reported by name and nullptr is returned.
    template <typename T> T* dijete(QWidget& w, const char* ime) {
        T* nadjeno = w.findChild<T*>(ime);
        EXPECT_TRUE(nadjeno) << ime;
        return nadjeno;
    }

    // Declared before `conn`, so the connection is destroyed before the scratch database.
    ScratchDatabase baza{"dijalog_view"};
    std::unique_ptr<db::Connection> conn;
    RecordingPrompt prompt;
    std::vector<std::string> pretrazeno;
};

TEST_F(DijalogPeriodaViewTest, MonthsDatesAndTheWholeYearFollowTheRules) {
    DijalogPerioda l = logika();
    ui::DijalogPeriodaView prozor(l, prompt);
    prozor.show();
    EXPECT_EQ(prozor.windowTitle(), "Upit za izvještaj");
    auto* od = dijete<QDateEdit>(prozor, "od");
    auto* do_ = dijete<QDateEdit>(prozor, "do");
    auto* odMjeseca = dijete<QSpinBox>(prozor, "odMjeseca");
    // The dialog starts with 1 January of the year through the reference date, and the month boxes
    // show the reference month, 5.
    EXPECT_EQ(od->date(), QDate(2026, 1, 1));
    EXPECT_EQ(do_->date(), QDate(2026, 5, 20));
    EXPECT_EQ(odMjeseca->value(), 5);
    dijete<QSpinBox>(prozor, "doMjeseca")->setValue(3);
    // Lowering the end month below the start month pulls the start month down with it. The dates
    // then span that whole month: 1 to 31 March.
    EXPECT_EQ(odMjeseca->value(), 3);
    EXPECT_EQ(od->date(), QDate(2026, 3, 1));
    EXPECT_EQ(do_->date(), QDate(2026, 3, 31));
    // Choosing the whole year hides the month boxes and stretches the end date to 31 December.
    dijete<QCheckBox>(prozor, "citavaGodina")->setChecked(true);
    EXPECT_FALSE(odMjeseca->isVisible());
    EXPECT_EQ(do_->date(), QDate(2026, 12, 31));
    od->setDate(QDate(2027, 2, 1)); // typed after "do": "do" follows
    EXPECT_EQ(do_->date(), QDate(2027, 2, 1));
    EXPECT_EQ(l.datumDo().uSql(), "2027-02-01");
}

TEST_F(DijalogPeriodaViewTest, MonthRangeModeShowsOnlyTheMonths) {
    DijalogPerioda l = logika();
    // Month-range mode starting from month 4 hides every other input, including the dates, the
    // year, the partner and kind lists and the value box.
    l.samoOdMjesecaDoMjeseca(4);
    ui::DijalogPeriodaView prozor(l, prompt);
    prozor.show();
    EXPECT_TRUE(dijete<QSpinBox>(prozor, "odMjeseca")->isVisible());
    EXPECT_TRUE(dijete<QSpinBox>(prozor, "doMjeseca")->isVisible());
    EXPECT_EQ(dijete<QSpinBox>(prozor, "doMjeseca")->value(), 4);
    for (const char* skriven : {"od", "do"})
        EXPECT_FALSE(dijete<QDateEdit>(prozor, skriven)->isVisible()) << skriven;
    EXPECT_FALSE(dijete<QSpinBox>(prozor, "godina")->isVisible());
    EXPECT_FALSE(dijete<QCheckBox>(prozor, "citavaGodina")->isVisible());
    EXPECT_FALSE(dijete<QComboBox>(prozor, "partneri")->isVisible());
    EXPECT_FALSE(dijete<QComboBox>(prozor, "vrsteDokumenta")->isVisible());
    EXPECT_FALSE(dijete<QLineEdit>(prozor, "vrijednost")->isVisible());
}

TEST_F(DijalogPeriodaViewTest, ALetterTypedInThePartnerListSearchesAndTheChoiceCanBeCancelled) {
    DijalogPerioda l = logika();
    ui::DijalogPeriodaView prozor(l, prompt);
    prozor.show();
    auto* partneri = dijete<QComboBox>(prozor, "partneri");
    EXPECT_EQ(partneri->currentIndex(), -1);
    // A letter outside ASCII, as a Bosnian keyboard sends it.
    QKeyEvent slovo(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString("Ž"));
    QApplication::sendEvent(partneri, &slovo);
    EXPECT_EQ(pretrazeno, std::vector<std::string>{"Ž"});
    EXPECT_EQ(partneri->currentText(), "Žitopromet");
    EXPECT_EQ(l.partner(), 1);
    // Ctrl+F searches again, using the partner already shown as the search text.
    QTest::keyClick(partneri, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(pretrazeno.back(), "Žitopromet");
    // Clearing the choice leaves no partner in either the combo or the logic, without any message.
    dijete<QPushButton>(prozor, "ponistiIzbor")->click();
    EXPECT_EQ(partneri->currentIndex(), -1);
    EXPECT_FALSE(l.partner());
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(DijalogPeriodaViewTest, OutputGroupAndValuesAreTakenOnOk) {
    DijalogPerioda l = logika(false);
    // Single-value mode shows one value box captioned as given and filled with "5", and it hides
    // the partner list.
    l.samoJednaVrijednost("KIF za mjesec", "5");
    ui::DijalogPeriodaView prozor(l, prompt);
    prozor.show();
    auto* pdf = dijete<QCheckBox>(prozor, "pdf");
    auto* dos = dijete<QRadioButton>(prozor, "dos");
    EXPECT_TRUE(pdf->isChecked());
    EXPECT_FALSE(dos->isEnabled());
    // Toggling PDF on and off several times must leave the DOS/Windows radio group disabled in
    // non-text mode.
    pdf->setChecked(false);
    pdf->setChecked(true);
    pdf->setChecked(false);
    EXPECT_FALSE(dos->isEnabled()) << "PDF does not enable the radio group";
    EXPECT_TRUE(dijete<QRadioButton>(prozor, "windows")->isChecked());
    EXPECT_FALSE(dijete<QComboBox>(prozor, "partneri")->isVisible());
    auto* vrijednost = dijete<QLineEdit>(prozor, "vrijednost");
    EXPECT_EQ(vrijednost->text(), "5");
    vrijednost->setText("7");
    // The typed value and the output choice reach the logic when OK accepts the dialog.
    dijete<QPushButton>(prozor, "ok")->click();
    EXPECT_EQ(prozor.result(), QDialog::Accepted);
    EXPECT_EQ(l.vrijednost, "7");
    EXPECT_EQ(l.ispis.ispis(), Ispis::Windows);
}

TEST_F(DijalogPeriodaViewTest, TextPrintingPreselectsDos) {
    DijalogPerioda l = logika(true);
    ui::DijalogPeriodaView prozor(l, prompt);
    prozor.show();
    EXPECT_TRUE(dijete<QRadioButton>(prozor, "dos")->isChecked());
    EXPECT_FALSE(dijete<QCheckBox>(prozor, "pdf")->isChecked());
    // In text mode, PDF and DOS exclude each other. Checking PDF selects Windows, and choosing DOS
    // clears PDF. The logic follows without OK being pressed.
    dijete<QCheckBox>(prozor, "pdf")->setChecked(true);
    EXPECT_TRUE(dijete<QRadioButton>(prozor, "windows")->isChecked());
    dijete<QRadioButton>(prozor, "dos")->setChecked(true);
    EXPECT_FALSE(dijete<QCheckBox>(prozor, "pdf")->isChecked());
    EXPECT_EQ(l.ispis.ispis(), Ispis::Dos);
}

} // namespace
