/*
 * Shows a catalogue's logic (catalogue::TFormAzTab) as a modal dialog made of a top row of entry
 * buttons, a read-only grid of the rows, and an edit panel with one control per unhidden data
 * column. The logic owns the data set and every decision, while the view enables its controls from
 * kontrole(), fills the grid and fields from the data set, and writes typed text back through
 * upisiTekst. Most actions go through komanda, which runs the logic call inside sigurno and then
 * osvjezi, which rebuilds the buttons, grid and fields. Refused text is tracked in odbijenoPolje_
 * and odbijeno_, so it stays in its box and is reported once. prikaziKatalog and otvaracKataloga
 * open catalogues; the latter opens them in pick mode and returns the chosen id.
 */
#include "ui/az_tab_view.h"

#include "catalogue/popuni_kolonu.h"
#include "core/db/data_set.h"
#include "core/paths.h"
#include "documents/az_partner1.h"
#include "documents/katalozi.h"
#include "reports/stampa_liste.h"
#include "ui/az_partner_view.h"
#include "ui/dijalog_perioda_view.h"
#include "ui/na_ekranu.h"
#include "ui/panel_napretka.h"
#include "ui/popuni_kolonu_view.h"
#include "ui/sigurno.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora::ui {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QKeySequence tipkaPopunjavanja() {
    // Alt+R opens column filling, both from the grid and from its context menu.
    return QKeySequence(Qt::ALT | Qt::Key_R);
}

} // namespace

