/*
 * Builds a search dialog over a TFPretraga. Two radio groups choose the attribute and the manner
 * of matching, a text box holds the search text, and a table lists the logic's result. Any change
 * to a group or to the text goes to the logic, and the table is then refilled from its result set.
 * Enter in the text box either accepts or moves to the list, as the logic decides. The row that is
 * current when the dialog closes is stored in the logic for the caller.
 */
#include "ui/pretraga_view.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::ui {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Button ids equal their positions in natpisi, and the button at izabran starts checked; a value
// outside the range leaves none checked. The group object is parented to the dialog, not to the
// box.
QButtonGroup* radioGrupa(const QString& naslov, const std::vector<std::string>& natpisi, int izabran,
                         QVBoxLayout* layout, QWidget* parent) {
    auto* okvir = new QGroupBox(naslov, parent);
    auto* red = new QHBoxLayout(okvir);
    auto* grupa = new QButtonGroup(parent);
    for (std::size_t i = 0; i < natpisi.size(); ++i) {
        auto* dugme = new QRadioButton(q(natpisi[i]), okvir);
        dugme->setChecked(static_cast<int>(i) == izabran);
        grupa->addButton(dugme, static_cast<int>(i));
        red->addWidget(dugme);
    }
    red->addStretch();
    layout->addWidget(okvir);
    return grupa;
}

} // namespace

PretragaView::PretragaView(catalogue::TFPretraga& logika, QWidget* parent)
    : QDialog(parent), logika_(logika) {
    setWindowTitle("Pretraživanje");
    auto* layout = new QVBoxLayout(this);
    const catalogue::PostavkePretrage& postavke = logika_.postavke();
    auto* atribut =
        radioGrupa("Atribut pretraživanja ...", logika_.natpisiAtributa(), postavke.kljuc, layout, this);
    auto* nacin =
        radioGrupa("Način pretraživanja", {"da počinje sa traženim", "da se traženo nalazi bilo gdje"},
                   postavke.nacin, layout, this);
    tekst_ = new QLineEdit(q(postavke.tekst), this);
    tekst_->installEventFilter(this);
    layout->addWidget(tekst_);
    lista_ = new QTableWidget(this);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->verticalHeader()->hide();
    lista_->horizontalHeader()->setStretchLastSection(true);
    lista_->installEventFilter(this);
    layout->addWidget(lista_, 1);
    auto* dugmad = new QHBoxLayout;
    auto* odaberi = new QPushButton("odaberi", this);
    auto* otkazi = new QPushButton("otkaži", this);
    dugmad->addStretch();
    dugmad->addWidget(odaberi);
    dugmad->addWidget(otkazi);
    layout->addLayout(dugmad);

    // Changing the attribute or manner refills the list at once from the logic's new result.
    connect(atribut, &QButtonGroup::idClicked, this, [this](int kljuc) {
        logika_.promijeniAtribut(kljuc);
        napuniListu();
    });
    connect(nacin, &QButtonGroup::idClicked, this, [this](int n) {
        logika_.promijeniNacin(n);
        napuniListu();
    });
    connect(tekst_, &QLineEdit::textEdited, this, [this](const QString& tekst) {
        logika_.promijeniTekst(tekst.toStdString());
        napuniListu();
    });
    // The row is -1 when the table has no current cell, for example after clear(); those changes
    // are ignored.
    connect(lista_, &QTableWidget::currentCellChanged, this, [this](int red, int, int, int) {
        if (red >= 0) logika_.postaviTekuciRed(static_cast<std::size_t>(red));
    });
    connect(lista_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    connect(odaberi, &QPushButton::clicked, this, &QDialog::accept);
    connect(otkazi, &QPushButton::clicked, this, &QDialog::reject);

    // The logic is opened before the first fill, and napuniListu reads its result.
    logika_.otvori();
    napuniListu();
    // The caret goes to the end once the window has its focus, so typing goes on after
    // the starting text instead of replacing it.
    QTimer::singleShot(0, tekst_, [this] {
        tekst_->deselect();
        tekst_->setCursorPosition(static_cast<int>(tekst_->text().size()));
    });
    resize(760, 460);
}

void PretragaView::napuniListu() {
    const db::ResultSet& redovi = logika_.rezultat();
    // The list is hidden whenever the logic says so, and then Enter in the text box cannot move
    // focus to it.
    lista_->setVisible(logika_.listaVidljiva());
    // The table is rebuilt from scratch on every call. The column count comes from the result set,
    // and the headers come from the logic's titles.
    lista_->clear();
    lista_->setColumnCount(static_cast<int>(redovi.columns().size()));
    QStringList naslovi;
    for (const std::string& naslov : logika_.nasloviKolona())
        naslovi << q(naslov);
    lista_->setHorizontalHeaderLabels(naslovi);
    lista_->setRowCount(static_cast<int>(redovi.size()));
    for (std::size_t r = 0; r < redovi.size(); ++r)
        for (std::size_t c = 0; c < redovi.columns().size(); ++c)
            lista_->setItem(static_cast<int>(r), static_cast<int>(c),
                            new QTableWidgetItem(q(redovi.rows()[r][c].asString())));
    lista_->resizeColumnsToContents();
    // Selecting row 0 of a non-empty result means that Enter or odaberi without moving picks the
    // top row.
    if (!redovi.empty()) lista_->selectRow(0);
    // Focus goes back to the text box, so typing continues even after a radio button was clicked.
    tekst_->setFocus();
}

bool PretragaView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // From the text box, Enter accepts when the logic says it chooses, or otherwise moves
        // focus to a visible list. From the list it always accepts.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == tekst_ && logika_.enterBira())
                accept();
            else if (watched == tekst_ && logika_.listaVidljiva())
                lista_->setFocus();
            else if (watched == lista_)
                accept();
            // The key is consumed in every one of these cases. Neither the line edit nor the
            // dialog's default button acts on it, even when the text box does nothing.
            return true;
        }
    }
    // Keys other than Enter and Return pass through unchanged.
    return QDialog::eventFilter(watched, event);
}

void PretragaView::done(int result) {
    // Whichever way the window closes, the current row is the one the caller reads.
    if (lista_->currentRow() >= 0) logika_.postaviTekuciRed(static_cast<std::size_t>(lista_->currentRow()));
    // The row is recorded before the base class closes, so it is stored for accept and reject
    // alike.
    QDialog::done(result);
}

} // namespace velmora::ui
