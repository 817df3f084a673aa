/*
 * Shows a SpisakDefinicija's reports as a read-only table in which one row can be selected, and
 * keeps that row tied to the data set's current record. Selecting a row moves the data set to that
 * row's id. napuni rebuilds the table from the data set and reselects the record that was current.
 * A double-click or the pop-up's first item opens that report in a modal report window. The pop-up
 * can also save or load all definitions, and the table is refilled after every pop-up choice.
 */
#include "ui/definicije_izvjestaja_view.h"

#include "catalogue/natpisi_kolona.h"
#include "core/data_module.h"
#include "reports/uredjivac_izvjestaja.h"
#include "shell/pregled_dokumenta.h"
#include "ui/sigurno.h"
#include "ui/uredjivac_izvjestaja_view.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>
#include <vector>

namespace velmora::ui {

DefinicijeIzvjestajaView::DefinicijeIzvjestajaView(TDataModule1& dm1, Prompt& prompt, QWidget* parent)
    : QDialog(parent), dm1_(dm1), prompt_(prompt), logika_(dm1.konekcija(), dm1.dbPr, prompt) {
    setWindowTitle("Definicije izvještaja");
    auto* layout = new QVBoxLayout(this);
    lista_ = new QTableWidget(this);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->verticalHeader()->hide();
    lista_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(lista_);
    connect(lista_, &QTableWidget::currentCellChanged, this, [this](int red, int, int, int) {
        // The id is read from table column 0, so the data set's first column has to be its id. A
        // negative row means there is no current cell and is ignored.
        if (red >= 0)
            logika_.izvjestaji().locate("id", db::Value(lista_->item(red, 0)->text().toStdString()));
    });
    // The graphical designer is still to come; until then a double-click opens the report window.
    connect(lista_, &QTableWidget::cellDoubleClicked, this, [this] { otvori(); });
    connect(lista_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& mjesto) {
        QMenu meni(this);
        QAction* otvori = meni.addAction("otvori definiciju izvještaja");
        QAction* snimi = meni.addAction("snimi definicije izvještaja");
        QAction* ucitaj = meni.addAction("učitaj definicije izvještaja");
        QAction* izabrano = meni.exec(lista_->viewport()->mapToGlobal(mjesto));
        if (izabrano == otvori)
            this->otvori();
        else if (izabrano == snimi)
            sigurno(prompt_, [this] { logika_.snimiDefinicije(); });
        else if (izabrano == ucitaj)
            sigurno(prompt_, [this] { logika_.ucitajDefinicije(); });
        // The refill runs after any outcome, including a dismissed menu, because saving or loading
        // may change the list.
        napuni();
    });
    napuni();
    resize(800, 500);
}

// Column headers use the catalogue captions for table "izvjestaj" and fall back to the raw column
// name. Walking the data set from first() moves its cursor, so the current id is read beforehand.
// Its row is remembered during the walk, and row 0 is used when the id is not found.
void DefinicijeIzvjestajaView::napuni() {
    db::DataSet& izvjestaji = logika_.izvjestaji();
    const std::optional<int> tekuci = logika_.odabrani();
    lista_->clear();
    std::vector<std::string> kolone;
    QStringList naslovi;
    for (const db::Column& kolona : izvjestaji.columns()) {
        kolone.push_back(kolona.name);
        naslovi << QString::fromStdString(
            catalogue::natpisKolone("izvjestaj", kolona.name).value_or(kolona.name));
    }
    lista_->setColumnCount(naslovi.size());
    lista_->setHorizontalHeaderLabels(naslovi);
    lista_->setRowCount(static_cast<int>(izvjestaji.recordCount()));
    int red = 0, tekuciRed = 0;
    for (izvjestaji.first(); !izvjestaji.eof(); izvjestaji.next(), ++red) {
        for (int k = 0; k < naslovi.size(); ++k)
            lista_->setItem(red, k,
                            new QTableWidgetItem(QString::fromStdString(
                                izvjestaji.field(kolone[static_cast<std::size_t>(k)]).asString())));
        if (tekuci && izvjestaji.field("id").asInt() == *tekuci) tekuciRed = red;
    }
    // Puts back the cursor that the walk left at eof.
    if (tekuci) izvjestaji.locate("id", db::Value::of(std::int64_t{*tekuci}));
    // An empty data set leaves nothing to select.
    if (red > 0) lista_->selectRow(tekuciRed);
}

// Does nothing when no report is selected. The editor is built over the company's databases, given
// a chooser parented to this dialog, and loaded with the chosen id before its modal window runs.
void DefinicijeIzvjestajaView::otvori() {
    const std::optional<int> id = logika_.odabrani();
    if (!id) return;
    sigurno(prompt_, [&] {
        reports::UredjivacIzvjestaja uredjivac(dm1_.konekcija(), reports::bazeFirme(dm1_), prompt_);
        uredjivac.postaviIzbor(izborIzvjestaja(this));
        uredjivac.Reload(*id);
        UredjivacIzvjestajaView prozor(uredjivac, prompt_, this);
        prozor.exec();
        // The window may have made reports or renamed this one.
        logika_.izvjestaji().refresh();
    });
    // Refilling shows renamed or added reports and reselects the current one.
    napuni();
}

} // namespace velmora::ui
