/*
 * Lays out the application settings window over a TFpostavkeFAKT object. Each setting from
 * shell::postavkeAplikacije() gets a captioned check box or line edit on the tab or fiscal sub-tab
 * it names. Folder and picture settings also get a chooser button, and settings that have a radio
 * group get it in the row beneath. Every edit goes straight into the logic and is followed by
 * osvjezi, which pulls the group choices, the visible fiscal sub-tab and the save button's state
 * back from it. Ctrl+S and the window's pop-up pass the focused control's name to the logic.
 */
#include "ui/postavke_aplikacije_view.h"

#include "core/db/error.h"
#include "core/parameter_store.h"
#include "core/prompt.h"
#include "shell/postavke_aplikacije.h"
#include "ui/na_ekranu.h"
#include "ui/panel_napretka.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velmora::ui {

namespace {

QString tekst(std::string_view text) {
    // An explicit length is passed, so a string_view that is not null-terminated is still read
    // correctly as UTF-8.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Receives status messages during the copy to other companies. Each message is drawn at once by
// pumping events, since the copy runs inside the menu handler.
class StatusnaLinijaView : public shell::StatusnaLinija {
  public:
    explicit StatusnaLinijaView(QLabel& label) : label_(label) {}
    void prikazi(const std::string& text) override {
        label_.setText(QString::fromStdString(text));
        QCoreApplication::processEvents();
    }

  private:
    QLabel& label_;
};

// The setting's field or radio group that holds the focus, from the focused widget up.
std::string kontrolaPostavke(QWidget* widget, const QWidget* prozor) {
    // Walks from the focused widget up through its parents and stops at the window. For example, a
    // radio button inside a box whose name starts with RG_ yields that box's name. The result is
    // empty when nothing has focus or no widget in the chain has either prefix.
    for (; widget && widget != prozor; widget = widget->parentWidget()) {
        const QString name = widget->objectName();
        if (name.startsWith("LE_") || name.startsWith("RG_")) return name.toStdString();
    }
    return {};
}

QString sistemskiBirac(VrstaPostavke vrsta, const QString& naslov, const QString& pocetak) {
    // A folder setting opens the directory picker. Every other kind opens the file picker, limited
    // to shell::filterSlika.
    if (vrsta == VrstaPostavke::folder) return QFileDialog::getExistingDirectory(nullptr, naslov, pocetak);
    return QFileDialog::getOpenFileName(nullptr, naslov, pocetak, tekst(shell::filterSlika));
}

} // namespace

PostavkeAplikacijeView::PostavkeAplikacijeView(shell::TFpostavkeFAKT& logika, Prompt& prompt, QWidget* parent)
    : QDialog(parent), logika_(logika), prompt_(prompt), birac_(sistemskiBirac) {
    setObjectName("FpostavkeFAKT");
    setWindowTitle(tekst(shell::TFpostavkeFAKT::naslov));
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    // The explanatory label appears only when the logic gives a reason why some settings are held.
    if (!logika_.zastoZadrzane().empty()) {
        auto* zasto = new QLabel(tekst(logika_.zastoZadrzane()), this);
        zasto->setObjectName("zastoZadrzane");
        zasto->setWordWrap(true);
        layout->addWidget(zasto);
    }
    auto* kartice = new QTabWidget(this);
    layout->addWidget(kartice, 1);
    dodajPolja(*kartice);

    snimi_ = new QPushButton(tekst(shell::TFpostavkeFAKT::natpisSnimi), this);
    connect(snimi_, &QPushButton::clicked, this, [this] {
        // The window closes only when the logic reports a successful save; otherwise it stays open
        // with the edits in place.
        if (logika_.snimi()) accept();
    });
    status_ = new QLabel(this);
    auto* dno = new QHBoxLayout;
    dno->addWidget(status_, 1);
    dno->addWidget(snimi_);
    layout->addLayout(dno);

    panel_ = std::make_unique<PanelNapretka>(*this);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            [this] { ctrlS(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Fields and check boxes turn off their own menus, so a right-click on them falls through to
    // this window-wide pop-up.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        connect(menu.addAction(tekst(shell::TFpostavkeFAKT::natpisKopiraj)), &QAction::triggered, this,
                [this] { kopirajUOstaleFirme(); });
        menu.exec(mapToGlobal(pos));
    });
    // Runs once before the window is shown, to set the group choices, the fiscal sub-tab and the
    // save button from the loaded logic.
    osvjezi();
    smjestiNaEkran(*this, QSize(1000, 680));
}

PostavkeAplikacijeView::~PostavkeAplikacijeView() = default;

