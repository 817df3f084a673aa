/*
 * Checks the output-invoice update window (`ui::AzuriranjeKIFaView`) over a `TFormAzKIFretro`
 * logic object, driving its widgets by object name or caption and reading the results back from
 * the widgets, the logic's data set and the database. The suite registers one demo firm with two
 * November documents: an invoice and a pro-forma. Each test gets fresh logic opened on month 11.
 * The view is built over logic whose `FormShow` has already run. Rows written by one test stay in
 * the database for the later tests, because the data is inserted once per suite and removed only
 * in `TearDownTestSuite`.
 */
#include "books/azuriranje_kifa.h"
#include "books/tests/kif_firma.h"
#include "ui/azuriranje_kifa_view.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::books;
using namespace velmora::documents;

// The same id is passed to registration, to `RadnaStanica` and to removal, so the firm torn down
// is the one set up.
constexpr int firmaId = 945;

class AzuriranjeKIFaViewTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Both documents fall in November 2026. Document 1 has `kif_id` and `kif_rbr` of 1 and
        // totals 117.00 with 17.00 VAT. Document 2 is the pro-forma, with `kif_id` 0 and 58.50.
        // The later assertions rest on these amounts.
        auto p = velmora::testing::registrujDemoFirmu(firmaId, "Prikaz KIF-a d.o.o.");
        p->execute(
            "insert into dokument(id,vdokid,extbrojdok,partnerid,datum,kif_id,kif_rbr,uiznos,uporez) values"
            "(1,1,'1/26',1,'2026-11-02',1,1,117.00,17.00),(2,2,'PR-1/26',1,'2026-11-03',0,0,58.50,8.50)");
    }
    static void TearDownTestSuite() {
        // Removal opens its own connection to the test server rather than using a test's one,
        // since it runs once after all tests, when no fixture object exists.
        velmora::testing::ukloniDemoFirmu(*velmora::testing::connectToTestServer(), firmaId);
    }
    void SetUp() override {
        // Both the parameter and the constructor's last argument are 11, so the window opens on
        // November, where both documents lie.
        s.dm1.setParam("mjesecRada", "11");
        logika = std::make_unique<TFormAzKIFretro>(s.dm1, s.prompt, PostavkeDokumenta{}, 11);
        logika->FormShow();
    }
    // Looks a push button up by its visible caption; the first match is returned, and nullptr when
    // no button carries that caption.
    static QPushButton* dugme(QWidget& u, const QString& natpis) {
        for (QPushButton* d : u.findChildren<QPushButton*>())
            if (d->text() == natpis) return d;
        return nullptr;
    }
    velmora::testing::RadnaStanica s{firmaId};
    // Rebuilt for every test in `SetUp`, so navigation or entry state never leaks between tests;
    // only database rows do.
    std::unique_ptr<TFormAzKIFretro> logika;
};

// The month box, the TOTAL box and the navigation follow the window: the pro-forma is listed
// but not summed, and December cannot be left forwards.
TEST_F(AzuriranjeKIFaViewTest, MonthNavigationAndTotals) {
    // Counts calls of the first callback, which the "KIF v.1" button must reach exactly once.
    int kifV1 = 0;
    ui::AzuriranjeKIFaView prozor(
        *logika, s.prompt, [&] { ++kifV1; }, [] {});
    prozor.show();
    auto* mjesec = prozor.findChild<QLabel*>("mjesec");
    auto* ukupno = prozor.findChild<QLabel*>("ukupno0");
    auto* mreza = prozor.findChild<QTableWidget*>();
    ASSERT_TRUE(mjesec && ukupno && mreza);
    EXPECT_EQ(mjesec->text().toStdString(), "   novembar 2026.");
    EXPECT_EQ(mreza->rowCount(), 2);
    // Only the invoice is summed: 117,00. Had the pro-forma been added, the total would read
    // 175,50. The check uses a prefix, so text after the amount is allowed.
    EXPECT_TRUE(ukupno->text().startsWith("117,00")) << ukupno->text().toStdString();
    auto* sljedeci = prozor.findChild<QPushButton*>("sljedeci");
    ASSERT_TRUE(sljedeci && sljedeci->isEnabled());
    // December is the last month of the year, so after one step forward the grid is empty, the
    // total is 0,00 and the forward button is off.
    sljedeci->click();
    EXPECT_EQ(mjesec->text().toStdString(), "   decembar 2026.");
    EXPECT_EQ(mreza->rowCount(), 0);
    EXPECT_TRUE(ukupno->text().startsWith("0,00"));
    EXPECT_FALSE(sljedeci->isEnabled());
    dugme(prozor, "KIF v.1")->click();
    EXPECT_EQ(kifV1, 1);
}

