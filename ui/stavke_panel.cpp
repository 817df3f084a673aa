/*
 * Provides the item part of a document window for either articles or services: a grid of the
 * items, the item buttons, and a group of fields bound to columns of the item data set. Field
 * edits are mapped to columns in vezana_, and their focus and key events go through eventFilter to
 * the entry and exit rules of StavkeDokumenta. Every command passes through komanda, which reports
 * failures and then notifies the form and promjena_. osvjezi applies the window's enabled states,
 * refills the grid and then calls prikaziPolja. The puni_ flag keeps the event handlers quiet
 * while code itself changes text, focus or the current row.
 */
#include "ui/stavke_panel.h"

#include "core/bosnian_number.h"
#include "core/datum.h"
#include "core/db/data_set.h"
#include "documents/brojevi_stavke.h"
#include "documents/kolone_stavki.h"
#include "documents/period_usluge.h"
#include "documents/postavke_dokumenta.h"
#include "documents/prozor_dokumenta.h"
#include "documents/stavke_dokumenta.h"
#include "shell/glavni_prozor.h"
#include "ui/keyboard.h"
#include "ui/okvir_pretrage_view.h"
#include "ui/pretraga_view.h"
#include "ui/sigurno.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace velmora::ui {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Numbers in the grid and the fields with a decimal comma; ids and dates as they are.
std::string prikaz(const db::Value& value, int decimale) {
    // A null value shows as an empty box or cell.
    if (value.isNull()) return {};
    // Only text that procitajBroj accepts is rewritten with the given number of decimals; anything
    // it refuses is shown unchanged.
    auto number = procitajBroj(value.asString());
    return number ? napisiBroj(*number, decimale) : value.asString();
}

} // namespace

