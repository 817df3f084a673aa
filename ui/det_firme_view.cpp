/*
 * Shows an admin::TDetFirme in a dialog and copies values both ways between its widgets and the
 * logic. Boxes are laid out from the mjesta table and filled with one line edit per
 * TDetFirme::polja entry. prikazi pushes logic values to the widgets and marks the fields the
 * workbook import filled; upisi pulls the widgets back into the logic. Every command calls upisi
 * first so the logic sees unsaved edits, then runs its work through sigurno. Every way of closing
 * passes through done, which lets the logic close first.
 */
#include "ui/det_firme_view.h"

#include "admin/det_firme.h"
#include "ui/na_ekranu.h"
#include "ui/sigurno.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::ui {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Where each group of fields sits in the window's grid: row, column, rows spanned.
struct MjestoGrupe {
    const char* grupa;
    int red, kolona, visina;
};
// FIRMA spans rows 0–1 of column 0. Bank accounts, activity and the workbook forms fill rows 0, 1
// and 2 of column 1, and the accountant box sits under FIRMA in row 2. Every group named by a
// PoljeDetalja needs an entry here so that grupe finds a layout for it.
constexpr MjestoGrupe mjesta[] = {
    {"FIRMA", 0, 0, 2},
    {"BANKOVNI RAČUNI", 0, 1, 1},
    {"Vrsta djelatnosti", 1, 1, 1},
    {"RAČUNOVOĐA", 2, 0, 1},
    {"Završni obračun(excel)-obrasci za godine", 2, 1, 1},
};

// Green background for fields filled from the workbook; prikazi sets or clears it for each field.
const char* oznakaPreuzetog = "background: #d8f5d0;";

} // namespace

DetFirmeView::DetFirmeView(admin::TDetFirme& logika, Prompt& prompt, QWidget* parent)
    : QDialog(parent), logika_(logika), prompt_(prompt) {
    setObjectName("DetFirme");
    setWindowTitle(q(logika_.caption()));
    auto* layout = new QVBoxLayout(this);
    // The form scrolls on a small screen; the buttons under it stay in sight.
    auto* forma = new QWidget;
    auto* mreza = new QGridLayout(forma);
    QScrollArea* klizni = klizniOkvir(forma, this);
    layout->addWidget(klizni, 1);

    // Keyed by group title and filled before the fields, so each field can find its box through
    // p.grupa.
    std::map<std::string, QFormLayout*> grupe;
    for (const MjestoGrupe& m : mjesta) {
        auto* okvir = new QGroupBox(m.grupa, forma);
        grupe[m.grupa] = new QFormLayout(okvir);
        mreza->addWidget(okvir, m.red, m.kolona, m.visina, 1);
    }
    QFormLayout* firma = grupe["FIRMA"];
    for (const admin::PoljeDetalja& p : admin::TDetFirme::polja()) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString("LE_") + p.parametar);
        grupe[p.grupa]->addRow(QString::fromUtf8(p.natpis), edit);
        // polja_ is keyed by parameter and drives prikazi, upisi and polje().
        polja_[p.parametar] = edit;
    }
    pdv_ = new QCheckBox("firma je u sistemu PDV-a", this);
    firma->addRow(pdv_);
    auto* tipovi = new QWidget(this);
    auto* tipLayout = new QHBoxLayout(tipovi);
    tipLayout->setContentsMargins(0, 0, 0, 0);
    tip_ = new QButtonGroup(this);
    // Button ids are the indexes of natpisiTipa. prikazi and upisi cast them to and from
    // OrganizacioniTip, so that list's order must match the enum.
    int indeks = 0;
    for (const std::string& natpis : admin::TDetFirme::natpisiTipa()) {
        auto* dugme = new QRadioButton(q(natpis), tipovi);
        tip_->addButton(dugme, indeks++);
        tipLayout->addWidget(dugme);
    }
    firma->addRow("Tip org.", tipovi);

    preuzeto_ = new QLabel(this);
    preuzeto_->setWordWrap(true);
    preuzeto_->setObjectName("LabelPreuzeto");
    layout->addWidget(preuzeto_);
    status_ = new QLabel(this);
    status_->setObjectName("StatusBar");
    layout->addWidget(status_);

    auto* dugmad = new QHBoxLayout;
    auto* azuriraj = new QPushButton("AŽURIRAJ", this);
    auto* odustani = new QPushButton("ODUSTANI", this);
    dugmad->addStretch();
    dugmad->addWidget(azuriraj);
    dugmad->addWidget(odustani);
    layout->addLayout(dugmad);
    // upisi runs first so azuriraj stores what is on screen. The dialog closes only when azuriraj
    // reports true; otherwise the edits stay open.
    connect(azuriraj, &QPushButton::clicked, this, [this] {
        upisi();
        bool zatvori = false;
        sigurno(prompt_, [&] { zatvori = logika_.azuriraj(); });
        if (zatvori) accept();
    });
    connect(odustani, &QPushButton::clicked, this, &QDialog::reject);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &DetFirmeView::kontekstniMeni);
    // Each line edit gets the same custom menu in place of its own. The click point is mapped into
    // dialog coordinates because kontekstniMeni maps from the dialog to global.
    for (auto& [id, edit] : polja_) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this,
                [this, edit = edit](const QPoint& mjesto) { kontekstniMeni(edit->mapTo(this, mjesto)); });
    }
    prikazi();
    smjestiNaEkran(*this, bezKlizanja(*this, *klizni));
}

