/*
 * Sets up the document-kind catalogue. `ui` is offered as three labelled choices, and a row the
 * window starts is incoming by default.
 */
#include "documents/az_vrsta_dok.h"

namespace velmora::documents {

TFormAzVrstaDok::TFormAzVrstaDok(db::DataSet& vrste, db::Connection& konekcija, Prompt& prompt)
    : catalogue::TFormAzTab(vrste, konekcija, prompt, naslovProzora) {
    postaviPrvoPolje("opis");
}

std::vector<catalogue::OpisPolja> TFormAzVrstaDok::opisiPolja() const {
    // In each pair the label comes first and the stored value second, as `noviRed` writing "ulaz"
    // shows.
    return {{"ui",
             "ULAZNO/IZLAZNA KARAKTERISTIKA",
             {{"ulazni", "ulaz"},
              {"izlazni", "izlaz"},
              {"interni, bez direktnog uticaja na stanje", "interno"}}}};
}

void TFormAzVrstaDok::noviRed() {
    podaci().setField("ui", "ulaz");
}

} // namespace velmora::documents
