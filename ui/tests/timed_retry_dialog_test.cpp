/*
 * Checks TimedRetryDialog from three sides: the widgets, texts and timer interval after pripremi;
 * how many ticks each step needs before the full bar accepts the dialog; and how a modal showing
 * through prikazi ends for each button, for closing and for the full bar. The dialog is driven
 * directly through pripremi and tick, or by a queued callback that runs inside the modal event
 * loop of prikazi.
 */
#include "ui/timed_retry_dialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using velmora::ui::TimedRetryDialog;

TEST(TimedRetryDialog, ShowsTheMessageTheHintAndTheTwoButtons) {
    TimedRetryDialog dialog;
    // The message carries a CRLF pair, and the expected text below has a single "\n", so the
    // dialog is expected to show the pair as one line break.
    dialog.pripremi("NEDOSTUPAN ODGOVOR\r\ndrugi red", "Čekam...", 20);
    EXPECT_EQ(dialog.windowTitle(), "TAJM-AUT");
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("poruka")->toPlainText(), "NEDOSTUPAN ODGOVOR\ndrugi red");
    EXPECT_TRUE(dialog.findChild<QPlainTextEdit*>("poruka")->isReadOnly());
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("savjet")->toPlainText(), "Čekam...");
    EXPECT_EQ(dialog.findChild<QPushButton*>("probajSada")->text(), "PROBAJ SADA");
    EXPECT_EQ(dialog.findChild<QPushButton*>("odustani")->text(), "ODUSTANI");
    bool natpis = false;
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        natpis = natpis || l->text() == "Približavanje automatskog ponovnog pokušaja ...";
    EXPECT_TRUE(natpis);
    EXPECT_EQ(dialog.timer().interval(), 100);
}

// The bar reaches 100 after ceil(100 / step) ticks of 100 ms, and only then tries again.
TEST(TimedRetryDialog, TheFullBarTriesAgainAfterItsTicks) {
    struct Slucaj {
        int korak, tickova;
    } slucajevi[] = {{6, 17}, {10, 10}, {15, 7}, {20, 5}, {90, 2}, {100, 1}, {0, 100}};
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.korak);
        TimedRetryDialog dialog;
        dialog.pripremi("poruka", "savjet", s.korak);
        auto* traka = dialog.findChild<QProgressBar*>("traka");
        for (int i = 1; i < s.tickova; ++i) {
            dialog.tick();
            ASSERT_NE(dialog.result(), QDialog::Accepted) << "after tick " << i;
        }
        EXPECT_LT(traka->value(), 100);
        dialog.tick();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(traka->value(), 100);
        // The fiscal wait time must agree with the dialog: ticks times the 100 ms interval. A step
        // of 0 is passed as 1 because the dialog uses 1 in its place.
        EXPECT_EQ(velmora::fiscal::trajanjeCekanjaMs(s.korak > 0 ? s.korak : 1), s.tickova * 100);
    }
}

// While shown, the timer runs; the buttons, closing and the full bar end the showing.
TEST(TimedRetryDialog, ShownModallyAnswersByTheWayItEnds) {
    struct Slucaj {
        const char* kako;
        bool rezultat;
    } slucajevi[] = {{"probajSada", true}, {"odustani", false}, {"zatvori", false}, {"traka", true}};
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.kako);
        TimedRetryDialog dialog;
        bool timerRadi = false;
        int vrijednostPrijeKraja = -1;
        // A zero-delay single shot runs only once the event loop of exec inside prikazi is
        // turning, so the dialog is already shown and its timer is already started when this
        // callback runs.
        QTimer::singleShot(0, &dialog, [&] {
            timerRadi = dialog.timer().isActive();
            const std::string kako = s.kako;
            if (kako == "zatvori") {
                dialog.close();
            } else if (kako == "traka") {
                // With step 20, four ticks leave the bar at 80 without accepting, and the fifth
                // tick fills the bar and accepts the dialog.
                for (int i = 0; i < 4; ++i)
                    dialog.tick();
                vrijednostPrijeKraja = dialog.findChild<QProgressBar*>("traka")->value();
                dialog.tick();
            } else {
                dialog.findChild<QPushButton*>(s.kako)->click();
            }
        });
        EXPECT_EQ(dialog.prikazi("poruka", "savjet", 20), s.rezultat);
        EXPECT_TRUE(timerRadi);
        EXPECT_FALSE(dialog.timer().isActive()) << "the timer stops with the dialog";
        if (std::string(s.kako) == "traka") {
            EXPECT_EQ(vrijednostPrijeKraja, 80);
        }
    }
}

} // namespace
