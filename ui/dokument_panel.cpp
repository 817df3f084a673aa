/*
 * Shows one document's header fields, its two item pages (articles and services) and its totals
 * line, and passes what the user does to the document logic reached through forma_.dokument().
 * osvjezi fills every widget from the header data set and the layout flags. While it does so,
 * puni_ is set, so the tab-change and focus-out handlers do nothing. When a header field loses
 * focus, eventFilter has its text written back through upisiPolje and izlazIzPolja, then redraws
 * the fields the document may have filled in. Button and menu commands go through komanda, which
 * afterwards calls forma_.dokumentPromijenjen and the promjena_ callback.
 */
#include "ui/dokument_panel.h"

#include "catalogue/pretraga.h"
#include "core/bosnian_number.h"
#include "core/data_module.h"
#include "core/datum.h"
#include "core/db/data_set.h"
#include "core/prompt.h"
#include "documents/az_partner1.h"
#include "documents/dodavanje_partnera.h"
#include "documents/prozor_dokumenta.h"
#include "shell/glavni_prozor.h"
#include "ui/az_tab_view.h"
#include "ui/keyboard.h"
#include "ui/pretraga_view.h"
#include "ui/sigurno.h"
#include "ui/stavke_panel.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::ui {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// No input mask: a date is typed as "13.12.2026" as well as "13.12.26", and read by the
// one date reader when the field is left.
QLineEdit* datumskoPolje(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaximumWidth(90);
    // Twelve characters leave room for a four-digit-year date such as "13.12.2026", which is ten
    // characters long.
    edit->setMaxLength(12);
    return edit;
}

// A null value shows as an empty box; otherwise the SQL date text is parsed and shown in its short
// form.
std::string prikazDatuma(const db::Value& value) {
    return value.isNull() ? std::string() : Datum::izSql(value.asString()).kratko();
}

// A code-table drop-down: the row's name shown, its id as the item data.
void napuni(QComboBox* combo, db::DataSet& tabela, const char* naziv) {
    // The combo is cleared first, so refilling it on every refresh does not duplicate items. The
    // loop moves the data set's cursor and leaves it past the last row.
    combo->clear();
    for (tabela.first(); !tabela.eof(); tabela.next())
        combo->addItem(q(tabela.field(naziv).asString()), q(tabela.field("id").asString()));
}

void izaberi(QComboBox* combo, const db::Value& id) {
    // Ids are compared as strings because napuni stores them as strings. A null id clears the
    // choice, and an id that is not in the list also gives index -1 through findData.
    combo->setCurrentIndex(id.isNull() ? -1 : combo->findData(q(id.asString())));
}

} // namespace

DokumentPanel::DokumentPanel(shell::TForm1& forma, TDataModule1& dm1, TDMlokalni& radna, Prompt& prompt,
                             std::function<void()> promjena, QWidget* parent)
    : QWidget(parent), forma_(forma), dm1_(dm1), radna_(radna), prompt_(prompt),
      promjena_(std::move(promjena)) {
    // Compact enough for a 1366 x 768 screen: the title shares its line with the header
    // buttons, and the item page keeps the totals line in view with the look-up list open.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(3);
    auto* titleRow = new QHBoxLayout;
    naslov_ = new QLabel(this);
    naslov_->setStyleSheet("font-weight: bold; font-size: 12pt");
    reklamacija_ = new QLabel("REKLAMACIJA !", this);
    reklamacija_->setStyleSheet("color: red; font-weight: bold; font-size: 12pt");
    // This must run before the title-row loop below: napraviZaglavlje creates potvrdi_, otkazi_
    // and ispravi_, which are still nullptr before it.
    QWidget* zaglavlje = napraviZaglavlje();
    titleRow->addWidget(naslov_);
    titleRow->addSpacing(12);
    titleRow->addWidget(reklamacija_);
    titleRow->addStretch();
    for (QPushButton* button : {potvrdi_, otkazi_, ispravi_})
        titleRow->addWidget(button);
    layout->addLayout(titleRow);
    layout->addWidget(zaglavlje);
    // Stretch factor 1 gives the item pages all the spare height.
    layout->addWidget(napraviStavke(), 1);
    layout->addStretch(); // the totals stay at the bottom while the item pages are hidden
    // The purchase value on the left of the totals line, for the kinds that carry it.
    auto* totalsRow = new QHBoxLayout;
    nabavna_ = new QLabel(this);
    nabavna_->setObjectName("nabavnaVrijednost");
    nabavna_->setStyleSheet("font-weight: bold; color: navy");
    // Hidden until osvjezi shows it, and only for document kinds whose layout sets
    // nabavnaVrijednost.
    nabavna_->hide();
    ukupno_ = new QLabel(this);
    ukupno_->setObjectName("ukupno");
    ukupno_->setAlignment(Qt::AlignRight);
    ukupno_->setStyleSheet("font-weight: bold");
    totalsRow->addWidget(nabavna_);
    totalsRow->addStretch();
    totalsRow->addWidget(ukupno_);
    layout->addLayout(totalsRow);
    // Runs last because the menu hooks onto partner_ and sifraPartnera_, which napraviZaglavlje
    // creates.
    napraviMeniPartnera();
}

