/*
 * Shows the stored-document list in a dialog bound to a documents::ListaDokumenata logic object.
 * ModelListeDokumenata reads each drawn cell from the logic through column indices resolved once
 * when it is built. The dialog builds two filter combo boxes with "izdvoji" check boxes, the grid
 * and three buttons, and passes every choice to the logic. After an "izdvoji" toggle the model is
 * reset and the logic's current row is selected again. Enter and double click go through izaberi,
 * which closes with accept only on IshodListe::Ok; the create buttons close the dialog once their
 * operation answers true.
 */
#include "ui/lista_dokumenata_view.h"

#include "core/format_broja.h"
#include "documents/lista_dokumenata.h"
#include "ui/qt_prompt.h"
#include "ui/sigurno.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdio>
#include <exception>

namespace velmora::ui {

namespace {

// One grid column: ime is the name looked up in the logic with indeksKolone, naslov the header
// text, sirina the starting width in pixels.
struct KolonaListe {
    const char* ime;
    const char* naslov;
    int sirina;
};

// The order here is the grid's column order; data, headerData and indeksi_ all index by the view
// column, so the three must stay parallel.
const KolonaListe koloneListe[] = {
    {"nazivDokumenta", "dokument", 150},
    {"brojDokumenta", "broj dok.", 80},
    {"kupac", "kupac", 190},
    {"mjestoIsporuke", "mjesto isporuke", 150},
    {"datum", "datum", 70},
    {"uiznos", "iznos sa PDV", 90},
    {"fracbr", "fisk.račun", 70},
};

// "2026-03-05" shown as "05.03.26".
QString kratkiDatum(const std::string& sql) {
    // Guards substr, which throws when its start lies past the end of the string; such short
    // values are shown as they are.
    if (sql.size() < 10) return QString::fromStdString(sql);
    return QString::fromStdString(sql.substr(8, 2) + "." + sql.substr(5, 2) + "." + sql.substr(2, 2));
}

} // namespace

// The rows of the logic, read only when drawn: the logic reads the block of rows that
// holds a drawn row, so a list of a hundred thousand documents opens at once.
class ModelListeDokumenata : public QAbstractTableModel {
  public:
    // Each column name is resolved to the logic's index once; a negative index makes data leave
    // that whole column empty.
    explicit ModelListeDokumenata(const documents::ListaDokumenata& logika, QObject* parent)
        : QAbstractTableModel(parent), logika_(logika) {
        for (const KolonaListe& k : koloneListe)
            indeksi_.push_back(documents::ListaDokumenata::indeksKolone(k.ime));
    }
    // The reset drops the view's cached row count and cells, so the next paint asks rowCount and
    // data again against the logic's rows as they are now.
    void osvjezi() {
        beginResetModel();
        endResetModel();
    }
    // A flat table: only the invisible root has rows.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(logika_.brojRedova());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(std::size(koloneListe));
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const int kolona = indeksi_[static_cast<std::size_t>(index.column())];
        if (kolona < 0) return {};
        const std::string ime = koloneListe[index.column()].ime;
        // Alignment is answered before the DisplayRole test and before any cell is read, so it
        // costs no read from the logic.
        if (role == Qt::TextAlignmentRole && (ime == "uiznos" || ime == "fracbr"))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        // A row that cannot be read while it is drawn stays empty; no message box in a paint.
        const db::Value* v = nullptr;
        try {
            v = &logika_.polje(static_cast<std::size_t>(index.row()), kolona);
        } catch (const std::exception&) {
            return {};
        }
        if (v->isNull()) return {};
        // Dates are cut to the short form, and "uiznos" is written with two decimals by
        // iznosZaPrikaz; every other column shows the value's string.
        if (ime == "datum") return kratkiDatum(v->asString());
        if (ime == "uiznos") return QString::fromStdString(iznosZaPrikaz(v->asDouble(), 2));
        return QString::fromStdString(v->asString());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QString::fromUtf8(koloneListe[section].naslov);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