// The layout stacks the grid, which takes the spare height, then the button row, then the field
// group. The order of the dodajPoljeStavke calls below fixes where each field sits.
StavkePanel::StavkePanel(shell::TForm1& forma, bool artikli, Prompt& prompt, std::function<void()> promjena,
                         QWidget* parent)
    : QWidget(parent), forma_(forma), artikli_(artikli), prompt_(prompt), promjena_(std::move(promjena)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    grupa_ = new QGroupBox(artikli_ ? "STAVKA - ARTIKAL" : "STAVKA - USLUGA", this);
    polja_ = new QGridLayout(grupa_);
    polja_->setContentsMargins(8, 4, 8, 4);
    polja_->setVerticalSpacing(3);
    // The search box is added first and with no column, so it takes row 0 and stays out of
    // vezana_. Its object name comes from the control enum so that osvjezi can match a focus
    // request against it.
    pretraga_ = dodajPolje(artikli_ ? "šifra artikla:" : "šifra usluge:", "");
    pretraga_->setObjectName(q(std::string(documents::imeKontrole(
        artikli_ ? documents::KontrolaProzora::pretragaArtikla : documents::KontrolaProzora::nazivUsluge))));
    naziv_ = new QLabel(grupa_);
    naziv_->setStyleSheet("font-weight: bold");
    // The item's name sits on row 0 to the right of the search box, across the three remaining
    // label/edit columns.
    polja_->addWidget(naziv_, 0, 3, 1, 3);
    // The fields go three to a row. For articles that gives masjed, brojpaketa and kolicina on row
    // 1, and the price and discounts on row 2.
    if (artikli_) {
        dodajPoljeStavke("masjed");
        dodajPoljeStavke("brojpaketa");
        dodajPoljeStavke("kolicina");
        dodajPoljeStavke("cijena");
        dodajPoljeStavke("popproc");
        dodajPoljeStavke("popust");
    } else {
        dodajPoljeStavke("brojpaketa");
        dodajPoljeStavke("kolicina");
        dodajPoljeStavke("cijena");
        dodajPoljeStavke("popproc");
        dodajPoljeStavke("popust");
        dodajPoljeStavke("datumOd", true);
        dodajPoljeStavke("datumDo", true);
        dodajPoljeStavke("izvedeno");
        dodajPoljeStavke("naplaceno");
    }
    statusCijene_ = new QLabel(grupa_);
    statusStanja_ = new QLabel(grupa_);
    nabavka_ = new QLabel(grupa_);
    uslovi_ = new QLabel(grupa_);
    uslovi_->setStyleSheet("color: navy");
    // The row count is read after all fields are placed, so the four status lines always fall
    // below the last field row.
    int row = polja_->rowCount();
    polja_->addWidget(statusCijene_, row, 0, 1, 6);
    polja_->addWidget(statusStanja_, row + 1, 0, 1, 6);
    polja_->addWidget(nabavka_, row + 2, 0, 1, 6);
    polja_->addWidget(uslovi_, row + 3, 0, 1, 6);
    // The period button exists only on the service panel, so period_ stays null for articles.
    // prikaziPolja touches it only in its service branch.
    if (!artikli_) {
        period_ = new QPushButton("prethodna fakturisanja", grupa_);
        polja_->addWidget(period_, row + 4, 0, 1, 2);
        connect(period_, &QPushButton::clicked, this, [this] {
            std::optional<db::ResultSet> rows;
            // If the query throws, sigurno shows the error and rows stays empty, so no list window
            // opens.
            sigurno(prompt_, [&] { rows = forma_.stavke().ranijeNaplateUsluge(); });
            if (!rows) return;
            QDialog list(this);
            list.setWindowTitle(q(documents::naslovPrethodnihFakturisanja));
            auto* table = new QTableWidget(static_cast<int>(rows->size()),
                                           static_cast<int>(rows->columns().size()), &list);
            for (std::size_t c = 0; c < rows->columns().size(); ++c)
                table->setHorizontalHeaderItem(static_cast<int>(c),
                                               new QTableWidgetItem(q(rows->columns()[c].name)));
            for (std::size_t r = 0; r < rows->size(); ++r)
                for (std::size_t c = 0; c < rows->columns().size(); ++c)
                    table->setItem(static_cast<int>(r), static_cast<int>(c),
                                   new QTableWidgetItem(q(rows->rows()[r][c].asString())));
            table->setEditTriggers(QAbstractItemView::NoEditTriggers);
            (new QVBoxLayout(&list))->addWidget(table);
            list.resize(700, 300);
            list.exec();
        });
    }

    nova_ = new QPushButton("nova stavka", this);
    nova_->setObjectName("novaStavka");
    ispravi_ = new QPushButton("ispravi stavku", this);
    ispravi_->setObjectName("ispraviStavku");
    otkazi_ = new QPushButton("otkaži unos/ispravku", this);
    otkazi_->setObjectName("otkaziStavku");
    potvrdi_ = new QPushButton("potvrdi unos", this);
    potvrdi_->setObjectName("potvrdiStavku");
    // The button lambdas keep the reference returned here and call the article or service variant
    // according to artikli_.
    documents::StavkeDokumenta& stavke = forma_.stavke();
    connect(nova_, &QPushButton::clicked, this, [this, &stavke] {
        komanda([&] { artikli_ ? stavke.novaStavkaArtikla() : stavke.novaStavkaUsluge(); });
    });
    connect(ispravi_, &QPushButton::clicked, this, [this, &stavke] {
        komanda([&] { artikli_ ? stavke.ispraviStavkuArtikla() : stavke.ispraviStavkuUsluge(); });
    });
    connect(otkazi_, &QPushButton::clicked, this, [this, &stavke] {
        komanda([&] { artikli_ ? stavke.otkaziStavkuArtikla() : stavke.otkaziStavkuUsluge(); });
    });
    connect(potvrdi_, &QPushButton::clicked, this, [this, &stavke] {
        // The field that still holds focus is run through its exit rule first, so a value typed
        // there reaches the item before it is confirmed. A focused widget that is not a line edit
        // casts to null, and izlaz then does nothing. The result of izlaz is not checked here.
        if (QWidget* focused = focusWidget()) izlaz(qobject_cast<QLineEdit*>(focused));
        komanda([&] { artikli_ ? stavke.potvrdiStavkuArtikla() : stavke.potvrdiStavkuUsluge(); });
    });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {nova_, ispravi_, otkazi_, potvrdi_}) {
        buttons->addWidget(button);
        button->setAutoDefault(true); // Enter on a focused button presses it
    }
    buttons->addStretch();
    // After the last item field Enter reaches "potvrdi unos" before "otkaži unos/ispravku".
    QWidget::setTabOrder(potvrdi_, otkazi_);

    grid_ = new QTableWidget(this);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    grid_->installEventFilter(this);
    // Each change of row moves the data set cursor to the same record by stepping from the first
    // one. For example, row 2 means first, then next twice. Changes made while puni_ is set, or to
    // row -1, leave the cursor alone.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (puni_ || row < 0) return;
        db::DataSet& set = artikli_ ? forma_.stavke().artikli() : forma_.stavke().usluge();
        set.first();
        for (int i = 0; i < row; ++i)
            set.next();
    });
    connect(grid_, &QTableWidget::customContextMenuRequested, this, [this, &stavke](const QPoint& at) {
        // The delete and reverse menu opens only while the window is browsing.
        if (forma_.dokument().stanje() != documents::StanjeProzora::laviranje) return;
        QMenu menu(this);
        QAction* brisi = menu.addAction("briši stavku");
        // Only articles can be reversed. The chosen check matters because a dismissed menu returns
        // null, and for services storniraj is also null, so null would otherwise match it.
        QAction* storniraj = artikli_ ? menu.addAction("storniraj stavku") : nullptr;
        QAction* chosen = menu.exec(grid_->viewport()->mapToGlobal(at));
        if (chosen == brisi)
            komanda([&] {
                stavke.brisiStavku(artikli_ ? documents::StranicaStavki::artikli
                                            : documents::StranicaStavki::usluge);
            });
        else if (chosen && chosen == storniraj)
            komanda([&] { stavke.stornirajStavku(); });
    });
    // At least a few item lines stay in view while the look-up list is open.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // The minimum height is the header, three rows and both frame edges. For example, a 24 px
    // header, 20 px rows and a 1 px frame give 24 + 60 + 2 = 86 px.
    grid_->setMinimumHeight(grid_->horizontalHeader()->sizeHint().height() +
                            3 * grid_->verticalHeader()->defaultSectionSize() + 2 * grid_->frameWidth());
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    layout->addWidget(grupa_);
}

