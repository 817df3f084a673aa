#pragma once
// The Tremol commands of a receipt and of the reports. A receipt whose customer is found
// among the partners goes as one line per tax group; without a customer it is itemised,
// each line with the price the customer pays (VAT and discount included), so that the
// receipt's total is the document's.

#include "core/datum.h"
#include "core/db/connection.h"
#include "fiscal/fiskalni_racun.h"
#include "fiscal/tremol/tremol_komanda.h"

#include <string>
#include <vector>

namespace velmora::fiscal::tremol {

struct ArtikalRacuna {
    int artikalId = 0;
    std::string naziv, mjera;
    double kolicina = 0, stopaPDV = 0, iznos = 0; // the rate of the article's assortment
};

struct TremolRacun {
    FiskalniRacun racun;
    bool kupacPronadjen = false;
    std::string kupacId, kupacNaziv, kupacAdresa, kupacMjesto;
    bool uPDVsistemu = true;
    std::vector<ArtikalRacuna> artikli;
};

// The customer, the article items and `firma_uPDVsistemu` (read with its default "da";
// nothing is written) of a prepared receipt.
TremolRacun procitajTremolRacun(db::Connection& prodaja, const FiskalniRacun& racun);

// `Operator`: "J" + id + ";" + the password padded with blanks or cut to 4; empty id: none.
std::string operaterTremol(const std::string& id, const std::string& lozinka);

TremolKomanda komandaRacuna(const TremolRacun& r, const std::string& operater);
// "CashIn" for an amount >= 0, "CashOut" with the absolute value otherwise.
TremolKomanda komandaGotovine(double iznos);
TremolKomanda komandaDnevnogIzvjestaja();
TremolKomanda komandaPresjekaStanja();
// Whole days, "yyyy-mm-dd" whatever the machine's locale.
TremolKomanda komandaPeriodicnogIzvjestaja(const Datum& od, const Datum& do_);

} // namespace velmora::fiscal::tremol