void DokumentPanel::napraviMeniPartnera() {
    meniPartnera_ = new QMenu(this);
    meniPartnera_->setObjectName("meniPartnera");
    connect(meniPartnera_->addAction("pretraživanje"), &QAction::triggered, this,
            [this] { pretraziPartnere(meniIzSifre_); });
    connect(meniPartnera_->addAction("dodaj novog partnera"), &QAction::triggered, this,
            [this] { dodajPartnera(); });
    for (QWidget* polje : std::initializer_list<QWidget*>{partner_, sifraPartnera_}) {
        polje->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(polje, &QWidget::customContextMenuRequested, this, [this, polje](const QPoint& mjesto) {
            // Set before exec, because exec blocks until an action runs, and that action reads the
            // flag.
            meniIzSifre_ = polje == sifraPartnera_;
            meniPartnera_->exec(polje->mapToGlobal(mjesto));
        });
    }
}

// From the code box, the document builds the search from the typed code. From the name box, a
// search over the partner table starts from the combo's current text.
void DokumentPanel::pretraziPartnere(bool izSifre) {
    traziPartnera(
        izSifre ? forma_.dokument().pretragaIzSifrePartnera(sifraPartnera_->text().toStdString())
                : catalogue::setPartner(dm1_.izvorTabele("partner"), partner_->currentText().toStdString()));
}