void PostavkeAplikacijeView::dodajPolja(QTabWidget& kartice) {
    // Maps each page name, whether a tab or a fiscal sub-tab, to its form. A setting goes to its
    // sub-tab when it names one, otherwise to its tab. at() throws if a setting names a page that
    // is not listed.
    std::map<std::string_view, QFormLayout*> stranice;
    auto novaStranica = [&](QTabWidget& tabs, std::string_view naziv) {
        // A long page scrolls instead of making the window taller than the screen.
        auto* stranica = new QWidget;
        stranice[naziv] = new QFormLayout(stranica);
        tabs.addTab(klizniOkvir(stranica, &tabs), tekst(naziv));
    };
    for (std::string_view kartica : shell::karticePostavki())
        novaStranica(kartice, kartica);
    podstranice_ = new QTabWidget(this);
    for (std::string_view podstranica : shell::fiskalnePodstranice())
        novaStranica(*podstranice_, podstranica);

    for (const shell::PostavkaAplikacije& postavka : shell::postavkeAplikacije()) {
        QFormLayout* forma =
            stranice.at(postavka.podstranica.empty() ? postavka.kartica : postavka.podstranica);
        auto* natpis = new QLabel(tekst(postavka.natpis), forma->parentWidget());
        natpis->setToolTip(tekst(postavka.id));
        // A yes/no setting gets only a check box and skips the radio-group lookup.
        if (postavka.vrsta == VrstaPostavke::daNe) {
            QWidget* kvacica = kucica(postavka, *forma->parentWidget());
            natpis->setBuddy(kvacica);
            forma->addRow(natpis, kvacica);
            continue;
        }
        QLineEdit* polje = nullptr;
        // poljeSaBiracem returns the widget for the form row and sets polje. The label's buddy and
        // any radio group need that edit, not the row container.
        forma->addRow(natpis, poljeSaBiracem(postavka, *forma->parentWidget(), polje));
        natpis->setBuddy(polje);
        dodajGrupu(std::string(postavka.id), *polje, *forma);
    }
    // The nested sub-tab widget is added as the last row of the fiscal devices tab, after all
    // settings are placed.
    stranice.at(kartica::fiskalniUredjaji)->addRow(podstranice_);
}

QWidget* PostavkeAplikacijeView::kucica(const shell::PostavkaAplikacije& postavka, QWidget& stranica) {
    // The handler captures its own std::string copy of the id.
    const std::string id(postavka.id);
    auto* kvacica = new QCheckBox(&stranica);
    kvacica->setObjectName(QString::fromStdString(shell::imePolja(id)));
    kvacica->setToolTip(tekst(postavka.savjet));
    kvacica->setChecked(logika_.daNe(id));
    // A setting held by the logic is still shown, but cannot be changed.
    kvacica->setEnabled(!logika_.zadrzana(id));
    kvacica->setContextMenuPolicy(Qt::NoContextMenu);
    connect(kvacica, &QCheckBox::toggled, this, [this, id](bool da) {
        logika_.postaviDaNe(id, da);
        osvjezi();
    });
    return kvacica;
}

// A text field (answered in `polje`); a folder or picture setting has the chooser button
// beside it, and the two sit in a row of their own, which is answered for the form.
QWidget* PostavkeAplikacijeView::poljeSaBiracem(const shell::PostavkaAplikacije& postavka, QWidget& stranica,
                                                QLineEdit*& polje) {
    const std::string id(postavka.id);
    const bool birac = postavka.vrsta == VrstaPostavke::folder || postavka.vrsta == VrstaPostavke::slika;
    QWidget* roditelj = &stranica;
    QHBoxLayout* red = nullptr;
    // With a chooser, the field and button share a zero-margin row inside a container, and that
    // container is returned. Otherwise the field sits directly on the page and is returned itself.
    if (birac) {
        roditelj = new QWidget(&stranica);
        red = new QHBoxLayout(roditelj);
        red->setContentsMargins(0, 0, 0, 0);
    }
    polje = new QLineEdit(QString::fromStdString(logika_.polje(id)), roditelj);
    polje->setObjectName(QString::fromStdString(shell::imePolja(id)));
    polje->setToolTip(tekst(postavka.savjet));
    polje->setEnabled(!logika_.zadrzana(id));
    // The pop-up of the window replaces the field's own editing menu.
    polje->setContextMenuPolicy(Qt::NoContextMenu);
    // textEdited fires only on the user's typing, not on setText. The rewrites after a chooser or
    // radio click therefore do not call promijeniPolje again.
    connect(polje, &QLineEdit::textEdited, this, [this, id](const QString& text) {
        logika_.promijeniPolje(id, text.toStdString());
        osvjezi();
    });
    if (birac) {
        red->addWidget(polje, 1);
        auto* dugme = new QPushButton(
            postavka.vrsta == VrstaPostavke::folder ? "izaberi folder..." : "izaberi fajl...", roditelj);
        dugme->setObjectName(QString::fromStdString("izbor_" + id));
        red->addWidget(dugme);
        // A cancelled (empty) choice or one the logic rejects leaves the field as it is. Otherwise
        // the field shows what the logic now holds for the id, not the raw chosen path.
        connect(dugme, &QPushButton::clicked, this, [this, id, polje = polje] {
            const shell::PostavkaAplikacije& p = shell::postavkaAplikacije(id);
            const QString pocetak = QString::fromStdString(logika_.pocetnaPutanja(id).string());
            const QString izabrano = birac_(p.vrsta, tekst(p.natpis), pocetak);
            if (izabrano.isEmpty() || !logika_.izaberiPutanju(id, izabrano.toStdString())) return;
            polje->setText(QString::fromStdString(logika_.polje(id)));
            osvjezi();
        });
    }
    return roditelj == &stranica ? static_cast<QWidget*>(polje) : roditelj;
}

