/*
 * Builds the administration dialog from the button list that `shell::TFAdministracija` supplies,
 * and wires each button's click by its exact caption. Buttons with no group are stacked in the
 * main column. Grouped buttons go into one group box per group name, three to a row. A click opens
 * a catalogue or the report definitions, or runs a fiscal operation with a waiting dialog inside
 * `sigurno`. "Kreiraj bazu podataka" creates the database and copies the logic's log into the
 * read-only text area at the bottom.
 */
#include "ui/administracija_view.h"

#include "catalogue/upit_datuma.h"
#include "documents/katalozi.h"
#include "fiscal/pregled_fiskalnog_dnevnika.h"
#include "shell/administracija.h"
#include "ui/az_tab_view.h"
#include "ui/definicije_izvjestaja_view.h"
#include "ui/fiskalni_dnevnik_view.h"
#include "ui/qt_prompt.h"
#include "ui/sigurno.h"
#include "ui/timed_retry_dialog.h"
#include "ui/upit_datuma_view.h"
#include "ui/window_scaling.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>
#include <memory>

namespace velmora::ui {

AdministracijaView::AdministracijaView(TDataModule1& dm1, TDMlokalni& dmLokalni, QtPrompt& prompt,
                                       double faktor, QWidget* parent)
    : QDialog(parent) {
    setObjectName("FAdministracija");
    setWindowTitle("ADMINISTRACIJA");
    // Each lambda that needs the logic holds this shared pointer by value, so the object stays
    // alive for the dialog's connections after the constructor returns.
    auto logic = std::make_shared<shell::TFAdministracija>(dm1, dmLokalni, prompt);
    auto* layout = new QVBoxLayout(this);
    auto* log = new QPlainTextEdit(this);
    log->setReadOnly(true);
    std::map<std::string, QGroupBox*> groups;
    for (const shell::DugmeAdministracije& dugme : logic->dugmad()) {
        auto* button = new QPushButton(QString::fromStdString(dugme.natpis), this);
        button->setEnabled(dugme.omoguceno);
        if (dugme.grupa.empty()) {
            layout->addWidget(button);
        } else {
            // `operator[]` inserts a null pointer the first time a group name appears. The box is
            // then created once, and boxes reach the layout in the order their first button
            // appears.
            QGroupBox*& group = groups[dugme.grupa];
            if (!group) {
                group = new QGroupBox(QString::fromStdString(dugme.grupa), this);
                new QGridLayout(group);
                layout->addWidget(group);
            }
            auto* grid = static_cast<QGridLayout*>(group->layout());
            // The grid's item count is the next button's index: the fifth button in a group has
            // index 4, so it goes to row 1, column 1.
            int index = grid->count();
            grid->addWidget(button, index / 3, index % 3);
        }
        // A null result means the caption has no catalogue and no handler is connected. `dm1` and
        // `prompt` are captured by reference, so they must outlive this dialog.
        if (const documents::OpisKataloga* opis = documents::katalogZaDugme(dugme.natpis))
            connect(button, &QPushButton::clicked, this, [this, opis, &dm1, &prompt] {
                auto logika = documents::napraviKatalog(*opis, dm1, prompt);
                // `napraviKatalog` can return nothing; the click then opens no window.
                if (!logika) return;
                logika->postaviOtvarac(otvaracKataloga(dm1, prompt, this));
                prikaziKatalog(*logika, prompt, this);
            });
        if (dugme.natpis == "Definicije izvještaja")
            connect(button, &QPushButton::clicked, this, [this, &dm1, &prompt] {
                DefinicijeIzvjestajaView prozor(dm1, prompt, this);
                prozor.exec();
            });
        if (dugme.natpis == "DNEVNI FISKALNI IZVJEŠTAJ")
            connect(button, &QPushButton::clicked, this, [this, logic, &prompt] {
                // The waiting dialog lives only for this click and is handed to the logic for the
                // duration of the call.
                TimedRetryDialog cekanje(this);
                sigurno(prompt, [&] { logic->dnevniFiskalniIzvjestaj(cekanje); });
            });
        if (dugme.natpis == "PRESJEK STANJA")
            connect(button, &QPushButton::clicked, this, [this, logic, &prompt] {
                TimedRetryDialog cekanje(this);
                sigurno(prompt, [&] { logic->presjekStanja(cekanje); });
            });
        if (dugme.natpis == "PERIODIČNI IZVJEŠTAJ")
            connect(button, &QPushButton::clicked, this, [this, logic, &prompt] {
                TimedRetryDialog cekanje(this);
                sigurno(prompt, [&] {
                    // The logic asks for the period through this callback, which returns true only
                    // when the date dialog is accepted.
                    logic->periodicniIzvjestaj(cekanje, [this](catalogue::UpitDatuma& upit) {
                        UpitDatumaView view(upit, this);
                        return view.exec() == QDialog::Accepted;
                    });
                });
            });
        if (dugme.natpis == "FISKALNI DNEVNIK")
            connect(button, &QPushButton::clicked, this, [this, logic, &prompt] {
                sigurno(prompt, [&] {
                    logic->fiskalniDnevnik([this](fiscal::PregledFiskalnogDnevnika& pregled) {
                        FiskalniDnevnikView view(pregled, this);
                        view.exec();
                    });
                });
            });
        if (dugme.natpis == "Kreiraj bazu podataka")
            connect(button, &QPushButton::clicked, this, [logic, log] {
                logic->kreirajBazuPodataka();
                // Cleared first so the area shows only the lines of the latest run.
                log->clear();
                for (const std::string& line : logic->log())
                    log->appendPlainText(QString::fromStdString(line));
            });
    }
    // A stretch of 1 gives the log all the spare height.
    layout->addWidget(log, 1);
    resize(640, 560);
    // Applied after the base size, so 640×560 is scaled by `faktor`.
    skalirajProzor(*this, 1.0, faktor);
}

} // namespace velmora::ui