QWidget* DokumentPanel::napraviZaglavlje() {
    zaglavlje_ = new QGroupBox("ZAGLAVLJE DOKUMENTA", this);
    // A Maximum vertical policy keeps the header group from taking height away from the item
    // pages.
    zaglavlje_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* grid = new QGridLayout(zaglavlje_);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(3);
    vrsta_ = new QComboBox(zaglavlje_);
    // Object names carry meaning here. kontrolaPoImenu maps a field's name to its document
    // control, and kontrolaZaglavlja finds a field by name among the group's direct children, so
    // every header field must be parented directly to zaglavlje_.
    vrsta_->setObjectName("vrstaDokumenta");
    datum_ = datumskoPolje(zaglavlje_);
    datum_->setObjectName("datum");
    broj_ = new QLineEdit(zaglavlje_);
    broj_->setObjectName("broj");
    broj_->setMaxLength(15);
    natpisSifrePartnera_ = new QLabel(zaglavlje_);
    sifraPartnera_ = new QLineEdit(zaglavlje_);
    sifraPartnera_->setObjectName("sifraPartnera");
    sifraPartnera_->setMaximumWidth(80);
    partner_ = new QComboBox(zaglavlje_);
    partner_->setObjectName("partner");
    partner_->setMinimumWidth(280);
    postaviVlastitiEnter(partner_);
    mjesto_ = new QComboBox(zaglavlje_);
    mjesto_->setObjectName("mjestoIsporuke");
    // Editable, so a delivery place can be typed as well as picked from the partner's list.
    mjesto_->setEditable(true);
    mjesto_->lineEdit()->setMaxLength(80);
    datumIsporuke_ = datumskoPolje(zaglavlje_);
    datumIsporuke_->setObjectName("datumIsporuke");
    rokDana_ = new QLineEdit(zaglavlje_);
    rokDana_->setObjectName("rokDana");
    rokDana_->setMaximumWidth(50);
    rok_ = datumskoPolje(zaglavlje_);
    rok_->setObjectName("rok");
    placanje_ = new QComboBox(zaglavlje_);
    placanje_->setObjectName("nacinPlacanja");
    postaviVlastitiEnter(placanje_);
    opis_ = new QPlainTextEdit(zaglavlje_);
    opis_->setObjectName("opis");
    opis_->setFixedHeight(opis_->fontMetrics().lineSpacing() * 2 + 12); // two lines
    // Tab moves to the next field instead of inserting a tab character into the remark.
    opis_->setTabChangesFocus(true);
    kifId_ = new QLineEdit(zaglavlje_);
    kifId_->setObjectName("kifId");
    kifId_->setMaximumWidth(40);
    kifRbr_ = new QLineEdit(zaglavlje_);
    kifRbr_->setObjectName("kifRbr");
    kifRbr_->setMaximumWidth(70);
    natura_ = new QLineEdit(zaglavlje_);
    natura_->setObjectName("iznosUNaturi");
    natura_->setMaximumWidth(90);
    naturaNatpis_ = new QLabel("iznos u naturi:", zaglavlje_);

    auto* rokRow = new QHBoxLayout;
    rokRow->setSpacing(6);
    rokRow->addWidget(new QLabel("ROK:", zaglavlje_));
    rokRow->addWidget(rokDana_);
    rokRow->addWidget(new QLabel("dana", zaglavlje_));
    rokRow->addWidget(rok_);
    rokRow->addStretch();
    // The KIF number and the amount in kind beside the remark, in the remark's two lines.
    auto* kifBox = new QGridLayout;
    kifBox->setVerticalSpacing(2);
    kifBox->setHorizontalSpacing(6);
    kifBox->addWidget(new QLabel("KIF ID,", zaglavlje_), 0, 0);
    kifBox->addWidget(kifId_, 0, 1);
    kifBox->addWidget(new QLabel("KIF R.br.", zaglavlje_), 0, 2);
    kifBox->addWidget(kifRbr_, 0, 3);
    // The label spans columns 0 to 2 and is right-aligned, so the amount box sits under the KIF
    // R.br. box in column 3.
    kifBox->addWidget(naturaNatpis_, 1, 0, 1, 3, Qt::AlignRight);
    kifBox->addWidget(natura_, 1, 3);
    fracbr_ = new QLineEdit(zaglavlje_);
    fracbr_->setObjectName("fracbr");
    fracbr_->setMaximumWidth(70);
    kifBox->addWidget(new QLabel("Fiskalni račun br.", zaglavlje_), 2, 0, 1, 3, Qt::AlignRight);
    kifBox->addWidget(fracbr_, 2, 3);

    grid->addWidget(new QLabel("Vrsta dokumenta:", zaglavlje_), 0, 0);
    grid->addWidget(vrsta_, 0, 1);
    grid->addWidget(new QLabel("Datum:", zaglavlje_), 0, 2);
    grid->addWidget(datum_, 0, 3);
    grid->addWidget(new QLabel("Broj:", zaglavlje_), 0, 4);
    grid->addWidget(broj_, 0, 5);
    grid->addWidget(new QLabel("Partner:", zaglavlje_), 1, 0);
    auto* partnerRow = new QHBoxLayout;
    partnerRow->setSpacing(6);
    partnerRow->addWidget(natpisSifrePartnera_);
    partnerRow->addWidget(sifraPartnera_);
    partnerRow->addWidget(partner_, 1);
    grid->addLayout(partnerRow, 1, 1);
    grid->addWidget(new QLabel("Mjesto isporuke:", zaglavlje_), 1, 2);
    grid->addWidget(mjesto_, 1, 3, 1, 3);
    grid->addLayout(rokRow, 2, 1);
    grid->addWidget(new QLabel("Datum isporuke:", zaglavlje_), 2, 2);
    grid->addWidget(datumIsporuke_, 2, 3);
    grid->addWidget(new QLabel("Način plaćanja:", zaglavlje_), 2, 4);
    grid->addWidget(placanje_, 2, 5);
    auto* napomena = new QLabel("napomena (u podnožju dokumenta):", zaglavlje_);
    napomena->setWordWrap(true);
    grid->addWidget(napomena, 3, 0);
    grid->addWidget(opis_, 3, 1, 1, 3);
    grid->addLayout(kifBox, 3, 4, 1, 2);
    // Column 1, which holds the partner row and the remark, takes the spare width.
    grid->setColumnStretch(1, 1);

    // Each field reports its key and focus-out events to this panel's eventFilter.
    for (QWidget* field : std::initializer_list<QWidget*>{vrsta_, datum_, broj_, sifraPartnera_, partner_,
                                                          mjesto_, datumIsporuke_, rokDana_, rok_, placanje_,
                                                          opis_, kifId_, kifRbr_, natura_, fracbr_})
        field->installEventFilter(this);
    // The delivery place is typed in the combo's inner line edit, so that edit needs the filter
    // too. upisiPolje maps it back to mjesto_.
    mjesto_->lineEdit()->installEventFilter(this);

    // The header buttons sit outside the group, on the title line: "ispravi osnovne
    // podatke" works while the group itself is disabled.
    potvrdi_ = new QPushButton("potvrdi unos", this);
    potvrdi_->setObjectName("potvrdiUnos");
    otkazi_ = new QPushButton("otkaži unos/ispravku", this);
    ispravi_ = new QPushButton("ispravi osnovne podatke", this);
    ispravi_->setObjectName("ispraviOsnovnePodatke");
    // Enter on a focused button presses it.
    for (QPushButton* button : {potvrdi_, otkazi_, ispravi_})
        button->setAutoDefault(true);
    // Each command runs through komanda, so after the header is confirmed, cancelled or reopened,
    // the form is told the document changed and promjena_ runs.
    documents::ProzorDokumenta& dokument = forma_.dokument();
    connect(potvrdi_, &QPushButton::clicked, this,
            [this, &dokument] { komanda([&] { dokument.potvrdiZaglavlje(); }); });
    connect(otkazi_, &QPushButton::clicked, this,
            [this, &dokument] { komanda([&] { dokument.otkaziZaglavlje(); }); });
    connect(ispravi_, &QPushButton::clicked, this,
            [this, &dokument] { komanda([&] { dokument.ispraviZaglavlje(); }); });
    return zaglavlje_;
}