  private:
    // A reference: the logic must outlive the model and the dialog.
    const documents::ListaDokumenata& logika_;
    std::vector<int> indeksi_;
};

ListaDokumenataView::ListaDokumenataView(documents::ListaDokumenata& logika, QtPrompt& prompt,
                                         QWidget* parent)
    : QDialog(parent), logika_(logika), prompt_(prompt) {
    setObjectName("Form8");
    setWindowTitle(QString::fromUtf8(documents::ListaDokumenata::naslov));
    auto* layout = new QVBoxLayout(this);
    auto* filteri = new QHBoxLayout;
    // Builds one filter group: the combo box holds each StavkaFiltera's text with its id as item
    // data, next to an "izdvoji" box. The object names are ime plus "Lista" or "Izdvoji", and the
    // new widgets are written through the reference arguments.
    auto napraviFilter = [&](const char* naslov, const std::vector<documents::StavkaFiltera>& stavke,
                             QComboBox*& lista, QCheckBox*& izdvoji, const char* ime) {
        auto* grupa = new QGroupBox(QString::fromUtf8(naslov), this);
        auto* red = new QHBoxLayout(grupa);
        lista = new QComboBox(grupa);
        lista->setObjectName(QString(ime) + "Lista");
        for (const documents::StavkaFiltera& s : stavke)
            lista->addItem(QString::fromStdString(s.tekst), s.id);
        izdvoji = new QCheckBox("izdvoji", grupa);
        izdvoji->setObjectName(QString(ime) + "Izdvoji");
        red->addWidget(lista, 1);
        red->addWidget(izdvoji);
        filteri->addWidget(grupa, 1);
    };
    napraviFilter("vrsta dokumenta", logika_.vrste(), vrsta_, izdvojiVrstu_, "vrsta");
    napraviFilter("kupac/komitent", logika_.partneri(), partner_, izdvojiPartnera_, "partner");
    layout->addLayout(filteri);

    // The model reads from the same logic the dialog drives, so a reset shows the logic's current
    // filtering.
    model_ = new ModelListeDokumenata(logika_, this);
    mreza_ = new QTableView(this);
    mreza_->setObjectName("mreza");
    mreza_->setModel(model_);
    mreza_->setSelectionBehavior(QAbstractItemView::SelectRows);
    mreza_->setSelectionMode(QAbstractItemView::SingleSelection);
    mreza_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mreza_->verticalHeader()->setDefaultSectionSize(20);
    mreza_->verticalHeader()->hide();
    for (int c = 0; c < static_cast<int>(std::size(koloneListe)); ++c)
        mreza_->setColumnWidth(c, koloneListe[c].sirina);
    mreza_->horizontalHeader()->setStretchLastSection(true);
    // The dialog filters the grid's keys, so that Enter chooses the row instead of being handled
    // by the grid or the dialog.
    mreza_->installEventFilter(this);
    layout->addWidget(mreza_, 1);

    auto* dugmad = new QHBoxLayout;
    auto dugme = [&](const char* tekst, const char* ime) {
        auto* b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(ime);
        // Without auto-default a focused button does not become the dialog's default, so Enter
        // never presses one of these buttons by accident.
        b->setAutoDefault(false);
        dugmad->addWidget(b);
        return b;
    };
    QPushButton* reklamacija = dugme("Kreiraj reklamaciju", "Button1");
    QPushButton* faktura = dugme("Kreiraj fakturu (na osnovu otpremnice/predračuna)", "Button3");
    QPushButton* stampa = dugme("Štampaj", "Button2");
    dugmad->addStretch(1);
    layout->addLayout(dugmad);

    // An empty combo box (index -1) gives no value; otherwise the item's id stored as its data.
    auto vrijednost = [](QComboBox* lista) {
        return lista->currentIndex() < 0 ? std::optional<int>()
                                         : std::optional<int>(lista->currentData().toInt());
    };
    connect(vrsta_, &QComboBox::currentIndexChanged, this,
            [this, vrijednost] { logika_.izaberiVrstu(vrijednost(vrsta_)); });
    connect(partner_, &QComboBox::currentIndexChanged, this,
            [this, vrijednost] { logika_.izaberiPartnera(vrijednost(partner_)); });
    // The combo boxes already hold their first item before the connections exist, so that first
    // choice is pushed to the logic here by hand.
    logika_.izaberiVrstu(vrijednost(vrsta_));
    logika_.izaberiPartnera(vrijednost(partner_));
    connect(izdvojiVrstu_, &QCheckBox::toggled, this, [this](bool da) {
        // The grid is refreshed after the call whatever its outcome.
        sigurno(prompt_, [&] { logika_.izdvojiVrstu(da); });
        osvjeziMrezu();
    });
    connect(izdvojiPartnera_, &QCheckBox::toggled, this, [this](bool da) {
        sigurno(prompt_, [&] { logika_.izdvojiPartnera(da); });
        osvjeziMrezu();
    });
    connect(mreza_, &QTableView::doubleClicked, this, [this] { izaberi(); });
    // The logic operation is passed as a member pointer, so both create buttons share kreiraj.
    connect(reklamacija, &QPushButton::clicked, this,
            [this] { kreiraj(&documents::ListaDokumenata::kreirajReklamaciju); });
    connect(faktura, &QPushButton::clicked, this,
            [this] { kreiraj(&documents::ListaDokumenata::kreirajFakturu); });
    connect(stampa, &QPushButton::clicked, this, [this] {
        // Printing needs a current row in the logic; with none the click does nothing.
        if (logika_.tekuci() >= 0) sigurno(prompt_, [&] { logika_.stampajIzabrani(); });
    });
    osvjeziMrezu();
    resize(900, 560);
}

// Resets the model, selects the logic's current row again and focuses the grid, so Enter reaches
// this dialog's filter.
void ListaDokumenataView::osvjeziMrezu() {
    model_->osvjezi();
    if (logika_.tekuci() >= 0) mreza_->selectRow(logika_.tekuci());
    mreza_->setFocus();
}

void ListaDokumenataView::izaberi() {
    // The grid's current row is copied into the logic before ok, so the logic acts on the row the
    // user sees; with no valid index the logic keeps its own current row.
    if (const QModelIndex i = mreza_->currentIndex(); i.isValid()) logika_.postaviTekuci(i.row());
    logika_.ok();
    // Any other outcome leaves the dialog open.
    if (logika_.ishod() == documents::IshodListe::Ok) accept();
}

void ListaDokumenataView::kreiraj(bool (documents::ListaDokumenata::*operacija)()) {
    if (const QModelIndex i = mreza_->currentIndex(); i.isValid()) logika_.postaviTekuci(i.row());
    bool kreirano = false;
    sigurno(prompt_, [&] { kreirano = (logika_.*operacija)(); });
    // QDialog::reject is called directly, past this class's reject, so logika_.esc() is not run
    // after a document was created.
    if (kreirano) QDialog::reject();
}

void ListaDokumenataView::reject() {
    // Esc and the close button both come here: the logic is told first, then the dialog closes.
    logika_.esc();
    QDialog::reject();
}

bool ListaDokumenataView::eventFilter(QObject* watched, QEvent* event) {
    // Return and keypad Enter on the grid choose the row; answering true stops the grid from
    // handling the key as well.
    if (watched == mreza_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            izaberi();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::ui
