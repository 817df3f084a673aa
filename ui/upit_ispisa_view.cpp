/*
 * Shows the reduced report query bound to an UpitIspisa logic object: a group of six amount fields
 * and an IzborIspisaPanel over the logic's ispis. Each time the dialog is shown, the amounts group
 * is shown or hidden as the logic says and the panel refreshes. When OK is pressed, done passes
 * every amount to the logic and keeps the dialog open on the first amount it refuses.
 */
#include "ui/upit_ispisa_view.h"

#include "catalogue/upit_ispisa.h"
#include "core/prompt.h"
#include "ui/dugmad_potvrde.h"
#include "ui/izbor_ispisa_panel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::ui {

UpitIspisaView::UpitIspisaView(catalogue::UpitIspisa& logika, Prompt& prompt, QWidget* parent)
    : QDialog(parent), logika_(logika), prompt_(prompt) {
    setWindowTitle(catalogue::UpitIspisa::naslov);
    auto* layout = new QVBoxLayout(this);
    iznosi_ = new QGroupBox(catalogue::UpitIspisa::naslovIznosa, this);
    auto* forma = new QFormLayout(iznosi_);
    // The fields start at "0", are named iznos0 to iznos5, and take their row labels from
    // natpisiIznosa by the same index.
    for (std::size_t i = 0; i < polja_.size(); ++i) {
        polja_[i] = new QLineEdit("0", iznosi_);
        polja_[i]->setObjectName(QString("iznos%1").arg(i));
        forma->addRow(catalogue::UpitIspisa::natpisiIznosa[i], polja_[i]);
    }
    layout->addWidget(iznosi_);
    ispis_ = new IzborIspisaPanel(logika_.ispis, this);
    layout->addWidget(ispis_);
    QPushButton* ok = dodajDugmadPotvrde(*this, *layout, "OK, prikaži izvještaj", "Odustajem", "ok");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void UpitIspisaView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Visibility is decided at each showing, so a change in the logic between showings takes
    // effect the next time the dialog opens.
    iznosi_->setVisible(logika_.iznosiVidljivi());
    ispis_->osvjezi();
}

// OK takes the amounts; one that is not a number keeps the dialog open.
void UpitIspisaView::done(int result) {
    // Cancelling, or a query without amounts, closes the dialog without reading the fields.
    if (result == QDialog::Accepted && logika_.iznosiVidljivi()) {
        for (std::size_t i = 0; i < polja_.size(); ++i) {
            // Fields are passed in order, so when one is refused, the fields before it have
            // already gone to upisiIznos.
            if (!logika_.upisiIznos(i, polja_[i]->text().toStdString())) {
                prompt_.message(std::string("Iznos nije ispravan: ") +
                                catalogue::UpitIspisa::natpisiIznosa[i]);
                polja_[i]->setFocus();
                // Returning before QDialog::done keeps the dialog open, with the focus on the
                // refused field.
                return;
            }
        }
    }
    QDialog::done(result);
}

} // namespace velmora::ui