// The label text for the column comes from natpisPoljaStavke.
QLineEdit* StavkePanel::dodajPoljeStavke(const std::string& kolona, bool datum) {
    return dodajPolje(q(documents::natpisPoljaStavke(kolona)), kolona, datum);
}

QLineEdit* StavkePanel::dodajPolje(const QString& natpis, const std::string& kolona, bool datum) {
    // The position comes from how many fields are already bound. Index 3 gives row 2, label column
    // 0 and edit column 1. The search box is never counted, because it is not added to vezana_,
    // and it is placed at row 0 instead.
    int index = static_cast<int>(vezana_.size());
    int row = 1 + index / 3, column = (index % 3) * 2;
    if (kolona.empty()) row = 0, column = 0;
    auto* label = new QLabel(natpis, grupa_);
    auto* edit = new QLineEdit(grupa_);
    if (!kolona.empty()) edit->setObjectName(q(kolona));
    // No input mask on a date: "13.12.2026" is typed as well as "13.12.26".
    if (datum) edit->setMaxLength(12);
    // Enter leaves the quantity only when it holds a number; the article search box has the
    // look-up's own rule.
    if (kolona == "kolicina" || (kolona.empty() && artikli_)) postaviVlastitiEnter(edit);
    // Every field, the search box included, reports its focus and key events to eventFilter.
    edit->installEventFilter(this);
    polja_->addWidget(label, row, column);
    // The search box takes two columns, for a whole barcode; the others a number's width.
    if (kolona.empty())
        polja_->addWidget(edit, row, column + 1, 1, 2);
    else
        polja_->addWidget(edit, row, column + 1);
    edit->setMinimumWidth(kolona.empty() ? 150 : 70);
    if (!kolona.empty()) {
        // Only column-bound fields are registered, so izlaz and prikaziPolja deal with the search
        // box separately. natpisi_ lets prikaziPolja relabel or hide a field's label by column
        // name.
        vezana_[edit] = {edit, kolona, datum};
        natpisi_[kolona] = label;
    }
    return edit;
}

