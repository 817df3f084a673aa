#pragma once
// The company's fiscal device, whatever its kind: a receipt for a stored document and the
// three reports of the administration window. The kind comes from `fiskalnaVarijanta`
// (any case); each kind's exchange implements this one interface. A kind this program has no
// exchange for ("klasik", an unknown name) says so and does nothing; no kind at all ("" or
// "nema") gives no device.

#include "core/datum.h"
#include "fiscal/fiskalni_racun.h"
#include "fiscal/hcp/hcp_uredjaj.h"
#include "fiscal/textfile/fiskal1_uredjaj.h"
#include "fiscal/tremol/tremol_uredjaj.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace velmora {
class Prompt;
class TDataModule1;
} // namespace velmora

namespace velmora::fiscal {

class PorukaSaTajmautom;

// The fiscal settings of the company parameter store.
struct PostavkeFiskalnogUredjaja {
    std::string varijanta = "tring"; // `fiskalnaVarijanta` as stored
    VrsteDokumenata vrste;           // `faktura_ID`, `reklamacija_ID`
    std::string tringKomande = "c:\\tring\\xml\\";
    std::string tringOdgovori = "c:\\tring\\xml\\odgovori\\";
    bool tringPrijava = true; // `TRING_radiInicijalizaciju`
    std::string tringOperator = "0";
    std::string tringLozinka;
    textfile::Fiskal1Postavke fiskal1; // `MEP1000_CommandPath`, `virmanskoPl_ID`
    tremol::TremolPostavke tremol;     // the `TREMOL_…` settings
    hcp::HcpPostavke hcp;              // `hcpOsnovniFolder`, `hcpSilentMode`
};

// The settings as `parametar` (a parameter look-up answering the stored value or its
// default) gives them.
PostavkeFiskalnogUredjaja
postavkeFiskalnogUredjaja(const std::function<std::string(const std::string&)>& parametar);

// The settings of the open company; a setting not stored yet is stored with its default.
PostavkeFiskalnogUredjaja postavkeFiskalnogUredjaja(TDataModule1& firma);

// `fiskalnaVarijanta` compared as the program compares it: trimmed, in lower case.
std::string vrstaUredjaja(std::string_view varijanta);
// A device kind is chosen: not empty and not "nema".
bool imaFiskalniUredjaj(std::string_view varijanta);

class FiskalniUredjaj {
  public:
    virtual ~FiskalniUredjaj() = default;
    // The operator login, where the kind has one and the settings ask for it.
    virtual bool prijavaOperatora() = 0;
    // "Štampaj fiskalni isječak" for the stored document `dokumentId`: true when the device
    // confirmed the receipt; its number is then in the stored document.
    virtual bool stampajRacun(int dokumentId) = 0;
    // "DNEVNI FISKALNI IZVJEŠTAJ" (asks first, since it closes the day), "PRESJEK STANJA",
    // "PERIODIČNI IZVJEŠTAJ": true when the device confirmed it.
    virtual bool dnevni() = 0;
    virtual bool presjek() = 0;
    virtual bool periodicni(const Datum& od, const Datum& do_) = 0;
};

// What a device works with: the company database (documents and the fiscal journal), the
// prompts, this workstation's name for the journal, the number of article rows of the open
// document, from which some kinds number their report requests, and the tables the company
// reads its partners and articles from.
struct OkruzenjeUredjaja {
    db::Connection& prodaja;
    Prompt& prompt;
    PorukaSaTajmautom& cekanje;
    std::string radnoMjesto;
    int brojStavkiArtikala = 0;
    IzvoriTabela izvori;
};

// The device of the settings' kind; nullptr when no kind is chosen.
std::unique_ptr<FiskalniUredjaj> napraviFiskalniUredjaj(const PostavkeFiskalnogUredjaja& postavke,
                                                        OkruzenjeUredjaja okruzenje);

} // namespace velmora::fiscal
