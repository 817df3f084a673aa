/*
 * Binds a PDF check box and a windows/dos radio pair to IzborIspisa. A user change goes to the
 * logic, then osvjezi redraws all the controls from it, including which of them are enabled. puni_
 * is set during that redraw so the signals it fires are not sent back to the logic.
 */
#include "ui/izbor_ispisa_panel.h"

#include "catalogue/izbor_ispisa.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace velmora::ui {

IzborIspisaPanel::IzborIspisaPanel(catalogue::IzborIspisa& logika, QWidget* parent)
    : QWidget(parent), logika_(logika) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pdf_ = new QCheckBox("ispis u PDF formatu", this);
    pdf_->setObjectName("pdf");
    vrsta_ = new QGroupBox("vrsta ispisa na štampaču", this);
    auto* radio = new QHBoxLayout(vrsta_);
    windows_ = new QRadioButton("windows", vrsta_);
    windows_->setObjectName("windows");
    dos_ = new QRadioButton("dos", vrsta_);
    dos_->setObjectName("dos");
    radio->addWidget(windows_);
    radio->addWidget(dos_);
    layout->addWidget(pdf_);
    layout->addWidget(vrsta_);
    connect(pdf_, &QCheckBox::toggled, this, [this](bool ukljucen) {
        if (puni_) return;
        logika_.postaviPdf(ukljucen);
        osvjezi();
    });
    // Only dos is connected. Checking windows unchecks dos, because the two buttons share a parent
    // and are auto-exclusive, so that arrives here as false and selects Windows.
    connect(dos_, &QRadioButton::toggled, this, [this](bool izabran) {
        if (puni_) return;
        logika_.izaberiVrstu(izabran ? catalogue::VrstaStampe::Dos : catalogue::VrstaStampe::Windows);
        osvjezi();
    });
    osvjezi();
}

void IzborIspisaPanel::osvjezi() {
    // While puni_ is true, the toggled signals caused by the setChecked calls are ignored by both
    // lambdas.
    puni_ = true;
    pdf_->setChecked(logika_.pdf());
    pdf_->setEnabled(logika_.pdfOmogucen());
    windows_->setChecked(logika_.vrsta() == catalogue::VrstaStampe::Windows);
    dos_->setChecked(logika_.vrsta() == catalogue::VrstaStampe::Dos);
    vrsta_->setEnabled(logika_.vrstaOmogucena());
    puni_ = false;
}

} // namespace velmora::ui
