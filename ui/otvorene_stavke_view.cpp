/*
 * Dialog for the open-items overview, driven by a documents::OtvoreneStavke logic whose settings
 * are public fields. The controls take those fields when the dialog is built; preuzmiPostavke
 * copies them back just before generisi asks the logic to build the overview, and popuniMrezu then
 * draws logika_.redovi(). Every change of the grid's current row is written to logika_.tekuci.
 * Printing from the button or the grid's context menu calls the stampaj callback only while the
 * logic has a current row. The partner search uses the otvori callback, or otvaracPretrage(this)
 * when none is given.
 */
#include "ui/otvorene_stavke_view.h"

#include "core/format_broja.h"
#include "core/prompt.h"
#include "documents/otvorene_stavke.h"
#include "ui/dijalog_perioda_view.h"
#include "ui/sigurno.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velmora::ui {

// The amount as iznosKaoFormatServera writes it with two decimals.
QString iznosSaZarezima(double iznos) {
    return QString::fromStdString(iznosKaoFormatServera(iznos, 2));
}

OtvoreneStavkeView::OtvoreneStavkeView(documents::OtvoreneStavke& logika, Prompt& prompt,
                                       std::function<void()> stampaj, QWidget* parent,
                                       std::function<bool(catalogue::TFPretraga&)> otvori)
    : QDialog(parent), logika_(logika), prompt_(prompt), stampaj_(std::move(stampaj)),
      otvori_(otvori ? std::move(otvori) : otvaracPretrage(this)) {
    setObjectName("Form19");
    setWindowTitle(documents::OtvoreneStavke::naslov);
    auto* layout = new QVBoxLayout(this);
    auto* gore = new QHBoxLayout;

    auto* lijevo = new QFormLayout;
    // The logic keeps the date as "yyyy-MM-dd" text; the field shows it as "dd.MM.yy".
    datum_ = new QDateEdit(QDate::fromString(QString::fromStdString(logika_.datum), "yyyy-MM-dd"), this);
    datum_->setObjectName("datum");
    datum_->setDisplayFormat("dd.MM.yy");
    lijevo->addRow("Datum:", datum_);
    auto* partnerRed = new QHBoxLayout;
    partner_ = new QComboBox(this);
    partner_->setObjectName("partner");
    // The first, empty item with data -1 stands for no partner; preuzmiPostavke turns any id of 0
    // or less into no value.
    partner_->addItem("", -1);
    for (const auto& [id, naziv] : logika_.partneri())
        partner_->addItem(QString::fromStdString(naziv), id);
    partner_->setToolTip(
        "Ukoliko ne odaberete partnera, biće prikazani svi  koji zadovoljavaju ostale postavljene uslove !");
    // "pretraživanje": the partner list's pop-up item, and Ctrl+F while the list has the focus.
    partner_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* pretrazivanje = new QAction("pretraživanje", partner_);
    pretrazivanje->setObjectName("pretraivanje1");
    partner_->addAction(pretrazivanje);
    // The dialog filters the partner list's keys to catch Ctrl+F.
    partner_->installEventFilter(this);
    connect(pretrazivanje, &QAction::triggered, this, [this] { traziPartnera(); });
    auto* ponisti = new QPushButton("poništi izbor", this);
    ponisti->setAutoDefault(false);
    partnerRed->addWidget(partner_, 1);
    partnerRed->addWidget(ponisti);
    lijevo->addRow("Poduzeće/partner", partnerRed);
    auto* tolRed = new QHBoxLayout;
    tolerancija_ = new QLineEdit(QString::fromStdString(logika_.tolerancija), this);
    tolerancija_->setObjectName("tolerancija");
    tolRed->addWidget(tolerancija_);
    tolRed->addWidget(new QLabel("KM", this));
    lijevo->addRow("Tolerancija duga u iznosu", tolRed);
    konta_ = new QLineEdit(QString::fromStdString(logika_.konta), this);
    konta_->setObjectName("konta");
    konta_->setToolTip(
        "Ako želite konta iz klasa 1,2 i 5 uslov treba biti 1;2;5    Ako želite sva konta od 2100 do "
        "2199, stavite 2100:2199");
    lijevo->addRow("Konta za kupce:", konta_);
    vanRoka_ = new QCheckBox("uzeti u obzir samo fakture van roka plaćanja", this);
    vanRoka_->setObjectName("vanRoka");
    vanRoka_->setChecked(logika_.samoVanRoka);
    lijevo->addRow(vanRoka_);
    brojDana_ = new QLineEdit(QString::fromStdString(logika_.brojDana), this);
    lijevo->addRow("Broj dana do isteka roka plaćanja računa<=", brojDana_);
    gore->addLayout(lijevo, 1);

    auto* grupa = new QGroupBox("PRIKAZATI KUPCA...", this);
    auto* radio = new QVBoxLayout(grupa);
    prikaz_ = new QButtonGroup(this);
    // Button id i is the value stored in logika_.prikaz, and the logic's current value picks the
    // checked button.
    for (int i = 0; i < 4; ++i) {
        auto* dugme = new QRadioButton(QString::fromUtf8(documents::OtvoreneStavke::izbori[i]), grupa);
        prikaz_->addButton(dugme, i);
        radio->addWidget(dugme);
    }
    prikaz_->button(logika_.prikaz)->setChecked(true);
    auto* dugmeGenerisi = new QPushButton("Generiši pregled", grupa);
    dugmeGenerisi->setObjectName("BitBtn1");
    dugmeGenerisi->setAutoDefault(false);
    radio->addWidget(dugmeGenerisi);
    gore->addWidget(grupa);
    layout->addLayout(gore);

    mreza_ = new QTableWidget(this);
    mreza_->setObjectName("mreza");
    mreza_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mreza_->setSelectionBehavior(QAbstractItemView::SelectRows);
    mreza_->setSelectionMode(QAbstractItemView::SingleSelection);
    mreza_->setToolTip("Da biste odštampali obrazac \"Saldo otvorenih stavki\" uradite desni klik mišem");
    mreza_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* stavkaMenija = new QAction("štampanje salda otvorenih stavki za označenog partnera", mreza_);
    mreza_->addAction(stavkaMenija);
    layout->addWidget(mreza_, 1);

    auto* dole = new QHBoxLayout;
    dole->addWidget(new QLabel("Ukupan broj partnera u pregledu:", this));
    brojPartnera_ = new QLabel("0", this);
    brojPartnera_->setObjectName("brojPartnera");
    dole->addWidget(brojPartnera_);
    dole->addStretch(1);
    auto* ios = new QPushButton("Štampaj \"Saldo otvorenih stavki\"", this);
    ios->setObjectName("BitBtn2");
    ios->setAutoDefault(false);
    dole->addWidget(ios);
    layout->addLayout(dole);

    // The logic's choice is cleared, and the combo box goes back to the empty item.
    connect(ponisti, &QPushButton::clicked, this, [this] {
        logika_.ponistiIzbor();
        partner_->setCurrentIndex(0);
    });
    connect(dugmeGenerisi, &QPushButton::clicked, this, [this] { generisi(); });
    connect(ios, &QPushButton::clicked, this, [this] {
        // Printing from the button needs a built overview; stampaj also needs a current row.
        if (!logika_.redovi().empty()) this->stampaj();
    });
    connect(stavkaMenija, &QAction::triggered, this, [this] { this->stampaj(); });
    // The first argument is the new current row; -1 means the grid has no current cell.
    connect(mreza_, &QTableWidget::currentCellChanged, this, [this](int red) { logika_.tekuci = red; });
    resize(1180, 600);
}

