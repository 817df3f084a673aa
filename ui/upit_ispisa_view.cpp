#include "ui/upit_ispisa_view.h"

#include "books/upit_ispisa.h"
#include "core/prompt.h"
#include "ui/izbor_ispisa_panel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::ui {

UpitIspisaView::UpitIspisaView(UpitIspisa& logika, Prompt& prompt, QWidget* parent)
    : QDialog(parent), logika_(logika), prompt_(prompt) {
    setWindowTitle(UpitIspisa::naslov);
    auto* layout = new QVBoxLayout(this);
    iznosi_ = new QGroupBox(UpitIspisa::naslovIznosa, this);
    auto* forma = new QFormLayout(iznosi_);
    for (std::size_t i = 0; i < polja_.size(); ++i) {
        polja_[i] = new QLineEdit("0", iznosi_);
        polja_[i]->setObjectName(QString("iznos%1").arg(i));
        forma->addRow(UpitIspisa::natpisiIznosa[i], polja_[i]);
    }
    layout->addWidget(iznosi_);
    ispis_ = new IzborIspisaPanel(logika_.ispis, this);
    layout->addWidget(ispis_);
    auto* dugmad = new QHBoxLayout;
    auto* ok = new QPushButton("OK, prikaži izvještaj", this);
    ok->setObjectName("ok");
    auto* odustani = new QPushButton("Odustajem", this);
    for (QPushButton* dugme : {ok, odustani}) {
        dugme->setAutoDefault(false);
        dugmad->addWidget(dugme);
    }
    layout->addLayout(dugmad);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(odustani, &QPushButton::clicked, this, &QDialog::reject);
}

void UpitIspisaView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    iznosi_->setVisible(logika_.iznosiVidljivi());
    ispis_->osvjezi();
}

// OK takes the amounts; one that is not a number keeps the dialog open.
void UpitIspisaView::done(int result) {
    if (result == QDialog::Accepted && logika_.iznosiVidljivi()) {
        for (std::size_t i = 0; i < polja_.size(); ++i) {
            if (!logika_.upisiIznos(i, polja_[i]->text().toStdString())) {
                prompt_.message(std::string("Iznos nije ispravan: ") + UpitIspisa::natpisiIznosa[i]);
                polja_[i]->setFocus();
                return;
            }
        }
    }
    QDialog::done(result);
}

} // namespace velmora::ui
