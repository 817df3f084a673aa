/*
 * Shows the date-range query bound to an UpitDatuma logic object: a from date, a to date, a month
 * from 1 to 12 and a check box for using that month. Every user change goes to the matching logic
 * setter, and osvjezi then reloads all four controls from the logic, so any value the logic
 * adjusts is shown at once. puni_ is set during that reload, so the change signals it fires do not
 * go back into the logic.
 */
#include "ui/upit_datuma_view.h"

#include "catalogue/upit_datuma.h"
#include "ui/dugmad_potvrde.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velmora::ui {

namespace {

// Converts between the logic's Datum and QDate field by field, year, month and day, in both
// directions.
QDate uQDate(const Datum& d) {
    return QDate(d.godina, d.mjesec, d.dan);
}
Datum izQDate(const QDate& d) {
    return Datum{d.year(), d.month(), d.day()};
}

} // namespace

UpitDatumaView::UpitDatumaView(catalogue::UpitDatuma& logika, QWidget* parent)
    : QDialog(parent), logika_(logika) {
    setWindowTitle(catalogue::UpitDatuma::naslov);
    auto* layout = new QVBoxLayout(this);
    auto* grupa = new QGroupBox("UZETI U OBZIR DATUME:", this);
    auto* mreza = new QGridLayout(grupa);
    od_ = new QDateEdit(grupa);
    od_->setObjectName("od");
    do_ = new QDateEdit(grupa);
    do_->setObjectName("do");
    for (QDateEdit* polje : {od_, do_}) {
        polje->setDisplayFormat("dd.MM.yy");
        polje->setCalendarPopup(true);
    }
    mjesec_ = new QSpinBox(grupa);
    mjesec_->setObjectName("mjesec");
    // Months are limited to 1..12 in the spin box.
    mjesec_->setRange(1, 12);
    uzmiMjesec_ = new QCheckBox("uzmi odabrani mjesec", grupa);
    uzmiMjesec_->setObjectName("uzmiMjesec");
    mreza->addWidget(new QLabel("OD:", grupa), 0, 0);
    mreza->addWidget(od_, 0, 1);
    mreza->addWidget(new QLabel("DO:", grupa), 0, 2);
    mreza->addWidget(do_, 0, 3);
    mreza->addWidget(new QLabel("... ili ZA MJESEC:", grupa), 1, 0);
    mreza->addWidget(mjesec_, 1, 1);
    mreza->addWidget(uzmiMjesec_, 1, 2, 1, 2);
    layout->addWidget(grupa);
    // dodajDugmadPotvrde adds the confirm pair and returns the OK button; only OK is wired here,
    // to accept.
    QPushButton* ok = dodajDugmadPotvrde(*this, *layout, "OK", "ODUSTANI", "ok");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Shared handler for all four controls: it does nothing while osvjezi is setting values,
    // because setDate and setValue emit the same change signals; otherwise it applies the change
    // and refreshes every control from the logic.
    const auto promjena = [this](auto radnja) {
        if (puni_) return;
        radnja();
        osvjezi();
    };
    connect(od_, &QDateEdit::dateChanged, this,
            [=, this](QDate d) { promjena([&] { logika_.postaviDatumOd(izQDate(d)); }); });
    connect(do_, &QDateEdit::dateChanged, this,
            [=, this](QDate d) { promjena([&] { logika_.postaviDatumDo(izQDate(d)); }); });
    connect(mjesec_, &QSpinBox::valueChanged, this,
            [=, this](int m) { promjena([&] { logika_.postaviMjesec(m); }); });
    connect(uzmiMjesec_, &QCheckBox::toggled, this,
            [=, this](bool da) { promjena([&] { logika_.postaviUzmiMjesec(da); }); });
    // The first fill of the controls comes from the logic's current state.
    osvjezi();
}

void UpitDatumaView::osvjezi() {
    puni_ = true;
    od_->setDate(uQDate(logika_.datumOd()));
    do_->setDate(uQDate(logika_.datumDo()));
    mjesec_->setValue(logika_.mjesec());
    uzmiMjesec_->setChecked(logika_.uzmiMjesec());
    puni_ = false;
}

} // namespace velmora::ui
