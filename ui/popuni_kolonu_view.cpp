/*
 * Shows a find-and/or-replace dialog for one column over a TFFillAndReplace object. The logic
 * supplies the captions, the starting texts, the visibility of the search box and the manner of
 * change, and the view writes the user's choices back into it. Switching the radio buttons sets
 * the manner, and osvjezi then re-reads the captions and whether the search box is enabled. On
 * execute both texts are pushed into the logic before its izvrsi runs, and the dialog closes only
 * when that run reports success.
 */
#include "ui/popuni_kolonu_view.h"

#include "catalogue/popuni_kolonu.h"
#include "ui/dugmad_potvrde.h"
#include "ui/sigurno.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::ui {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

PopuniKolonuView::PopuniKolonuView(catalogue::TFFillAndReplace& logika, Prompt& prompt, QWidget* parent)
    : QDialog(parent), logika_(logika), prompt_(prompt) {
    setWindowTitle(catalogue::TFFillAndReplace::naslovProzora);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Kolona: " + q(logika_.kolona()), this));

    auto* vrijednosti = new QGroupBox(q(logika_.natpisVrste()), this);
    auto* polja = new QGridLayout(vrijednosti);
    natpisTrazi_ = new QLabel(vrijednosti);
    trazi_ = new QLineEdit(q(logika_.trazi()), vrijednosti);
    trazi_->setObjectName("trazi");
    natpisZamijeni_ = new QLabel(vrijednosti);
    zamijeniSa_ = new QLineEdit(q(logika_.zamijeniSa()), vrijednosti);
    zamijeniSa_->setObjectName("zamijeniSa");
    // For a date column, both boxes hint at the day.month.year form that is expected.
    if (logika_.vrsta() == catalogue::TFFillAndReplace::Vrsta::Datum)
        for (QLineEdit* polje : {trazi_, zamijeniSa_})
            polje->setPlaceholderText("dd.mm.gggg");
    trazi_->setVisible(logika_.traziVidljivo());
    polja->addWidget(natpisTrazi_, 0, 0);
    polja->addWidget(trazi_, 0, 1);
    polja->addWidget(natpisZamijeni_, 1, 0);
    polja->addWidget(zamijeniSa_, 1, 1);
    layout->addWidget(vrijednosti);

    auto* nacin = new QGroupBox("IZBOR NAČINA PROMJENE VRIJEDNOSTI", this);
    auto* izbori = new QVBoxLayout(nacin);
    zamijeni_ = new QRadioButton("zamijeni traženu vrijednost", nacin);
    popuni_ = new QRadioButton("popuni sve vrijednosti unešenom", nacin);
    zamijeni_->setChecked(logika_.nacin() == catalogue::TFFillAndReplace::Nacin::Zamijeni);
    popuni_->setChecked(logika_.nacin() == catalogue::TFFillAndReplace::Nacin::Popuni);
    izbori->addWidget(zamijeni_);
    izbori->addWidget(popuni_);
    layout->addWidget(nacin);
    // Only popuni_ is connected. Both buttons share a parent and are auto-exclusive, so checking
    // either one toggles popuni_, and this single handler covers both directions.
    connect(popuni_, &QRadioButton::toggled, this, [this](bool popuni) {
        logika_.postaviNacin(popuni ? catalogue::TFFillAndReplace::Nacin::Popuni
                                    : catalogue::TFFillAndReplace::Nacin::Zamijeni);
        osvjezi();
    });

    QPushButton* izvrsi = dodajDugmadPotvrde(*this, *layout, "IZVRŠI PROMJENU", "ODUSTANI", "izvrsi");
    connect(izvrsi, &QPushButton::clicked, this, &PopuniKolonuView::izvrsi);
    // This first call fills the captions and the enabled state, which the handler otherwise sets
    // only when the manner changes.
    osvjezi();
}

void PopuniKolonuView::osvjezi() {
    natpisTrazi_->setText(q(logika_.natpisTrazi()));
    natpisZamijeni_->setText(q(logika_.natpisZamijeni()));
    trazi_->setEnabled(logika_.traziOmoguceno());
}

void PopuniKolonuView::izvrsi() {
    // The texts are read only at execute time. Typing in the boxes does not reach the logic until
    // then.
    logika_.postaviTrazi(trazi_->text().toStdString());
    logika_.postaviZamijeniSa(zamijeniSa_->text().toStdString());
    bool izvrseno = false;
    // izvrseno stays false unless izvrsi returns true, so the dialog remains open after a run that
    // does not succeed.
    sigurno(prompt_, [&] { izvrseno = logika_.izvrsi(); });
    if (izvrseno) accept();
}

} // namespace velmora::ui
