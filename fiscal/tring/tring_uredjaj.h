#pragma once
// The Tring device as the program uses it: each request written into the command folder
// under a temporary name and renamed, so the service never reads half a file; the answer
// of the same name read from the answer folder and taken only when it answers this
// request's number, so a late answer of an abandoned request is never taken for another.

#include "core/datum.h"
#include "core/prompt.h"
#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/fiskalni_racun.h"
#include "fiscal/poruka_sa_tajmautom.h"
#include "fiscal/tring/tring_odgovor.h"
#include "fiscal/tring/tring_zahtjev.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora::fiscal::tring {

// The folder settings `TRING_CommandPath` and `TRING_AnswerPath`.
struct TringFolderi {
    std::string komande = "c:\\tring\\xml\\";
    std::string odgovori = "c:\\tring\\xml\\odgovori\\";
};

enum class VrstaRazmjene { racun, unosNovca, prijava, dnevni, periodicni, presjek };

struct Razmjena {
    enum class Ishod { potvrdjeno, greska, bezOdgovora };
    Ishod ishod = Ishod::bezOdgovora;
    TringOdgovor odgovor;
    // Answers seen and not taken: unreadable files, answers to another request number.
    std::vector<std::string> odbaceno;
    // After giving up: the request was still unclaimed in the command folder and was taken
    // back, so the device cannot print it late.
    bool zahtjevPovucen = false;
    std::string odgovorBajtovi; // the answer file as read
    std::string greskaUpisa;    // the request could not be written (a folder setting, a full disk)
};

struct RezultatRacuna {
    bool potvrdjen = false;         // the device answered "OK"
    std::optional<int> brojRacuna;  // its receipt number, when it gave a valid one
    std::string neispravanBroj;     // the receipt number text when it was not a number
    std::optional<int> brojPovrata; // a refund's own receipt number
    Razmjena razmjena;
};

class TringUredjaj {
  public:
    TringUredjaj(TringFolderi folderi, Prompt& prompt, PorukaSaTajmautom& cekanje)
        : folderi_(std::move(folderi)), prompt_(prompt), cekanje_(cekanje) {}

    // Sale or refund by the receipt's refund flag; a refund is preceded by the cash
    // deposit of its amount.
    RezultatRacuna stampajRacun(const FiskalniRacun& racun);
    // The receipt alone, without the deposit before a refund.
    RezultatRacuna posaljiRacun(const FiskalniRacun& racun);
    bool unosNovca(double iznos);
    bool prijavaOperatora(const std::string& operatorId, const std::string& lozinka);
    // The daily report asks first, since it closes the day.
    bool dnevniIzvjestaj(int brojStavki);
    bool presjekStanja(int brojStavki);
    bool periodicniIzvjestaj(int brojStavki, const Datum& od, const Datum& do_);

    // One request and its answer, without messages.
    Razmjena razmijeni(const TringZahtjev& zahtjev, VrstaRazmjene vrsta);
    // The answer file a request of this name left in the answer folder, when there is one.
    std::optional<TringOdgovor> zatecenOdgovor(const std::string& datoteka) const;
    const TringFolderi& folderi() const { return folderi_; }
    // Reports and the operator login are written to this journal (receipts are journalled
    // by stampajTringRacun, which knows their document).
    void postaviDnevnik(FiskalniDnevnik* dnevnik) { dnevnik_ = dnevnik; }

  private:
    void prikaziGresku(const Razmjena& r, bool sOdgovorima);
    bool izvjestaj(const TringZahtjev& zahtjev, VrstaRazmjene vrsta);
    // The exchange, written to the journal when there is one.
    Razmjena razmijeniUzDnevnik(const TringZahtjev& zahtjev, VrstaRazmjene vrsta, const char* vrstaZapisa);

    TringFolderi folderi_;
    Prompt& prompt_;
    PorukaSaTajmautom& cekanje_;
    FiskalniDnevnik* dnevnik_ = nullptr;
};

} // namespace velmora::fiscal::tring
