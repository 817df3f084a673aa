#include "documents/az_asortiman.h"

namespace velmora {

TFormAzAsortiman::TFormAzAsortiman(db::DataSet& asortiman, db::Connection& konekcija, Prompt& prompt)
    : TFormAzTab(asortiman, konekcija, prompt, naslovProzora) {
    postaviPrvoPolje("opis");
}

std::vector<OpisPolja> TFormAzAsortiman::opisiPolja() const {
    OpisPolja popust;
    popust.kolona = "mozepopustp";
    popust.natpis = "dozvoliti popust partneru za artikle iz ovog asortimana?";
    popust.kvacica = true;
    return {popust};
}

} // namespace velmora