// Both field sets include brojpaketa, so the callback always has an edit to focus once the look-up
// has chosen an article. Until this is called okvirPretrage_ is null, and the article search does
// nothing.
void StavkePanel::ukljuciPretragu(db::Connection& konekcija, const std::string& tabelaArtikala) {
    QLineEdit* brojPaketa = nullptr;
    for (auto& [edit, polje] : vezana_)
        if (polje.kolona == "brojpaketa") brojPaketa = edit;
    okvirPretrage_ = new OkvirPretrageView(
        *pretraga_, forma_.stavke(), konekcija, tabelaArtikala, prompt_,
        [this, brojPaketa] { brojPaketa->setFocus(); }, grupa_);
    // The look-up frame takes column 6, beside the first five rows of the field group.
    polja_->addWidget(okvirPretrage_, 0, 6, 5, 1);
}

void StavkePanel::ukljuciDodavanje(catalogue::OtvaracKataloga otvori) {
    otvarac_ = std::move(otvori);
    // The context menu of the item's controls.
    for (QLineEdit* edit : grupa_->findChildren<QLineEdit*>()) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QLineEdit::customContextMenuRequested, this, [this, edit](const QPoint& at) {
            // The standard menu is owned by the caller, so unique_ptr deletes it when the lambda
            // returns.
            std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
            menu->addSeparator();
            QAction* trazi = menu->addAction(artikli_ ? "traži artikal" : "traži uslugu");
            QAction* dodaj = menu->addAction(artikli_ ? "dodaj novi artikal" : "dodaj novu uslugu");
            QAction* izabrano = menu->exec(edit->mapToGlobal(at));
            if (izabrano == dodaj)
                dodajUKatalog();
            else if (izabrano == trazi)
                this->trazi();
        });
    }
}

void StavkePanel::dodajUKatalog() {
    // Without an opener, neither the menu item nor Ctrl+N adds anything.
    if (!otvarac_) return;
    documents::StavkeDokumenta& stavke = forma_.stavke();
    komanda([&] { artikli_ ? stavke.dodajNoviArtikal(otvarac_) : stavke.dodajNovuUslugu(otvarac_); });
}

void StavkePanel::trazi() {
    // Articles are searched by the look-up frame. Services open a search dialog over konekcija_,
    // and without a connection nothing happens.
    if (artikli_) {
        if (okvirPretrage_) okvirPretrage_->traziArtikal();
        return;
    }
    if (!konekcija_) return;
    bool izabrana = false;
    komanda([&] {
        const auto postavke = forma_.stavke().pretragaUsluge();
        // An empty search setting from the items means no search dialog is opened.
        if (!postavke) return;
        catalogue::TFPretraga pretraga(*konekcija_, *postavke);
        PretragaView prozor(pretraga, this);
        if (prozor.exec() != QDialog::Accepted) return;
        forma_.stavke().postaviUslugu(pretraga.id());
        izabrana = true;
    });
    // The fields are redrawn whether or not a service was chosen, but focus moves to the package
    // count only after a choice.
    prikaziPolja();
    if (!izabrana) return;
    for (auto& [edit, polje] : vezana_)
        if (polje.kolona == "brojpaketa") edit->setFocus();
}

// The form and promjena_ are notified even when the action threw, so the window shows whatever
// state a failed step left behind.
void StavkePanel::komanda(const std::function<void()>& akcija) {
    sigurno(prompt_, akcija);
    forma_.dokumentPromijenjen();
    promjena_();
}

