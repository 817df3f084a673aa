/*
 * Extends the generic catalogue window for a KUF book with several additions: month navigation,
 * switching to the other KUF, a tax-deduction checkbox and a supplier line whose ID and VAT
 * numbers can be edited. A totals table is added as well. `uvoz_` is non-null only when the logic
 * is the import KUF. It decides the switch button's caption and whether the goods and services
 * checkboxes exist. Checkbox handlers write pending field edits first, then call the logic inside
 * `sigurno` and redisplay the fields. A double click or Enter on the grid chooses a row and
 * accepts the dialog.
 */
#include "ui/az_kuf_view.h"

#include "books/az_kuf.h"
#include "books/az_kuf_uvoz.h"
#include "ui/dijalog_perioda_view.h"
#include "ui/na_ekranu.h"
#include "ui/sigurno.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

namespace velmora::ui {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

AzKufView::AzKufView(books::TFormAzKUF& logika, Prompt& prompt, QWidget* parent)
    : AzTabView(logika, prompt, parent), kuf_(logika), uvoz_(dynamic_cast<books::TFormAzUvKUF*>(&logika)) {
    prethodni_ = new QPushButton("<-prethodni", this);
    mjesec_ = new QLabel(this);
    sljedeci_ = new QPushButton("sljedeći->", this);
    drugiKUF_ = new QPushButton(uvoz_ ? " KUF" : "UV. KUF", this);
    for (QWidget* w : std::initializer_list<QWidget*>{prethodni_, mjesec_, sljedeci_, drugiKUF_}) {
        // Only the buttons go into the button row; the month label is placed separately.
        if (auto* dugme = qobject_cast<QPushButton*>(w)) dodajDugme(dugme);
    }
    // The month between the two navigation buttons.
    auto* dugmad = static_cast<QHBoxLayout*>(prethodni_->parentWidget()->layout());
    // Inserting at the next button's index puts the label between the two navigation buttons.
    dugmad->insertWidget(dugmad->indexOf(sljedeci_), mjesec_);
    connect(prethodni_, &QPushButton::clicked, this, [this] { komanda([this] { kuf_.prethodni(); }); });
    connect(sljedeci_, &QPushButton::clicked, this, [this] { komanda([this] { kuf_.sljedeci(); }); });
    connect(drugiKUF_, &QPushButton::clicked, this, [this] {
        kuf_.predjiNaDrugiKUF();
        // The switch closes this window with `accept`.
        accept();
    });

    auto* dodaci = new QWidget(this);
    auto* red = new QHBoxLayout(dodaci);
    red->setContentsMargins(0, 0, 0, 0);
    odbiti_ = new QCheckBox("može se odbiti porez ?", dodaci);
    red->addWidget(odbiti_);
    connect(odbiti_, &QCheckBox::clicked, this, [this](bool da) {
        // If writing the edited fields fails, the click stops here and the logic is not changed.
        if (!upisiPolja()) return;
        sigurno(this->prompt(), [&] { kuf_.postaviOdbitiPorez(da); });
        prikaziPolja();
    });
    if (uvoz_) {
        dobra_ = new QCheckBox("dobra?", dodaci);
        usluge_ = new QCheckBox("usluge?", dodaci);
        red->addWidget(dobra_);
        red->addWidget(usluge_);
        connect(dobra_, &QCheckBox::clicked, this, [this](bool da) {
            if (!upisiPolja()) return;
            sigurno(this->prompt(), [&] { uvoz_->postaviDobra(da); });
            prikaziPolja();
        });
        connect(usluge_, &QCheckBox::clicked, this, [this](bool da) {
            if (!upisiPolja()) return;
            sigurno(this->prompt(), [&] { uvoz_->postaviUsluge(da); });
            prikaziPolja();
        });
    }
    dobavljac_ = new QLabel(dodaci);
    red->addWidget(dobavljac_, 1);
    // The supplier's identification and tax numbers, corrected here into his partner record.
    identbroj_ = new QLineEdit(dodaci);
    porbroj_ = new QLineEdit(dodaci);
    identbroj_->setObjectName("identbrojDobavljaca");
    porbroj_->setObjectName("porbrojDobavljaca");
    for (auto [natpis, polje, kolona] :
         {std::tuple{"ID broj:", identbroj_, "identbroj"}, std::tuple{"PDV broj:", porbroj_, "porbroj"}}) {
        red->addWidget(new QLabel(natpis, dodaci));
        red->addWidget(polje);
        connect(polje, &QLineEdit::editingFinished, this,
                [this, kolona, polje] { promijeniBroj(kolona, polje); });
    }
    dodajIspodPanela(dodaci);

    auto* okvir = new QGroupBox("TOTAL", this);
    auto* raspored = new QVBoxLayout(okvir);
    // Three rows for the "=", "<" and "<=" totals, and one column per total caption.
    total_ = new QTableWidget(3, static_cast<int>(kuf_.natpisiTotala().size()), okvir);
    QStringList naslovi;
    for (const std::string& natpis : kuf_.natpisiTotala())
        naslovi << q(natpis);
    total_->setHorizontalHeaderLabels(naslovi);
    total_->setVerticalHeaderLabels({"=", "<", "<="});
    total_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    total_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Fixed to the header plus exactly three rows, with a 6-pixel allowance.
    total_->setFixedHeight(total_->horizontalHeader()->sizeHint().height() +
                           3 * total_->verticalHeader()->defaultSectionSize() + 6);
    raspored->addWidget(total_);
    dodajIspodPanela(okvir);
    connect(mreza(), &QTableWidget::cellDoubleClicked, this, [this] { izaberi(); });
    osvjezi();
    smjestiNaEkran(*this, QSize(1100, 720));
}

void AzKufView::osvjezi() {
    AzTabView::osvjezi();
    if (!prethodni_) return; // the base window's first refresh, before these controls exist
    prethodni_->setEnabled(kuf_.prethodniOmogucen());
    sljedeci_->setEnabled(kuf_.sljedeciOmogucen());
    drugiKUF_->setEnabled(kuf_.prelazakOmogucen());
    mjesec_->setText(q(kuf_.natpisMjeseca()));
    osvjeziDodatke();
    osvjeziTotal();
}

void AzKufView::osvjeziDodatke() {
    // `osvjeziDodatke` is also reached from `promijeniBroj`; this guard covers any call before the
    // constructor creates the extra controls.
    if (!odbiti_) return;
    const bool unos = kuf_.kontrole().panel;
    odbiti_->setVisible(unos);
    odbiti_->setChecked(kuf_.odbitiPorez());
    if (uvoz_) {
        dobra_->setChecked(uvoz_->dobra());
        usluge_->setChecked(uvoz_->usluge());
        dobra_->setEnabled(unos);
        usluge_->setEnabled(unos);
    }
    books::DobavljacKUFa d;
    sigurno(prompt(), [&] {
        // The supplier is read only when there are rows or the input panel is open. Otherwise `d`
        // keeps an empty name, which blanks the label and disables both number fields.
        if (!kuf_.podaci().isEmpty() || unos) d = kuf_.dobavljac();
    });
    dobavljac_->setText(d.naziv.empty() ? QString() : q(d.naziv + "   šifra: " + d.id2));
    // Pointers into `d` let one loop fill both fields from the same supplier record.
    for (auto [polje, broj] : {std::pair{identbroj_, &d.identbroj}, std::pair{porbroj_, &d.porbroj}}) {
        polje->setText(q(*broj));
        polje->setEnabled(!d.naziv.empty());
    }
}

void AzKufView::promijeniBroj(const std::string& kolona, QLineEdit* polje) {
    // Ignores edits while no supplier is shown.
    if (!polje->isEnabled()) return;
    sigurno(prompt(), [&] { kuf_.promijeniBrojDobavljaca(kolona, polje->text().toStdString()); });
    osvjeziDodatke();
}

void AzKufView::izaberi() {
    bool izabran = false;
    // `izabran` becomes true only when `izaberiRed` returns true.
    sigurno(prompt(), [&] { izabran = kuf_.izaberiRed(); });
    if (izabran) accept();
}

bool AzKufView::eventFilter(QObject* objekat, QEvent* dogadjaj) {
    if (objekat == mreza() && dogadjaj->type() == QEvent::KeyPress) {
        const int tipka = static_cast<QKeyEvent*>(dogadjaj)->key();
        // Enter on the grid chooses the row as a double click does, and returning true consumes
        // the key; any other event goes to the base filter.
        if (tipka == Qt::Key_Return || tipka == Qt::Key_Enter) {
            izaberi();
            return true;
        }
    }
    return AzTabView::eventFilter(objekat, dogadjaj);
}

void AzKufView::osvjeziTotal() {
    const auto& redovi = kuf_.total();
    // At most three total rows are shown; any further rows from the logic are ignored. Each
    // refresh replaces the cells with new items.
    for (int r = 0; r < static_cast<int>(redovi.size()) && r < 3; ++r)
        for (int k = 0; k < static_cast<int>(redovi[static_cast<std::size_t>(r)].iznosi.size()); ++k) {
            auto* celija = new QTableWidgetItem(q(books::TFormAzKUF::iznos(
                redovi[static_cast<std::size_t>(r)].iznosi[static_cast<std::size_t>(k)])));
            celija->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            total_->setItem(r, k, celija);
        }
}

} // namespace velmora::ui
