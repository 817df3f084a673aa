/*
 * Binds a caller-owned QLineEdit to documents::OkvirPretrage logic over a PretragaArtikla for one
 * article table. It adds a radio group that picks the search mode and a list of matching articles.
 * Edits, mode clicks, list clicks and Enter go to the logic; afterwards napuniListu redraws the
 * list from logika_.lista(), and the box text is reset from stavke_.tekstPretrage(). Key presses
 * on the box and the list both pass through eventFilter. When a row becomes the item's article the
 * izabrano callback runs, and Ctrl+F opens a separate PretragaView over the catalogue.
 */
#include "ui/okvir_pretrage_view.h"

#include "core/bosnian_number.h"
#include "documents/stavke_dokumenta.h"
#include "ui/keyboard.h"
#include "ui/pretraga_view.h"
#include "ui/sigurno.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::ui {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Splits on ';' and keeps empty pieces: "a;;b" gives "a", "" and "b", and an empty string gives
// one empty piece.
std::vector<std::string> podijeli(const std::string& kolone) {
    std::vector<std::string> dijelovi;
    std::size_t pocetak = 0;
    for (std::size_t kraj; (kraj = kolone.find(';', pocetak)) != std::string::npos; pocetak = kraj + 1)
        dijelovi.push_back(kolone.substr(pocetak, kraj - pocetak));
    dijelovi.push_back(kolone.substr(pocetak));
    return dijelovi;
}

} // namespace

// pretraga_ is declared before logika_, so it is fully built when logika_ receives it.
OkvirPretrageView::OkvirPretrageView(QLineEdit& okvir, documents::StavkeDokumenta& stavke,
                                     db::Connection& konekcija, const std::string& tabelaArtikala,
                                     Prompt& prompt, std::function<void()> izabrano, QWidget* parent)
    : QWidget(parent), okvir_(okvir), stavke_(stavke), prompt_(prompt), konekcija_(konekcija),
      tabela_(tabelaArtikala), izabrano_(std::move(izabrano)), pretraga_(konekcija, tabelaArtikala),
      logika_(stavke, pretraga_) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* nacini = new QHBoxLayout;
    nacini->addWidget(new QLabel("bira se", this));
    nacin_ = new QButtonGroup(this);
    int index = 0;
    // The button ids 0 to 3, in this order, are the mode numbers passed to promijeniNacin and
    // matched with nacinPretrage in prikaziNacin. With no focus, a click leaves the focus in the
    // box.
    for (const char* natpis : {"id", "kat_Br", "barKod", "naziv"}) {
        auto* dugme = new QRadioButton(natpis, this);
        dugme->setFocusPolicy(Qt::NoFocus);
        nacin_->addButton(dugme, index++);
        nacini->addWidget(dugme);
    }
    nacini->addStretch();
    layout->addLayout(nacini);
    lista_ = new QTableWidget(this);
    lista_->setObjectName("listaArtikala");
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->verticalHeader()->hide();
    lista_->horizontalHeader()->setStretchLastSection(true);
    // Columns fit their contents and the last one stretches; with the horizontal scroll bar off,
    // the minimum width keeps the columns visible.
    lista_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lista_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista_->setMinimumWidth(520);
    // This row height is also the unit napuniListu uses to size the list's height.
    lista_->verticalHeader()->setDefaultSectionSize(lista_->fontMetrics().height() + 6);
    lista_->installEventFilter(this);
    lista_->hide();
    layout->addWidget(lista_);
    okvir_.installEventFilter(this);

    // textEdited fires only for the user's typing, not for setText, so the setText calls below do
    // not feed back into the logic.
    connect(&okvir_, &QLineEdit::textEdited, this, [this](const QString& tekst) {
        sigurno(prompt_, [&] { logika_.promjenaTeksta(tekst.toStdString()); });
        napuniListu();
    });
    connect(nacin_, &QButtonGroup::idClicked, this, [this](int nacin) {
        sigurno(prompt_, [&] { logika_.promijeniNacin(nacin); });
        // The logic may rewrite the search text for the new mode; selecting it all lets the next
        // keystroke replace it.
        okvir_.setText(q(stavke_.tekstPretrage()));
        napuniListu();
        okvir_.setFocus();
        okvir_.selectAll();
    });
    connect(lista_, &QTableWidget::cellClicked, this, [this](int red, int) { izaberi(red); });
}

void OkvirPretrageView::prikaziNacin() {
    // button returns null for a mode with no button, and then nothing is checked.
    if (auto* dugme = nacin_->button(stavke_.nacinPretrage())) dugme->setChecked(true);
    napuniListu();
}

