// The supplement window's view: the header in its boxes, the period moved by "-" and "+" only
// while choosing, "GENERIŠI" showing the amount groups with the computed boxes and "PROMIJENI"
// hiding them again, a typed box taken into the logic, and a failed computation leaving the
// view choosing with the message said.

#include "books/dodatak_pdv_prijave.h"
#include "books/tests/kif_firma.h"
#include "ui/dodatak_pdv_prijave_view.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::books;

// The same id is passed to registration, to `RadnaStanica` and to removal, so each test works on
// the firm the suite set up.
constexpr int firmaId = 936;

class DodatakViewTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        auto p = velmora::testing::registrujDemoFirmu(firmaId, "Prikaz dodatka d.o.o.");
        // One regPDV document dated 5 May 2026, at 1170 total with 170 VAT. It supplies the
        // amounts expected after generation.
        p->execute(
            "insert into dokument(vdokid,partnerid,datum,kif_tip,uiznos,uporez,dpdv,kif_mjesec,kif_rbr)"
            " values(1,1,'2026-05-05','regPDV',1170,170,6,0,1)");
    }
    static void TearDownTestSuite() {
        velmora::testing::ukloniDemoFirmu(*velmora::testing::connectToTestServer(), firmaId);
    }
    void SetUp() override {
        // A numeric value here lets generation succeed; the failing test below replaces it with
        // "pola".
        s.dm1.setParam("zaok_dPdv", "2");
        s.dm1.setParam("uslovZaKontaZalihe", "99"); // no stock rows: no grid to close
        s.dm1.setParam("ulica", "Titova 7");
        // The street and the rest of the address are joined with a space into the view's address
        // box.
        s.dm1.setParam("ostatakAdrese", "71000 Sarajevo");
        logika = std::make_unique<TFdPdv>(s.dm1, s.dm1.konekcija(), s.prompt, "Prikaz dodatka d.o.o.",
                                          "(1,5)", firmaId, 5, "2026-06-09");
        view = std::make_unique<ui::DodatakPDVprijaveView>(*logika, s.prompt);
    }
    QLineEdit* box(const char* ime) { return view->findChild<QLineEdit*>(ime); }
    QPushButton* dugme(const char* ime) { return view->findChild<QPushButton*>(ime); }
    // Uses `isHidden` rather than `isVisible`, because the view is never shown and every child
    // would count as invisible. The result is true only when all group boxes and both buttons are
    // hidden.
    bool iznosiSkriveni() {
        for (QGroupBox* g : view->findChildren<QGroupBox*>())
            if (!g->isHidden()) return false;
        return dugme("BitBtn4")->isHidden() && dugme("BBexcel")->isHidden();
    }
    velmora::testing::RadnaStanica s{firmaId};
    std::unique_ptr<TFdPdv> logika;
    std::unique_ptr<ui::DodatakPDVprijaveView> view;
};

TEST_F(DodatakViewTest, GenerateAndChangeSwitchTheView) {
    EXPECT_EQ(view->windowTitle(), "DODATAK UZ PDV PRIJAVU");
    EXPECT_EQ(box("naziv")->text(), "Prikaz dodatka d.o.o.");
    EXPECT_EQ(box("adresa")->text(), "Titova 7 71000 Sarajevo");
    EXPECT_TRUE(box("periodOd")->isReadOnly());
    EXPECT_EQ(dugme("ColorBitBtn3")->text(), "GENERIŠI");
    EXPECT_TRUE(iznosiSkriveni());
    // `ColorBitBtn2` moves the period one month forward to June, and `ColorBitBtn1` moves it back,
    // so the end date reads 31 May.
    dugme("ColorBitBtn2")->click();
    EXPECT_EQ(box("periodOd")->text(), "01.06.2026");
    dugme("ColorBitBtn1")->click();
    EXPECT_EQ(box("periodDo")->text(), "31.05.2026");

    box("naziv")->setText("Prikaz ispravljen");
    dugme("ColorBitBtn3")->click();
    EXPECT_EQ(dugme("ColorBitBtn3")->text(), "PROMIJENI");
    EXPECT_FALSE(iznosiSkriveni());
    EXPECT_FALSE(dugme("ColorBitBtn1")->isEnabled());
    EXPECT_FALSE(dugme("ColorBitBtn2")->isEnabled());
    // The net base is 1170 − 170 = 1000,00, and the 170,00 VAT goes to the next box.
    EXPECT_EQ(box("i_k61")->text(), "1000,00");
    EXPECT_EQ(box("i_k62")->text(), "170,00");
    EXPECT_EQ(box("i_k72")->text(), "0,00");
    EXPECT_EQ(view->findChild<QLineEdit*>("i_k71"), nullptr) << "row 7 has no amount column";
    EXPECT_EQ(box("zalihe")->text(), "0,00");
    EXPECT_EQ(box("naziv")->text(), "Prikaz ispravljen") << "a typed header box survives generation";
    EXPECT_EQ(s.prompt.messages, std::vector<std::string>{"Nisu pronađena stanja konta zalihe!"});

    // Pressing "PROMIJENI" takes the typed text into the logic as written, "5,00", and keeps it in
    // the box.
    box("i_k61")->setText("5,00");
    dugme("ColorBitBtn3")->click();
    EXPECT_EQ(logika->polja.isporuka(6).iznos, "5,00");
    EXPECT_EQ(logika->polja.naziv, "Prikaz ispravljen");
    EXPECT_EQ(box("i_k61")->text(), "5,00");
    EXPECT_EQ(dugme("ColorBitBtn3")->text(), "GENERIŠI");
    EXPECT_TRUE(iznosiSkriveni());
    EXPECT_TRUE(dugme("ColorBitBtn1")->isEnabled());
}

TEST_F(DodatakViewTest, FailedComputationStaysChoosing) {
    // A non-numeric parameter makes generation fail with one message mentioning "nije generisan",
    // and the view stays in choosing mode with the period buttons enabled.
    s.dm1.setParam("zaok_dPdv", "pola");
    dugme("ColorBitBtn3")->click();
    ASSERT_EQ(s.prompt.messages.size(), 1u);
    EXPECT_NE(s.prompt.messages[0].find("nije generisan"), std::string::npos);
    EXPECT_EQ(dugme("ColorBitBtn3")->text(), "GENERIŠI");
    EXPECT_TRUE(iznosiSkriveni());
    EXPECT_TRUE(dugme("ColorBitBtn2")->isEnabled());
}

} // namespace