// Returns false only when izlazIzPolja refuses a bound field's text. A null edit, the search box
// and unbound edits are always accepted.
bool StavkePanel::izlaz(QLineEdit* edit) {
    if (!edit) return true;
    documents::StavkeDokumenta& stavke = forma_.stavke();
    const documents::StranicaStavki stranica =
        artikli_ ? documents::StranicaStavki::artikli : documents::StranicaStavki::usluge;
    if (edit == pretraga_ && okvirPretrage_) {
        db::DataSet& set = artikli_ ? stavke.artikli() : stavke.usluge();
        // Outside insert or edit, leaving the article search box does nothing.
        if (set.state() != db::DataSetState::Insert && set.state() != db::DataSetState::Edit) return true;
        QWidget* novi = QApplication::focusWidget();
        // The flag is true when focus goes nowhere, stays on the search box, or moves to the
        // confirm or cancel button.
        okvirPretrage_->izlaz(!novi || novi == pretraga_ || novi == potvrdi_ || novi == otkazi_);
    } else if (edit == pretraga_) {
        // On the service panel the search box text is passed as the service code.
        stavke.izlazIzSifre(stranica, pretraga_->text().toStdString());
    } else if (auto it = vezana_.find(edit); it != vezana_.end()) {
        return stavke.izlazIzPolja(stranica, it->second.kolona, edit->text().toStdString());
    }
    return true;
}