// The grid and the panel are captioned in words, the VAT category is chosen by its name and
// the filter line names the document kinds.
TEST_F(AzuriranjeKIFaViewTest, CaptionsTheVatCategoryAndTheFilterInWords) {
    ui::AzuriranjeKIFaView prozor(
        *logika, s.prompt, [] {}, [] {});
    prozor.show();
    auto* mreza = prozor.findChild<QTableWidget*>();
    ASSERT_TRUE(mreza);
    QStringList naslovi;
    for (int k = 0; k < mreza->columnCount(); ++k)
        naslovi << mreza->horizontalHeaderItem(k)->text();
    for (const char* natpis : {"Vrsta dok.", "Broj dok.", "PDV", "Iznos sa PDV", "Vrsta KIF", "Prihod roba"})
        EXPECT_TRUE(naslovi.contains(natpis)) << natpis;
    // The raw column names must not leak into the headers; each one must be replaced by its
    // caption.
    for (const char* kolona : {"vdokid", "extbrojdok", "uporez", "uiznos", "kif_tip", "ukBProba"})
        EXPECT_FALSE(naslovi.contains(kolona)) << kolona;
    auto* filter = prozor.findChild<QLabel*>("filter");
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->text().toStdString(), "Vrste dokumenata: Faktura, Reklamacija");
    // After the filter is lifted, the label switches from the plural list to the singular form
    // naming one kind.
    dugme(prozor, "Ukini filter")->click();
    EXPECT_EQ(filter->text().toStdString(), "Vrsta dokumenta: Faktura");

    // Row 0 is document id 1, which the query below reads back after the correction is confirmed.
    mreza->selectRow(0);
    dugme(prozor, "Ispravka")->click();
    auto* vrsta = prozor.findChild<QComboBox*>("kif_tip");
    ASSERT_TRUE(vrsta);
    EXPECT_EQ(vrsta->currentText().toStdString(), "registrovani PDV obveznik");
    // The category is picked by its display text, and the stored `kif_tip` is then checked
    // straight from the table, not from the logic.
    vrsta->setCurrentIndex(vrsta->findText("izvoz"));
    dugme(prozor, "Potvrdi unos")->click();
    EXPECT_EQ(s.dm1.konekcija().query("select kif_tip from dokument where id=1").at(0, "kif_tip").asString(),
              "izvoz");
}

// A new retro invoice: leaving the total (typed as a bookkeeper types it) fills the VAT, a date
// is typed as 13.11.2026 and an impossible one refused; a stored invoice being corrected keeps
// its own fields closed.
TEST_F(AzuriranjeKIFaViewTest, FieldRulesRunWhenTheirBoxesAreLeft) {
    ui::AzuriranjeKIFaView prozor(
        *logika, s.prompt, [] {}, [] {});
    prozor.show();
    dugme(prozor, "Dodaj/nova")->click();
    auto* uiznos = prozor.findChild<QLineEdit*>("uiznos");
    auto* uporez = prozor.findChild<QLineEdit*>("uporez");
    ASSERT_TRUE(uiznos && uporez);
    EXPECT_FALSE(prozor.findChild<QPushButton*>("sljedeci")->isEnabled());
    // The amount is typed with a dot for thousands and a comma for decimals. Parsed as 1170, it
    // gives 170,00 VAT: at the 17% rate, the VAT is 1170 × 17 / 117 = 170.
    uiznos->setText("1.170,00");
    // `setText` alone runs no field rule; emitting `editingFinished` stands for the user leaving
    // the box.
    emit uiznos->editingFinished();
    EXPECT_EQ(uporez->text(), "170,00");
    EXPECT_DOUBLE_EQ(logika->podaci().field("uiznos").asDouble(), 1170.0);
    auto* datum = prozor.findChild<QLineEdit*>("datum");
    ASSERT_TRUE(datum);
    datum->setText("31.02.2026");
    emit datum->editingFinished();
    // The rejected date is quoted back as typed and named by the field's caption from
    // `natpisPolja`.
    ASSERT_FALSE(s.prompt.messages.empty());
    EXPECT_EQ(s.prompt.messages.back(),
              "Polje \"" + logika->natpisPolja("datum") +
                  "\": \"31.02.2026\" nije ispravan datum. Upišite datum kao 13.12.2026.");
    datum->setText("13.11.2026");
    emit datum->editingFinished();
    // The logic keeps the date in SQL form, while the box shows it back in day.month.year form.
    EXPECT_EQ(logika->podaci().field("datum").asString(), "2026-11-13");
    EXPECT_EQ(datum->text(), "13.11.2026");
    dugme(prozor, "Otkaži unos/ispravku")->click();

    // Moving the data set onto the stored invoice "1/26" makes "Ispravka" correct that record
    // rather than a new one.
    ASSERT_TRUE(logika->podaci().locate("extbrojdok", db::Value("1/26")));
    dugme(prozor, "Ispravka")->click();
    // While a stored invoice is corrected, the amount is closed but its KIF month stays editable.
    EXPECT_FALSE(uiznos->isEnabled());
    EXPECT_TRUE(prozor.findChild<QLineEdit*>("kif_mjesec")->isEnabled());
    dugme(prozor, "Otkaži unos/ispravku")->click();
    // A retro invoice started after it has every field open again.
    dugme(prozor, "Dodaj/nova")->click();
    // Closing the correction must not leave the amount box disabled for the next new entry.
    EXPECT_TRUE(uiznos->isEnabled());
    dugme(prozor, "Otkaži unos/ispravku")->click();
}

} // namespace