AzTabView::AzTabView(catalogue::TFormAzTab& logika, Prompt& prompt, QWidget* parent)
    : QDialog(parent), logika_(logika), prompt_(prompt) {
    setWindowTitle(q(logika_.naslov()));
    // Opened first: the edit panel is built from the columns of the data.
    sigurno(prompt_, [this] {
        if (!logika_.podaci().isOpen()) logika_.podaci().open();
    });
    auto* layout = new QVBoxLayout(this);
    gore_ = new QWidget(this);
    QWidget* gore = gore_;
    auto* dugmad = new QHBoxLayout(gore);
    potvrdi_ = new QPushButton("Potvrdi unos", gore);
    dodaj_ = new QPushButton("Dodaj/nova", gore);
    ispravka_ = new QPushButton("Ispravka", gore);
    otkazi_ = new QPushButton("Otkaži unos/ispravku", gore);
    vratiSe_ = new QPushButton("vrati se na prethodni unos", gore);
    for (QPushButton* dugme : {potvrdi_, dodaj_, ispravka_, otkazi_, vratiSe_})
        dugmad->addWidget(dugme);
    dugmad->addStretch();
    // The button is shown only when the window was opened to pick a row.
    vratiSe_->setVisible(logika_.izbor());
    gore->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(gore);

    // The list and the edit panel share the height: on a small screen the panel scrolls
    // and the list keeps rows to choose from.
    auto* dijelovi = new QSplitter(Qt::Vertical, this);
    dijelovi->setChildrenCollapsible(false);
    mreza_ = new QTableWidget(dijelovi);
    mreza_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mreza_->setSelectionBehavior(QAbstractItemView::SelectRows);
    mreza_->setSelectionMode(QAbstractItemView::SingleSelection);
    mreza_->verticalHeader()->hide();
    mreza_->horizontalHeader()->setStretchLastSection(true);
    mreza_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Six default row heights, so the splitter never squeezes the grid below a few rows.
    mreza_->setMinimumHeight(mreza_->verticalHeader()->defaultSectionSize() * 6);

    panel_ = new QGroupBox("Podaci o stavci");
    // The panel's controls come from the data set's columns, which is why the data is opened just
    // above.
    napraviPolja(panel_);
    // The grid is disabled while a row is entered: the panel offers the commands meant for that.
    panel_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(panel_, &QWidget::customContextMenuRequested, this, &AzTabView::kontekstniMeniPanela);
    dijelovi->addWidget(mreza_);
    dijelovi->addWidget(klizniOkvir(panel_, dijelovi));
    dijelovi->setStretchFactor(0, 1);
    layout->addWidget(dijelovi, 1);
    ispodPanela_ = new QWidget(this);
    new QVBoxLayout(ispodPanela_);
    ispodPanela_->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ispodPanela_);
    for (const std::string& napomena : logika_.napomene()) {
        auto* tekst = new QLabel(q(napomena), this);
        tekst->setWordWrap(true);
        layout->addWidget(tekst);
    }
    status_ = new QLabel(this);
    layout->addWidget(status_);
    // The view owns the progress panel, and the logic is given only a reference to it.
    panelNapretka_ = std::make_unique<PanelNapretka>(*this);
    logika_.postaviPanelNapretka(*panelNapretka_);

    connect(dodaj_, &QPushButton::clicked, this, [this] { komanda([this] { logika_.dodaj(); }); });
    connect(ispravka_, &QPushButton::clicked, this, [this] { komanda([this] { logika_.ispravi(); }); });
    connect(otkazi_, &QPushButton::clicked, this, [this] { komanda([this] { logika_.otkazi(); }); });
    connect(potvrdi_, &QPushButton::clicked, this, [this] {
        // A refused text stays in its field: the window is not refreshed over it.
        if (upisiPolja()) komanda([this] { logika_.potvrdi(); });
    });
    connect(vratiSe_, &QPushButton::clicked, this, [this] {
        // Not routed through komanda: the dialog closes, and done then calls the logic's zatvori.
        logika_.vratiSe();
        accept();
    });
    connect(mreza_, &QTableWidget::currentCellChanged, this, [this](int red, int, int, int) {
        if (puni_ || red < 0) return;
        db::DataSet& podaci = logika_.podaci();
        podaci.first();
        for (int i = 0; i < red; ++i)
            podaci.next();
        prikaziPolja();
    });
    connect(mreza_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int kolona) {
        // The Shift state is read when the header is clicked and passed to sortiraj with the
        // column's data name.
        const bool shift = QApplication::keyboardModifiers() & Qt::ShiftModifier;
        // Grid columns follow koloneMreze_, so a section index outside it has no column name.
        if (kolona < 0 || kolona >= static_cast<int>(koloneMreze_.size())) return;
        const std::string ime = koloneMreze_[kolona];
        komanda([&] { logika_.sortiraj(ime, shift); });
    });
    connect(mreza_, &QTableWidget::customContextMenuRequested, this, &AzTabView::kontekstniMeni);
    mreza_->installEventFilter(this);
    connect(gore, &QWidget::customContextMenuRequested, this, [this, gore](const QPoint& mjesto) {
        QMenu meni(this);
        QAction* snimi = meni.addAction("snimi tabelu u fajl");
        QAction* ucitaj = meni.addAction("učitaj tabelu iz fajla");
        QAction* izabrano = meni.exec(gore->mapToGlobal(mjesto));
        if (izabrano == snimi)
            komanda([this] { logika_.snimiTabelu(); });
        else if (izabrano == ucitaj)
            komanda([this] { logika_.ucitajTabelu(); });
    });

    // The grid is filled before a pick-mode window starts its new row, which it cannot show.
    napuniMrezu();
    // FormShow runs after the grid is filled. osvjezi then shows whatever state FormShow left, for
    // example a new row.
    sigurno(prompt_, [this] { logika_.FormShow(); });
    osvjezi();
    smjestiNaEkran(*this, QSize(900, 600));
}

