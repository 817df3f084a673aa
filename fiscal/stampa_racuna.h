#pragma once
// "Štampaj fiskalni isječak" for a stored document, the same on every device kind: the receipt
// is made from the company tables, the document's earlier journal entries are settled first
// (a confirmed one puts its number into the document or stops a second refund; an unsettled
// one is looked up among the answers a previous run left, else the user says whether it was
// printed), every request is written to the fiscal journal before it is sent, and the
// journal's answer and the document's receipt number are stored in one transaction.
// A device kind supplies only how it builds, sends and reads its files.

#include "core/prompt.h"
#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/fiskalni_racun.h"
#include "fiscal/zapis_zahtjeva.h"

#include <optional>
#include <string>

namespace velmora::fiscal {

// The texts a device kind shows around a receipt.
struct TekstoviStampe {
    std::string uvodPitanja;      // before "Fiskalni uređaj nije potvrdio isječak ..."
    std::string krajPitanja;      // after the time the unsettled request was sent
    std::string neStampaSePonovo; // after the user said the unsettled one was printed
    std::string neuspioUnosNovca; // the cash step before a refund failed
    std::string neuspjeh;         // the receipt was not confirmed
};

// Tring and the text file.
extern const TekstoviStampe kratkiTekstovi;
// Tremol and HCP: the question that must be answered carefully is emphasised.
extern const TekstoviStampe naglaseniTekstovi;

// How a device kind treats the document's earlier journal entries.
struct PravilaRanijih {
    // An entry confirmed without a number counts as printed with an unknown number.
    bool potvrdjenBezBrojaOdstampan = true;
    // The answers a previous run left are looked up for printed entries too, not only for
    // unsettled ones.
    bool zatecenIZaOdstampan = false;
};

// One request as the journal keeps it.
struct ZahtjevDnevnika {
    std::string datoteka;
    std::string broj;
    std::string bajtovi;
};

// A sent receipt as the journal and the document take it.
struct IshodSlanja {
    bool potvrdjen = false;
    std::optional<int> broj;               // the receipt (or refund) number the device gave
    std::string kraj = ishod::bezOdgovora; // the outcome the journal keeps
    std::string odgovor;                   // the answer kept in the journal
};

// The outcome of a device's receipt result that has `potvrdjen`, `brojRacuna`, `brojPovrata`,
// `neispravanBroj` and a `razmjena` with `ishod`, `zahtjevPovucen` and `odgovorBajtovi`.
template <class Rezultat> IshodSlanja ishodRazmjene(const Rezultat& r, bool povrat) {
    IshodSlanja i;
    i.potvrdjen = r.potvrdjen;
    i.broj = povrat ? r.brojPovrata : r.brojRacuna;
    i.kraj = r.potvrdjen && !r.neispravanBroj.empty() ? ishod::neispravanBroj
                                                      : ishodZahtjeva(r.razmjena, r.potvrdjen);
    i.odgovor = r.razmjena.odgovorBajtovi;
    return i;
}

class StampaRacuna {
  public:
    StampaRacuna(const TekstoviStampe& tekstovi, PravilaRanijih pravila)
        : tekstovi_(tekstovi), pravila_(pravila) {}
    virtual ~StampaRacuna() = default;
    StampaRacuna(const StampaRacuna&) = delete;
    StampaRacuna& operator=(const StampaRacuna&) = delete;

    // True when the device confirmed the receipt (or an earlier confirmed one was found).
    bool stampaj(db::Connection& prodaja, int dokumentId, const PostavkeRacuna& postavke,
                 FiskalniDnevnik& dnevnik, Prompt& prompt);

  protected:
    // The receipt number of an answer a previous run left for this entry, when it is whole.
    virtual std::optional<int> zatecenBroj(const FiskalniRacun& racun, const ZapisDnevnika& z);
    // Reads what the device kind needs besides the receipt, once a new receipt may be sent.
    virtual void pripremi(db::Connection& prodaja, const FiskalniRacun& racun);
    // The cash deposit before a refund, when the device kind takes one.
    virtual std::optional<ZahtjevDnevnika> zahtjevUnosaNovca(const FiskalniRacun& racun);
    virtual bool unosNovca(const FiskalniRacun& racun);
    virtual ZahtjevDnevnika zahtjevRacuna(const FiskalniRacun& racun) = 0;
    virtual IshodSlanja posalji(const FiskalniRacun& racun) = 0;

  private:
    // Settles the document's earlier entries; true when a new receipt may be sent, otherwise
    // `ishodStampe` is what stampaj returns.
    bool raniji(db::Connection& prodaja, const FiskalniRacun& racun, FiskalniDnevnik& dnevnik, Prompt& prompt,
                bool& ishodStampe);

    const TekstoviStampe& tekstovi_;
    PravilaRanijih pravila_;
};

} // namespace velmora::fiscal
