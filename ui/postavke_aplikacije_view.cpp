#include "ui/postavke_aplikacije_view.h"

#include "core/db/error.h"
#include "core/parameter_store.h"
#include "core/prompt.h"
#include "core/windows/postavke_aplikacije.h"
#include "ui/panel_napretka.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velmora::ui {

namespace {

QString tekst(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class StatusnaLinijaView : public StatusnaLinija {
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
    for (; widget && widget != prozor; widget = widget->parentWidget()) {
        const QString name = widget->objectName();
        if (name.startsWith("LE_") || name.startsWith("RG_")) return name.toStdString();
    }
    return {};
}

} // namespace

PostavkeAplikacijeView::PostavkeAplikacijeView(TFpostavkeFAKT& logika, Prompt& prompt, QWidget* parent)
    : QDialog(parent), logika_(logika), prompt_(prompt) {
    setObjectName("FpostavkeFAKT");
    setWindowTitle(tekst(TFpostavkeFAKT::naslov));
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    auto* kartice = new QTabWidget(this);
    layout->addWidget(kartice, 1);
    dodajPolja(*kartice);

    snimi_ = new QPushButton(tekst(TFpostavkeFAKT::natpisSnimi), this);
    connect(snimi_, &QPushButton::clicked, this, [this] {
        logika_.snimi();
        accept();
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
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        connect(menu.addAction(tekst(TFpostavkeFAKT::natpisKopiraj)), &QAction::triggered, this,
                [this] { kopirajUOstaleFirme(); });
        menu.exec(mapToGlobal(pos));
    });
    osvjezi();
}

PostavkeAplikacijeView::~PostavkeAplikacijeView() = default;

void PostavkeAplikacijeView::dodajPolja(QTabWidget& kartice) {
    std::map<std::string_view, QFormLayout*> stranice;
    auto novaStranica = [&](QTabWidget& tabs, std::string_view naziv) {
        auto* stranica = new QWidget(&tabs);
        stranice[naziv] = new QFormLayout(stranica);
        tabs.addTab(stranica, tekst(naziv));
    };
    for (std::string_view kartica : karticePostavki())
        novaStranica(kartice, kartica);
    podstranice_ = new QTabWidget(this);
    for (std::string_view podstranica : fiskalnePodstranice())
        novaStranica(*podstranice_, podstranica);

    for (const PostavkaAplikacije& postavka : postavkeAplikacije()) {
        const std::string id(postavka.id);
        QFormLayout* forma =
            stranice.at(postavka.podstranica.empty() ? postavka.kartica : postavka.podstranica);
        auto* polje = new QLineEdit(QString::fromStdString(logika_.polje(id)), forma->parentWidget());
        polje->setObjectName(QString::fromStdString(imePolja(id)));
        polje->setToolTip(tekst(postavka.savjet));
        // The pop-up of the window replaces the field's own editing menu.
        polje->setContextMenuPolicy(Qt::NoContextMenu);
        auto* natpis = new QLabel(tekst(postavka.natpis), forma->parentWidget());
        natpis->setBuddy(polje);
        forma->addRow(natpis, polje);
        connect(polje, &QLineEdit::textEdited, this, [this, id](const QString& text) {
            logika_.promijeniPolje(id, text.toStdString());
            osvjezi();
        });
        dodajGrupu(id, *polje, *forma);
    }
    stranice.at(kartica::fiskalniUredjaji)->addRow(podstranice_);
}

void PostavkeAplikacijeView::dodajGrupu(const std::string& id, QLineEdit& polje, QFormLayout& forma) {
    for (const RadioGrupa& grupa : radioGrupePostavki()) {
        if (grupa.id != id) continue;
        auto* okvir = new QGroupBox(forma.parentWidget());
        okvir->setObjectName(QString::fromStdString(imeGrupe(id)));
        auto* redovi = new QHBoxLayout(okvir);
        auto* dugmad = new QButtonGroup(okvir);
        for (std::size_t i = 0; i < grupa.izbori.size(); ++i) {
            auto* dugme = new QRadioButton(tekst(grupa.izbori[i].natpis), okvir);
            dugmad->addButton(dugme, static_cast<int>(i));
            redovi->addWidget(dugme);
        }
        redovi->addStretch();
        forma.addRow(okvir);
        connect(dugmad, &QButtonGroup::idClicked, this, [this, id, &polje](int indeks) {
            logika_.izaberi(id, indeks);
            polje.setText(QString::fromStdString(logika_.polje(id)));
            osvjezi();
        });
        grupe_[id] = dugmad;
    }
}

void PostavkeAplikacijeView::osvjezi() {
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
    for (int i = 0; i < podstranice_->count(); ++i)
        if (podstranice_->tabText(i) == podstranica) podstranice_->setCurrentIndex(i);
    snimi_->setEnabled(logika_.snimiOmoguceno());
}

void PostavkeAplikacijeView::ctrlS() {
    logika_.ctrlS(kontrolaPostavke(QApplication::focusWidget(), this), *panel_);
    osvjezi();
}

void PostavkeAplikacijeView::kopirajUOstaleFirme() {
    // The focused widget itself: a button inside a radio group is not a value field.
    QWidget* fokus = QApplication::focusWidget();
    const std::string ime = fokus ? fokus->objectName().toStdString() : std::string();
    StatusnaLinijaView status(*status_);
    try {
        logika_.kopirajUOstaleFirme(ime, status);
    } catch (const db::DbError& e) {
        prompt_.message(e.what());
    }
}

} // namespace velmora::ui
