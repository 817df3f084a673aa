/*
 * Builds a row with a confirm and a cancel button, both owned by the dialog, and appends it to the
 * given layout. Only cancel gets wired here.
 */
#include "ui/dugmad_potvrde.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace velmora::ui {

QPushButton* dodajDugmadPotvrde(QDialog& dialog, QBoxLayout& layout, const QString& potvrdi,
                                const QString& odustani, const char* imePotvrde) {
    auto* red = new QHBoxLayout;
    auto* potvrda = new QPushButton(potvrdi, &dialog);
    potvrda->setObjectName(imePotvrde);
    auto* odustanak = new QPushButton(odustani, &dialog);
    for (QPushButton* dugme : {potvrda, odustanak}) {
        // This is done for each of the two buttons, so focusing a button never makes it the one
        // that Enter presses.
        dugme->setAutoDefault(false);
        red->addWidget(dugme);
    }
    layout.addLayout(red);
    QObject::connect(odustanak, &QPushButton::clicked, &dialog, &QDialog::reject);
    return potvrda;
}

} // namespace velmora::ui
