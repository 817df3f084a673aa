/*
 * The domestic book of incoming invoices, built on the shared KUF window with the kuf table and
 * six totals. Its field rules keep the base, the VAT, the amount with VAT and the deductible and
 * non-deductible split consistent as each field is left. The split follows the supplier's VAT
 * status (dob_kuf, copied from the partner) and the deductible flag, which postaviOdbitiPorez sets
 * and procitajRed reads back from a stored row.
 */
#include "books/az_kuf_domaci.h"

namespace velmora::books {

TFormAzDKUF::TFormAzDKUF(db::DataSet& kuf, db::Connection& konekcija, Prompt& prompt, OkolinaKUFa okolina)
    : TFormAzKUF(kuf, konekcija, prompt, naslovProzora, std::move(okolina)) {}

std::string TFormAzDKUF::glavaUpitaTotala() const {
    // The six sums must stay in the same order as the captions in natpisiTotala, because the TOTAL
    // box pairs them by position.
    return "select sum(fiznosbezp) as fbpdv, sum(fiznossap) as fspdv, sum(pnaknada) as pn, sum(ulporez) as "
           "ulp, "
           "sum(ulpodbitni) as ulpod, sum(ulpneodbit) as ulpnod from ";
}

std::vector<std::string> TFormAzDKUF::natpisiTotala() const {
    return {"iznos fakture bez PDV", "iznos fakture sa PDV",         "iznos pauš.naknade",
            "uk.iznos ul.poreza",    "ul.porez koji se može odbiti", "ul.por.koji se ne može odbiti"};
}

std::vector<catalogue::OpisPolja> TFormAzDKUF::opisiPolja() const {
    std::vector<catalogue::OpisPolja> opisi = TFormAzKUF::opisiPolja();
    const std::pair<const char*, const char*> iznosi[] = {{"fiznosbezp", "iznos fakture bez PDV"},
                                                          {"pnaknada", "iznos pauš.naknade"},
                                                          {"ulpodbitni", "ul.porez koji se može odbiti"},
                                                          {"ulpneodbit", "ul.por.koji se ne može odbiti"}};
    for (const auto& [kolona, natpis] : iznosi)
        opisi.push_back({kolona, natpis, {}});
    opisi.push_back(
        {"dob_kuf",
         "dobavljač",
         {{"u PDV", "u PDV"}, {"van PDV ili oslobođen", "van PDV"}, {"poljoprivreda", "poljoprivreda"}}});
    return opisi;
}

void TFormAzDKUF::noviRedKUFa() {
    // New rows assume a supplier inside VAT until a partner is chosen.
    podaci().setField("dob_kuf", "u PDV");
    for (const char* kolona : {"fiznossap", "fiznosbezp", "pnaknada", "ulporez", "ulpodbitni", "ulpneodbit"})
        upisi(kolona, 0);
}

void TFormAzDKUF::procitajRed() {
    // A stored row counts as deductible exactly when it has deductible VAT.
    odbiti_ = centi("ulpodbitni") != 0;
}

bool TFormAzDKUF::vanPdv() const {
    // This compares against the stored list value "van PDV", not the shown caption.
    return podaci().field("dob_kuf").asString() == "van PDV";
}

void TFormAzDKUF::raspodijeliPorez() {
    // A supplier outside VAT charges none, whatever the box says.
    const std::int64_t porez = vanPdv() ? 0 : pdv(centi("fiznosbezp"));
    upisi("ulporez", porez);
    upisi("ulpodbitni", odbiti_ ? porez : 0);
    // The whole tax goes to one side. For example, 1700 cents goes entirely to ulpodbitni when
    // deductible, or entirely to ulpneodbit otherwise.
    upisi("ulpneodbit", odbiti_ ? 0 : porez);
}

void TFormAzDKUF::postaviOdbitiPorez(bool odbiti) {
    odbiti_ = odbiti;
    if (uUnosu()) raspodijeliPorez();
}

bool TFormAzDKUF::izlazIzPoljaKUFa(const std::string& kolona) {
    if (kolona == "partnerid") {
        const std::string status = dobavljac().dobKuf;
        // A partner with no status is treated as inside VAT.
        podaci().setField("dob_kuf", status.empty() ? "u PDV" : status);
    } else if (kolona == "fiznosbezp") {
        const std::int64_t osnovica = centi("fiznosbezp");
        if (vanPdv()) {
            upisi("fiznossap", osnovica);
            for (const char* k : {"pnaknada", "ulporez", "ulpodbitni", "ulpneodbit"})
                upisi(k, 0);
        } else {
            // For example, a base of 100.00 with the VAT split gives ulporez 17.00 and fiznossap
            // 117.00.
            raspodijeliPorez();
            // The amount with VAT is the base and its rounded VAT, so the untaxed part stays 0.
            upisi("fiznossap", osnovica + centi("ulporez"));
        }
    } else if (kolona == "ulporez") {
        // Only when neither side has a value yet does the whole tax default to deductible.
        if (centi("ulpodbitni") == 0 && centi("ulpneodbit") == 0) upisi("ulpodbitni", centi("ulporez"));
    } else if (kolona == "ulpodbitni") {
        // The remainder goes to the non-deductible side only when that side is still empty. For
        // example, ulporez 1700 with ulpodbitni 1000 gives ulpneodbit 700.
        if (centi("ulpneodbit") == 0 && centi("ulporez") != centi("ulpodbitni"))
            upisi("ulpneodbit", centi("ulporez") - centi("ulpodbitni"));
    }
    return true;
}

} // namespace velmora::books