void OkvirPretrageView::napuniListu() {
    const db::ResultSet& redovi = logika_.lista();
    lista_->setVisible(logika_.listaVidljiva());
    // A hidden list is not rebuilt.
    if (!logika_.listaVidljiva()) return;
    const auto kolone = podijeli(logika_.prikazaneKolone());
    lista_->clear();
    lista_->setColumnCount(static_cast<int>(kolone.size()));
    QStringList naslovi;
    for (const auto& kolona : kolone)
        naslovi << q(kolona);
    lista_->setHorizontalHeaderLabels(naslovi);
    lista_->setRowCount(static_cast<int>(redovi.size()));
    for (std::size_t r = 0; r < redovi.size(); ++r)
        for (std::size_t c = 0; c < kolone.size(); ++c) {
            const db::Value& vrijednost = redovi.at(r, kolone[c]);
            // Columns whose name starts with "cijena" are parsed and written again with two
            // decimals; a value that does not parse is shown as it is.
            const bool cijena = kolone[c].starts_with("cijena");
            auto broj = cijena ? procitajBroj(vrijednost.asString()) : std::nullopt;
            lista_->setItem(static_cast<int>(r), static_cast<int>(c),
                            new QTableWidgetItem(q(broj ? napisiBroj(*broj, 2) : vrijednost.asString())));
        }
    // The first row is selected, so Enter on the list takes it without moving the cursor first.
    lista_->selectRow(0);
    // As many lines as rows, at most seven; the rest scroll.
    const int linije = logika_.linijeListe();
    // For five lines of 20 pixels under a 24-pixel header with a 1-pixel frame the height is 24 +
    // 100 + 2 = 126.
    lista_->setFixedHeight(lista_->horizontalHeader()->height() +
                           linije * lista_->verticalHeader()->defaultSectionSize() +
                           2 * lista_->frameWidth());
}

// Builds a catalogue search from the current mode and the box text and shows it modally; if it is
// cancelled, the item, the box and the callback are left alone.
void OkvirPretrageView::traziArtikal() {
    sigurno(prompt_, [&] {
        catalogue::TFPretraga logika(konekcija_, catalogue::setArtikal(konekcija_.database(), tabela_,
                                                                       stavke_.nacinPretrage(),
                                                                       okvir_.text().toStdString()));
        PretragaView prozor(logika, this);
        if (prozor.exec() != QDialog::Accepted) return;
        stavke_.postaviArtikal(logika.id());
        okvir_.setText(q(stavke_.tekstPretrage()));
        izabrano_();
    });
}

// -1, the current row of a list with no rows, is ignored.
void OkvirPretrageView::izaberi(int red) {
    if (red < 0) return;
    sigurno(prompt_, [&] { logika_.izaberiRed(static_cast<std::size_t>(red)); });
    napuniListu();
    okvir_.setText(q(stavke_.tekstPretrage()));
    izabrano_();
}

void OkvirPretrageView::izlaz(bool premaDugmetuStavke) {
    // dalje is the value that moves no focus here; it stays in force when the logic call does not
    // complete.
    documents::OkvirPretrage::Fokus fokus = documents::OkvirPretrage::Fokus::dalje;
    const std::string tekst = okvir_.text().toStdString();
    sigurno(prompt_, [&] { fokus = logika_.izlaz(tekst, premaDugmetuStavke); });
    napuniListu();
    // The focus is moved after the focus change that brought us here has finished.
    if (fokus == documents::OkvirPretrage::Fokus::okvir)
        QTimer::singleShot(0, &okvir_, [this] { okvir_.setFocus(); });
    else if (fokus == documents::OkvirPretrage::Fokus::lista)
        QTimer::singleShot(0, lista_, [this] { lista_->setFocus(); });
}

bool OkvirPretrageView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Only Ctrl alone counts; Ctrl+Shift+F is passed on.
    if (watched == &okvir_ && key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) {
        traziArtikal();
        return true;
    }
    if (enter && watched == &okvir_) {
        // Shift+Enter goes back one control without asking the logic.
        if (key->modifiers() & Qt::ShiftModifier) {
            fokusDalje(&okvir_, true);
            return true;
        }
        // With this default nothing further happens when the logic call does not complete, and the
        // key is still consumed.
        documents::OkvirPretrage::Fokus fokus = documents::OkvirPretrage::Fokus::okvir;
        const std::string tekst = okvir_.text().toStdString();
        sigurno(prompt_, [&] { fokus = logika_.enter(tekst); });
        if (fokus == documents::OkvirPretrage::Fokus::lista) {
            lista_->setFocus();
        } else if (fokus == documents::OkvirPretrage::Fokus::brojPaketa) {
            napuniListu();
            okvir_.setText(q(stavke_.tekstPretrage()));
            izabrano_();
        }
        // Enter in the box is always consumed, so it moves no further.
        return true;
    }
    // Enter on the list chooses its current row.
    if (enter && watched == lista_) {
        izaberi(lista_->currentRow());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora::ui