QWidget* DokumentPanel::napraviStavke() {
    stranice_ = new QTabWidget(this);
    // Both pages come from StavkePanel. The article page gets the article lookup on the "artikal"
    // table, and the services page gets its own lookup.
    artikli_ = new StavkePanel(forma_, true, prompt_, promjena_, stranice_);
    artikli_->ukljuciPretragu(dm1_.konekcija(), dm1_.izvorTabele("artikal"));
    usluge_ = new StavkePanel(forma_, false, prompt_, promjena_, stranice_);
    usluge_->ukljuciPretraguUsluga(dm1_.konekcija());
    for (StavkePanel* stranica : {artikli_, usluge_})
        stranica->ukljuciDodavanje(otvaracKataloga(dm1_, prompt_, this));
    stranice_->addTab(artikli_, "STAVKE DOKUMENTA - ARTIKLI");
    stranice_->addTab(usluge_, "STAVKE DOKUMENTA - USLUGE");
    connect(stranice_, &QTabWidget::currentChanged, this, [this](int index) {
        // Index changes made by the panel itself (the refresh, or the reset just below) must not
        // act as user page switches.
        if (puni_) return;
        if (forma_.dokument().stanje() == documents::StanjeProzora::stavke) {
            // The page cannot change while one of its items is open.
            const bool bilaArtikli = forma_.stranicaArtikala();
            // puni_ wraps the reset so that setting the old index back does not re-enter this
            // handler.
            puni_ = true;
            stranice_->setCurrentIndex(bilaArtikli ? 0 : 1);
            puni_ = false;
            prompt_.message(bilaArtikli ? "Prvo završite stavku artikla koju ste započeli!"
                                        : "Prvo završite stavku usluge koju ste započeli!");
            return;
        }
        // Index 0 is the article page. The switch records the active page, puts the controls into
        // browsing state, and calls promjena_.
        forma_.postaviAktivnuStranicu(index == 0);
        forma_.setujKontroleZaEdit(documents::StanjeProzora::laviranje);
        promjena_();
    });
    return stranice_;
}

