/*
 * Opens the report-definition catalogue as a modal window over the company's `izvjestaj` table. A
 * hidden read-only log is added below it and filled through the logic's log callback.
 */
#include "ui/az_izvjestaj_view.h"

#include "core/data_module.h"
#include "reports/az_izvjestaj.h"
#include "ui/az_tab_view.h"
#include "ui/window_scaling.h"

#include <QLayout>
#include <QPlainTextEdit>

namespace velmora::ui {

void otvoriAzIzvjestaj(TDataModule1& dm1, Prompt& prompt, double faktor, QWidget* roditelj) {
    reports::TFormAzIzvjestaj logika(dm1.tabela("izvjestaj"), dm1.konekcija(), prompt, dm1.dbPr);
    AzTabView prozor(logika, prompt, roditelj);
    auto* dnevnik = new QPlainTextEdit(&prozor);
    dnevnik->setReadOnly(true);
    dnevnik->hide(); // shown by the first copy into the other companies
    prozor.layout()->addWidget(dnevnik);
    logika.postaviDnevnik([dnevnik](const std::string& red) {
        dnevnik->show();
        dnevnik->appendPlainText(QString::fromStdString(red));
    });
    // An exact factor of 1.0 skips scaling.
    if (faktor != 1.0) skalirajProzor(prozor, 1.0, faktor);
    prozor.exec();
}

} // namespace velmora::ui
