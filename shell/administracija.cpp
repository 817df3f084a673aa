/*
 * Drives the administration window. It holds a fixed button list whose fiscal report buttons
 * follow the company's fiscal device setting. It sends daily, snapshot and period reports to that
 * device and opens its request journal. It also creates the databases, logging each line. Each
 * report reads the settings and builds its device anew through izvjestaj, so nothing about the
 * device is kept between calls.
 */
#include "shell/administracija.h"

#include "catalogue/upit_datuma.h"
#include "core/data_module.h"
#include "core/database_creation.h"
#include "core/datum.h"
#include "core/db/data_set.h"
#include "core/prompt.h"
#include "core/workstation.h"
#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/fiskalni_uredjaj.h"
#include "fiscal/pregled_fiskalnog_dnevnika.h"

namespace velmora::shell {

TFAdministracija::TFAdministracija(TDataModule1& dm1, TDMlokalni& dmLokalni, Prompt& prompt)
    : dm1_(dm1), dmLokalni_(dmLokalni), prompt_(prompt), dugmad_({
                                                             {"", "Kreiraj bazu podataka", true},
                                                             {"Šifarnici", "ASORTIMAN", true},
                                                             {"Šifarnici", "ARTIKAL", true},
                                                             {"Šifarnici", "PLAĆANJE", true},
                                                             {"Šifarnici", "PARAMETAR", true},
                                                             {"Šifarnici", "PARTNER", true},
                                                             {"Šifarnici", "VRSTA DOKUMENTA", true},
                                                             {"Šifarnici", "Vrste ulaznih faktura", true},
                                                             {"Šifarnici", "Vrste izlaznih faktura", true},
                                                             {"Šifarnici", "Tipovi akciznih markica", true},
                                                             {"Šifarnici", "Šabloni teksta", true},
                                                             {"Šifarnici", "USLUGA", true},
                                                             {"", "Definicije izvještaja", true},
                                                             {"FISKALNA KASA", "DNEVNI FISKALNI IZVJEŠTAJ"},
                                                             {"FISKALNA KASA", "PRESJEK STANJA"},
                                                             {"FISKALNA KASA", "PERIODIČNI IZVJEŠTAJ"},
                                                             {"FISKALNA KASA", "FISKALNI DNEVNIK", true},
                                                         }) {
    // Buttons start disabled; if reading the settings throws, the three report buttons stay off.
    bool uredjaj = false;
    try {
        uredjaj = fiscal::imaFiskalniUredjaj(fiscal::postavkeFiskalnogUredjaja(dm1_).varijanta);
    } catch (const std::exception&) {
        // No company settings to read: the report buttons stay disabled.
    }
    // FISKALNI DNEVNIK keeps its own flag, since its journal is read through the database
    // connection rather than the device.
    for (DugmeAdministracije& d : dugmad_)
        if (d.grupa == "FISKALNA KASA" && d.natpis != "FISKALNI DNEVNIK") d.omoguceno = uredjaj;
}

namespace {

// The number of article rows of the open working items, from which Tring numbers its report
// requests; 0 when they are not open.
int brojStavkiArtikala(TDMlokalni& dmLokalni) {
    // Any std::exception here gives 0 rather than stopping the report.
    try {
        db::DataSet& artdok = dmLokalni.tabela("artdok");
        return artdok.isOpen() ? static_cast<int>(artdok.recordCount()) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

template <typename Izvjestaj>
bool izvjestaj(TDataModule1& dm1, TDMlokalni& dmLokalni, Prompt& prompt, fiscal::PorukaSaTajmautom& cekanje,
               Izvjestaj&& posalji) {
    // Unlike in the constructor, an exception while reading the settings is not caught here and
    // reaches the caller.
    const fiscal::PostavkeFiskalnogUredjaja postavke = fiscal::postavkeFiskalnogUredjaja(dm1);
    auto uredjaj =
        fiscal::napraviFiskalniUredjaj(postavke, {dm1.konekcija(), prompt, cekanje, workstationName(),
                                                  brojStavkiArtikala(dmLokalni), dm1.izvori()});
    // When no device is made for these settings, the answer is false and nothing is sent;
    // otherwise the device's answer is returned.
    return uredjaj && posalji(*uredjaj);
}

} // namespace

bool TFAdministracija::dnevniFiskalniIzvjestaj(fiscal::PorukaSaTajmautom& cekanje) {
    return izvjestaj(dm1_, dmLokalni_, prompt_, cekanje,
                     [](fiscal::FiskalniUredjaj& u) { return u.dnevni(); });
}

bool TFAdministracija::presjekStanja(fiscal::PorukaSaTajmautom& cekanje) {
    return izvjestaj(dm1_, dmLokalni_, prompt_, cekanje,
                     [](fiscal::FiskalniUredjaj& u) { return u.presjek(); });
}

bool TFAdministracija::periodicniIzvjestaj(fiscal::PorukaSaTajmautom& cekanje,
                                           const std::function<bool(catalogue::UpitDatuma&)>& prikaziUpit) {
    // The dialog starts on today's date; upit is captured by reference and outlives the send.
    catalogue::UpitDatuma upit(Datum::izSql(danasnjiDatum()));
    if (!prikaziUpit(upit)) return false;
    return izvjestaj(dm1_, dmLokalni_, prompt_, cekanje, [&upit](fiscal::FiskalniUredjaj& u) {
        return u.periodicni(upit.datumOd(), upit.datumDo());
    });
}

void TFAdministracija::fiskalniDnevnik(
    const std::function<void(fiscal::PregledFiskalnogDnevnika&)>& prikazi) {
    fiscal::FiskalniDnevnik dnevnik(dm1_.konekcija(), workstationName());
    // Both objects exist only for the call to prikazi.
    fiscal::PregledFiskalnogDnevnika pregled(dnevnik);
    prikazi(pregled);
}

bool TFAdministracija::kreirajBazuPodataka() {
    db::Connection& radna = dmLokalni_.konekcija();
    db::Connection& firme = dm1_.konekcija();
    try {
        // log_ is never cleared, so a second run appends to the first, and lines logged before an
        // error remain.
        velmora::kreirajBazuPodataka(radna, firme, radna.settings().workingDatabase, dm1_.dbPr,
                                     [this](const std::string& line) { log_.push_back(line); });
    } catch (const db::DbError& error) {
        prompt_.message(error.what());
        return false;
    }
    return true;
}

} // namespace velmora::shell
