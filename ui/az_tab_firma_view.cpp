/*
 * Shows the company list as a catalogue window with two extra buttons for a company's details and
 * its databases. It also holds a radio group for what a new company sells and two boxes for
 * database creation, all visible only when the logic says so. osvjezi reads every extra control's
 * state back from firme_.kontroleFirme(), and each user change goes straight to the matching
 * setter of the logic. The databases button opens a nested modal AzBazaView over a TFormAzBaza
 * built for the chosen company.
 */
#include "ui/az_tab_firma_view.h"

#include "admin/az_baza.h"
#include "admin/az_tab_firma.h"
#include "ui/det_firme_view.h"
#include "ui/sigurno.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

namespace velmora::ui {

namespace {

// The company's databases window: the catalogue window with "Kreiraj bazu i tabele" on its
// own panel, disabled while a row is entered.
class AzBazaView : public AzTabView {
  public:
    AzBazaView(admin::TFormAzBaza& logika, Prompt& prompt, QWidget* parent)
        : AzTabView(logika, prompt, parent), baze_(logika) {
        kreiranje_ = new QWidget(this);
        auto* red = new QHBoxLayout(kreiranje_);
        auto* kreiraj = new QPushButton(admin::TFormAzBaza::dugmeKreiranja, kreiranje_);
        red->addWidget(kreiraj);
        red->addStretch();
        // Index 1 puts the panel right under the base window's top button row, which is the first
        // item of its layout.
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, kreiranje_);
        connect(kreiraj, &QPushButton::clicked, this,
                [this] { komanda([this] { baze_.kreirajBazuITabele(); }); });
        // The base constructor's own refresh ran before kreiranje_ existed, so this is the first
        // refresh that sets the panel's state.
        osvjezi();
    }

  protected:
    void osvjezi() override {
        AzTabView::osvjezi();
        // kreiranje_ is still null while the base constructor refreshes.
        if (kreiranje_) kreiranje_->setEnabled(baze_.kreiranjeOmoguceno());
    }

  private:
    admin::TFormAzBaza& baze_;
    QWidget* kreiranje_ = nullptr;
};

} // namespace

AzTabFirmaView::AzTabFirmaView(admin::TFormAzTabFirma& logika, TDM_firma& dm, Prompt& prompt, QWidget* parent)
    : AzTabView(logika, prompt, parent), firme_(logika), dm_(dm) {
    detalji_ = new QPushButton("Detalji o firmi", this);
    baze_ = new QPushButton("Baze podataka firme", this);
    dodajDugme(detalji_);
    dodajDugme(baze_);
    kreiraj_ = new QCheckBox(admin::TFormAzTabFirma::kucicaKreiranja, this);
    preuzmi_ = new QCheckBox(QString::fromUtf8(admin::TFormAzTabFirma::kucicaDefault), this);
    auto* glavni = static_cast<QVBoxLayout*>(layout());
    prodaje_ = new QGroupBox(admin::naslovProdaje, this);
    prodaje_->setObjectName("prodajeFirme");
    auto* izbori = new QHBoxLayout(prodaje_);
    izboriProdaje_ = new QButtonGroup(prodaje_);
    // Each radio button's id is its index in admin::prodajeFirme, so the id that idClicked reports
    // can be passed to postaviProdaje as that index.
    for (std::size_t i = 0; i < std::size(admin::prodajeFirme); ++i) {
        auto* izbor = new QRadioButton(admin::prodajeFirme[i].natpis, prodaje_);
        izboriProdaje_->addButton(izbor, static_cast<int>(i));
        izbori->addWidget(izbor);
    }
    izbori->addStretch();
    // count() - 1 is the slot before the last widget of the base layout, the status line. The
    // three inserts therefore stack in this order above it.
    glavni->insertWidget(glavni->count() - 1, prodaje_);
    glavni->insertWidget(glavni->count() - 1, kreiraj_);
    glavni->insertWidget(glavni->count() - 1, preuzmi_);
    connect(izboriProdaje_, &QButtonGroup::idClicked, this,
            [this](int indeks) { firme_.postaviProdaje(static_cast<std::size_t>(indeks)); });
    connect(kreiraj_, &QCheckBox::toggled, this, [this](bool da) { firme_.postaviKreirajBaze(da); });
    connect(preuzmi_, &QCheckBox::toggled, this, [this](bool da) { firme_.postaviPreuzmiDefault(da); });
    connect(detalji_, &QPushButton::clicked, this, &AzTabFirmaView::detaljiOFirmi);
    connect(baze_, &QPushButton::clicked, this, &AzTabFirmaView::bazePodatakaFirme);
    osvjezi();
}

void AzTabFirmaView::osvjezi() {
    AzTabView::osvjezi();
    if (!detalji_) return; // the base window's constructor refreshes before these exist
    const admin::KontroleFirme& k = firme_.kontroleFirme();
    detalji_->setEnabled(k.detalji);
    baze_->setEnabled(k.baze);
    prodaje_->setVisible(k.kucice);
    // k.prodaje is used as a button id, so it must be a valid index into admin::prodajeFirme, or
    // button() returns null.
    izboriProdaje_->button(static_cast<int>(k.prodaje))->setChecked(true);
    kreiraj_->setVisible(k.kucice);
    preuzmi_->setVisible(k.kucice);
    // Setting the check boxes emits toggled only when their state changes, and then it only passes
    // the logic back the value it reported.
    kreiraj_->setChecked(k.kreirajBaze);
    preuzmi_->setChecked(k.preuzmiDefault);
}

void AzTabFirmaView::novaFirma() {
    komanda([this] { firme_.dodaj(); });
}

void AzTabFirmaView::detaljiOFirmi() {
    std::optional<admin::OdabranaFirma> firma;
    // The details open only if the logic returned a company. A null optional means it refused, or
    // there was nothing selected.
    komanda([&] { firma = firme_.detaljiOFirmi(); });
    if (firma) otvoriDetaljeFirmeSpiska(dm_, firma->id, firma->godina, firma->naziv, prompt(), this);
}

void AzTabFirmaView::bazePodatakaFirme() {
    std::optional<admin::OdabranaFirma> firma;
    komanda([&] { firma = firme_.bazePodatakaFirme(); });
    if (!firma) return;
    // Both the logic and its window live on the stack, so exec blocks until the databases window
    // is closed.
    admin::TFormAzBaza baze(dm_, firma->id, firma->naziv, prompt());
    AzBazaView view(baze, prompt(), this);
    view.exec();
}

void otvoriSpisakFirmi(TDM_firma& dm, Prompt& prompt, QWidget* roditelj, bool novaFirma) {
    admin::TFormAzTabFirma logika(dm, prompt);
    // If the list cannot be opened, no window is shown.
    if (!logika.otvori()) return;
    AzTabFirmaView view(logika, dm, prompt, roditelj);
    // The new row is started before exec, so the window opens already in entry.
    if (novaFirma) view.novaFirma();
    view.exec();
}

} // namespace velmora::ui