// Copies every control into the logic as text or flags; the logic checks and converts them.
void OtvoreneStavkeView::preuzmiPostavke() {
    logika_.datum = datum_->date().toString("yyyy-MM-dd").toStdString();
    const int id = partner_->currentData().toInt();
    logika_.partner = id > 0 ? std::optional<int>(id) : std::nullopt;
    logika_.prikaz = prikaz_->checkedId();
    logika_.tolerancija = tolerancija_->text().toStdString();
    logika_.konta = konta_->text().toStdString();
    logika_.samoVanRoka = vanRoka_->isChecked();
    logika_.brojDana = brojDana_->text().toStdString();
}

// The settings are copied first, so the logic builds from what is on screen; if the build fails
// the previous grid stays.
void OtvoreneStavkeView::generisi() {
    preuzmiPostavke();
    bool izgradjen = false;
    sigurno(prompt_, [&] { izgradjen = logika_.generisiPregled(); });
    if (izgradjen) popuniMrezu();
}

// clear removes the cells and the headers, so the headings are set again on every fill.
void OtvoreneStavkeView::popuniMrezu() {
    const QStringList naslovi = {"pid",
                                 "pnaziv",
                                 " duguje",
                                 " potražuje",
                                 "saldo_duguje",
                                 "ove god.fakturisano",
                                 "br.posljed.fakture",
                                 "iznos posljed.fakture",
                                 "dat.poslj.fakture"};
    mreza_->clear();
    mreza_->setColumnCount(naslovi.size());
    mreza_->setHorizontalHeaderLabels(naslovi);
    mreza_->setRowCount(static_cast<int>(logika_.redovi().size()));
    // The font for the amount columns: duguje, potražuje, saldo, fakturisano and the last
    // invoice's amount.
    QFont iznosi("Courier New", 8);
    iznosi.setBold(true);
    int r = 0;
    for (const documents::OtvorenaStavka& s : logika_.redovi()) {
        // An overview row with no last-invoice amount shows an empty cell.
        const QString celije[] = {QString::number(s.pid),
                                  QString::fromStdString(s.pnaziv),
                                  iznosSaZarezima(s.duguje),
                                  iznosSaZarezima(s.potrazuje),
                                  iznosSaZarezima(s.saldo),
                                  iznosSaZarezima(s.fakturisano),
                                  QString::fromStdString(s.brojZadnjeFakture),
                                  s.iznosZadnjeFakture ? iznosSaZarezima(*s.iznosZadnjeFakture) : QString(),
                                  QString::fromStdString(s.datumZadnjeFakture)};
        for (int c = 0; c < naslovi.size(); ++c) {
            auto* celija = new QTableWidgetItem(celije[c]);
            // Columns 2 to 5 and 7 hold amounts; saldo is marked yellow and the last invoice's
            // amount cyan.
            if (c == 2 || c == 3 || c == 4 || c == 5 || c == 7) {
                celija->setFont(iznosi);
                celija->setForeground(Qt::blue);
                celija->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            if (c == 4) celija->setBackground(Qt::yellow);
            if (c == 7) celija->setBackground(Qt::cyan);
            mreza_->setItem(r, c, celija);
        }
        ++r;
    }
    // Wide enough for the heading and every cell, so that no amount is cut.
    const int sirine[] = {30, 170, 100, 100, 100, 100, 80, 100, 80};
    // Contents first, then at least the fixed minimum: a column whose contents measure 140 pixels
    // gets 170 when its minimum is 170.
    mreza_->resizeColumnsToContents();
    for (int c = 0; c < naslovi.size(); ++c)
        mreza_->setColumnWidth(c, std::max(sirine[c], mreza_->columnWidth(c)));
    brojPartnera_->setText(QString::fromStdString(logika_.brojPartnera()));
    // Making the first cell current fires currentCellChanged, so logika_.tekuci becomes 0.
    if (!logika_.redovi().empty()) mreza_->setCurrentCell(0, 0);
}

// Only the partner choice is copied before the search, so the logic starts from the selected
// partner.
void OtvoreneStavkeView::traziPartnera() {
    const int id = partner_->currentData().toInt();
    logika_.partner = id > 0 ? std::optional<int>(id) : std::nullopt;
    bool nadjen = false;
    sigurno(prompt_, [&] { nadjen = logika_.pretraziPartnere(otvori_); });
    // findData gives -1 for a partner missing from the list, and the combo box then shows no item.
    if (nadjen && logika_.partner) partner_->setCurrentIndex(partner_->findData(*logika_.partner));
}

bool OtvoreneStavkeView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == partner_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl alone opens the search.
        if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) {
            traziPartnera();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OtvoreneStavkeView::stampaj() {
    // With no current row in the logic the callback is not called.
    if (!logika_.tekuciRed()) return;
    sigurno(prompt_, [&] { stampaj_(); });
}

} // namespace velmora::ui
