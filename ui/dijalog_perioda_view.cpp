/*
 * Presents a catalogue::DijalogPerioda as a dialog whose widgets hold no state of their own. Each
 * edit goes through promjena, which runs a logic setter under sigurno; osvjezi then rereads
 * visibility, titles and values from the logic. While osvjezi writes to widgets it sets puni_, and
 * promjena ignores the signals this triggers, so a refresh never feeds back into the logic. The
 * free text and check boxes instead write straight into logic fields they are bound to. The period
 * group is built first, then the lists, then the rest, and finally the OK and cancel buttons.
 */
#include "ui/dijalog_perioda_view.h"

#include "catalogue/pretraga.h"
#include "core/prompt.h"
#include "ui/dugmad_potvrde.h"
#include "ui/izbor_ispisa_panel.h"
#include "ui/pretraga_view.h"
#include "ui/sigurno.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velmora::ui {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}
// Converted field by field with no check, so an impossible Datum gives an invalid QDate.
QDate uQDate(const Datum& d) {
    return QDate(d.godina, d.mjesec, d.dan);
}
Datum izQDate(const QDate& d) {
    return Datum{d.year(), d.month(), d.day()};
}

QDateEdit* poljeDatuma(QWidget* roditelj, const char* ime) {
    auto* polje = new QDateEdit(roditelj);
    polje->setObjectName(ime);
    polje->setDisplayFormat("dd.MM.yy");
    polje->setCalendarPopup(true);
    return polje;
}

QSpinBox* poljeBroja(QWidget* roditelj, const char* ime, int od, int do_) {
    auto* polje = new QSpinBox(roditelj);
    polje->setObjectName(ime);
    polje->setRange(od, do_);
    return polje;
}

// A list with an empty first row for "none".
QComboBox* lista(QWidget* roditelj, const char* ime, const std::vector<catalogue::StavkaListe>& stavke,
                 bool prazanRed) {
    auto* polje = new QComboBox(roditelj);
    polje->setObjectName(ime);
    // The empty row carries an invalid QVariant, which izabraniId reads back as nullopt.
    if (prazanRed) polje->addItem(QString(), QVariant());
    for (const catalogue::StavkaListe& s : stavke)
        polje->addItem(q(s.tekst), s.id);
    return polje;
}

std::optional<int> izabraniId(const QComboBox* polje) {
    const QVariant id = polje->currentData();
    if (!id.isValid()) return std::nullopt;
    return id.toInt();
}

void pokaziId(QComboBox* polje, std::optional<int> id) {
    polje->setCurrentIndex(id ? polje->findData(*id) : polje->findData(QVariant()));
}

// The lambda holds cilj by reference, so the logic's string must outlive the box. Each keystroke
// writes into it directly, without promjena or osvjezi.
QLineEdit* tekstualnoPolje(QWidget* roditelj, const char* ime, std::string& cilj) {
    auto* polje = new QLineEdit(q(cilj), roditelj);
    polje->setObjectName(ime);
    QObject::connect(polje, &QLineEdit::textChanged, polje,
                     [&cilj](const QString& t) { cilj = t.toStdString(); });
    return polje;
}

// Bound the same way: cilj must outlive the box, and toggling writes straight into it.
QCheckBox* kvacica(QWidget* roditelj, const QString& natpis, const char* ime, bool& cilj) {
    auto* polje = new QCheckBox(natpis, roditelj);
    polje->setObjectName(ime);
    polje->setChecked(cilj);
    QObject::connect(polje, &QCheckBox::toggled, polje, [&cilj](bool da) { cilj = da; });
    return polje;
}

} // namespace

// The callable shows PretragaView modally over roditelj and returns true only when it is accepted.
catalogue::OtvaracPretrage otvaracPretrage(QWidget* roditelj) {
    return [roditelj](catalogue::TFPretraga& pretraga) {
        PretragaView prozor(pretraga, roditelj);
        return prozor.exec() == QDialog::Accepted;
    };
}

DijalogPeriodaView::DijalogPeriodaView(catalogue::DijalogPerioda& logika, Prompt& prompt, QWidget* parent)
    : QDialog(parent), logika_(logika), prompt_(prompt) {
    setWindowTitle(catalogue::DijalogPerioda::naslov);
    auto* layout = new QVBoxLayout(this);
    napraviPeriod(layout);
    napraviListe(layout);
    napraviOstalo(layout);

    // ok_ is kept so showEvent can give it focus.
    ok_ = dodajDugmadPotvrde(*this, *layout, "OK, prikaži izvještaj", "Odustajem", "ok");
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Shows the logic's starting state before the dialog is first shown.
    osvjezi();
}

