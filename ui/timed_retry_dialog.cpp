/*
 * Builds the modal "TAJM-AUT" dialog, with two read-only text fields, a label, a 0–100 bar and the
 * two buttons, and implements the wait. pripremi fills the texts, resets the bar and the result,
 * and fixes the step. tick grows the bar and accepts the dialog at 100. prikazi runs pripremi,
 * centres the dialog, starts the 100 ms timer that calls tick, and blocks in exec. The timer is
 * stopped on finished, so accepting, rejecting and closing all end the ticking.
 */
#include "ui/timed_retry_dialog.h"

#include "ui/qt_prompt.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::ui {

TimedRetryDialog::TimedRetryDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("TPORUKA");
    setWindowTitle("TAJM-AUT");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // Helper that makes one read-only text field of a fixed height, gives it an object name and
    // adds it to the vertical layout.
    auto tekst = [this, layout](const char* ime, int visina) {
        auto* polje = new QPlainTextEdit(this);
        polje->setObjectName(ime);
        polje->setReadOnly(true);
        polje->setFixedHeight(visina);
        layout->addWidget(polje);
        return polje;
    };
    poruka_ = tekst("poruka", 70);
    savjet_ = tekst("savjet", 40);
    layout->addWidget(new QLabel("Približavanje automatskog ponovnog pokušaja ...", this));
    traka_ = new QProgressBar(this);
    traka_->setObjectName("traka");
    traka_->setRange(0, 100);
    layout->addWidget(traka_);
    auto* dugmad = new QHBoxLayout;
    probaj_ = new QPushButton("PROBAJ SADA", this);
    probaj_->setObjectName("probajSada");
    odustani_ = new QPushButton("ODUSTANI", this);
    odustani_->setObjectName("odustani");
    dugmad->addWidget(probaj_);
    dugmad->addWidget(odustani_);
    layout->addLayout(dugmad);
    connect(probaj_, &QPushButton::clicked, this, &QDialog::accept);
    connect(odustani_, &QPushButton::clicked, this, &QDialog::reject);
    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, [this] { tick(); });
    // Stops the timer on every way the dialog finishes, so no tick reaches a dialog that is
    // already closed.
    connect(this, &QDialog::finished, timer_, &QTimer::stop);
    // The width is fixed at 520 px and the height comes from the contents; the size is then
    // locked.
    resize(520, sizeHint().height());
    setFixedSize(size());
}

void TimedRetryDialog::pripremi(const std::string& poruka, const std::string& savjet, int korak) {
    poruka_->setPlainText(asDialogText(poruka));
    savjet_->setPlainText(asDialogText(savjet));
    // A step of zero or below becomes 1, so the bar always fills, at the latest after 100 ticks.
    korak_ = korak > 0 ? korak : 1;
    traka_->setValue(0);
    // Resets the result to Rejected, so an accept from an earlier showing does not look like an
    // answer before the bar is full.
    setResult(QDialog::Rejected);
}

void TimedRetryDialog::tick() {
    // Clamped at 100; for example a value of 96 plus step 6 gives 102, which is stored as 100 and
    // triggers accept.
    traka_->setValue(std::min(100, traka_->value() + korak_));
    if (traka_->value() >= 100) accept();
}

bool TimedRetryDialog::prikazi(const std::string& poruka, const std::string& savjet, int korak) {
    pripremi(poruka, savjet, korak);
    if (const QScreen* ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
    timer_->start();
    return exec() == QDialog::Accepted;
}

} // namespace velmora::ui