void PostavkeAplikacijeView::postaviBirac(Birac birac) {
    birac_ = std::move(birac);
}

void PostavkeAplikacijeView::dodajGrupu(const std::string& id, QLineEdit& polje, QFormLayout& forma) {
    // Every group definition whose id matches gets its own box, with button ids equal to choice
    // indexes. If several match, grupe_ keeps only the last.
    for (const shell::RadioGrupa& grupa : shell::radioGrupePostavki()) {
        if (grupa.id != id) continue;
        auto* okvir = new QGroupBox(forma.parentWidget());
        okvir->setObjectName(QString::fromStdString(shell::imeGrupe(id)));
        okvir->setEnabled(!logika_.zadrzana(id));
        auto* redovi = new QHBoxLayout(okvir);
        auto* dugmad = new QButtonGroup(okvir);
        for (std::size_t i = 0; i < grupa.izbori.size(); ++i) {
            auto* dugme = new QRadioButton(tekst(grupa.izbori[i].natpis), okvir);
            dugmad->addButton(dugme, static_cast<int>(i));
            redovi->addWidget(dugme);
        }
        redovi->addStretch();
        // The group takes the row under its field, whose label names both.
        forma.addRow(okvir);
        // A click stores the index in the logic and rewrites the field from it, since the field
        // and the group show the same setting.
        connect(dugmad, &QButtonGroup::idClicked, this, [this, id, &polje](int indeks) {
            logika_.izaberi(id, indeks);
            polje.setText(QString::fromStdString(logika_.polje(id)));
            osvjezi();
        });
        grupe_[id] = dugmad;
    }
}

void PostavkeAplikacijeView::osvjezi() {
    // A non-negative choice from the logic checks that button. A negative one clears whichever
    // button is checked.
    for (const auto& [id, dugmad] : grupe_) {
        const int izbor = logika_.izborGrupe(id);
        if (izbor >= 0) {
            dugmad->button(izbor)->setChecked(true);
        } else if (QAbstractButton* izabrano = dugmad->checkedButton()) {
            // An exclusive group cannot be emptied by unchecking its chosen button.
            dugmad->setExclusive(false);
            izabrano->setChecked(false);
            dugmad->setExclusive(true);
        }
    }
    const QString podstranica = tekst(logika_.vidljivaPodstranica());
    // The sub-tab whose caption equals the logic's visible one becomes current. If none matches,
    // the current sub-tab is left as it is.
    for (int i = 0; i < podstranice_->count(); ++i)
        if (podstranice_->tabText(i) == podstranica) podstranice_->setCurrentIndex(i);
    snimi_->setEnabled(logika_.snimiOmoguceno());
}

void PostavkeAplikacijeView::ctrlS() {
    // The logic receives the name of the focused setting's control, or an empty name, together
    // with the progress panel, and decides what to copy.
    logika_.ctrlS(kontrolaPostavke(QApplication::focusWidget(), this), *panel_);
    osvjezi();
}

void PostavkeAplikacijeView::kopirajUOstaleFirme() {
    // The focused widget itself: a button inside a radio group is not a value field.
    QWidget* fokus = QApplication::focusWidget();
    // Unlike Ctrl+S, only the focused widget's own name is used, and it is empty when nothing has
    // focus.
    const std::string ime = fokus ? fokus->objectName().toStdString() : std::string();
    StatusnaLinijaView status(*status_);
    // A database error from the copy is shown as a message instead of leaving the menu handler.
    // Other exceptions are not caught here.
    try {
        logika_.kopirajUOstaleFirme(ime, status);
    } catch (const db::DbError& e) {
        prompt_.message(e.what());
    }
}

} // namespace velmora::ui
