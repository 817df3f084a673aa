/*
 * Puts the report editor on screen. Parameter controls are built from grupeParametara and kept by
 * column name, the item grid is filled from the logic's item set, and there are buttons for
 * saving, adding an item, preview and PDF, plus a pop-up menu over the grid. Saving, adding and
 * the menu actions go through komanda, which runs the logic call under sigurno and then redraws
 * with osvjezi. osvjezi rewrites the parameter fields only when the loaded report id changes, and
 * always refills the grid. puni_ marks a refill, so the grid's signals ignore it. izborIzvjestaja
 * supplies a list picker that the logic can call to choose a report id.
 */
#include "ui/uredjivac_izvjestaja_view.h"

#include "core/paths.h"
#include "core/prompt.h"
#include "reports/pdf/document_opener.h"
#include "ui/pregled_view.h"
#include "ui/printaj.h"
#include "ui/sigurno.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::ui {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

} // namespace

UredjivacIzvjestajaView::UredjivacIzvjestajaView(reports::UredjivacIzvjestaja& logika, Prompt& prompt,
                                                 QWidget* parent)
    : QDialog(parent), logika_(logika), prompt_(prompt) {
    setWindowTitle(reports::UredjivacIzvjestaja::naslovProzora);
    auto* layout = new QVBoxLayout(this);
    broj_ = new QLabel(this);
    layout->addWidget(broj_);
    layout->addWidget(napraviParametre());

    auto* dugmad = new QHBoxLayout;
    auto* snimi = new QPushButton("Snimi parametre", this);
    auto* nova = new QPushButton("+ (INSERT)", this);
    kljucevi_ = new QLineEdit(this);
    kljucevi_->setObjectName("kljucevi");
    kljucevi_->setPlaceholderText("ključevi za pregled: p1=57; p2=2026");
    auto* pregled = new QPushButton("Pregled", this);
    auto* pdf = new QPushButton("PDF", this);
    // A typed initializer list is needed because the widgets have different pointer types.
    for (QWidget* w : std::initializer_list<QWidget*>{snimi, nova, kljucevi_, pregled, pdf}) dugmad->addWidget(w);
    layout->addLayout(dugmad);

    mreza_ = new QTableWidget(this);
    mreza_->setSelectionBehavior(QAbstractItemView::SelectRows);
    mreza_->setSelectionMode(QAbstractItemView::SingleSelection);
    mreza_->verticalHeader()->hide();
    mreza_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(mreza_, 1);

    connect(snimi, &QPushButton::clicked, this, [this] {
        komanda([this] {
            // Every parameter control's current text is handed to the logic by its column name
            // before the row is saved.
            for (auto& [kolona, polje] : parametri_) logika_.postaviParametar(kolona, polje.citaj().toStdString());
            logika_.snimiParametre();
            prikazaniIzvjestaj_ = -1; // the stored row shows how the server took the values
        });
    });
    connect(nova, &QPushButton::clicked, this, [this] { komanda([this] { logika_.novaStavka(); }); });
    connect(pregled, &QPushButton::clicked, this, &UredjivacIzvjestajaView::pregledaj);
    connect(pdf, &QPushButton::clicked, this, &UredjivacIzvjestajaView::pdfIzvjestaja);
    connect(mreza_, &QTableWidget::cellChanged, this, &UredjivacIzvjestajaView::celijaPromijenjena);
    connect(mreza_, &QTableWidget::customContextMenuRequested, this, &UredjivacIzvjestajaView::kontekstniMeni);
    // Selecting a row moves the logic's current item to that row's id, so menu actions such as
    // copy and delete act on the selected row. This is skipped during a refill and when no row is
    // current (-1).
    connect(mreza_, &QTableWidget::currentCellChanged, this, [this](int red, int, int, int) {
        if (puni_ || red < 0) return;
        logika_.stavke().locate("id", db::Value::of(std::int64_t{idStavke(red)}));
    });
    osvjezi();
    resize(1100, 750);
}