// Called on every refresh, so partners added in the meantime show up in the drop-down.
void DokumentPanel::napuniListe() {
    napuni(vrsta_, dm1_.tabela("vrstadok"), "opis");
    napuni(partner_, dm1_.tabela("partner"), "naziv");
    napuni(placanje_, dm1_.tabela("placanje"), "opis");
}

// sigurno runs the action first. The form notification and promjena_ follow, so the views redraw
// whatever the action changed.
void DokumentPanel::komanda(const std::function<void()>& akcija) {
    sigurno(prompt_, akcija);
    forma_.dokumentPromijenjen();
    promjena_();
}

void DokumentPanel::osvjezi() {
    // puni_ stays set through the whole refill, so the focus-out and tab-change handlers ignore
    // the changes made here.
    puni_ = true;
    documents::ProzorDokumenta& dokument = forma_.dokument();
    const documents::IzgledProzora& izgled = dokument.izgled();
    naslov_->setText(q(dokument.naslovPanela()));
    reklamacija_->setVisible(dokument.jeReklamacija());
    // The lists must be filled before izaberi picks items in them by id.
    napuniListe();
    db::DataSet& z = dokument.zaglavlje();
    izaberi(vrsta_, z.field("vdokid"));
    datum_->setText(q(prikazDatuma(z.field("datum"))));
    broj_->setText(q(z.field("extbrojdok").asString()));
    // The partner code is typed only when the document identifies partners by ID2. Otherwise the
    // box is read-only.
    natpisSifrePartnera_->setText(dokument.partnerPoId2() ? "ID2:" : "ID:");
    sifraPartnera_->setReadOnly(!dokument.partnerPoId2());
    // Focus policies and tab order are set before any widget is given focus at the end of this
    // method.
    postaviRedoslijed();
    prikaziPartnera();
    datumIsporuke_->setText(q(prikazDatuma(z.field("datisporuke"))));
    rokDana_->setText(q(dokument.rokDana));
    rok_->setText(q(prikazDatuma(z.field("rok"))));
    izaberi(placanje_, z.field("placanjeid"));
    opis_->setPlainText(q(z.field("opis").asString()));
    kifId_->setText(q(z.field("kif_id").asString()));
    kifRbr_->setText(q(z.field("kif_rbr").asString()));
    // A fiscal receipt number of 0 shows as an empty box.
    fracbr_->setText(z.field("fracbr").asInt() != 0 ? q(z.field("fracbr").asString()) : QString());
    natura_->setText(q(z.field("iznosplnatura").asString()));
    natura_->setVisible(izgled.iznosUNaturi);
    naturaNatpis_->setVisible(izgled.iznosUNaturi);

    zaglavlje_->setEnabled(izgled.grupaZaglavlja);
    potvrdi_->setEnabled(izgled.potvrdiZaglavlje);
    otkazi_->setEnabled(izgled.otkaziZaglavlje);
    ispravi_->setEnabled(izgled.ispraviZaglavlje);

    // The item pages are shown if either the item grid or the item group is visible.
    stranice_->setVisible(izgled.mrezaStavkiVidljiva || izgled.grupaStavkiVidljiva);
    const auto stranice = forma_.straniceStavki();
    // A tab's visibility depends on finding its exact title among forma_.straniceStavki(), so
    // these strings must match the addTab titles.
    stranice_->setTabVisible(0, std::find(stranice.begin(), stranice.end(), "STAVKE DOKUMENTA - ARTIKLI") !=
                                    stranice.end());
    stranice_->setTabVisible(1, std::find(stranice.begin(), stranice.end(), "STAVKE DOKUMENTA - USLUGE") !=
                                    stranice.end());
    stranice_->setCurrentIndex(forma_.stranicaArtikala() ? 0 : 1);
    // The document hands over one pending focus request. If it names a header control, or the
    // "ispravi" button, the header takes it and both item pages get nijedna. Otherwise only the
    // active page receives it. For example, potvrdiUnos maps to potvrdi_, so fokusZaglavlja is
    // true and potvrdi_ gets the focus.
    const documents::KontrolaProzora fokus = dokument.preuzmiFokus();
    const bool fokusZaglavlja =
        kontrolaZaglavlja(fokus) || fokus == documents::KontrolaProzora::ispraviOsnovnePodatke;
    StavkePanel* aktivna = forma_.stranicaArtikala() ? artikli_ : usluge_;
    artikli_->osvjezi(aktivna == artikli_ && !fokusZaglavlja ? fokus : documents::KontrolaProzora::nijedna);
    usluge_->osvjezi(aktivna == usluge_ && !fokusZaglavlja ? fokus : documents::KontrolaProzora::nijedna);

    // Each total is written with two decimals by napisiBroj.
    ukupno_->setText(QString("UKUPNO POPUST: %1     PDV: %2     UKUPNO SA PDV: %3")
                         .arg(q(napisiBroj(z.field("upopust").asDouble(), 2)))
                         .arg(q(napisiBroj(z.field("uporez").asDouble(), 2)))
                         .arg(q(napisiBroj(z.field("uiznos").asDouble(), 2))));
    nabavna_->setText("NABAVNA VRIJEDNOST: " + q(napisiBroj(z.field("uniznos").asDouble(), 2)));
    nabavna_->setVisible(izgled.nabavnaVrijednost);
    // Focus is set after every widget is filled and enabled, because a disabled or hidden widget
    // would not take it.
    if (fokusZaglavlja) fokusiraj(fokus);
    puni_ = false;
}