bool StavkePanel::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // All field handling is skipped while puni_ is set, so text and focus changes made by
    // prikaziPolja or osvjezi never run the item rules.
    if (edit && !puni_) {
        if (event->type() == QEvent::FocusIn && artikli_ && vezana_.count(edit) &&
            vezana_[edit].kolona == "brojpaketa") {
            // Entering the package count takes the chosen article over.
            bool izabran = false;
            // If ulazUBrojPaketa throws or returns false, focus goes back to the search box.
            sigurno(prompt_, [&] { izabran = forma_.stavke().ulazUBrojPaketa(); });
            if (!izabran) pretraga_->setFocus();
            prikaziPolja();
        } else if (event->type() == QEvent::FocusOut) {
            bool prihvaceno = true;
            // An exception leaves prihvaceno true, so after the message the fields are redrawn
            // from the data set.
            sigurno(prompt_, [&] { prihvaceno = izlaz(edit); });
            if (!prihvaceno) {
                // A refused number or date stays in its box to be corrected.
                QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
                return QWidget::eventFilter(watched, event);
            }
            prikaziPolja();
        } else if (!artikli_ &&
                   (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
                   static_cast<QKeyEvent*>(event)->keyCombination() ==
                       QKeyCombination(Qt::ControlModifier, Qt::Key_N) &&
                   forma_.dokument().stanje() == documents::StanjeProzora::stavke) {
            // Ctrl+N while a service item is entered adds a service instead of a new item.
            event->accept();
            // The ShortcutOverride is accepted so the window's own Ctrl+N shortcut does not take
            // the key. The KeyPress that follows then adds a service. This applies only while the
            // window is in item entry.
            if (event->type() == QEvent::KeyPress) dodajUKatalog();
            return true;
        } else if (!artikli_ && event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->keyCombination() ==
                       QKeyCombination(Qt::ControlModifier, Qt::Key_F)) {
            // Ctrl+F in any service field opens the service search.
            trazi();
            return true;
        } else if (event->type() == QEvent::KeyPress && vezana_.count(edit) &&
                   vezana_[edit].kolona == "kolicina") {
            auto* key = static_cast<QKeyEvent*>(event);
            // Enter leaves the quantity only when it holds a number other than 0.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Shift+Enter always moves backward. Plain Enter moves forward only when
                // kolicinaPropusta accepts the text. The key is consumed either way, so it never
                // presses a default button.
                const bool nazad = key->modifiers() & Qt::ShiftModifier;
                if (nazad || documents::kolicinaPropusta(edit->text().toStdString())) fokusDalje(edit, nazad);
                return true;
            }
        }
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the grid edits the current item, but only while "ispravi stavku" is enabled.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && ispravi_->isEnabled()) {
            ispravi_->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The headers are rebuilt every time. The rows are filled only when the item is not being entered
// or edited, so the cursor is never moved off a record in progress and the grid keeps its previous
// rows.
void StavkePanel::napuniMrezu() {
    documents::StavkeDokumenta& stavke = forma_.stavke();
    db::DataSet& set = artikli_ ? stavke.artikli() : stavke.usluge();
    const int zaokruzenje = forma_.dokument().postavke().zaokruzenje;
    const auto kolone =
        artikli_ ? documents::koloneArtikala(zaokruzenje, forma_.dokument().izgled().nabavnaVrijednost)
                 : documents::koloneUsluga(zaokruzenje);
    grid_->setColumnCount(static_cast<int>(kolone.size()));
    QStringList titles;
    for (const documents::KolonaStavki& kolona : kolone)
        titles << q(kolona.naslov);
    grid_->setHorizontalHeaderLabels(titles);
    // The name takes the room; the other columns are as wide as their headings and numbers.
    for (int c = 0; c < grid_->columnCount(); ++c)
        grid_->horizontalHeader()->setSectionResizeMode(c, c == 1 ? QHeaderView::Stretch
                                                                  : QHeaderView::ResizeToContents);
    if (set.state() == db::DataSetState::Insert || set.state() == db::DataSetState::Edit) return;
    grid_->setRowCount(static_cast<int>(set.recordCount()));
    int row = 0;
    for (set.first(); !set.eof(); set.next(), ++row)
        for (std::size_t c = 0; c < kolone.size(); ++c) {
            auto* item = new QTableWidgetItem(
                q(documents::tekstCelije(set.field(kolone[c].polje), kolone[c].decimale)));
            // A column with decimale of 0 or more is numeric and aligned right. A negative value
            // marks a text column.
            if (kolone[c].decimale >= 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(row, static_cast<int>(c), item);
        }
    // The cursor is left on the last record to match the selected last row. The selection does not
    // move the cursor, because osvjezi keeps puni_ set around this call.
    set.last();
    if (set.recordCount() > 0) grid_->selectRow(static_cast<int>(set.recordCount()) - 1);
}

void StavkePanel::prikaziPolja() {
    // puni_ is set so that the setText, visibility and enabled changes below trigger none of the
    // item rules.
    puni_ = true;
    documents::StavkeDokumenta& stavke = forma_.stavke();
    db::DataSet& set = artikli_ ? stavke.artikli() : stavke.usluge();
    bool uUnosu = set.state() == db::DataSetState::Insert || set.state() == db::DataSetState::Edit;
    const int cijenaDecimala = documents::decimaleCijene(forma_.dokument().postavke().zaokruzenje);
    for (auto& [edit, polje] : vezana_) {
        const db::Value value = set.field(polje.kolona);
        std::string text;
        // Outside insert or edit every bound field is blank. Dates take the short form of Datum,
        // the package count shows raw, the price uses decimaleCijene of the rounding setting,
        // masjed uses 4 decimals and the rest use 2.
        if (!uUnosu || value.isNull())
            text.clear();
        else if (polje.datum)
            text = Datum::izSql(value.asString()).kratko();
        else if (polje.kolona == "brojpaketa")
            text = value.asString();
        else
            text =
                prikaz(value, polje.kolona == "cijena" ? cijenaDecimala : (polje.kolona == "masjed" ? 4 : 2));
        edit->setText(q(text));
    }
    if (artikli_) {
        // Text the user typed stays until the item changes state or an article is chosen.
        if (!okvirPretrage_ || !pretraga_->isModified()) pretraga_->setText(q(stavke.tekstPretrage()));
        naziv_->setText(uUnosu ? q(set.field("nazivArtikla").asString()) : QString());
        const documents::NatpisiArtikla& natpisi = stavke.natpisi();
        // The masjed label and edit are shown or hidden together, as natpisi decides. The package
        // count, quantity and price labels are renamed from the same natpisi.
        natpisi_["masjed"]->setVisible(natpisi.masjedVidljivo);
        for (auto& [edit, polje] : vezana_)
            if (polje.kolona == "masjed") edit->setVisible(natpisi.masjedVidljivo);
        natpisi_["brojpaketa"]->setText(q(natpisi.brojPaketa));
        natpisi_["kolicina"]->setText(q(natpisi.kolicina));
        natpisi_["cijena"]->setText(q(natpisi.cijena));
        nabavka_->setVisible(stavke.zadnjaNabavkaVidljiva());
        nabavka_->setText("zadnja nabavka: " + q(set.field("ncijena").asString()) +
                          "   % marže: " + q(stavke.marza()));
        const auto& uslovi = stavke.uslovi();
        uslovi_->setVisible(uslovi.has_value());
        if (uslovi)
            uslovi_->setText(q(documents::StavkeDokumenta::naslovUslova) + "  rabat: " +
                             q(uslovi->rabat.asString()) + "  cijenaBP: " + q(uslovi->cijenaBP.asString()) +
                             "  cijena+PDV: " + q(uslovi->cijena.asString()));
    } else {
        // During entry the service search box shows the service id. Outside entry it is empty.
        if (uUnosu)
            pretraga_->setText(q(set.field("uslugaid").asString()));
        else
            pretraga_->clear();
        naziv_->setText(uUnosu ? q(set.field("nazivUsluge").asString()) : QString());
        // The izvedeno and naplaceno fields appear only for a construction company, and each label
        // follows its edit.
        const bool gradjevinska = forma_.dokument().postavke().gradjevinskaFirma;
        for (const char* kolona : {"izvedeno", "naplaceno"}) {
            natpisi_[kolona]->setVisible(gradjevinska);
            for (auto& [edit, polje] : vezana_)
                if (polje.kolona == kolona) edit->setVisible(gradjevinska);
        }
        for (const char* kolona : {"datumOd", "datumDo"})
            natpisi_[kolona]->setEnabled(stavke.periodVidljiv());
        period_->setVisible(stavke.periodVidljiv());
        nabavka_->hide();
        uslovi_->hide();
    }
    // An empty status line takes no room.
    statusCijene_->setText(q(stavke.statusCijene()));
    statusCijene_->setVisible(!stavke.statusCijene().empty());
    statusStanja_->setText(q(stavke.statusStanja().tekst));
    statusStanja_->setVisible(!stavke.statusStanja().tekst.empty());
    statusStanja_->setStyleSheet(stavke.statusStanja().bezZalihe ? "color: magenta" : "");
    // The discount fields can be typed only when discounts are open; otherwise they are
    // disabled and take no focus.
    for (auto& [edit, polje] : vezana_)
        if (polje.kolona == "popproc" || polje.kolona == "popust")
            edit->setEnabled(forma_.dokument().postavke().otvorenPopust);
    puni_ = false;
}

void StavkePanel::osvjezi(documents::KontrolaProzora fokus) {
    // puni_ covers the changes to enabled states and the grid refill, so focus leaving a field as
    // it is disabled, or a new current row, runs no item rules. Clearing the modified flag first
    // lets prikaziPolja replace the search box text.
    puni_ = true;
    pretraga_->setModified(false);
    const documents::IzgledProzora& izgled = forma_.dokument().izgled();
    grupa_->setEnabled(izgled.grupaStavki);
    grupa_->setVisible(izgled.grupaStavkiVidljiva);
    grid_->setEnabled(izgled.mrezaStavki);
    nova_->setEnabled(izgled.novaStavka);
    ispravi_->setEnabled(izgled.ispraviStavku);
    otkazi_->setEnabled(izgled.otkaziStavku);
    potvrdi_->setEnabled(izgled.potvrdiStavku);
    napuniMrezu();
    puni_ = false;
    // puni_ is cleared before this call, because prikaziPolja sets and clears it itself.
    prikaziPolja();
    // A focus request for the search box also makes the look-up show its search manner, and
    // selects the whole text so that typing replaces it.
    if (fokus == documents::KontrolaProzora::novaStavka)
        nova_->setFocus();
    else if (fokus == documents::kontrolaPoImenu(pretraga_->objectName().toStdString())) {
        if (okvirPretrage_) okvirPretrage_->prikaziNacin();
        pretraga_->setFocus();
        pretraga_->selectAll();
    }
}

} // namespace velmora::ui
