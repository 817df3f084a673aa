#pragma once
// The HCP device as the program uses it. Under the base folder the program writes each
// command file into "to_fp" (under a temporary name, then renamed) and signals it with the
// trigger file "CMD.OK"; the service answers with the file's name and ".ok" or ".err" in
// "from_fp". A receipt is a dialogue of such exchanges: refund mode, the articles (PLU),
// the customer, the footer, the receipt and the receipt state with its number. An ".err"
// answer fails at once; the answers of a file name are removed before the file is written,
// so an old answer is never taken for a new command; only this exchange's own files are
// removed. A receipt whose state cannot be read was printed with an unknown number.

#include "core/datum.h"
#include "core/prompt.h"
#include "fiscal/dijeljeno_stanje_uredjaja.h"
#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/hcp/komandni_fajl.h"
#include "fiscal/plu_brojac.h"
#include "fiscal/poruka_sa_tajmautom.h"
#include "fiscal/tremol/tremol_racun.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora::fiscal::hcp {

struct HcpPostavke {
    std::string osnovniFolder = "c:\\hcp"; // `hcpOsnovniFolder`
    bool tihiNacin = true;                 // `hcpSilentMode` = "da": fixed waits, no prompt
};

// The installation setting that keeps the last PLU number handed out, the value it starts
// from (and returns to after the device deleted its articles) and the last number used.
inline constexpr const char* kPluBrojacHcp = "hcp_lastPLU";
inline constexpr int kPocetakPluHcp = 10;
inline constexpr int kZadnjiPluHcp = 99999;

// The silent wait between two looks into the answer folder.
class Spavanje {
  public:
    virtual ~Spavanje() = default;
    virtual void spavaj(int ms) = 0;
};

class StvarnoSpavanje : public Spavanje {
  public:
    void spavaj(int ms) override;
};

// The customer, the article items and `firma_uPDVsistemu` of a receipt (read as for Tremol).
using HcpRacun = tremol::TremolRacun;
HcpRacun procitajHcpRacun(db::Connection& prodaja, const FiskalniRacun& racun);

struct Razmjena {
    enum class Ishod { uspjeh, greska, bezOdgovora };
    Ishod ishod = Ishod::bezOdgovora;
    std::string ime;             // the command file's name
    std::string datotekaGreske;  // the ".err" answer's text
    bool zahtjevPovucen = false; // given up before the service took it: taken back
    std::string greskaUpisa;
};

// One step of a receipt dialogue: its file and the message that names it when it fails.
struct KorakDijaloga {
    KomandniFajl fajl;
    std::string porukaGreske;
};

struct Dijalog {
    std::vector<KorakDijaloga> koraci;
    std::string upozorenje; // a VAT rate that is neither 0 % nor 17 %
};

struct RezultatRacuna {
    bool poslanRacun = false; // the receipt file itself was written to the device
    bool potvrdjen = false;   // the device printed it (the receipt file was answered ".ok")
    std::optional<int> brojRacuna;
    std::optional<int> brojPovrata;
    std::string neispravanBroj;   // the state's number when it was no number
    bool stanjeNepoznato = false; // the state could not be asked or read
    std::string stanjeBajtovi;    // "bill_state.xml" as read
    Razmjena razmjena;            // the last exchange (the failed one on a failure)
    bool brojNepoznat() const { return potvrdjen && !brojRacuna && !brojPovrata; }
};

class HcpUredjaj {
  public:
    HcpUredjaj(HcpPostavke postavke, PluBrojac& plu, DijeljenoStanjeUredjaja& dijeljeno, Prompt& prompt,
               PorukaSaTajmautom& cekanje, Spavanje& spavanje)
        : postavke_(std::move(postavke)), plu_(plu), dijeljeno_(dijeljeno), prompt_(prompt),
          cekanje_(cekanje), spavanje_(spavanje) {}

    // Takes the device for this workstation, waiting while another one uses it (silently
    // for about half a minute, or as long as the user lets it); false, after telling the
    // user, when it stays taken. Each call that answers true is ended by oslobodi().
    bool zauzmi();
    void oslobodi() { dijeljeno_.oslobodi(); }

    // The receipt steps below expect the caller to hold the device from taking the PLU
    // numbers to the last answer, so that a daily closing on another workstation never falls
    // between them; the reports take it themselves.
    // The files of a receipt dialogue, in order; takes fresh PLU numbers for its articles.
    Dijalog dijalog(const HcpRacun& racun);
    // A sale is not sent while a failed refund may have left the device in refund mode,
    // unless the user says the device was brought back to normal.
    RezultatRacuna posaljiDijalog(const HcpRacun& racun, const Dijalog& dijalog);
    bool unosNovca(double iznos);
    // The daily report asks first, since it closes the day; after it the device's articles
    // are reset and deleted and, once the device confirmed that, the PLU counter starts again.
    bool dnevniIzvjestaj();
    bool presjekStanja();
    bool periodicniIzvjestaj(const Datum& od, const Datum& do_);

    Razmjena razmijeni(const KomandniFajl& fajl);
    std::string opisNeuspjeha(const Razmjena& r) const;
    const HcpPostavke& postavke() const { return postavke_; }
    // Reports and the steps of the daily closing are written to this journal (receipts are
    // journalled by stampajHcpRacun, which knows their document).
    void postaviDnevnik(FiskalniDnevnik* dnevnik) { dnevnik_ = dnevnik; }

  private:
    bool izvjestaj(const KomandniFajl& fajl, const char* vrsta);
    Razmjena razmijeniUzDnevnik(const KomandniFajl& fajl, const char* vrsta);

    HcpPostavke postavke_;
    PluBrojac& plu_;
    DijeljenoStanjeUredjaja& dijeljeno_;
    Prompt& prompt_;
    PorukaSaTajmautom& cekanje_;
    Spavanje& spavanje_;
    FiskalniDnevnik* dnevnik_ = nullptr;
};

// Holds the device while it lives; false when it could not be taken.
class DrzanjeUredjaja {
  public:
    explicit DrzanjeUredjaja(HcpUredjaj& uredjaj) : uredjaj_(uredjaj), drzi_(uredjaj.zauzmi()) {}
    ~DrzanjeUredjaja() {
        if (drzi_) uredjaj_.oslobodi();
    }
    DrzanjeUredjaja(const DrzanjeUredjaja&) = delete;
    DrzanjeUredjaja& operator=(const DrzanjeUredjaja&) = delete;
    explicit operator bool() const { return drzi_; }

  private:
    HcpUredjaj& uredjaj_;
    bool drzi_;
};

// The cash deposit before a refund: "CASH_IN" with the amount's absolute value.
KomandniFajl komandaUnosaNovca(double iznos);
// "SUMMARY_REPORT" with the dates as "ddmmyy".
KomandniFajl komandaPeriodicnogIzvjestaja(const Datum& od, const Datum& do_);

} // namespace velmora::fiscal::hcp