void AzTabView::napraviPolja(QGroupBox* panel) {
    // Descriptions are keyed by column name so each data column can find its own. Columns without
    // a description become plain line edits.
    std::map<std::string, catalogue::OpisPolja> opisi;
    for (catalogue::OpisPolja& opis : logika_.opisiPolja())
        opisi[opis.kolona] = std::move(opis);
    auto* polja = new QGridLayout(panel);
    int index = 0;
    for (const db::Column& kolona : logika_.podaci().columns()) {
        const catalogue::OpisPolja opis =
            opisi.count(kolona.name) ? opisi[kolona.name] : catalogue::OpisPolja{kolona.name, {}, {}};
        // Set from whether id has a description at all, even a hidden one, because idSeKuca
        // depends on it.
        if (kolona.name == "id") idOpisan_ = opisi.count("id") > 0;
        if (opis.skriveno) continue;
        Polje polje;
        if (opis.kvacica) {
            auto* kvacica = new QCheckBox(panel);
            // A check box stands for the text "da" when ticked and "ne" otherwise. Any other text
            // shows as unticked.
            polje = {kvacica, [kvacica] { return QString(kvacica->isChecked() ? "da" : "ne"); },
                     [kvacica](const QString& t) { kvacica->setChecked(t == "da"); }};
        } else if (!opis.izbori.empty()) {
            auto* izbor = new QComboBox(panel);
            for (const auto& [prikaz, vrijednost] : opis.izbori)
                izbor->addItem(q(prikaz), q(vrijednost));
            // The combo stores the stored value as item data. A value that is not among the
            // choices makes findData return -1, which clears the selection.
            polje = {izbor, [izbor] { return izbor->currentData().toString(); },
                     [izbor](const QString& t) { izbor->setCurrentIndex(izbor->findData(t)); }};
        } else {
            auto* edit = new QLineEdit(panel);
            // Only line edits get the filter, which checks their focus-out and each typed
            // character.
            edit->installEventFilter(this);
            polje = {edit, [edit] { return edit->text(); }, [edit](const QString& t) { edit->setText(t); }};
        }
        polje.kontrola->setObjectName(q(kolona.name));
        const std::string natpis = logika_.natpisPolja(kolona.name);
        polje.natpis = new QLabel(q(natpis), panel);
        // A long caption wraps instead of squeezing the fields of its row to nothing.
        polje.natpis->setWordWrap(true);
        polje.natpis->setMaximumWidth(200);
        polje.kontrola->setMinimumWidth(110);
        // Three fields per grid row, each taking a caption column and a control column. For
        // example, index 4 goes to row 1, columns 2 and 3.
        polja->addWidget(polje.natpis, index / 3, (index % 3) * 2);
        polja->addWidget(polje.kontrola, index / 3, (index % 3) * 2 + 1);
        polja_[kolona.name] = std::move(polje);
        ++index;
    }
}

bool AzTabView::idSeKuca() const {
    // A generated id is not typed; a window whose id is typed starts at it or describes it.
    return idOpisan_ || logika_.poljeZaFokus() == "id";
}

void AzTabView::prikaziPoljeId() {
    auto it = polja_.find("id");
    if (it == polja_.end()) return;
    // The id field is shown only when it is typed, so a generated id never appears in the panel.
    const bool vidljivo = idSeKuca();
    it->second.natpis->setVisible(vidljivo);
    it->second.kontrola->setVisible(vidljivo);
}

void AzTabView::kontekstniMeni(const QPoint& mjesto) {
    QMenu meni(this);
    QAction* brisi = meni.addAction("briši stavku");
    QAction* kopiraj = meni.addAction("kopiraj stavku");
    QAction* popuni = meni.addAction(catalogue::TFormAzTab::stavkaPopunjavanja);
    popuni->setShortcut(tipkaPopunjavanja());
    // Delete and copy need the same state as Ispravka, and filling a column needs the grid to be
    // enabled.
    brisi->setEnabled(logika_.kontrole().ispravka);
    kopiraj->setEnabled(logika_.kontrole().ispravka);
    popuni->setEnabled(logika_.kontrole().mreza);
    std::vector<catalogue::KomandaProzora> vlastite = logika_.komande();
    std::map<QAction*, std::function<void()>> akcije;
    // Window-specific commands from the logic are appended to the menu. Commands marked
    // samoUPregledu are disabled while the grid is off.
    for (catalogue::KomandaProzora& k : vlastite) {
        QAction* akcija = meni.addAction(q(k.naziv));
        if (!k.tipka.empty()) akcija->setShortcut(QKeySequence(q(k.tipka)));
        akcija->setEnabled(!k.samoUPregledu || logika_.kontrole().mreza);
        akcije[akcija] = std::move(k.akcija);
    }
    QAction* izabrano = meni.exec(mreza_->viewport()->mapToGlobal(mjesto));
    if (izabrano == brisi)
        komanda([this] { logika_.brisi(); });
    else if (izabrano == kopiraj)
        komanda([this] { logika_.kopiraj(); });
    else if (izabrano == popuni)
        popuniKolonu(mreza_->columnAt(mjesto.x()) >= 0 ? mreza_->columnAt(mjesto.x())
                                                       : mreza_->currentColumn());
    else if (akcije.count(izabrano))
        pokreniVlastituKomandu(akcije[izabrano]);
}

