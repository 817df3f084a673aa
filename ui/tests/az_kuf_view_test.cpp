// The windows of the books of incoming invoices built for real: the VAT follows a base typed
// into the panel when the box is left, the check box moves it, the totals follow a stored
// row, and the button to the other book waits while a row is entered.

#include "books/az_kuf_domaci.h"
#include "books/az_kuf_uvoz.h"
#include "core/db/data_set.h"
#include "documents/tests/modul_firme.h"
#include "ui/az_kuf_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace velmora {
namespace {

class AzKufViewTest : public testing::ModulFirme {
  protected:
    void SetUp() override {
        ModulFirme::SetUp();
        // Partner 1 is the supplier the tests type as partnerid. Its name is searched for among
        // the window's labels, and its identbroj and porbroj are what the supplier boxes must
        // show.
        dm1.konekcija().execute("insert into partner(id,naziv,dob_kuf,identbroj,porbroj) values"
                                "(1,'Dobavljač u PDV','u PDV','4200000000001','200000000001')");
    }
    // Returns the first button whose caption equals the text exactly, or null. A caption with a
    // leading space, such as " KUF", only matches when that space is typed.
    static QPushButton* dugme(QWidget& prozor, const QString& natpis) {
        for (QPushButton* button : prozor.findChildren<QPushButton*>())
            if (button->text() == natpis) return button;
        return nullptr;
    }
    static QCheckBox* kvacica(QWidget& prozor, const QString& natpis) {
        for (QCheckBox* box : prozor.findChildren<QCheckBox*>())
            if (box->text() == natpis) return box;
        return nullptr;
    }
    // Types into a box of the panel and leaves it.
    static void upisi(QWidget& prozor, const char* kolona, const QString& tekst) {
        // The panel's boxes are found by object name, and each box carries its column's name.
        auto* polje = prozor.findChild<QLineEdit*>(kolona);
        ASSERT_TRUE(polje) << kolona;
        polje->setText(tekst);
        // Sending FocusOut straight to the box runs the panel's leave handling, which stores the
        // text and recomputes the boxes that follow it. The window does not have to hold the real
        // focus for this.
        QFocusEvent izlaz(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(polje, &izlaz);
    }
    static QString tekst(QWidget& prozor, const char* kolona) {
        auto* polje = prozor.findChild<QLineEdit*>(kolona);
        // A missing box gives a marker text instead of null, so an EXPECT_EQ on it fails with a
        // readable value rather than crashing.
        return polje ? polje->text() : QString("(nema polja)");
    }
};

TEST_F(AzKufViewTest, DomesticInvoiceTypedThroughThePanel) {
    books::TFormAzDKUF logika(dm1.tabela("kuf"), dm1.konekcija(), prompt, {&store, "partner"});
    // The period is set before the window is built, and the invoice dates typed below lie in it.
    logika.postaviPeriod(2026, 3);
    ui::AzKufView prozor(logika, prompt);
    prozor.show();
    EXPECT_EQ(prozor.windowTitle(), "AŽURIRANJE KNJIGE ULAZNIH FAKTURA - DOMAĆE TRŽIŠTE");
    QPushButton* uvKuf = dugme(prozor, "UV. KUF");
    ASSERT_TRUE(uvKuf);
    EXPECT_TRUE(uvKuf->isEnabled());
    dugme(prozor, "Dodaj/nova")->click();
    EXPECT_FALSE(uvKuf->isEnabled()) << "not while a row is entered";
    EXPECT_FALSE(dugme(prozor, "<-prethodni")->isEnabled());
    QCheckBox* odbiti = kvacica(prozor, "može se odbiti porez ?");
    ASSERT_TRUE(odbiti);
    // The deduction box starts checked, so the first VAT lands in the deductible box.
    EXPECT_TRUE(odbiti->isChecked());

    upisi(prozor, "partnerid", "1");
    bool dobavljacPrikazan = false;
    for (QLabel* natpis : prozor.findChildren<QLabel*>())
        dobavljacPrikazan = dobavljacPrikazan || natpis->text().contains("Dobavljač u PDV");
    EXPECT_TRUE(dobavljacPrikazan);
    upisi(prozor, "brfakture", "UF-77");
    upisi(prozor, "dfakture", "02.03.2026");
    // Leaving the invoice date filled the receipt date with the same day.
    EXPECT_EQ(tekst(prozor, "dprijema"), "02.03.2026");
    upisi(prozor, "fiznosbezp", "100");
    // A base of 100 gives 17,00 of VAT and a total of 117,00, shown with a decimal comma.
    EXPECT_EQ(tekst(prozor, "fiznossap"), "117,00");
    EXPECT_EQ(tekst(prozor, "ulpodbitni"), "17,00");
    odbiti->click();
    // Unchecking the box moves the same 17,00 from the deductible box to the non-deductible one.
    EXPECT_EQ(tekst(prozor, "ulpodbitni"), "0,00");
    EXPECT_EQ(tekst(prozor, "ulpneodbit"), "17,00");

    // A 4 is refused with a message listing the accepted values. The 0 typed next is taken, so the
    // confirm can go through.
    upisi(prozor, "dpdv", "4");
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_EQ(prompt.messages.back(),
              "Ovo polje može imati jednu od sljedećih vrijednosti:\r\n0, 1, 2, 3, 5, 6, 7, 8 ili 9");
    upisi(prozor, "dpdv", "0");

    dugme(prozor, "Potvrdi unos")->click();
    EXPECT_TRUE(uvKuf->isEnabled());
    // The last table in the window is the totals grid. Row 0 shows the stored row's total 117,00
    // and, in column 5, its 17,00 of VAT.
    auto* total = prozor.findChildren<QTableWidget*>().back();
    ASSERT_EQ(total->rowCount(), 3);
    ASSERT_TRUE(total->item(0, 1));
    EXPECT_EQ(total->item(0, 1)->text(), "117,00");
    EXPECT_EQ(total->item(0, 5)->text(), "17,00");
    // The database keeps a decimal point, while the grids and boxes show a comma.
    EXPECT_EQ(dm1.konekcija().query("select ulpneodbit from kuf where rbr=1").at(0, "ulpneodbit").asString(),
              "17.00");

    uvKuf->click();
    // With no row being entered, the switch button marks the move to the other book and closes the
    // dialog as accepted.
    EXPECT_TRUE(logika.prelazak());
    EXPECT_EQ(prozor.result(), QDialog::Accepted);
}

TEST_F(AzKufViewTest, ImportWindowHasTheBoxesOfItsBases) {
    books::TFormAzUvKUF logika(dm1.tabela("ukuf"), dm1.konekcija(), prompt, {&store, "partner"});
    logika.postaviPeriod(2026, 3);
    ui::AzKufView prozor(logika, prompt);
    prozor.show();
    ASSERT_TRUE(dugme(prozor, " KUF"));
    QCheckBox* usluge = kvacica(prozor, "usluge?");
    ASSERT_TRUE(usluge && kvacica(prozor, "dobra?"));
    // The import window starts with goods checked and services unchecked.
    EXPECT_TRUE(kvacica(prozor, "dobra?")->isChecked());
    EXPECT_FALSE(usluge->isChecked());
    dugme(prozor, "Dodaj/nova")->click();
    // 1.000,00 is one thousand: the point groups digits and the comma marks decimals.
    upisi(prozor, "fi_bp_d", "1.000,00");
    upisi(prozor, "fi_bp_u", "200,00");
    // The services base carries no VAT while its box is unchecked. Checking it gives 34,00, which
    // is 17 per cent of 200. The total is then 1000 + 200 + 170 + 34 = 1404,00.
    EXPECT_EQ(tekst(prozor, "ulp_u"), "0,00");
    usluge->click();
    EXPECT_EQ(tekst(prozor, "ulp_u"), "34,00");
    EXPECT_EQ(tekst(prozor, "fiznossap"), "1404,00");
    // Without deduction, both VAT amounts, 170 + 34 = 204,00, move to the non-deductible box, and
    // the deductible goods VAT drops to 0,00.
    kvacica(prozor, "može se odbiti porez ?")->click();
    EXPECT_EQ(tekst(prozor, "ulp_neodb"), "204,00");
    EXPECT_EQ(tekst(prozor, "ulp_d"), "0,00");
    dugme(prozor, "Otkaži unos/ispravku")->click();
}

// The supplier's numbers in their own boxes (a changed one goes into his partner record), Ctrl+N
// in the supplier box adds a partner, and Enter or a double click in the list chooses the row
// and closes the window with OK.
TEST_F(AzKufViewTest, SupplierBoxesAndChoosingARow) {
    // Partner 2 is out of the VAT system. The stub opener below hands back its id.
    dm1.konekcija().execute("insert into partner(id,naziv,dob_kuf) values(2,'Novi dobavljač','van PDV')");
    books::TFormAzDKUF logika(dm1.tabela("kuf"), dm1.konekcija(), prompt, {&store, "partner"});
    logika.postaviPeriod(2026, 3);
    std::vector<std::string> otvoreni;
    // The stub records which button opened the catalogue and answers "2" as the chosen partner.
    logika.postaviOtvarac([&](const std::string& dugme) -> std::optional<std::string> {
        otvoreni.push_back(dugme);
        return "2";
    });
    {
        ui::AzKufView prozor(logika, prompt);
        prozor.show();
        auto* identbroj = prozor.findChild<QLineEdit*>("identbrojDobavljaca");
        auto* porbroj = prozor.findChild<QLineEdit*>("porbrojDobavljaca");
        ASSERT_TRUE(identbroj && porbroj);
        // The supplier's number boxes are disabled until a supplier is set.
        EXPECT_FALSE(porbroj->isEnabled()) << "no supplier yet";
        dugme(prozor, "Dodaj/nova")->click();
        upisi(prozor, "partnerid", "1");
        EXPECT_EQ(identbroj->text(), "4200000000001");
        EXPECT_EQ(porbroj->text(), "200000000001");
        ASSERT_TRUE(porbroj->isEnabled());
        porbroj->setText("200000000'77");
        // Finishing the edit writes the changed number straight into partner 1's record,
        // apostrophe included.
        emit porbroj->editingFinished();
        EXPECT_EQ(dm1.konekcija().query("select porbroj from partner where id=1").at(0, "porbroj").asString(),
                  "200000000'77");

        auto* partner = prozor.findChild<QLineEdit*>("partnerid");
        partner->setFocus();
        // Ctrl+N goes to the window while the focus is in the supplier box. It opens the catalogue
        // through the "PARTNER" button and puts the returned 2 into partnerid. The row then takes
        // partner 2's dob_kuf value.
        QKeyEvent ctrlN(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
        QApplication::sendEvent(&prozor, &ctrlN);
        EXPECT_EQ(otvoreni, std::vector<std::string>{"PARTNER"});
        EXPECT_EQ(tekst(prozor, "partnerid"), "2");
        EXPECT_EQ(logika.podaci().field("dob_kuf").asString(), "van PDV");
        upisi(prozor, "brfakture", "UF-9");
        upisi(prozor, "dfakture", "9.3.2026");
        upisi(prozor, "fiznosbezp", "10");
        dugme(prozor, "Potvrdi unos")->click();
        ASSERT_FALSE(logika.podaci().isEmpty());

        // The first table is the list of rows. Enter on it chooses the current row, the only one
        // stored, number 1, and accepts the dialog.
        auto* lista = prozor.findChildren<QTableWidget*>().front();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(lista, &enter);
        EXPECT_EQ(prozor.result(), QDialog::Accepted);
        EXPECT_EQ(logika.izabraniBroj(), 1);
    }
    // The first window was destroyed by the end of its block. A second one over the same logic
    // accepts on a double click as well.
    ui::AzKufView opet(logika, prompt);
    opet.show();
    auto* lista = opet.findChildren<QTableWidget*>().front();
    emit lista->cellDoubleClicked(0, 1);
    EXPECT_EQ(opet.result(), QDialog::Accepted);
}

// What a Bosnian bookkeeper types: a date as 13.12.2026, amounts with a decimal comma and
// grouping. Each is stored as meant and shown back as typed; an impossible date or an amount
// that is no number is refused naming its box, and nothing is stored in its place.
TEST_F(AzKufViewTest, BosnianDatesAndAmountsAreStoredAsMeantOrRefused) {
    books::TFormAzDKUF domaci(dm1.tabela("kuf"), dm1.konekcija(), prompt, {&store, "partner"});
    domaci.postaviPeriod(2026, 12);
    {
        ui::AzKufView prozor(domaci, prompt);
        prozor.show();
        dugme(prozor, "Dodaj/nova")->click();
        upisi(prozor, "partnerid", "1");
        upisi(prozor, "brfakture", "UF-12");
        // 31.02.2026 is no date. The message names the box by its caption, and no zero date is put
        // into the field.
        upisi(prozor, "dfakture", "31.02.2026");
        ASSERT_FALSE(prompt.messages.empty());
        EXPECT_EQ(prompt.messages.back(),
                  "Polje \"" + domaci.natpisPolja("dfakture") +
                      "\": \"31.02.2026\" nije ispravan datum. Upišite datum kao 13.12.2026.");
        EXPECT_TRUE(domaci.podaci().field("dfakture").isNull() ||
                    domaci.podaci().field("dfakture").asString() != "0000-00-00");
        upisi(prozor, "dfakture", "13.12.2026");
        EXPECT_EQ(tekst(prozor, "dfakture"), "13.12.2026");
        // The messages are counted so that exactly one new refusal is expected.
        const std::size_t poruka = prompt.messages.size();
        upisi(prozor, "fiznosbezp", "1.2,3");
        ASSERT_EQ(prompt.messages.size(), poruka + 1);
        EXPECT_NE(prompt.messages.back().find("nije ispravan broj"), std::string::npos)
            << prompt.messages.back();
        upisi(prozor, "fiznosbezp", "1.234,56");
        // The amount is shown back without grouping. Its VAT is 1234,56 × 0,17 = 209,8752, rounded
        // to 209,88.
        EXPECT_EQ(tekst(prozor, "fiznosbezp"), "1234,56");
        EXPECT_EQ(tekst(prozor, "ulpodbitni"), "209,88");
        dugme(prozor, "Potvrdi unos")->click();
    }
    const db::ResultSet red =
        dm1.konekcija().query("select dfakture, fiznosbezp, ulpodbitni from kuf where brfakture='UF-12'");
    ASSERT_EQ(red.size(), 1u);
    // Read after the window is gone: the date is stored year first and the amounts with a decimal
    // point.
    EXPECT_EQ(red.at(0, "dfakture").asString(), "2026-12-13");
    EXPECT_EQ(red.at(0, "fiznosbezp").asString(), "1234.56");
    EXPECT_EQ(red.at(0, "ulpodbitni").asString(), "209.88");

    books::TFormAzUvKUF uvoz(dm1.tabela("ukuf"), dm1.konekcija(), prompt, {&store, "partner"});
    uvoz.postaviPeriod(2026, 12);
    ui::AzKufView prozor(uvoz, prompt);
    prozor.show();
    dugme(prozor, "Dodaj/nova")->click();
    upisi(prozor, "partnerid", "1");
    upisi(prozor, "brfakture", "JCI-5");
    upisi(prozor, "dfakture", "14.12.2026");
    upisi(prozor, "fi_bp_d", "250,50");
    EXPECT_EQ(tekst(prozor, "fi_bp_d"), "250,50");
    dugme(prozor, "Potvrdi unos")->click();
    const db::ResultSet uvezen = dm1.konekcija().query("select fi_bp_d, dfakture from ukuf");
    // If the import row was not stored, the last message is printed to show why.
    ASSERT_EQ(uvezen.size(), 1u) << (prompt.messages.empty() ? std::string() : prompt.messages.back());
    EXPECT_EQ(uvezen.at(0, "fi_bp_d").asString(), "250.50");
    EXPECT_EQ(uvezen.at(0, "dfakture").asString(), "2026-12-14");
}

} // namespace
} // namespace velmora