void DijalogPeriodaView::napraviPeriod(QVBoxLayout* layout) {
    period_ = new QGroupBox("Vremenski period", this);
    auto* mreza = new QGridLayout(period_);
    natpisOd_ = new QLabel("od", period_);
    od_ = poljeDatuma(period_, "od");
    natpisDo_ = new QLabel("do", period_);
    do_ = poljeDatuma(period_, "do");
    mreza->addWidget(natpisOd_, 0, 0);
    mreza->addWidget(od_, 0, 1);
    mreza->addWidget(natpisDo_, 0, 2);
    mreza->addWidget(do_, 0, 3);
    mjeseci_ = new QGroupBox("... ili ...", period_);
    auto* m = new QHBoxLayout(mjeseci_);
    odMjeseca_ = poljeBroja(mjeseci_, "odMjeseca", 1, 12);
    natpisGodine_ = new QLabel("godina:", mjeseci_);
    godina_ = poljeBroja(mjeseci_, "godina", 2000, 2100);
    natpisDoMjeseca_ = new QLabel("do", mjeseci_);
    doMjeseca_ = poljeBroja(mjeseci_, "doMjeseca", 1, 12);
    m->addWidget(new QLabel("mjesec:", mjeseci_));
    m->addWidget(odMjeseca_);
    m->addWidget(natpisGodine_);
    m->addWidget(godina_);
    m->addWidget(natpisDoMjeseca_);
    m->addWidget(doMjeseca_);
    citavaGodina_ = new QCheckBox("uzeti čitavu godinu", period_);
    citavaGodina_->setObjectName("citavaGodina");
    mreza->addWidget(mjeseci_, 1, 0, 1, 4);
    mreza->addWidget(citavaGodina_, 2, 0, 1, 4);
    layout->addWidget(period_);

    // promjena runs the inner lambda before it returns, so capturing the date by reference is
    // enough.
    connect(od_, &QDateEdit::dateChanged, this,
            [this](QDate d) { promjena([&] { logika_.postaviDatumOd(izQDate(d)); }); });
    connect(do_, &QDateEdit::dateChanged, this,
            [this](QDate d) { promjena([&] { logika_.postaviDatumDo(izQDate(d)); }); });
    connect(odMjeseca_, &QSpinBox::valueChanged, this,
            [this](int v) { promjena([&] { logika_.postaviOdMjeseca(v); }); });
    connect(doMjeseca_, &QSpinBox::valueChanged, this,
            [this](int v) { promjena([&] { logika_.postaviDoMjeseca(v); }); });
    connect(godina_, &QSpinBox::valueChanged, this,
            [this](int v) { promjena([&] { logika_.postaviGodinu(v); }); });
    connect(citavaGodina_, &QCheckBox::toggled, this,
            [this](bool da) { promjena([&] { logika_.postaviCitavuGodinu(da); }); });
}