void AzTabView::popuniKolonu(int kolona) {
    if (kolona < 0 || kolona >= static_cast<int>(koloneMreze_.size())) return;
    std::unique_ptr<catalogue::TFFillAndReplace> prozor;
    // The logic may return no window, in which case nothing opens, but the window is refreshed
    // anyway.
    sigurno(prompt_, [&] { prozor = logika_.popuniKolonu(koloneMreze_[static_cast<std::size_t>(kolona)]); });
    if (prozor) PopuniKolonuView(*prozor, prompt_, this).exec();
    osvjezi();
}

void AzTabView::kontekstniMeniPanela(const QPoint& mjesto) {
    QMenu meni(this);
    std::map<QAction*, std::function<void()>> akcije;
    for (catalogue::KomandaProzora& k : logika_.komande())
        if (!k.samoUPregledu) akcije[meni.addAction(q(k.naziv))] = std::move(k.akcija);
    if (akcije.empty()) return;
    QAction* izabrano = meni.exec(panel_->mapToGlobal(mjesto));
    if (akcije.count(izabrano)) pokreniVlastituKomandu(akcije[izabrano]);
}

void AzTabView::pokreniVlastituKomandu(const std::function<void()>& akcija) {
    // What is typed into the panel reaches the row first, so that the command keeps it.
    if (logika_.kontrole().panel && !upisiPolja()) return;
    komanda(akcija);
}

void AzTabView::dodajDugme(QPushButton* dugme) {
    auto* dugmad = static_cast<QHBoxLayout*>(gore_->layout());
    // count() - 1 inserts before the trailing stretch, so added buttons stay to the left of it.
    dugmad->insertWidget(dugmad->count() - 1, dugme);
}

bool AzTabView::pokreniKomanduZaTipku(const QKeySequence& tipka) {
    for (catalogue::KomandaProzora& k : logika_.komande()) {
        // The first command bound to the key wins. A grid-only command while the grid is off
        // reports the key as unused, so the caller goes on to its other keys.
        if (k.tipka.empty() || QKeySequence(q(k.tipka)) != tipka) continue;
        if (k.samoUPregledu && !logika_.kontrole().mreza) return false;
        pokreniVlastituKomandu(k.akcija);
        return true;
    }
    return false;
}

void AzTabView::dodajIspodPanela(QWidget* widget) {
    ispodPanela_->layout()->addWidget(widget);
}

QWidget* AzTabView::poljePanela(const std::string& kolona) const {
    auto it = polja_.find(kolona);
    return it == polja_.end() ? nullptr : it->second.kontrola;
}

void AzTabView::izlazIzPolja(QLineEdit* polje) {
    if (!logika_.kontrole().panel) return;
    bool prihvaceno = true;
    const std::string ime = polje->objectName().toStdString();
    // Only the box left: a refused text waiting in another box is told when that one is left.
    sigurno(prompt_, [&] { prihvaceno = upisiPolje(ime, polja_.at(ime)) && logika_.izlazIzPolja(ime); });
    if (!prihvaceno) {
        // A refused text stays in its field to be corrected; the row keeps its value.
        QTimer::singleShot(0, polje, [polje] { polje->setFocus(); });
        return;
    }
    prikaziPolja();
    osvjeziDodatke();
}

