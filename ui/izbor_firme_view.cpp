/*
 * Builds the company-selection dialog over a TFormIzborFirme object. The grid, code field, year
 * box, sort buttons and menu forward each user action to that object and then redraw from its
 * state. osvjezi refills the grid and the empty-list notice. prikaziGodine syncs the selected row,
 * the years and the code field. showEvent calls FormActivate before drawing, so the logic is
 * refreshed on each show. An event filter on the grid and the code field adds Enter-to-continue,
 * blocks typing in the grid and runs the code check when focus leaves the field.
 */
#include "ui/izbor_firme_view.h"

#include "core/registar_postavki.h"
#include "shell/izbor_firme.h"
#include "ui/az_tab_firma_view.h"
#include "ui/qt_prompt.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <map>

namespace velmora::ui {

namespace {

// Menu captions of the toggles and the settings they store.
const std::map<std::string, std::string>& prekidaciMenija() {
    // Built once, on the first call, from the settings registry. It maps the caption of each of
    // the six settings to its id, so menu commands with a matching caption become check items. If
    // two captions were equal, emplace would keep the first.
    static const std::map<std::string, std::string> map = [] {
        std::map<std::string, std::string> prekidaci;
        for (const char* id : {"radijeBirajFirmuKucanjemSifre", "printToTxt", "nalogKoristiID2",
                               "partnerKoristiID2", "maksimizirajIzbFirme", "skloniStareFirme"})
            prekidaci.emplace(nadjiPostavku(id).natpis, id);
        return prekidaci;
    }();
    return map;
}

// Reads the Prekidaci field named by id. Any id not listed falls through to skloniStareFirme, so
// this is meant only for ids taken from prekidaciMenija.
bool ukljucen(const shell::TFormIzborFirme::Prekidaci& p, const std::string& id) {
    if (id == "radijeBirajFirmuKucanjemSifre") return p.radijeBirajFirmuKucanjemSifre;
    if (id == "printToTxt") return p.printToTxt;
    if (id == "nalogKoristiID2") return p.nalogKoristiID2;
    if (id == "partnerKoristiID2") return p.partnerKoristiID2;
    if (id == "maksimizirajIzbFirme") return p.maksimizirajIzbFirme;
    return p.skloniStareFirme;
}

} // namespace

IzborFirmeView::IzborFirmeView(shell::TFormIzborFirme& izbor, QWidget* parent)
    : QDialog(parent), izbor_(izbor) {
    setObjectName("FormIzborFirme");
    setWindowTitle(QString::fromStdString(izbor_.caption()));
    auto* layout = new QGridLayout(this);
    auto* bar = new QMenuBar(this);
    napraviMeni(bar);
    layout->setMenuBar(bar);

    // The notice spans three columns beside the "Nova firma" button. osvjezi shows both only when
    // porukaPraznogSpiska is non-empty.
    prazno_ = new QLabel(this);
    prazno_->setObjectName("LabelPrazno");
    prazno_->setWordWrap(true);
    prazno_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(prazno_, 0, 0, 1, 3);
    // With no company yet the window offers the new-company path itself.
    novaFirma_ = new QPushButton("Nova firma", this);
    novaFirma_->setObjectName("BitBtnNovaFirma");
    connect(novaFirma_, &QPushButton::clicked, this, [this] { spisakFirmi(true); });
    layout->addWidget(novaFirma_, 0, 3);

    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName("StringGrid1");
    grid_->setHorizontalHeaderLabels({"Naziv firme", "Šifra", "Godina"});
    grid_->setColumnWidth(0, 400);
    grid_->setColumnWidth(1, 50);
    grid_->setColumnWidth(2, 50);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setTabKeyNavigation(false); // Tab leaves the list for the code field
    // eventFilter handles Enter in the grid and swallows keys that are not navigation keys.
    grid_->installEventFilter(this);
    layout->addWidget(grid_, 1, 0, 1, 4);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) {
        // The row is selected in the logic first, so prikaziGodine then shows that company's years
        // and code.
        izbor_.izaberiRed(row);
        prikaziGodine();
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { nastavi(); });