// Maps a document control to its widget. nijedna gives nullptr, and potvrdiUnos gives the button,
// which lives outside the group. Any other control is looked up by name among the group's direct
// children. ispravi_ is a child of the panel, not of the group, so it is not found here, and
// fokusiraj and osvjezi handle it separately.
QWidget* DokumentPanel::kontrolaZaglavlja(documents::KontrolaProzora polje) const {
    if (polje == documents::KontrolaProzora::nijedna) return nullptr;
    if (polje == documents::KontrolaProzora::potvrdiUnos) return potvrdi_;
    return zaglavlje_->findChild<QWidget*>(q(std::string(documents::imeKontrole(polje))),
                                           Qt::FindDirectChildrenOnly);
}

void DokumentPanel::fokusiraj(documents::KontrolaProzora kontrola) {
    if (kontrola == documents::KontrolaProzora::ispraviOsnovnePodatke)
        ispravi_->setFocus();
    else if (QWidget* widget = kontrolaZaglavlja(kontrola))
        widget->setFocus(Qt::TabFocusReason);
}

// Fields the document does not list in poljaZaglavlja get NoFocus, so Tab skips them, and the
// fiscal number also becomes read-only. The listed fields are then chained in list order, skipping
// any without a widget, and the chain ends on potvrdi_. For example, {datum, broj, partner} gives
// datum → broj → partner → potvrdi unos.
void DokumentPanel::postaviRedoslijed() {
    const std::vector<documents::KontrolaProzora> polja = forma_.dokument().poljaZaglavlja();
    for (QWidget* field : std::initializer_list<QWidget*>{vrsta_, datum_, broj_, sifraPartnera_, partner_,
                                                          mjesto_, datumIsporuke_, rokDana_, rok_, placanje_,
                                                          opis_, kifId_, kifRbr_, natura_, fracbr_}) {
        const bool uredjuje =
            std::find(polja.begin(), polja.end(),
                      documents::kontrolaPoImenu(field->objectName().toStdString())) != polja.end();
        field->setFocusPolicy(uredjuje ? Qt::StrongFocus : Qt::NoFocus);
        if (field == fracbr_) fracbr_->setReadOnly(!uredjuje);
    }
    QWidget* prethodna = nullptr;
    for (documents::KontrolaProzora polje : polja) {
        QWidget* widget = kontrolaZaglavlja(polje);
        if (prethodna && widget) QWidget::setTabOrder(prethodna, widget);
        if (widget) prethodna = widget;
    }
    if (prethodna) QWidget::setTabOrder(prethodna, potvrdi_);
}

