/*
 * Builds the global-parameters dialog on top of a TFGlobPar object. Each group box takes its
 * starting value from logika_, and a connected signal writes every later change straight back into
 * it, so the logic object holds the edited state while the dialog is open. Captions, option lists
 * and the yes/no settings come from static tables on TFGlobPar. Nothing is stored until SNIMI
 * calls snimi. The constructor also gives the logic a callback that rescales this dialog from an
 * old factor to a new one.
 */
#include "ui/globalni_parametri_view.h"

#include "core/db/error.h"
#include "core/prompt.h"
#include "shell/globalni_parametri.h"
#include "ui/window_scaling.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <functional>

namespace velmora::ui {

namespace {

// Builds the QString from the view's data and explicit length, so a view that is not
// null-terminated is still read correctly.
QString tekst(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Radio buttons in a row; the chosen index goes to `izabrano`.
QWidget* radioRed(QWidget* parent, const QStringList& natpisi, int izbor, std::function<void(int)> izabrano) {
    // The layout, the button group and every button are children of the row, so Qt deletes them
    // together with it. Each button's id is its index in natpisi. An izbor outside 0..size-1
    // leaves no button checked.
    auto* red = new QWidget(parent);
    auto* layout = new QHBoxLayout(red);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grupa = new QButtonGroup(red);
    for (int i = 0; i < natpisi.size(); ++i) {
        auto* dugme = new QRadioButton(natpisi[i], red);
        dugme->setChecked(i == izbor);
        grupa->addButton(dugme, i);
        layout->addWidget(dugme);
    }
    layout->addStretch();
    // idClicked passes the clicked button's id, which is its index. It fires only on user clicks,
    // so the initial setChecked above does not call izabrano.
    QObject::connect(grupa, &QButtonGroup::idClicked, red, std::move(izabrano));
    return red;
}

} // namespace

GlobalniParametriView::GlobalniParametriView(shell::TFGlobPar& logika, Prompt& prompt, QWidget* parent)
    : QDialog(parent), logika_(logika), prompt_(prompt) {
    setObjectName("FGlobPar");
    setWindowTitle(tekst(shell::TFGlobPar::naslov));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(koeficijent());
    layout->addWidget(sifrarnikArtikala());

    auto* konverzija = new QGroupBox(tekst(shell::TFGlobPar::natpisKonverzije), this);
    auto* izbor = new QComboBox(konverzija);
    for (std::string_view k : shell::TFGlobPar::konverzije())
        izbor->addItem(tekst(k));
    // Runs before the connect below, so setting the initial item does not write back into logika_.
    // If the stored conversion is not in the list, findText gives -1 and the combo shows no item.
    izbor->setCurrentIndex(izbor->findText(QString::fromStdString(logika_.konverzija)));
    connect(izbor, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { logika_.konverzija = text.toStdString(); });
    (new QVBoxLayout(konverzija))->addWidget(izbor);
    layout->addWidget(konverzija);

    layout->addWidget(alijasi());
    layout->addWidget(kucica(this, "omoguciMinimiziranje"));
    layout->addWidget(semaBoja());
    layout->addWidget(tarsin());
    layout->addWidget(kucica(this, "identBrojPartneraObavezan"));
    layout->addWidget(dugmad());
    // The callback reaches this dialog through the captured this pointer. The logic calls it with
    // the old and the new scaling factor.
    logika_.postaviSkaliranjeProzora(
        [this](double stari, double novi) { skalirajProzor(*this, stari, novi); });
}

// Searches daNePostavke linearly for a matching id and returns nullptr when no setting has that
// id.
QCheckBox* GlobalniParametriView::kucica(QWidget* roditelj, std::string_view id) {
    for (const shell::DaNeGlobalno& postavka : shell::TFGlobPar::daNePostavke()) {
        if (postavka.id != id) continue;
        auto* box = new QCheckBox(tekst(postavka.natpis), roditelj);
        box->setObjectName(tekst(postavka.id));
        // postavka.vrijednost is a pointer to a bool member of TFGlobPar, so this reference names
        // the field inside logika_ itself. The toggled lambda captures that reference and writes
        // into the field directly.
        bool& vrijednost = logika_.*postavka.vrijednost;
        box->setChecked(vrijednost);
        connect(box, &QCheckBox::toggled, this, [&vrijednost](bool on) { vrijednost = on; });
        return box;
    }
    return nullptr;
}

// The label text always comes from koeficijentTekst, so it shows whatever formatting and limits
// the logic applies after plus or minus.
QWidget* GlobalniParametriView::koeficijent() {
    auto* okvir = new QGroupBox(tekst(shell::TFGlobPar::natpisKoeficijenta), this);
    auto* layout = new QHBoxLayout(okvir);
    auto* vrijednost = new QLabel(QString::fromStdString(logika_.koeficijentTekst()), okvir);
    vrijednost->setObjectName("koeficijent");
    auto* plus = new QPushButton("+", okvir);
    auto* minus = new QPushButton("-", okvir);
    // prikazi holds the label pointer and is copied into both button lambdas. Each click first
    // changes the coefficient in the logic, then re-reads its text.
    auto prikazi = [this, vrijednost] {
        vrijednost->setText(QString::fromStdString(logika_.koeficijentTekst()));
    };
    connect(plus, &QPushButton::clicked, this, [this, prikazi] {
        logika_.plus();
        prikazi();
    });
    connect(minus, &QPushButton::clicked, this, [this, prikazi] {
        logika_.minus();
        prikazi();
    });
    layout->addWidget(vrijednost);
    layout->addWidget(plus);
    layout->addWidget(minus);
    layout->addStretch();
    return okvir;
}

QWidget* GlobalniParametriView::sifrarnikArtikala() {
    auto* okvir = new QGroupBox(tekst(shell::TFGlobPar::natpisSifrarnika), this);
    auto* forma = new QFormLayout(okvir);
    auto* firma = new QSpinBox(okvir);
    firma->setObjectName("firmaSifrarnika");
    firma->setRange(shell::TFGlobPar::najmanjaFirma, shell::TFGlobPar::najvecaFirma);
    firma->setValue(logika_.firmaSifrarnika);
    // The spin box starts enabled only when zajednickiSifrarnik is set. After that, the check
    // box's toggled signal below keeps it in step.
    firma->setEnabled(logika_.zajednickiSifrarnik);
    connect(firma, &QSpinBox::valueChanged, this, [this](int broj) { logika_.firmaSifrarnika = broj; });
    // Through kucica this check box writes its own setting, and the extra connection also enables
    // or disables the company spin box.
    QCheckBox* zajednicki = kucica(okvir, "zajednickaTabelaArtikala_fid");
    connect(zajednicki, &QCheckBox::toggled, firma, &QWidget::setEnabled);
    forma->addRow(zajednicki);
    forma->addRow(tekst(shell::TFGlobPar::natpisFirmeSifrarnika), firma);
    return okvir;
}

QWidget* GlobalniParametriView::alijasi() {
    auto* okvir = new QGroupBox(tekst(shell::TFGlobPar::natpisAlijasa), this);
    auto* layout = new QVBoxLayout(okvir);
    // textChanged fires on every keystroke, and each time the whole text is copied into
    // logika_.alijasi.
    auto* tekstAlijasa = new QPlainTextEdit(QString::fromStdString(logika_.alijasi), okvir);
    connect(tekstAlijasa, &QPlainTextEdit::textChanged, this,
            [this, tekstAlijasa] { logika_.alijasi = tekstAlijasa->toPlainText().toStdString(); });
    auto* standardni = new QPushButton("postavi standardne alijase", okvir);
    // postaviStandardneAlijase replaces logika_.alijasi. setPlainText then shows the new text,
    // which fires textChanged and writes the same text back.
    connect(standardni, &QPushButton::clicked, this, [this, tekstAlijasa] {
        logika_.postaviStandardneAlijase();
        tekstAlijasa->setPlainText(QString::fromStdString(logika_.alijasi));
    });
    layout->addWidget(tekstAlijasa);
    layout->addWidget(standardni);
    return okvir;
}

QWidget* GlobalniParametriView::semaBoja() {
    auto* okvir = new QGroupBox(tekst(shell::TFGlobPar::natpisSemeBoja), this);
    QStringList natpisi;
    for (const shell::IzborBoje& boja : shell::TFGlobPar::semeBoja())
        natpisi << tekst(boja.natpis);
    (new QVBoxLayout(okvir))->addWidget(radioRed(okvir, natpisi, logika_.semaBoje, [this](int i) {
        logika_.semaBoje = i;
    }));
    return okvir;
}

QWidget* GlobalniParametriView::tarsin() {
    auto* okvir = new QGroupBox(tekst(shell::TFGlobPar::grupaTarsina), this);
    auto* layout = new QVBoxLayout(okvir);
    // Only the yes/no settings whose grupa equals grupaTarsina go in this box. grupaTarsina is the
    // same value used as the box's title.
    for (const shell::DaNeGlobalno& postavka : shell::TFGlobPar::daNePostavke())
        if (postavka.grupa == shell::TFGlobPar::grupaTarsina) layout->addWidget(kucica(okvir, postavka.id));
    return okvir;
}

QWidget* GlobalniParametriView::dugmad() {
    auto* red = new QWidget(this);
    auto* layout = new QHBoxLayout(red);
    auto* detalji = new QPushButton("detalji o firmi", red);
    detalji->setObjectName("detaljiOFirmi"); // enabled and bound by the window that opens this one
    // Stays disabled here, so the button does nothing unless the opening window finds it by its
    // object name and enables it.
    detalji->setEnabled(false);
    auto* snimi = new QPushButton("SNIMI", red);
    auto* otkazi = new QPushButton("OTKAŽI", red);
    // If snimi throws db::DbError, the message is shown and the dialog stays open with the edits
    // still in logika_. Any other exception type propagates.
    connect(snimi, &QPushButton::clicked, this, [this] {
        try {
            logika_.snimi();
            accept();
        } catch (const db::DbError& e) {
            prompt_.message(e.what());
        }
    });
    // Cancel calls no method on logika_. Values the bindings have already copied into it are left
    // as they are.
    connect(otkazi, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(detalji);
    layout->addStretch();
    layout->addWidget(snimi);
    layout->addWidget(otkazi);
    return red;
}

} // namespace velmora::ui
