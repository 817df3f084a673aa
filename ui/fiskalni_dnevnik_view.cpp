/*
 * Shows the fiscal journal held by the PregledFiskalnogDnevnika logic as a read-only table, with
 * the selected entry's request and device answer in two read-only text boxes below. The logic owns
 * the rows and the filter; the view only asks it for the row count, cells and entries. Each user
 * action first updates the logic (the filter checkbox, Osvježi) and then calls napuni to rebuild
 * the whole table. napuni ends by refreshing the detail boxes through prikaziTekuci.
 */
#include "ui/fiskalni_dnevnik_view.h"

#include "fiscal/pregled_fiskalnog_dnevnika.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora::ui {

namespace {

// Converts the logic's std::string texts to QString for the widgets.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

FiskalniDnevnikView::FiskalniDnevnikView(fiscal::PregledFiskalnogDnevnika& logika, QWidget* parent)
    : QDialog(parent), logika_(logika) {
    setObjectName("FFiskalniDnevnik");
    setWindowTitle(fiscal::PregledFiskalnogDnevnika::naslov);
    auto* layout = new QVBoxLayout(this);
    auto* vrh = new QHBoxLayout;
    samoNeizvjesni_ = new QCheckBox("samo neizvjesni (poslani, a nepotvrđeni)", this);
    samoNeizvjesni_->setObjectName("samoNeizvjesni");
    auto* osvjezi = new QPushButton("Osvježi", this);
    osvjezi->setObjectName("osvjezi");
    vrh->addWidget(samoNeizvjesni_);
    vrh->addStretch();
    vrh->addWidget(osvjezi);
    layout->addLayout(vrh);

    const auto& kolone = fiscal::PregledFiskalnogDnevnika::kolone();
    // The column count comes from the logic's static column list. The table starts with no rows;
    // napuni adds them.
    tabela_ = new QTableWidget(0, static_cast<int>(kolone.size()), this);
    tabela_->setObjectName("zapisi");
    QStringList naslovi;
    for (const std::string& k : kolone)
        naslovi << q(k);
    tabela_->setHorizontalHeaderLabels(naslovi);
    tabela_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabela_->verticalHeader()->hide();
    layout->addWidget(tabela_, 2);

    // Each call adds a caption and a read-only box with stretch 1. The table's stretch of 2 gives
    // it twice the height of each box.
    auto tekst = [this, layout](const char* natpis, const char* ime) {
        layout->addWidget(new QLabel(natpis, this));
        auto* polje = new QPlainTextEdit(this);
        polje->setObjectName(ime);
        polje->setReadOnly(true);
        layout->addWidget(polje, 1);
        return polje;
    };
    zahtjev_ = tekst("Zahtjev:", "zahtjev");
    odgovor_ = tekst("Odgovor uređaja:", "odgovor");
    auto* zatvori = new QPushButton("Zatvori", this);
    layout->addWidget(zatvori, 0, Qt::AlignRight);

    // The filter lives in the logic, so the table has to be refilled after each change.
    connect(samoNeizvjesni_, &QCheckBox::toggled, this, [this](bool samo) {
        logika_.samoNeizvjesni(samo);
        napuni();
    });
    connect(osvjezi, &QPushButton::clicked, this, [this] {
        logika_.osvjezi();
        napuni();
    });
    connect(tabela_, &QTableWidget::currentCellChanged, this, [this] { prikaziTekuci(); });
    connect(zatvori, &QPushButton::clicked, this, &QDialog::accept);
    // Filled once here so the table holds data before the dialog is shown.
    napuni();
    resize(900, 560);
}

void FiskalniDnevnikView::napuni() {
    const int kolona = static_cast<int>(fiscal::PregledFiskalnogDnevnika::kolone().size());
    // Every cell item is recreated on each fill, so nothing from an earlier filter survives in the
    // shown rows.
    tabela_->setRowCount(static_cast<int>(logika_.brojRedova()));
    for (std::size_t r = 0; r < logika_.brojRedova(); ++r)
        for (int k = 0; k < kolona; ++k)
            tabela_->setItem(static_cast<int>(r), k,
                             new QTableWidgetItem(q(logika_.celija(r, static_cast<std::size_t>(k)))));
    tabela_->resizeColumnsToContents();
    // Selecting the first row may fire currentCellChanged. The explicit call below still covers an
    // empty table and a current cell that did not change.
    if (logika_.brojRedova() > 0) tabela_->setCurrentCell(0, 0);
    prikaziTekuci();
}

void FiskalniDnevnikView::prikaziTekuci() {
    const int red = tabela_->currentRow();
    // Covers no current row (-1) and a row past the logic's current count. In both cases the
    // detail boxes are emptied.
    if (red < 0 || static_cast<std::size_t>(red) >= logika_.brojRedova()) {
        zahtjev_->clear();
        odgovor_->clear();
        return;
    }
    const fiscal::ZapisDnevnika& z = logika_.zapis(static_cast<std::size_t>(red));
    zahtjev_->setPlainText(q(z.zahtjev));
    odgovor_->setPlainText(q(z.odgovor));
}

} // namespace velmora::ui
