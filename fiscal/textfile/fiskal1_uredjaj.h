#pragma once
// The text-file device ("fiskal-1") as the program uses it. A command file is written into
// the device folder (the setting `MEP1000_CommandPath`) under a temporary name and renamed to
// name + ".INP", so the service never reads half a file; the service moves the result to
// "Printed\" + name + ".IN$" (carried out, with the answer fields) or to
// "PrintErrors\" + name + ".INP" (refused) and writes why into its error log "FLink.err".
// Only this exchange's own files are removed; the error log is read, never deleted, and only
// what the service wrote during this exchange is shown.

#include "core/datum.h"
#include "core/prompt.h"
#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/fiskalni_racun.h"
#include "fiscal/plu_brojac.h"
#include "fiscal/poruka_sa_tajmautom.h"
#include "fiscal/textfile/tekstualna_komanda.h"

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::fiscal::textfile {

struct Fiskal1Postavke {
    std::string folder = "c:\\temp\\"; // `MEP1000_CommandPath`
    int virmanskoPlacanje = 2;         // `virmanskoPl_ID`: paid by bank transfer
};

// Last number of the device's PLU range the program hands out (five digits, as the numbers
// the device has always been given).
inline constexpr int kZadnjiPluFiskal1 = 99999;
// The installation setting that keeps the last PLU number handed out.
inline constexpr const char* kPluBrojacFiskal1 = "fiskal1_zadnjiPLU";

enum class VrstaRazmjene { racun, dnevni, presjek, periodicni };

struct Razmjena {
    enum class Ishod { izvrseno, greska, bezOdgovora };
    Ishod ishod = Ishod::bezOdgovora;
    std::string odgovorBajtovi;   // the "Printed" file as read
    bool odgovorProcitan = false; // the "Printed" file was read whole (not while it was still busy)
    std::string greskaUredjaja;   // the refused command's lines of the service's error log
    bool zahtjevPovucen = false;  // given up before the service took the command: taken back
    std::string greskaUpisa;      // the command could not be written
};

struct RezultatRacuna {
    bool potvrdjen = false;         // the service printed it
    std::optional<int> brojRacuna;  // a sale's receipt number, when the answer gave a valid one
    std::optional<int> brojPovrata; // a refund's own receipt number
    std::string neispravanBroj;     // the receipt number text when it was not a number
    Razmjena razmjena;
    // Printed, but which number it got is not known: the user reads it off the device.
    bool brojNepoznat() const { return potvrdjen && !brojRacuna && !brojPovrata; }
};

// The command name of a document's receipt: "racunF" + document id.
std::string imeRacuna(int dokumentId);
// The field after the last field "LastReceiptNumber" of an answer, fields being cut at ";"
// and at line ends.
std::optional<std::string> brojIzOdgovora(std::string_view bajtovi);

class Fiskal1Uredjaj {
  public:
    Fiskal1Uredjaj(Fiskal1Postavke postavke, PluBrojac& plu, Prompt& prompt, PorukaSaTajmautom& cekanje)
        : postavke_(std::move(postavke)), plu_(plu), prompt_(prompt), cekanje_(cekanje) {}

    // Sale or refund by the receipt's refund flag (this device takes no cash deposit).
    RezultatRacuna stampajRacun(const FiskalniRacun& racun);
    // The command file of a receipt; takes fresh PLU numbers for its lines.
    TekstualnaKomanda komandaRacuna(const FiskalniRacun& racun);
    RezultatRacuna posaljiRacun(const FiskalniRacun& racun, const TekstualnaKomanda& komanda);
    // The daily report asks first, since it closes the day. Reports wait for their answer.
    bool dnevniIzvjestaj();
    bool presjekStanja();
    bool periodicniIzvjestaj(const Datum& od, const Datum& do_);

    // One command and its answer, without messages.
    Razmjena razmijeni(const std::string& ime, const TekstualnaKomanda& komanda, VrstaRazmjene vrsta);
    // The complete answer a command of this name left in "Printed", when there is one.
    std::optional<std::string> zatecenOdgovor(const std::string& ime) const;
    const Fiskal1Postavke& postavke() const { return postavke_; }
    // Reports are written to this journal (receipts are journalled by the receipt flow,
    // which knows their document).
    void postaviDnevnik(FiskalniDnevnik* dnevnik) { dnevnik_ = dnevnik; }

  private:
    void prikaziGresku(const Razmjena& r);
    bool izvjestaj(const std::string& ime, const TekstualnaKomanda& komanda, VrstaRazmjene vrsta);

    Fiskal1Postavke postavke_;
    PluBrojac& plu_;
    Prompt& prompt_;
    PorukaSaTajmautom& cekanje_;
    FiskalniDnevnik* dnevnik_ = nullptr;
};

} // namespace velmora::fiscal::textfile