    layout->addWidget(new QLabel("Šifra firme:", this), 2, 0);
    sifra_ = new QLineEdit(this);
    sifra_->setObjectName("Edit1");
    // The filter catches focus leaving the field, which runs the logic's code check.
    sifra_->installEventFilter(this);
    layout->addWidget(sifra_, 2, 1);
    layout->addWidget(new QLabel("Poslovna godina:", this), 2, 2);
    godina_ = new QComboBox(this);
    godina_->setObjectName("ComboGodina");
    godina_->setEditable(true);
    layout->addWidget(godina_, 2, 3);

    auto* sortNaziv = new QRadioButton("nazivu", this);
    auto* sortId = new QRadioButton("šifri", this);
    auto* sortGroup = new QButtonGroup(this);
    sortGroup->addButton(sortNaziv, 0);
    sortGroup->addButton(sortId, 1);
    (izbor_.sortKolona() == "id" ? sortId : sortNaziv)->setChecked(true);
    connect(sortGroup, &QButtonGroup::idClicked, this, [this](int id) {
        izbor_.sortirajPo(id == 1 ? "id" : "naziv");
        osvjezi();
    });
    auto* zapamti = new QPushButton("zapamti izbor", this);
    connect(zapamti, &QPushButton::clicked, this, [this] { izbor_.zapamtiIzbor(); });
    layout->addWidget(new QLabel("sortiraj firme po:", this), 3, 0);
    layout->addWidget(sortNaziv, 3, 1);
    layout->addWidget(sortId, 3, 2);
    layout->addWidget(zapamti, 3, 3);

    auto* nastaviDugme = new QPushButton("Nastavi dalje", this);
    nastaviDugme->setObjectName("BitBtnNastavi");
    nastaviDugme->setDefault(true);
    auto* odustani = new QPushButton("Izlaz/odustani", this);
    auto* arhiva = new QPushButton("ARHIVSKI PODACI", this);
    connect(nastaviDugme, &QPushButton::clicked, this, &IzborFirmeView::nastavi);
    connect(odustani, &QPushButton::clicked, this, &IzborFirmeView::reject);
    connect(arhiva, &QPushButton::clicked, this, [this] {
        // Closes with accept without calling nastaviDalje.
        izbor_.arhivskiPodaci();
        accept();
    });
    layout->addWidget(nastaviDugme, 4, 0);
    layout->addWidget(odustani, 4, 1);
    layout->addWidget(arhiva, 4, 3);
    resize(760, 480);
}

void IzborFirmeView::napraviMeni(QMenuBar* bar) {
    // Holds one QMenu per distinct menu name. menus[...] inserts a nullptr the first time a name
    // appears, and the menu is created then, so menus follow the order of their first command.
    std::map<std::string, QMenu*> menus;
    for (const shell::KomandaMenija& komanda : izbor_.meni()) {
        QMenu*& menu = menus[komanda.meni];
        if (!menu) menu = bar->addMenu(QString::fromStdString(komanda.meni));
        QAction* action = menu->addAction(QString::fromStdString(komanda.komanda));
        action->setEnabled(komanda.omogucena);
        // Commands whose caption matches a toggle become checkable. Two further commands are
        // matched by their exact caption. Any other command gets an action with no handler.
        auto toggle = prekidaciMenija().find(komanda.komanda);
        if (toggle != prekidaciMenija().end()) {
            const std::string id = toggle->second;
            action->setCheckable(true);
            // Runs before the connect, so setting the initial state does not call postaviPrekidac.
            action->setChecked(ukljucen(izbor_.prekidaci(), id));
            connect(action, &QAction::toggled, this, [this, id](bool on) {
                izbor_.postaviPrekidac(id, on);
                // Only these two toggles take effect in the window at once. The other toggles are
                // only passed to the logic.
                if (id == "maksimizirajIzbFirme") on ? showMaximized() : showNormal();
                if (id == "skloniStareFirme") osvjezi();
            });
        } else if (komanda.komanda == "Ažuriranje firmi-korisnika") {
            connect(action, &QAction::triggered, this, [this] { spisakFirmi(false); });
        } else if (komanda.komanda == "Definiši kada je firma \"stara\"") {
            connect(action, &QAction::triggered, this, [this] {
                izbor_.definisiStaruFirmu();
                osvjezi();
            });
        }
    }
}

