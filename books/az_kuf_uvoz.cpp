/*
 * Keeps the import book's VAT for goods and for services as two cent amounts, each either
 * following its base through pdv() or held as the user typed it, and writes them back into the
 * row's seven amount columns. procitajRed rebuilds this state from a stored row and noviRedKUFa
 * clears it for a new one. Every field exit and check-box change ends in racunajPorez, which,
 * apart from a new row's zeros, is the only writer of the VAT fields, the total VAT and the amount
 * with VAT. The rucno flags decide which components it may recompute; whether the VAT is
 * deductible chooses between the goods and services fields and the single non-deductible field.
 */
#include "books/az_kuf_uvoz.h"

#include <algorithm>

namespace velmora::books {

TFormAzUvKUF::TFormAzUvKUF(db::DataSet& ukuf, db::Connection& konekcija, Prompt& prompt, OkolinaKUFa okolina)
    : TFormAzKUF(ukuf, konekcija, prompt, naslovProzora, std::move(okolina)) {}

std::string TFormAzUvKUF::glavaUpitaTotala() const {
    // The sums k1..k7 come in the same order as the captions of natpisiTotala. The text ends at
    // "from", so the table has to follow it.
    return "select sum(fi_bp_d) as k1, sum(fi_bp_u) as k2, sum(fiznossap) as k3, sum(ulporez) as k4, "
           "sum(ulp_d) as k5, sum(ulp_u) as k6, sum(ulp_neodb) as k7 from ";
}

std::vector<std::string> TFormAzUvKUF::natpisiTotala() const {
    return {"fakt.bez p.-dobra", "fakt.bez p.-usluge", "izn.fakture s por.",      "ukup.porez sa fakt.",
            "ul.porez-dobra",    "ul.porez-usluge",    "por.koji se ne može odb."};
}

std::vector<catalogue::OpisPolja> TFormAzUvKUF::opisiPolja() const {
    // The five amounts get their captions on top of the base book's fields; fiznossap and ulporez
    // are not added here.
    std::vector<catalogue::OpisPolja> opisi = TFormAzKUF::opisiPolja();
    const std::pair<const char*, const char*> iznosi[] = {{"fi_bp_d", "fakt.bez p.-dobra"},
                                                          {"fi_bp_u", "fakt.bez p.-usluge"},
                                                          {"ulp_d", "ul.porez-dobra"},
                                                          {"ulp_u", "ul.porez-usluge"},
                                                          {"ulp_neodb", "por.koji se ne može odb."}};
    for (const auto& [kolona, natpis] : iznosi)
        opisi.push_back({kolona, natpis, {}});
    return opisi;
}

void TFormAzUvKUF::noviRedKUFa() {
    for (const char* kolona : {"fi_bp_d", "fi_bp_u", "fiznossap", "ulporez", "ulp_d", "ulp_u", "ulp_neodb"})
        upisi(kolona, 0);
    // The goods and services check boxes are not reset, so a new row keeps the bases the previous
    // row used.
    pdvDobara_ = pdvUsluga_ = 0;
    rucnoDobra_ = rucnoUsluge_ = false;
}

std::int64_t TFormAzUvKUF::pdvDobaraPoOsnovici() const {
    return dobra_ ? pdv(centi("fi_bp_d")) : 0;
}

std::int64_t TFormAzUvKUF::pdvUslugaPoOsnovici() const {
    return usluge_ ? pdv(centi("fi_bp_u")) : 0;
}

void TFormAzUvKUF::procitajRed() {
    // A row whose VAT sits in the non-deductible field only was entered with the box cleared.
    const std::int64_t neodbitni = centi("ulp_neodb");
    // The row counts as deductible unless all of its VAT sits in ulp_neodb; a row with every VAT
    // field at 0 counts as deductible.
    odbiti_ = neodbitni == 0 || centi("ulp_d") + centi("ulp_u") != 0;
    if (odbiti_) {
        pdvDobara_ = centi("ulp_d");
        pdvUsluga_ = centi("ulp_u");
    } else {
        // Non-deductible VAT is split with services first, up to what their base gives: 1700 cents
        // stored and a services base giving 500 make 500 for services and 1200 for goods; with
        // "usluge?" cleared all 1700 goes to goods.
        pdvUsluga_ = std::min(pdvUslugaPoOsnovici(), neodbitni);
        pdvDobara_ = neodbitni - pdvUsluga_;
    }
    // A stored VAT that the base would not give is kept as typed, so reopening a row does not
    // overwrite it.
    rucnoDobra_ = pdvDobara_ != pdvDobaraPoOsnovici();
    rucnoUsluge_ = pdvUsluga_ != pdvUslugaPoOsnovici();
}

void TFormAzUvKUF::racunajPorez() {
    if (!rucnoDobra_) pdvDobara_ = pdvDobaraPoOsnovici();
    if (!rucnoUsluge_) pdvUsluga_ = pdvUslugaPoOsnovici();
    // With the box cleared, both deductible fields get 0 and the whole VAT moves to ulp_neodb:
    // goods 1200 and services 500 write 0, 0 and 2200, ulporez 2200, and fiznossap as both bases
    // plus 2200.
    upisi("ulp_d", odbiti_ ? pdvDobara_ : 0);
    upisi("ulp_u", odbiti_ ? pdvUsluga_ : 0);
    upisi("ulp_neodb", odbiti_ ? 0 : pdvDobara_ + pdvUsluga_);
    const std::int64_t porez = pdvDobara_ + pdvUsluga_;
    upisi("ulporez", porez);
    upisi("fiznossap", centi("fi_bp_d") + centi("fi_bp_u") + porez);
}

void TFormAzUvKUF::postaviOdbitiPorez(bool odbiti) {
    odbiti_ = odbiti;
    // Outside entry only the state changes; the fields are written at the next exit from a field.
    if (uUnosu()) racunajPorez();
}

void TFormAzUvKUF::postaviDobra(bool dobra) {
    dobra_ = dobra;
    // Choosing the base anew gives up a VAT typed for it.
    rucnoDobra_ = false;
    if (uUnosu()) racunajPorez();
}

void TFormAzUvKUF::postaviUsluge(bool usluge) {
    usluge_ = usluge;
    rucnoUsluge_ = false;
    if (uUnosu()) racunajPorez();
}

// Always returns true, so leaving any of these fields is never refused; the other columns are
// ignored here.
bool TFormAzUvKUF::izlazIzPoljaKUFa(const std::string& kolona) {
    if (kolona == "fi_bp_d" || kolona == "fi_bp_u") {
        racunajPorez();
    } else if (kolona == "ulp_d" || kolona == "ulp_u") {
        const bool dobra = kolona == "ulp_d";
        const std::int64_t upisano = centi(kolona);
        std::int64_t& pdvKomponente = dobra ? pdvDobara_ : pdvUsluga_;
        // With the box cleared these fields show 0; a 0 left there is no typed VAT.
        if (odbiti_ || upisano != 0) {
            if (upisano != pdvKomponente) (dobra ? rucnoDobra_ : rucnoUsluge_) = true;
            pdvKomponente = upisano;
        }
        racunajPorez();
    } else if (kolona == "ulp_neodb") {
        const std::int64_t upisano = centi(kolona);
        // With the box checked, a typed non-deductible amount is simply overwritten by 0 in
        // racunajPorez.
        if (!odbiti_ && upisano != pdvDobara_ + pdvUsluga_) {
            // Services keep as much of their VAT as fits: goods 1200 and services 500 with 300
            // typed give services 300 and goods 0.
            pdvUsluga_ = std::min(pdvUsluga_, upisano);
            pdvDobara_ = upisano - pdvUsluga_;
            rucnoDobra_ = rucnoUsluge_ = true;
        }
        racunajPorez();
    } else if (kolona == "fiznossap") {
        // An amount equal to the bases is an invoice without VAT.
        if (centi("fiznossap") == centi("fi_bp_d") + centi("fi_bp_u")) {
            pdvDobara_ = pdvUsluga_ = 0;
            rucnoDobra_ = rucnoUsluge_ = true;
            racunajPorez();
        }
    } else if (kolona == "ulporez") {
        // Typing 0 zeroes both components and marks them typed, so later base changes do not bring
        // the VAT back.
        if (centi("ulporez") == 0) {
            pdvDobara_ = pdvUsluga_ = 0;
            rucnoDobra_ = rucnoUsluge_ = true;
            racunajPorez();
        }
    }
    return true;
}

} // namespace velmora::books
