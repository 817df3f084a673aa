#include "catalogue/pretraga.h"
#include "core/data_module.h"
#include "core/table_ddl.h"
#include "core/tests/recording_prompt.h"
#include "core/tests/test_database.h"
#include "documents/otvorene_stavke.h"
#include "ui/otvorene_stavke_view.h"

#include <QAction>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::catalogue;
using namespace velmora::documents;
using velmora::testing::RecordingPrompt;
using velmora::testing::ScratchDatabase;

// Ctrl+F in the partner list of "OTVORENE STAVKE" and its pop-up item "pretraživanje" open the
// partner search with the partner shown; the partner found is shown in the list.
class OtvoreneStavkeViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto conn = baza.connect();
        conn->execute(creationStatements().at("partner"));
        conn->execute(
            "insert into partner(id,naziv) values(1,'Žitopromet'),(2,'\"ABC\" d.o.o.'),(3,'Ekonomik')");
        firma.dbPr = baza.name();
        firma.srediKonekciju(prompt);
    }
    // Remembers the text the search opened with, types `uzmi` and takes the row of that name.
    std::function<bool(TFPretraga&)> otvarac(std::string uzmi) {
        return [this, uzmi](TFPretraga& p) {
            pretrazeno.push_back(p.postavke().tekst);
            p.promijeniTekst(uzmi);
            for (std::size_t r = 0; r < p.rezultat().size(); ++r)
                if (p.rezultat().at(r, "naziv").asString() == uzmi) {
                    p.postaviTekuciRed(r);
                    return true;
                }
            return false;
        };
    }

    ScratchDatabase baza{"otvorene_view"};
    RecordingPrompt prompt;
    TDataModule1 firma;
    std::vector<std::string> pretrazeno;
};

TEST_F(OtvoreneStavkeViewTest, CtrlFInThePartnerListSearchesAndShowsThePartnerFound) {
    OtvoreneStavke logika(firma, prompt, "2026-03-31");
    std::string uzmi = "Ekonomik";
    ui::OtvoreneStavkeView prozor(
        logika, prompt, [] {}, nullptr, [&](TFPretraga& p) { return otvarac(uzmi)(p); });
    prozor.show();
    auto* partner = prozor.findChild<QComboBox*>("partner");
    ASSERT_TRUE(partner);
    EXPECT_EQ(partner->currentText(), "");

    QTest::keyClick(partner, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(pretrazeno, std::vector<std::string>{""});
    EXPECT_EQ(partner->currentText(), "Ekonomik");
    EXPECT_EQ(logika.partner, 3);

    // From the pop-up item, starting with the partner shown; a cancelled search keeps it.
    uzmi = "\"ABC\" d.o.o.";
    auto* stavka = prozor.findChild<QAction*>("pretraivanje1");
    ASSERT_TRUE(stavka);
    EXPECT_TRUE(partner->actions().contains(stavka));
    stavka->trigger();
    EXPECT_EQ(pretrazeno.back(), "Ekonomik");
    EXPECT_EQ(partner->currentText(), "\"ABC\" d.o.o.");
    uzmi = "nema takvog";
    QTest::keyClick(partner, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(pretrazeno.back(), "\"ABC\" d.o.o.");
    EXPECT_EQ(partner->currentText(), "\"ABC\" d.o.o.");

    // Ctrl+F elsewhere opens no partner search.
    const std::size_t otvaranja = pretrazeno.size();
    QTest::keyClick(prozor.findChild<QTableWidget*>("mreza"), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(pretrazeno.size(), otvaranja);
    EXPECT_TRUE(prompt.messages.empty());
}

} // namespace
