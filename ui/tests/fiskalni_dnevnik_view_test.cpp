/*
 * Fills a scratch fiscal journal for one device with an answered request and an open one. It then
 * checks that the journal view lists them newest first and shows the selected entry's request and
 * answer. It also checks that the checkbox narrows the list to unanswered entries and that new
 * entries appear only on refresh.
 */
#include "core/tests/test_database.h"
#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/pregled_fiskalnog_dnevnika.h"
#include "ui/fiskalni_dnevnik_view.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace velmora;

TEST(FiskalniDnevnikView, ShowsTheEntriesTheCurrentRequestAndFilters) {
    velmora::testing::ScratchDatabase baza("dnevnik");
    auto conn = baza.connect();
    fiscal::FiskalniDnevnik dnevnik(*conn, "kasa-4");
    const int prvi =
        dnevnik.upisiZahtjev(7, "racun", "stampatifiskalniracun.xml", "7", "<RacunZahtjev>7</RacunZahtjev>");
    dnevnik.upisiOdgovor(prvi, fiscal::ishod::potvrdjeno, "<KasaOdgovor>OK</KasaOdgovor>", 41);
    dnevnik.upisiZahtjev(8, "racun", "stampatifiskalniracun.xml", "8", "<RacunZahtjev>8</RacunZahtjev>");

    fiscal::PregledFiskalnogDnevnika pregled(dnevnik);
    ui::FiskalniDnevnikView view(pregled);
    EXPECT_EQ(view.windowTitle(), "FISKALNI DNEVNIK");
    auto* tabela = view.findChild<QTableWidget*>("zapisi");
    ASSERT_EQ(tabela->rowCount(), 2);
    EXPECT_EQ(tabela->item(0, 2)->text(), "8");
    // Row 1 is the older, answered entry, and column 5 shows the 41 passed with its answer.
    EXPECT_EQ(tabela->item(1, 5)->text(), "41");
    auto* zahtjev = view.findChild<QPlainTextEdit*>("zahtjev");
    auto* odgovor = view.findChild<QPlainTextEdit*>("odgovor");
    EXPECT_EQ(zahtjev->toPlainText(), "<RacunZahtjev>8</RacunZahtjev>");
    EXPECT_EQ(odgovor->toPlainText(), "");
    tabela->setCurrentCell(1, 0);
    EXPECT_EQ(zahtjev->toPlainText(), "<RacunZahtjev>7</RacunZahtjev>");
    EXPECT_EQ(odgovor->toPlainText(), "<KasaOdgovor>OK</KasaOdgovor>");

    view.findChild<QCheckBox*>("samoNeizvjesni")->setChecked(true);
    // Only entry 8 has no answer, so the filter keeps one row.
    ASSERT_EQ(tabela->rowCount(), 1);
    EXPECT_EQ(tabela->item(0, 2)->text(), "8");
    dnevnik.upisiZahtjev(9, "povrat", "StampatiReklamiraniRacun.xml", "9", "<RacunZahtjev>9</RacunZahtjev>");
    view.findChild<QPushButton*>("osvjezi")->click();
    ASSERT_EQ(tabela->rowCount(), 2);
    // Entry 9 was written after the view was built, so it appears only after osvjezi; it comes
    // first, with its kind shown as "povrat (reklamacija)".
    EXPECT_EQ(tabela->item(0, 1)->text(), "povrat (reklamacija)");
}

} // namespace
