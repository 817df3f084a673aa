/*
 * The partner window specializes the generic catalogue. noviRed fills a new row's defaults, and
 * provjeri requires the identification number only when told to and keeps id2 unique. opisiPolja
 * turns oblast and dob_kuf into choice lists of label and stored value. After returning, vratiSe
 * re-sorts by name and finds the same partner again.
 */
#include "documents/az_partner.h"

#include "catalogue/sljedeca_sifra.h"
#include "core/prompt.h"

namespace velmora::documents {

TFormAzPartner::TFormAzPartner(db::DataSet& partneri, db::Connection& konekcija, Prompt& prompt)
    : catalogue::TFormAzTab(partneri, konekcija, prompt, naslovProzora) {
    postaviPrvoPolje("naziv");
}

void TFormAzPartner::noviRed() {
    db::DataSet& p = podaci();
    p.setField("oblast", "FBiH");
    p.setField("dob_kuf", "u PDV");
    // The payment term is set as a 64-bit integer value; the other defaults are text.
    p.setField("rokpldana", db::Value::of(std::int64_t{7}));
    p.setField("drzava", "BiH");
}

bool TFormAzPartner::provjeri() {
    db::DataSet& p = podaci();
    // The identification number is checked before id2, so a row missing both reports only the
    // number.
    if (identBrojObavezan_ && p.field("identbroj").asString().empty()) {
        prompt().message("Ažuriranje nemoguće:\n\rNiste unijeli identifikacioni broj partnera!");
        return false;
    }
    if (vrijednostVecPostoji("id2")) {
        prompt().message("Ažuriranje nemoguće:\n\rVeć postoji partner sa istom ID2 šifrom!\n\rTabela:" +
                         p.tableName());
        return false;
    }
    return true;
}

std::vector<catalogue::OpisPolja> TFormAzPartner::opisiPolja() const {
    return {
        {"id2", "id2 (stara ili alternativna šifra)", {}},
        {"oblast",
         "oblast",
         {{"FBiH", "FBiH"}, {"RS", "RS"}, {"Distrikt Brčko", "DB"}, {"nebitno", "nebitno"}}},
        {"dob_kuf",
         "klasifikacija partnera kao dobavljača - bitno za KUF",
         {{"u PDV", "u PDV"}, {"van PDV ili oslobođen", "van PDV"}, {"poljoprivreda", "poljoprivreda"}}},
    };
}

std::optional<std::string> TFormAzPartner::znakUPolju(const std::string& kolona, const std::string& tekst,
                                                      char znak) {
    if (kolona != "id2" || znak != '@') return std::nullopt;
    const std::string najveca =
        catalogue::najvecaSifraSaPrefiksom(konekcija(), podaci().tableName(), "id2", tekst);
    // The same highest-code lookup as the article catalogue number, but with the DopuniBezPrefiksa
    // option of NuleSifre.
    return catalogue::sljedecaSifra(najveca, tekst, catalogue::NuleSifre::DopuniBezPrefiksa);
}

std::string TFormAzPartner::vratiSe() {
    // The id of the row returned to is kept, because re-sorting moves the cursor; with an empty id
    // the row is not looked up again.
    const std::string id = catalogue::TFormAzTab::vratiSe();
    sortiraj("naziv", false);
    if (!id.empty()) podaci().locate("id", db::Value(id));
    return id;
}

} // namespace velmora::documents