// Returns null for a parameter that has no field.
QLineEdit* DetFirmeView::polje(const std::string& parametar) const {
    auto it = polja_.find(parametar);
    return it == polja_.end() ? nullptr : it->second;
}

void DetFirmeView::prikazi() {
    for (auto& [id, edit] : polja_) {
        edit->setText(q(logika_.vrijednost(id)));
        const bool preuzeto = logika_.popunjenaPolja().count(id) > 0;
        edit->setStyleSheet(preuzeto ? oznakaPreuzetog : "");
        edit->setToolTip(preuzeto ? "preuzeto iz završnog obračuna" : "");
    }
    pdv_->setChecked(logika_.uPdvSistemu);
    // The logic's tip must be a valid button id here, because button() returns null for any other
    // id.
    tip_->button(static_cast<int>(logika_.tip))->setChecked(true);
}

void DetFirmeView::upisi() {
    for (auto& [id, edit] : polja_)
        logika_.polje(id) = edit->text().toStdString();
    logika_.uPdvSistemu = pdv_->isChecked();
    // With no radio button checked, checkedId() is -1 and the type falls back to 0.
    logika_.tip = static_cast<admin::OrganizacioniTip>(tip_->checkedId() < 0 ? 0 : tip_->checkedId());
}

void DetFirmeView::kontekstniMeni(const QPoint& mjesto) {
    QMenu meni(this);
    QAction* preuzmi = meni.addAction(admin::TDetFirme::stavkaPreuzimanja);
    QAction* kopiraj = meni.addAction(admin::TDetFirme::stavkaKopiranja);
    QAction* izabrano = meni.exec(mapToGlobal(mjesto));
    if (izabrano == preuzmi) preuzmiIzObracuna();
    if (izabrano == kopiraj) kopirajRacunovodju();
}

// Works on the edits currently on screen, and leaves the screen as it was when the import fails.
// The summary lists the filled captions in polja() order, separated by commas. For example, two
// filled fields give "... popunjeno 2 polja (označena zeleno): A, B. ...".
void DetFirmeView::preuzmiIzObracuna() {
    upisi();
    bool uspjelo = false;
    sigurno(prompt_, [&] { uspjelo = logika_.preuzmiIzObracuna(); });
    if (!uspjelo) return;
    prikazi();
    std::string natpisi;
    for (const admin::PoljeDetalja& p : admin::TDetFirme::polja())
        if (logika_.popunjenaPolja().count(p.parametar))
            natpisi += std::string(natpisi.empty() ? "" : ", ") + p.natpis;
    preuzeto_->setText(q("Iz završnog obračuna (" + logika_.putanjaObracuna().string() + ") popunjeno " +
                         std::to_string(logika_.popunjenaPolja().size()) +
                         " polja (označena zeleno): " + natpisi + ". Snimaju se tek sa \"AŽURIRAJ\"."));
}

// The logic reports progress one line at a time. repaint draws each line at once, because the
// callback runs inside the click handler before the event loop regains control.
void DetFirmeView::kopirajRacunovodju() {
    upisi();
    sigurno(prompt_, [&] {
        logika_.kopirajRacunovodju([this](const std::string& linija) {
            status_->setText(q(linija));
            status_->repaint();
        });
    });
}

// accept from AŽURIRAJ, reject from ODUSTANI, Esc and closing the window all end here, so the
// logic's zatvori runs before the dialog closes.
void DetFirmeView::done(int result) {
    sigurno(prompt_, [this] { logika_.zatvori(); });
    QDialog::done(result);
}

// The logic is created with its own connection inside sigurno. otvoren becomes true only when the
// block runs to its end and FormShow agrees; otherwise no window opens.
void otvoriDetaljeFirmeSpiska(TDM_firma& dm, int id, int godina, const std::string& naziv, Prompt& prompt,
                              QWidget* roditelj) {
    std::unique_ptr<admin::TDetFirme> logika;
    bool otvoren = false;
    sigurno(prompt, [&] {
        logika = admin::TDetFirme::zaFirmuSpiska(dm, id, godina, naziv, prompt);
        otvoren = logika->FormShow();
    });
    if (!otvoren) return;
    DetFirmeView view(*logika, prompt, roditelj);
    view.exec();
}

// The logic lives in this frame over the caller's company and data module, and outlives the modal
// exec below.
void otvoriDetaljeRadneFirme(TFirma& firma, TDataModule1& dm1, Prompt& prompt, QWidget* roditelj) {
    admin::TDetFirme logika(firma, dm1, prompt);
    bool otvoren = false;
    sigurno(prompt, [&] { otvoren = logika.FormShow(); });
    if (!otvoren) return;
    DetFirmeView view(logika, prompt, roditelj);
    view.exec();
}

} // namespace velmora::ui
