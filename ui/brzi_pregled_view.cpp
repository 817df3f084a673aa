/*
 * Shows the quick-view data set in a table. Columns that the logic lists as hidden are hidden by
 * header name, and its widths are applied by column position. Rows whose mark column reads as not
 * selected are drawn grey on silver in bold. A double click hands the row index to the logic; on
 * success the grid is refilled and the cursor put back on the clicked cell.
 */
#include "ui/brzi_pregled_view.h"

#include "catalogue/brzi_pregled.h"
#include "core/db/data_set.h"
#include "ui/izbor_iz_liste_view.h"
#include "ui/sigurno.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace velmora::ui {

BrziPregledView::BrziPregledView(catalogue::BrziPregled& logika, Prompt& prompt, QWidget* parent)
    : QDialog(parent), logika_(logika), prompt_(prompt) {
    setWindowTitle(QString::fromStdString(logika_.naslov()));
    auto* layout = new QVBoxLayout(this);
    mreza_ = new QTableWidget(this);
    layout->addWidget(mreza_);
    napuni();
    for (int c = 0; c < mreza_->columnCount(); ++c) {
        const std::string ime = mreza_->horizontalHeaderItem(c)->text().toStdString();
        const auto& skrivene = logika_.skriveneKolone;
        mreza_->setColumnHidden(c, std::find(skrivene.begin(), skrivene.end(), ime) != skrivene.end());
        // Columns past the end of sirineKolona keep their default width.
        if (static_cast<std::size_t>(c) < logika_.sirineKolona.size())
            mreza_->setColumnWidth(c, logika_.sirineKolona[static_cast<std::size_t>(c)]);
    }
    mreza_->horizontalHeader()->setStretchLastSection(true);
    connect(mreza_, &QTableWidget::cellDoubleClicked, this, [this](int red, int kolona) {
        // napuni rebuilds the grid and loses the selection, so the clicked cell is selected again.
        // Nothing is refilled when sigurno reports failure.
        if (sigurno(prompt_, [&] { logika_.dvostrukiKlik(static_cast<std::size_t>(red)); })) {
            napuni();
            mreza_->setCurrentCell(red, kolona);
        }
    });
    resize(640, 400);
}

void BrziPregledView::napuni() {
    napuniMrezu(*mreza_, logika_.podaci());
    // The mark column is found by header text. If the name appears twice, the last match wins;
    // with none, no row is highlighted.
    int oznaka = -1;
    for (int c = 0; c < mreza_->columnCount(); ++c)
        if (mreza_->horizontalHeaderItem(c)->text() == catalogue::BrziPregled::kolonaOznake) oznaka = c;
    if (oznaka < 0) return;
    for (int r = 0; r < mreza_->rowCount(); ++r) {
        // neizabran judges each row by its mark cell's text. Only those rows get the grey, silver
        // and bold look on every cell.
        if (!catalogue::BrziPregled::neizabran(mreza_->item(r, oznaka)->text().toStdString())) continue;
        for (int c = 0; c < mreza_->columnCount(); ++c) {
            QTableWidgetItem* celija = mreza_->item(r, c);
            celija->setForeground(Qt::gray);
            celija->setBackground(QColor(192, 192, 192)); // silver
            QFont f = celija->font();
            f.setBold(true);
            celija->setFont(f);
        }
    }
}

} // namespace velmora::ui