bool AzTabView::eventFilter(QObject* objekat, QEvent* dogadjaj) {
    if (dogadjaj->type() == QEvent::FocusOut) {
        if (auto* polje = qobject_cast<QLineEdit*>(objekat);
            polje && polja_.count(polje->objectName().toStdString()))
            izlazIzPolja(polje);
        // The focus-out is passed on after it is handled, so the box still loses focus normally.
        return QDialog::eventFilter(objekat, dogadjaj);
    }
    if (dogadjaj->type() != QEvent::KeyPress) return QDialog::eventFilter(objekat, dogadjaj);
    auto* tipka = static_cast<QKeyEvent*>(dogadjaj);
    const QString tekst = tipka->text();
    if (objekat == mreza_) {
        // Enter in the grid starts editing the current row, if editing is allowed.
        if ((tipka->key() == Qt::Key_Return || tipka->key() == Qt::Key_Enter) &&
            logika_.kontrole().ispravka) {
            ispravka_->click();
            return true;
        }
        if (QKeySequence(tipka->keyCombination()) == tipkaPopunjavanja()) {
            popuniKolonu(mreza_->currentColumn());
            return true;
        }
        if (pokreniKomanduZaTipku(QKeySequence(tipka->keyCombination()))) return true;
        // A single ASCII character goes to the logic, which reports whether it consumed it. An
        // unconsumed key reaches the grid as usual.
        if (tekst.size() == 1 && tekst[0].unicode() < 128) {
            bool odgovoreno = false;
            komanda([&] { odgovoreno = logika_.tipkaMreze(static_cast<char>(tekst[0].unicode())); });
            return odgovoreno;
        }
        return false;
    }
    auto* edit = qobject_cast<QLineEdit*>(objekat);
    // Only single ASCII characters typed into a line edit are offered to the logic. Anything else
    // passes through.
    if (!edit || tekst.size() != 1 || tekst[0].unicode() >= 128)
        return QDialog::eventFilter(objekat, dogadjaj);
    std::optional<std::string> novi;
    sigurno(prompt_, [&] {
        novi = logika_.znakUPolju(edit->objectName().toStdString(), edit->text().toStdString(),
                                  static_cast<char>(tekst[0].unicode()));
    });
    // No replacement lets the character be typed normally. A replacement is the box's whole new
    // text, and the key itself is swallowed.
    if (!novi) return false;
    edit->setText(q(*novi));
    return true;
}

void AzTabView::komanda(const std::function<void()>& akcija) {
    sigurno(prompt_, akcija);
    osvjezi();
}

void AzTabView::osvjezi() {
    // A command ran (confirmed, cancelled, a new row): every box shows the row again.
    odbijenoPolje_.clear();
    const catalogue::KontroleAzTab& k = logika_.kontrole();
    potvrdi_->setEnabled(k.potvrdi);
    dodaj_->setEnabled(k.dodaj);
    ispravka_->setEnabled(k.ispravka);
    otkazi_->setEnabled(k.otkazi);
    vratiSe_->setEnabled(k.vratiSe);
    panel_->setEnabled(k.panel);
    // The panel shows by its colour whether a row is being entered.
    panel_->setStyleSheet(k.panel ? "QGroupBox { background: #fff8dc; }" : "");
    mreza_->setEnabled(k.mreza);
    status_->setText(q(logika_.status()));
    napuniMrezu();
    prikaziPoljeId();
    prikaziPolja();
    const std::string prvo = logika_.poljeZaFokus();
    // k.fokus chooses the focus target. "panel" is honoured only if the logic's field exists in
    // the panel; otherwise focus falls back to Dodaj.
    if (k.fokus == "panel" && polja_.count(prvo))
        polja_[prvo].kontrola->setFocus();
    else if (k.fokus == "vratiSe")
        vratiSe_->setFocus();
    else
        dodaj_->setFocus();
}