void IzborFirmeView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    izbor_.FormActivate();
    setWindowTitle(QString::fromStdString(izbor_.caption()));
    // singleShot(0) waits for the event loop, so the window is maximized after the current show
    // has finished.
    if (izbor_.prekidaci().maksimizirajIzbFirme) QTimer::singleShot(0, this, [this] { showMaximized(); });
    osvjezi();
    // The starting focus follows the setting: the code field when choosing by typing is preferred,
    // otherwise the grid.
    if (izbor_.prekidaci().radijeBirajFirmuKucanjemSifre)
        sifra_->setFocus();
    else
        grid_->setFocus();
}

void IzborFirmeView::osvjezi() {
    const auto& rows = izbor_.redovi();
    // setRowCount trims or adds rows. Each setItem replaces the cell's old item, which the table
    // deletes.
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int row = static_cast<int>(r);
        grid_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(rows[r].naziv)));
        grid_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(rows[r].id)));
        grid_->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(rows[r].godina)));
    }
    // An empty message means there are companies to list. The notice and the "Nova firma" button
    // are then hidden.
    std::string empty = izbor_.porukaPraznogSpiska();
    prazno_->setText(asDialogText(empty));
    prazno_->setVisible(!empty.empty());
    novaFirma_->setVisible(!empty.empty());
    prikaziGodine();
}

void IzborFirmeView::prikaziGodine() {
    // A negative tekuciRed means no company is selected, and the grid's selection is left
    // unchanged.
    if (izbor_.tekuciRed() >= 0) grid_->selectRow(izbor_.tekuciRed());
    godina_->clear();
    for (const std::string& year : izbor_.godine())
        godina_->addItem(QString::fromStdString(year));
    // The combo is editable, so a stored year that is not in the list still shows as the edit
    // text.
    godina_->setCurrentText(QString::fromStdString(izbor_.godina));
    sifra_->setText(QString::fromStdString(izbor_.sifra));
}

void IzborFirmeView::spisakFirmi(bool novaFirma) {
    otvoriSpisakFirmi(izbor_.dm(), izbor_.prompt(), this, novaFirma);
    // The list is rebuilt afterwards: new and renamed companies show at once.
    izbor_.FormActivate();
    // FormActivate reloads the logic and osvjezi redraws from it, so the grid reflects the
    // companies as they now are.
    osvjezi();
}

void IzborFirmeView::nastavi() {
    // The current text is taken, so a typed year that is not in the list is passed on too.
    izbor_.godina = godina_->currentText().toStdString();
    izbor_.nastaviDalje();
    // For any result other than Ok the dialog stays open for another try.
    if (izbor_.rezultat() == shell::IzborRezultat::Ok) accept();
}

void IzborFirmeView::reject() {
    // The Cancel button, Esc and closing the window all go through reject, so odustani is called
    // on each of these paths.
    izbor_.odustani();
    QDialog::reject();
}

bool IzborFirmeView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sifra_ && event->type() == QEvent::FocusOut) {
        izbor_.sifra = sifra_->text().toStdString();
        // The typed code goes to the logic first. The true return of izlazIzSifreFirme keeps the
        // user in the field, and refocusing is deferred because focus is still moving while this
        // event is delivered.
        bool stay = izbor_.izlazIzSifreFirme();
        prikaziGodine();
        if (stay) QTimer::singleShot(0, sifra_, [this] { sifra_->setFocus(); });
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter runs nastavi and is consumed, so the grid does not also handle it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            nastavi();
            return true;
        }
        // Arrow keys move through the list; every other key is swallowed in the grid.
        bool navigation =
            key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp ||
            key->key() == Qt::Key_PageDown || key->key() == Qt::Key_Home || key->key() == Qt::Key_End ||
            key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape;
        if (!navigation) return true;
        // Navigation keys still reach the grid. The current row is read on the next event-loop
        // pass, after the grid has moved, and is then handed to the logic. This also happens for
        // Tab and Escape.
        QTimer::singleShot(0, this, [this] {
            izbor_.izaberiRed(grid_->currentRow());
            prikaziGodine();
        });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::ui