// Returns the document's verdict on the field's text. false means the value was refused, and
// eventFilter then keeps the focus in that field.
bool DokumentPanel::upisiPolje(QObject* kontrola) {
    QString tekst;
    if (auto* combo = qobject_cast<QComboBox*>(kontrola)) {
        // A list's choice is its id; the delivery place is typed.
        tekst = combo == mjesto_ ? combo->currentText()
                                 : (combo->currentIndex() < 0 ? QString() : combo->currentData().toString());
    } else if (auto* edit = qobject_cast<QLineEdit*>(kontrola)) {
        tekst = edit->text();
    } else if (kontrola == opis_) {
        tekst = opis_->toPlainText();
    }
    // The delivery place's inner edit has no field name of its own. It is passed as mjesto_ with
    // the combo's current text, so the name lookup finds "mjestoIsporuke".
    if (kontrola == mjesto_->lineEdit()) {
        kontrola = mjesto_;
        tekst = mjesto_->currentText();
    }
    return forma_.dokument().izlazIzPolja(documents::kontrolaPoImenu(kontrola->objectName().toStdString()),
                                          tekst.toStdString());
}

void DokumentPanel::dodajPartnera() {
    komanda([this] {
        auto prozor = documents::napraviProzorPartnera(dm1_, prompt_);
        auto prikazi = [&](documents::TFormAzPartner&) {
            // The partner window is shown modally, and the new partner counts only if the dialog
            // was accepted.
            return prikaziKatalog(*prozor, prompt_, this) == QDialog::Accepted;
        };
        documents::ProzorDokumenta& dokument = forma_.dokument();
        // The header's partnerid field is read after the add, and that id is treated like a search
        // result.
        if (documents::dodajNovogPartnera(dokument.zaglavlje(), *prozor,
                                          forma_.globalnePostavke().identBrojPartneraObavezan, prikazi))
            dokument.partnerIzPretrage(dokument.zaglavlje().field("partnerid").asString());
    });
}

void DokumentPanel::traziPartnera(const catalogue::PostavkePretrage& postavke) {
    // Capturing postavke by reference is sound here because komanda runs the lambda before
    // traziPartnera returns.
    komanda([&] {
        catalogue::TFPretraga pretraga(dm1_.konekcija(), postavke);
        PretragaView prozor(pretraga, this);
        // A cancelled search leaves the partner unchanged.
        if (prozor.exec() != QDialog::Accepted) return;
        forma_.dokument().partnerIzPretrage(pretraga.id());
    });
}

void DokumentPanel::prikaziPartnera() {
    db::DataSet& z = forma_.dokument().zaglavlje();
    izaberi(partner_, z.field("partnerid"));
    sifraPartnera_->setText(q(forma_.dokument().sifraPartnera()));
    // The delivery places are rebuilt for the current partner. The header's place is then set as
    // the text even if it is not in the list, since the combo is editable.
    mjesto_->clear();
    for (const std::string& place : forma_.dokument().mjestaIsporuke())
        mjesto_->addItem(q(place));
    mjesto_->setCurrentText(q(z.field("mjisporuke").asString()));
}