void DijalogPeriodaView::napraviListe(QVBoxLayout* layout) {
    vrstaDokumenta_ = new QGroupBox("Vrsta dokumenta", this);
    // Document types and payments get the empty "none" row; partners do not.
    vrste_ = lista(vrstaDokumenta_, "vrsteDokumenta", logika_.vrsteDokumenta(), true);
    (new QVBoxLayout(vrstaDokumenta_))->addWidget(vrste_);
    placanje_ = new QGroupBox("Plaćanje", this);
    placanja_ = lista(placanje_, "placanja", logika_.placanja(), true);
    (new QVBoxLayout(placanje_))->addWidget(placanja_);
    layout->addWidget(vrstaDokumenta_);
    layout->addWidget(placanje_);
    connect(vrste_, &QComboBox::currentIndexChanged, this,
            [this] { promjena([&] { logika_.izaberiVrstuDokumenta(izabraniId(vrste_)); }); });
    connect(placanja_, &QComboBox::currentIndexChanged, this,
            [this] { promjena([&] { logika_.izaberiPlacanje(izabraniId(placanja_)); }); });

    partner_ = new QGroupBox("Poduzeće/partner", this);
    auto* p = new QVBoxLayout(partner_);
    partneri_ = lista(partner_, "partneri", logika_.partneri(), false);
    // The right-click menu then consists of the widget's own actions, which here is only
    // "pretraživanje".
    partneri_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* pretrazivanje = new QAction("pretraživanje", partneri_);
    partneri_->addAction(pretrazivanje);
    connect(pretrazivanje, &QAction::triggered, this,
            [this] { trazi(partneri_->currentText().toStdString()); });
    // eventFilter turns Ctrl+F and typed search characters in this list into a search.
    partneri_->installEventFilter(this);
    auto* ponisti = new QPushButton("poništi izbor", partner_);
    ponisti->setObjectName("ponistiIzbor");
    // Not auto-default, so the button does not become the default while it has focus and Enter
    // does not clear the choice.
    ponisti->setAutoDefault(false);
    connect(ponisti, &QPushButton::clicked, this, [this] { promjena([&] { logika_.ponistiIzbor(); }); });
    connect(partneri_, &QComboBox::currentIndexChanged, this,
            [this] { promjena([&] { logika_.izaberiPartnera(izabraniId(partneri_)); }); });
    p->addWidget(partneri_);
    p->addWidget(ponisti);
    adresa_ = new QWidget(partner_);
    auto* a = new QGridLayout(adresa_);
    a->addWidget(new QLabel("Mjesto(općina)", adresa_), 0, 0);
    a->addWidget(tekstualnoPolje(adresa_, "mjesto", logika_.mjesto), 0, 1);
    a->addWidget(kvacica(adresa_, "uzmi samo ako počinje sa", "mjestoPocinje", logika_.mjestoPocinjeSa), 0,
                 2);
    a->addWidget(new QLabel("Naselje(ulica)", adresa_), 1, 0);
    a->addWidget(tekstualnoPolje(adresa_, "naselje", logika_.naselje), 1, 1);
    a->addWidget(kvacica(adresa_, "uzmi samo ako počinje sa", "naseljePocinje", logika_.naseljePocinjeSa), 1,
                 2);
    p->addWidget(adresa_);
    layout->addWidget(partner_);
}

