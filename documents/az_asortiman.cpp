/*
 * Makes the entry start at the description and describes only `mozepopustp`, a check box labelled
 * with its question; everything else comes from the generic catalogue window.
 */
#include "documents/az_asortiman.h"

namespace velmora::documents {

TFormAzAsortiman::TFormAzAsortiman(db::DataSet& asortiman, db::Connection& konekcija, Prompt& prompt)
    : catalogue::TFormAzTab(asortiman, konekcija, prompt, naslovProzora) {
    postaviPrvoPolje("opis");
}

std::vector<catalogue::OpisPolja> TFormAzAsortiman::opisiPolja() const {
    catalogue::OpisPolja popust;
    popust.kolona = "mozepopustp";
    popust.natpis = "dozvoliti popust partneru za artikle iz ovog asortimana?";
    popust.kvacica = true;
    return {popust};
}

} // namespace velmora::documents