// The checks run in order: Ctrl+F, a printable key in the name box, Ctrl+N, Enter in the partner
// or payment list, then focus-out.
bool DokumentPanel::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+F, or a character typed in the partner box, searches the partners.
    const bool poljePartnera = watched == partner_ || watched == sifraPartnera_;
    if (poljePartnera && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString tekst = key->text();
        // Only Ctrl alone counts, so Ctrl+Shift+F is not a search.
        if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) {
            pretraziPartnere(watched == sifraPartnera_);
            return true;
        }
        // For example, typing "m" in the name box opens a partner search started from "m". Typing
        // "4" moves to the code box with "4" when it is editable, and is dropped otherwise.
        if (watched == partner_ && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            tekst.size() == 1 && tekst[0].isPrint() && !tekst[0].isSpace()) {
            // Digits are a partner's code, never the start of a name search: they go on in
            // the code box where it can be typed, and are dropped where it cannot.
            if (!tekst[0].isDigit())
                traziPartnera(catalogue::setPartner(dm1_.izvorTabele("partner"), tekst.toStdString()));
            else if (!sifraPartnera_->isReadOnly()) {
                sifraPartnera_->setFocus(Qt::OtherFocusReason);
                sifraPartnera_->setText(tekst);
            }
            return true;
        }
    }
    // Ctrl+N in the partner boxes adds a partner instead of starting a new document.
    if (poljePartnera && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_N && key->modifiers() == Qt::ControlModifier) {
            // Accepting the ShortcutOverride keeps an application-wide Ctrl+N from firing and lets
            // the key arrive here as a KeyPress. The add runs only on that KeyPress, so it happens
            // once.
            event->accept();
            if (event->type() == QEvent::KeyPress) dodajPartnera();
            return true;
        }
    }
    // Enter leaves the partner and the payment kind only when they are not empty; an empty
    // payment kind opens its list.
    if ((watched == partner_ || watched == placanje_) && event->type() == QEvent::KeyPress && !puni_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* combo = static_cast<QComboBox*>(watched);
            // Shift+Enter moves back without asking the document.
            const bool nazad = key->modifiers() & Qt::ShiftModifier;
            // While the drop-down is open, Enter is left to pick the highlighted item.
            if (combo->view()->isVisible()) return QWidget::eventFilter(watched, event);
            const std::string izbor =
                combo->currentIndex() < 0 ? std::string() : combo->currentData().toString().toStdString();
            // The document decides from the control and the chosen id (empty if none). If it
            // refuses, the payment list opens, and the partner box simply keeps the focus because
            // the key is consumed.
            if (nazad || forma_.dokument().enterNapusta(
                             documents::kontrolaPoImenu(watched->objectName().toStdString()), izbor))
                fokusDalje(combo, nazad);
            else if (watched == placanje_)
                combo->showPopup();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && !puni_) {
        bool prihvaceno = true;
        sigurno(prompt_, [&] { prihvaceno = upisiPolje(watched); });
        if (!prihvaceno) {
            // A refused date or amount stays in its field to be corrected.
            auto* polje = static_cast<QWidget*>(watched);
            // The refocus is deferred to the event loop, because focus set inside this FocusOut
            // would be undone by the focus change still in progress. The early return also skips
            // redrawing the other fields.
            QTimer::singleShot(0, polje, [polje] { polje->setFocus(); });
            return QWidget::eventFilter(watched, event);
        }
        // A field rule may send the focus elsewhere ("potvrdi unos" after the payment kind).
        if (documents::KontrolaProzora fokus = forma_.dokument().preuzmiFokus();
            fokus != documents::KontrolaProzora::nijedna)
            QTimer::singleShot(0, this, [this, fokus] { fokusiraj(fokus); });
        // Leaving a field may fill others (number, due date, remark): show them.
        puni_ = true;
        db::DataSet& z = forma_.dokument().zaglavlje();
        broj_->setText(q(z.field("extbrojdok").asString()));
        rok_->setText(q(prikazDatuma(z.field("rok"))));
        rokDana_->setText(q(forma_.dokument().rokDana));
        // The remark that was just left keeps the text the user typed instead of being rewritten
        // from the header.
        if (watched != opis_) opis_->setPlainText(q(z.field("opis").asString()));
        kifId_->setText(q(z.field("kif_id").asString()));
        kifRbr_->setText(q(z.field("kif_rbr").asString()));
        fracbr_->setText(z.field("fracbr").asInt() != 0 ? q(z.field("fracbr").asString()) : QString());
        // A new partner can change its code and its list of delivery places.
        if (poljePartnera) prikaziPartnera();
        puni_ = false;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora::ui
