/*
 * Shows the layouts in a pick-list dialog over the parent and reports whether one was chosen.
 */
#include "ui/qt_layout_chooser.h"

#include "catalogue/izbor_iz_liste.h"
#include "ui/izbor_iz_liste_view.h"
#include "ui/window_scaling.h"

namespace velmora::ui {

bool QtLayoutChooser::izaberi(db::DataSet& izgledi, const std::string& poruka) {
    catalogue::IzborIzListe logika(izgledi, poruka);
    IzborIzListeView prozor(logika, roditelj_);
    if (faktor_ != 1.0) skalirajProzor(prozor, 1.0, faktor_);
    // Both a cancelled dialog and an accepted one with nothing chosen give false.
    return prozor.exec() == QDialog::Accepted && logika.izabrano();
}

} // namespace velmora::ui