void AzTabView::napuniMrezu() {
    db::DataSet& podaci = logika_.podaci();
    // Outside Browse the grid keeps its old rows. Walking the cursor would leave the row being
    // entered.
    if (podaci.state() != db::DataSetState::Browse) return;
    puni_ = true;
    const std::set<std::string> skrivene = logika_.skriveneKolone();
    koloneMreze_.clear();
    for (const db::Column& kolona : podaci.columns())
        if (!skrivene.count(kolona.name)) koloneMreze_.push_back(kolona.name);
    const auto& kolone = koloneMreze_;
    // Without an id column the cursor cannot be restored, so it returns to the first record after
    // filling.
    const db::Value tekuci = podaci.hasField("id") ? podaci.field("id") : db::Value::null();
    mreza_->clear();
    mreza_->setColumnCount(static_cast<int>(kolone.size()));
    QStringList naslovi;
    for (const std::string& kolona : kolone)
        naslovi << q(logika_.natpisPolja(kolona));
    mreza_->setHorizontalHeaderLabels(naslovi);
    mreza_->setRowCount(static_cast<int>(podaci.recordCount()));
    int red = 0, tekuciRed = 0;
    for (podaci.first(); !podaci.eof(); podaci.next(), ++red) {
        for (std::size_t c = 0; c < kolone.size(); ++c)
            mreza_->setItem(
                red, static_cast<int>(c),
                new QTableWidgetItem(q(logika_.prikazVrijednosti(kolone[c], podaci.field(kolone[c])))));
        // For example, if the saved id is the fifth record, tekuciRed is 4 and that row is
        // selected below.
        if (!tekuci.isNull() && podaci.field("id").asString() == tekuci.asString()) tekuciRed = red;
    }
    if (!tekuci.isNull())
        podaci.locate("id", tekuci);
    else
        podaci.first();
    if (red > 0) mreza_->selectRow(tekuciRed);
    mreza_->resizeColumnsToContents();
    puni_ = false;
}

void AzTabView::prikaziPolja() {
    db::DataSet& podaci = logika_.podaci();
    for (auto& [ime, polje] : polja_) {
        if (ime == odbijenoPolje_) continue; // its refused text stays to be corrected
        // An empty data set in Browse state has no record, so every field is cleared instead of
        // read.
        polje.pisi(podaci.isEmpty() && podaci.state() == db::DataSetState::Browse
                       ? QString()
                       : q(logika_.tekstPolja(ime)));
    }
}

bool AzTabView::upisiPolja() {
    for (auto& [ime, polje] : polja_)
        if (!upisiPolje(ime, polje)) return false;
    return true;
}

bool AzTabView::upisiPolje(const std::string& ime, Polje& polje) {
    // A generated id is never written from the panel.
    if (ime == "id" && !idSeKuca()) return true;
    const std::string tekst = polje.citaj().toStdString();
    // Unchanged text needs no call to the logic. It also clears a pending refusal for this box,
    // since the box again matches the row.
    if (tekst == logika_.tekstPolja(ime)) {
        if (odbijenoPolje_ == ime) odbijenoPolje_.clear();
        return true;
    }
    // Leaving a box both ends its editing and takes its focus: one refusal is told once.
    const bool vecOdbijeno = odbijeno_ == std::pair(ime, tekst);
    // The box keeps its text while its message is shown: the message takes the focus from
    // the window, and the box that had it is left meanwhile.
    const std::string cekalo = odbijenoPolje_ == ime ? std::string() : odbijenoPolje_;
    odbijenoPolje_ = ime;
    // Example: "x" typed in box A and refused sets odbijenoPolje_ to A and odbijeno_ to {A, "x"}.
    // A second leave of A with "x" in the same event-loop turn is refused without asking the logic
    // again. After an acceptance, a refusal pending in another box B (cekalo) is restored.
    if (!vecOdbijeno && logika_.upisiTekst(ime, tekst)) {
        odbijenoPolje_ = cekalo;
        return true;
    }
    odbijeno_ = {ime, tekst};
    // The repeat guard lasts only until the event loop runs again, so a later attempt with the
    // same text is checked afresh.
    QTimer::singleShot(0, this, [this] { odbijeno_.reset(); });
    QWidget* kontrola = polje.kontrola;
    QTimer::singleShot(0, kontrola, [kontrola] { kontrola->setFocus(); });
    return false;
}