QWidget* UredjivacIzvjestajaView::napraviParametre() {
    auto* okvir = new QWidget(this);
    auto* grupe = new QHBoxLayout(okvir);
    grupe->setContentsMargins(0, 0, 0, 0);
    for (const reports::GrupaParametara& grupa : reports::UredjivacIzvjestaja::grupeParametara()) {
        auto* kutija = new QGroupBox(q(grupa.naslov), okvir);
        auto* forma = new QFormLayout(kutija);
        for (const reports::PoljeParametra& opis : grupa.polja) {
            Polje polje;
            // Yes/no columns become a check box stored as "da" or "ne", query columns a plain text
            // edit up to 90 px high, and all others a line edit. Each Polje pairs its control with
            // read and write functions, so saving and refreshing treat every kind the same way.
            if (opis.daNe) {
                auto* kvacica = new QCheckBox(kutija);
                polje = {kvacica, [kvacica] { return QString(kvacica->isChecked() ? "da" : "ne"); },
                         [kvacica](const QString& t) { kvacica->setChecked(t == "da"); }};
            } else if (opis.upit) {
                auto* upit = new QPlainTextEdit(kutija);
                upit->setMaximumHeight(90);
                polje = {upit, [upit] { return upit->toPlainText(); },
                         [upit](const QString& t) { upit->setPlainText(t); }};
            } else {
                auto* edit = new QLineEdit(kutija);
                polje = {edit, [edit] { return edit->text(); }, [edit](const QString& t) { edit->setText(t); }};
            }
            // The object name is the column name, so a control can be found by its column, for
            // example "naziv".
            polje.kontrola->setObjectName(q(opis.kolona));
            forma->addRow(q(opis.natpis), polje.kontrola);
            parametri_[opis.kolona] = std::move(polje);
        }
        // Groups with more than three fields get twice the horizontal stretch of the others.
        grupe->addWidget(kutija, grupa.polja.size() > 3 ? 2 : 1);
    }
    return okvir;
}

void UredjivacIzvjestajaView::kontekstniMeni(const QPoint& mjesto) {
    QMenu meni(this);
    // With no items, copying and deleting an item are disabled; the three report-level actions
    // stay enabled.
    const bool imaStavku = !logika_.stavke().isEmpty();
    const std::pair<QString, std::function<void()>> stavke[] = {
        {"kopiraj stavku", [this] { logika_.kopirajStavku(); }},
        {"briši stavku", [this] { logika_.brisiStavku(); }},
        {"preuzmi stavke iz drugog izvještaja", [this] { logika_.preuzmiStavke(); }},
        {"otvori novi izvještaj", [this] { logika_.otvoriNoviIzvjestaj(); }},
        {"kopiraj izvještaj u novi", [this] { logika_.kopirajIzvjestajUNovi(); }},
    };
    std::map<QAction*, std::function<void()>> akcije;
    for (const auto& [naziv, akcija] : stavke) {
        QAction* a = meni.addAction(naziv);
        a->setEnabled(imaStavku || (naziv != "kopiraj stavku" && naziv != "briši stavku"));
        akcije[a] = akcija;
    }
    QAction* izabrano = meni.exec(mreza_->viewport()->mapToGlobal(mjesto));
    // A menu dismissed without a choice returns nullptr, which is not a key of the map, so nothing
    // runs.
    if (akcije.count(izabrano)) komanda(akcije[izabrano]);
}

void UredjivacIzvjestajaView::komanda(const std::function<void()>& akcija) {
    sigurno(prompt_, akcija);
    // The window is redrawn from the logic's state after every command.
    osvjezi();
}

void UredjivacIzvjestajaView::osvjezi() {
    db::DataSet& red = logika_.parametri();
    // Fields typed but not yet saved stay as typed until another report is loaded.
    if (prikazaniIzvjestaj_ != logika_.id()) {
        prikazaniIzvjestaj_ = logika_.id();
        broj_->setText(QString("IZVJEŠTAJ BROJ: %1").arg(logika_.id()));
        // An empty parameter set clears every field.
        for (auto& [kolona, polje] : parametri_) polje.pisi(red.isEmpty() ? QString() : q(red.field(kolona).asString()));
    }
    napuniMrezu();
}

// Rebuilds the grid from scratch: the columns come from the item set, every cell comes from its
// field's text, and the current item is kept. Its id is read before walking, because first and
// next move the dataset's cursor.
void UredjivacIzvjestajaView::napuniMrezu() {
    db::DataSet& stavke = logika_.stavke();
    puni_ = true;
    kolone_.clear();
    for (const db::Column& kolona : stavke.columns()) kolone_.push_back(kolona.name);
    const db::Value tekuci = stavke.isEmpty() ? db::Value::null() : stavke.field("id");
    mreza_->clear();
    mreza_->setColumnCount(static_cast<int>(kolone_.size()));
    QStringList naslovi;
    for (const std::string& kolona : kolone_) naslovi << q(kolona);
    mreza_->setHorizontalHeaderLabels(naslovi);
    mreza_->setRowCount(static_cast<int>(stavke.recordCount()));
    int red = 0, tekuciRed = 0;
    for (stavke.first(); !stavke.eof(); stavke.next(), ++red) {
        for (std::size_t k = 0; k < kolone_.size(); ++k) {
            auto* celija = new QTableWidgetItem(q(stavke.field(kolone_[k]).asString()));
            // The keys tie the item to its report; they are not typed over.
            if (kolone_[k] == "id" || kolone_[k] == "iid") celija->setFlags(celija->flags() & ~Qt::ItemIsEditable);
            mreza_->setItem(red, static_cast<int>(k), celija);
        }
        // For example, if the current item is the third record, tekuciRed becomes 2. If its id is
        // not found, row 0 is selected.
        if (!tekuci.isNull() && stavke.field("id") == tekuci) tekuciRed = red;
    }
    // The walk leaves the cursor at eof, and locate puts it back on the item that was current.
    if (!tekuci.isNull()) stavke.locate("id", tekuci);
    // selectRow fires currentCellChanged while puni_ is still set, so the logic's cursor is not
    // moved again.
    if (red > 0) mreza_->selectRow(tekuciRed);
    puni_ = false;
}