void DijalogPeriodaView::napraviOstalo(QVBoxLayout* layout) {
    vrijednost_ = new QGroupBox(this);
    tekstVrijednosti_ = tekstualnoPolje(vrijednost_, "vrijednost", logika_.vrijednost);
    (new QVBoxLayout(vrijednost_))->addWidget(tekstVrijednosti_);
    layout->addWidget(vrijednost_);

    izbor_ = new QGroupBox(this);
    izbori_ = new QButtonGroup(izbor_);
    auto* mreza = new QGridLayout(izbor_);
    // Radio buttons go two per row, with item i at row i/2 and column i%2; item 3, for example,
    // lands at row 1, column 1. The button id is the item index, which is passed to izaberi.
    const auto& stavke = logika_.stavkeIzbora();
    for (std::size_t i = 0; i < stavke.size(); ++i) {
        auto* dugme = new QRadioButton(q(stavke[i]), izbor_);
        izbori_->addButton(dugme, static_cast<int>(i));
        mreza->addWidget(dugme, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    // idClicked fires only on user clicks, not when osvjezi calls setChecked.
    connect(izbori_, &QButtonGroup::idClicked, this,
            [this](int id) { promjena([&] { logika_.izaberi(id); }); });
    layout->addWidget(izbor_);

    pdv_ = new QGroupBox(QString::fromStdString(logika_.naslovRaznih), this);
    auto* p = new QGridLayout(pdv_);
    // Up to four boxes bound to logic strings. When natpisiRaznih is non-empty it supplies the
    // captions and limits the count: two captions give only the first two boxes, labelled with
    // those captions. When it is empty the fixed labels are used and the VAT refund box is added.
    const std::pair<const char*, std::string*> polja[] = {{"Kontrolni br.", &logika_.kontrolniBroj},
                                                          {"Regionalni centar", &logika_.regionalniCentar},
                                                          {"Referenca arhive", &logika_.referencaArhive},
                                                          {"Broj telefona", &logika_.brojTelefona}};
    const std::vector<std::string>& natpisi = logika_.natpisiRaznih;
    int red = 0;
    for (const auto& [natpis, cilj] : polja) {
        if (!natpisi.empty() && static_cast<std::size_t>(red) >= natpisi.size()) break;
        const QString tekst = natpisi.empty()
                                  ? QString(natpis)
                                  : QString::fromStdString(natpisi[static_cast<std::size_t>(red)]);
        p->addWidget(new QLabel(tekst, pdv_), red, 0);
        // The caption doubles as the box's object name.
        p->addWidget(tekstualnoPolje(pdv_, tekst.toUtf8().constData(), *cilj), red++, 1);
    }
    if (natpisi.empty())
        p->addWidget(kvacica(pdv_, "želite povrat PDV-a ?", "povratPDV", logika_.povratPDV), red, 0, 1, 2);
    layout->addWidget(pdv_);

    ispis_ = new IzborIspisaPanel(logika_.ispis, this);
    layout->addWidget(ispis_);
}

// A change arriving while puni_ is set comes from osvjezi's own writes and is dropped. Otherwise
// the widgets are redrawn from whatever state the logic ended in.
void DijalogPeriodaView::promjena(const std::function<void()>& radnja) {
    if (puni_) return;
    sigurno(prompt_, radnja);
    osvjezi();
}

void DijalogPeriodaView::trazi(const std::string& tekst) {
    promjena([&] { logika_.traziPartnera(tekst); });
}

// Hides the groups the caller turned off, then the period parts that vidljivostPerioda turns off.
// The period titles go blank when the dates are hidden, and values are written to hidden widgets
// as well.
void DijalogPeriodaView::osvjezi() {
    puni_ = true;
    const catalogue::GrupeDijaloga& g = logika_.grupe;
    const catalogue::VidljivostPerioda& v = logika_.vidljivostPerioda();
    period_->setVisible(g.period);
    period_->setTitle(v.datumi ? "Vremenski period" : "");
    for (QWidget* w : std::initializer_list<QWidget*>{natpisOd_, od_, natpisDo_, do_})
        w->setVisible(v.datumi);
    mjeseci_->setVisible(v.mjeseci);
    mjeseci_->setTitle(v.datumi ? "... ili ..." : "");
    natpisGodine_->setVisible(v.godina);
    godina_->setVisible(v.godina);
    citavaGodina_->setVisible(v.citavaGodina);
    od_->setDate(uQDate(logika_.datumOd()));
    do_->setDate(uQDate(logika_.datumDo()));
    odMjeseca_->setValue(logika_.odMjeseca());
    doMjeseca_->setValue(logika_.doMjeseca());
    godina_->setValue(logika_.godina());
    citavaGodina_->setChecked(logika_.citavaGodina());

    vrstaDokumenta_->setVisible(g.vrstaDokumenta);
    placanje_->setVisible(g.placanje);
    partner_->setVisible(g.partner);
    adresa_->setVisible(g.adresa);
    pokaziId(vrste_, logika_.vrstaDokumenta());
    pokaziId(placanja_, logika_.placanje());
    const std::optional<int> partner = logika_.partner();
    // The partner list has no empty row, so "no partner" shows as index -1, a blank list.
    partneri_->setCurrentIndex(partner ? partneri_->findData(*partner) : -1);

    vrijednost_->setVisible(g.slobodnaVrijednost);
    vrijednost_->setTitle(q(logika_.naslovVrijednosti));
    // The text is set only when it differs, so a box being typed in is not rewritten under the
    // cursor; its binding has already copied the text.
    if (tekstVrijednosti_->text() != q(logika_.vrijednost)) tekstVrijednosti_->setText(q(logika_.vrijednost));
    izbor_->setVisible(g.izborPozivaoca);
    izbor_->setTitle(q(logika_.naslovIzbora()));
    // An izbor outside the items has no button and leaves the checks as they are.
    if (QAbstractButton* dugme = izbori_->button(logika_.izbor())) dugme->setChecked(true);
    pdv_->setVisible(g.pdvPrijava);
    ispis_->setVisible(g.ispis);
    ispis_->osvjezi();
    puni_ = false;
}

// Ctrl+F, with exactly that modifier, searches for the list's current text. One typed character
// that znakOtvaraPretragu accepts, with neither Ctrl nor Alt held, opens the search seeded with
// that character. Both keys are consumed; every other key reaches the combo box.
bool DijalogPeriodaView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == partneri_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) {
            trazi(partneri_->currentText().toStdString());
            return true;
        }
        const QString tekst = key->text();
        const auto znakovi = tekst.toUcs4();
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && znakovi.size() == 1 &&
            catalogue::DijalogPerioda::znakOtvaraPretragu(znakovi[0])) {
            trazi(tekst.toStdString());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Refreshes after the base class so the widgets match the logic as it is at showing time, then
// focuses OK so that Enter accepts.
void DijalogPeriodaView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    osvjezi();
    ok_->setFocus();
}

} // namespace velmora::ui
