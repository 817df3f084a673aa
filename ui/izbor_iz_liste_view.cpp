/*
 * Shows the IzborIzListe data set in a read-only grid. The dialog closes with accept once the
 * logic accepts a row chosen by double click or Enter. Esc closes it through the default QDialog
 * reject.
 */
#include "ui/izbor_iz_liste_view.h"

#include "catalogue/izbor_iz_liste.h"
#include "core/db/data_set.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora::ui {

void napuniMrezu(QTableWidget& mreza, db::DataSet& podaci) {
    const auto& kolone = podaci.columns();
    // clear removes the old items and headers before the column and row counts are reset for the
    // new data.
    mreza.clear();
    mreza.setColumnCount(static_cast<int>(kolone.size()));
    mreza.setRowCount(static_cast<int>(podaci.recordCount()));
    QStringList naslovi;
    for (const auto& k : kolone)
        naslovi << QString::fromStdString(k.name);
    mreza.setHorizontalHeaderLabels(naslovi);
    int red = 0;
    // Walks the records from first to eof, with red counting alongside. Each cell is read by its
    // column's name and shown as a string.
    for (podaci.first(); !podaci.eof(); podaci.next(), ++red)
        for (int c = 0; c < static_cast<int>(kolone.size()); ++c)
            mreza.setItem(red, c,
                          new QTableWidgetItem(QString::fromStdString(
                              podaci.field(kolone[static_cast<std::size_t>(c)].name).asString())));
    // Rewinds so the caller finds the data set on its first record.
    podaci.first();
    mreza.setEditTriggers(QAbstractItemView::NoEditTriggers);
    mreza.setSelectionBehavior(QAbstractItemView::SelectRows);
    mreza.setSelectionMode(QAbstractItemView::SingleSelection);
}

IzborIzListeView::IzborIzListeView(catalogue::IzborIzListe& logika, QWidget* parent)
    : QDialog(parent), logika_(logika) {
    setWindowTitle(catalogue::IzborIzListe::naslov);
    auto* layout = new QVBoxLayout(this);
    if (!logika_.poruka().empty())
        layout->addWidget(new QLabel(QString::fromStdString(logika_.poruka()), this));
    mreza_ = new QTableWidget(this);
    napuniMrezu(*mreza_, logika_.podaci());
    mreza_->horizontalHeader()->setStretchLastSection(true);
    // The starting row comes from the logic. It is skipped when the list is empty.
    if (logika_.brojRedova() > 0) mreza_->setCurrentCell(static_cast<int>(logika_.tekuciRed()), 0);
    mreza_->installEventFilter(this);
    layout->addWidget(mreza_);
    connect(mreza_, &QTableWidget::cellDoubleClicked, this, [this](int red, int) { izaberi(red); });
    resize(500, 320);
}

void IzborIzListeView::izaberi(int red) {
    // currentRow is -1 when there is no current cell, and then nothing happens. If the logic's
    // izaberi returns false, the dialog stays open.
    if (red >= 0 && logika_.izaberi(static_cast<std::size_t>(red))) accept();
}

bool IzborIzListeView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mreza_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            izaberi(mreza_->currentRow());
            // Consumed, so the grid does not also move its current cell on Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::ui