int UredjivacIzvjestajaView::idStavke(int red) const {
    // The row's item id is read from the grid cell in the "id" column and converted from its text.
    const auto kolona = std::find(kolone_.begin(), kolone_.end(), "id") - kolone_.begin();
    return mreza_->item(red, static_cast<int>(kolona))->text().toInt();
}

// An edited cell is sent to the logic as the item's id, the column's name and the typed text;
// edits made by a refill are ignored.
void UredjivacIzvjestajaView::celijaPromijenjena(int red, int kolona) {
    if (puni_) return;
    const int stavka = idStavke(red);
    const std::string tekst = mreza_->item(red, kolona)->text().toStdString();
    sigurno(prompt_, [&] { logika_.izmijeniStavku(stavka, kolone_[static_cast<std::size_t>(kolona)], tekst); });
    // The grid is refilled after the cell's editor has let go of it.
    QMetaObject::invokeMethod(this, [this] { osvjezi(); }, Qt::QueuedConnection);
}

void UredjivacIzvjestajaView::pregledaj() {
    bool spremno = false;
    // spremno stays false unless pripremiPregled returns true for the typed keys, so the preview
    // opens only when the logic reports that it is ready.
    sigurno(prompt_, [&] { spremno = logika_.pripremiPregled(kljucevi_->text().toStdString()); });
    if (!spremno) return;
    PregledView pregled(logika_.motor(), this);
    // Accepting the preview window prints the same prepared report.
    if (pregled.exec() == QDialog::Accepted) sigurno(prompt_, [&] { Printaj(logika_.motor(), this); });
}

void UredjivacIzvjestajaView::pdfIzvjestaja() {
    sigurno(prompt_, [this] {
        // The PDF is written to the same path in the data folder each time, and is opened in the
        // desktop viewer only when napraviPdf returns true.
        const auto izlaz = dataFolder() / "my_preview.pdf";
        if (logika_.napraviPdf(kljucevi_->text().toStdString(), izlaz)) pdf::OpenWithDesktopViewer(izlaz, prompt_);
    });
}

// Returns a callback that builds a modal list each time it is called. Each row shows "id  naziv"
// and keeps the id in UserRole, and the first row is preselected. "POTVRDI" or a double-click
// answers the chosen id. Cancelling, or an empty list with no current item, answers std::nullopt.
reports::IzborIzvjestaja izborIzvjestaja(QWidget* roditelj) {
    return [roditelj](const std::string& naslov,
                      const std::vector<reports::OpisIzvjestaja>& izvjestaji) -> std::optional<int> {
        QDialog prozor(roditelj);
        prozor.setWindowTitle(q(naslov));
        auto* layout = new QVBoxLayout(&prozor);
        auto* lista = new QListWidget(&prozor);
        for (const auto& [id, naziv] : izvjestaji) {
            auto* red = new QListWidgetItem(QString("%1  %2").arg(id).arg(q(naziv)), lista);
            red->setData(Qt::UserRole, id);
        }
        lista->setCurrentRow(0);
        layout->addWidget(lista);
        auto* dugmad = new QDialogButtonBox(&prozor);
        dugmad->addButton("POTVRDI", QDialogButtonBox::AcceptRole);
        dugmad->addButton("OTKAŽI", QDialogButtonBox::RejectRole);
        layout->addWidget(dugmad);
        QObject::connect(dugmad, &QDialogButtonBox::accepted, &prozor, &QDialog::accept);
        QObject::connect(dugmad, &QDialogButtonBox::rejected, &prozor, &QDialog::reject);
        QObject::connect(lista, &QListWidget::itemDoubleClicked, &prozor, &QDialog::accept);
        if (prozor.exec() != QDialog::Accepted || !lista->currentItem()) return std::nullopt;
        return lista->currentItem()->data(Qt::UserRole).toInt();
    };
}

} // namespace velmora::ui
