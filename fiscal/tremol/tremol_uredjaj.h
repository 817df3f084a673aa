#pragma once
// The Tremol device as the program uses it. A request is written into the command folder
// under a temporary name and renamed; the answer of the same name (".out") is taken from
// the answer folder only when it is a whole answer document, and only error code "0" is a
// success; an error file of the request's name in the error folder fails the exchange at
// once. Only this request's own files are removed. When the service does not answer and a
// restart command is set, the user may have it restarted once and wait again.

#include "core/datum.h"
#include "core/prompt.h"
#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/poruka_sa_tajmautom.h"
#include "fiscal/tremol/tremol_komanda.h"
#include "fiscal/tremol/tremol_odgovor.h"
#include "fiscal/tremol/tremol_racun.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora::fiscal::tremol {

struct TremolPostavke {
    std::string komande = "c:\\tremol\\xml\\upiti\\";     // `TREMOL_CommandPath`
    std::string odgovori = "c:\\tremol\\xml\\odgovori\\"; // `TREMOL_AnswerPath`
    std::string greske = "c:\\tremol\\xml\\greske\\";     // `TREMOL_ErrorPath`
    std::string operaterId, operaterLozinka;              // `TREMOL_operatorId`, `TREMOL_operatorLozinka`
    // The program and its arguments that restart the service (`TREMOL_restartServisa`),
    // run without a shell; empty: the program does not restart it.
    std::string restartServisa;
};

// Runs a program with its arguments and waits for it; its exit status, -1 when it could not run.
class PokretacPrograma {
  public:
    virtual ~PokretacPrograma() = default;
    virtual int pokreni(const std::vector<std::string>& argumenti) = 0;
};

class SistemskiPokretac : public PokretacPrograma {
  public:
    int pokreni(const std::vector<std::string>& argumenti) override;
};

// A command line cut into its program and arguments at blanks; double quotes keep blanks.
std::vector<std::string> argumentiKomande(const std::string& komanda);

struct Razmjena {
    enum class Ishod { uspjeh, greska, bezOdgovora };
    Ishod ishod = Ishod::bezOdgovora;
    TremolOdgovor odgovor;
    std::string odgovorBajtovi;
    std::string datotekaGreske;        // the error file's text, when the service wrote one
    std::vector<std::string> odbaceno; // answer files seen and not taken (incomplete ones)
    bool zahtjevPovucen = false;       // given up before the service took it: taken back
    bool servisPonovoPokrenut = false;
    std::string greskaUpisa;
};

struct RezultatRacuna {
    bool potvrdjen = false;
    std::optional<int> brojRacuna;
    std::optional<int> brojPovrata;
    std::string neispravanBroj;
    Razmjena razmjena;
    bool brojNepoznat() const { return potvrdjen && !brojRacuna && !brojPovrata; }
};

class TremolUredjaj {
  public:
    TremolUredjaj(TremolPostavke postavke, Prompt& prompt, PorukaSaTajmautom& cekanje,
                  PokretacPrograma& pokretac)
        : postavke_(std::move(postavke)), prompt_(prompt), cekanje_(cekanje), pokretac_(pokretac) {}

    // Sale or refund; a refund is preceded by a cash deposit of its amount.
    RezultatRacuna stampajRacun(const TremolRacun& racun);
    RezultatRacuna posaljiRacun(const TremolRacun& racun);
    bool unosNovca(double iznos);
    // The daily report asks first, since it closes the day.
    bool dnevniIzvjestaj();
    bool presjekStanja();
    bool periodicniIzvjestaj(const Datum& od, const Datum& do_);

    Razmjena razmijeni(const TremolKomanda& komanda, const std::string& brojZahtjeva);
    // The whole answer a request of this number left in the answer folder, when there is one.
    std::optional<TremolOdgovor> zatecenOdgovor(const std::string& brojZahtjeva) const;
    std::string operater() const { return operaterTremol(postavke_.operaterId, postavke_.operaterLozinka); }
    const TremolPostavke& postavke() const { return postavke_; }
    // Reports are written to this journal (receipts are journalled by the receipt flow,
    // which knows their document).
    void postaviDnevnik(FiskalniDnevnik* dnevnik) { dnevnik_ = dnevnik; }

  private:
    std::string opisNeuspjeha(const Razmjena& r) const;
    bool izvjestaj(const TremolKomanda& k, const char* vrsta);

    TremolPostavke postavke_;
    Prompt& prompt_;
    PorukaSaTajmautom& cekanje_;
    PokretacPrograma& pokretac_;
    FiskalniDnevnik* dnevnik_ = nullptr;
};

} // namespace velmora::fiscal::tremol