void AzTabView::keyPressEvent(QKeyEvent* event) {
    const catalogue::KontroleAzTab& k = logika_.kontrole();
    // The keys reach this handler only when the widget with focus does not take them; the grid's
    // own keys are handled in eventFilter.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Ctrl+F falls through to the other keys when the focus is not in a partner box.
    if (ctrl && event->key() == Qt::Key_F && traziPartnera()) return;
    if (ctrl && event->key() == Qt::Key_N && k.dodaj)
        dodaj_->click();
    else if (ctrl && event->key() == Qt::Key_T && k.ispravka)
        komanda([this] { logika_.brisi(); });
    else if (event->key() == Qt::Key_F2 && k.ispravka)
        ispravka_->click();
    else if (event->key() == Qt::Key_F4 && k.ispravka)
        komanda([this] { logika_.kopiraj(); });
    else if (ctrl && event->key() == Qt::Key_P && k.mreza) // the rows as stored, not while one is entered
        stampaj();
    else if (pokreniKomanduZaTipku(QKeySequence(event->keyCombination())))
        return;
    else if (event->key() == Qt::Key_Escape && k.otkazi)
        otkazi_->click();
    else
        QDialog::keyPressEvent(event);
}

bool AzTabView::traziPartnera() {
    for (const auto& [kolona, polje] : polja_) {
        auto* kutija = qobject_cast<QLineEdit*>(polje.kontrola);
        // Only the focused line edit, and only if the logic marks its column as a partner field.
        if (!kutija || kutija != focusWidget() || !logika_.poljePartnera(kolona)) continue;
        // Its result is not checked, so the search runs even if a typed text was refused.
        upisiPolja();
        // The box loses the focus to the search window: that is no leaving of the box.
        const QSignalBlocker tiho(kutija);
        sigurno(prompt_, [&] { logika_.traziPartnera(otvaracPretrage(this), kutija->text().toStdString()); });
        // Only the fields and the extras are refreshed, not the grid, because the row is still in
        // entry.
        prikaziPolja();
        osvjeziDodatke();
        return true;
    }
    return false;
}

void AzTabView::stampaj() {
    sigurno(prompt_, [this] {
        // The list is written with the grid's visible columns and then opened with the system's
        // default application for the file.
        const std::filesystem::path fajl = reports::stampajListuKataloga(logika_, koloneMreze_, prompt_);
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(fajl.string())));
    });
    osvjezi();
}

void AzTabView::done(int result) {
    // done is reached by accept, reject and Esc alike, so the logic closes on every exit.
    sigurno(prompt_, [this] { logika_.zatvori(); });
    QDialog::done(result);
}

AzTabView::~AzTabView() = default;

int prikaziKatalog(catalogue::TFormAzTab& logika, Prompt& prompt, QWidget* roditelj) {
    // Partner logic gets the partner window with its details boxes, and every other catalogue gets
    // the plain window.
    if (auto* partneri = dynamic_cast<documents::TFormAzPartner1*>(&logika))
        return AzPartnerView(*partneri, prompt, roditelj).exec();
    return AzTabView(logika, prompt, roditelj).exec();
}

catalogue::OtvaracKataloga otvaracKataloga(TDataModule1& dm1, Prompt& prompt, QWidget* roditelj) {
    // dm1 and prompt are captured by reference, so they must outlive the returned opener; roditelj
    // is copied.
    return [&dm1, &prompt, roditelj](const std::string& dugme) -> std::optional<std::string> {
        const documents::OpisKataloga* opis = documents::katalogZaDugme(dugme);
        if (!opis) return std::nullopt;
        auto logika = documents::napraviKatalog(*opis, dm1, prompt);
        if (!logika) return std::nullopt;
        // Pick mode shows "vrati se na prethodni unos". The nested opener lets this catalogue open
        // further catalogues the same way.
        logika->postaviIzbor(true);
        logika->postaviOtvarac(otvaracKataloga(dm1, prompt, roditelj));
        // Any close other than Accepted, such as Esc or the close box, returns no id.
        if (prikaziKatalog(*logika, prompt, roditelj) != QDialog::Accepted) return std::nullopt;
        return logika->vraceniId();
    };
}

} // namespace velmora::ui
