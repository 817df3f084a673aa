#pragma once
// The fiscal journal (`fiskalni_dnevnik` in the company database): every request sent to a
// fiscal device, written before it is sent, with its answer, outcome and receipt number
// written when the answer comes. A request without a confirmed outcome is what stops a
// second receipt of the same document until the user says whether the first was printed.

#include "core/db/connection.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora::fiscal {

// Outcomes kept in the journal.
namespace ishod {
inline constexpr const char* poslano = "poslano";          // sent, no answer yet
inline constexpr const char* potvrdjeno = "potvrdjeno";    // the device answered OK
inline constexpr const char* greska = "greska";            // the device refused it
inline constexpr const char* bezOdgovora = "bez_odgovora"; // given up; the device took the request
inline constexpr const char* povuceno = "povuceno";        // given up; taken back before the device saw it
inline constexpr const char* neispravanBroj = "neispravan_broj"; // OK with a receipt number that is no number
inline constexpr const char* odstampano = "odstampano";          // the user said it was printed
inline constexpr const char* nijeOdstampano = "nije_odstampano"; // the user said it was not printed
} // namespace ishod

struct ZapisDnevnika {
    int id = 0;
    int dokumentId = 0;
    std::string vrsta; // "racun", "povrat", "unos_novca", "prijava", "dnevni", "presjek", "periodicni"
    std::string datoteka;
    std::string brojZahtjeva;
    std::string zahtjev;
    std::string odgovor;
    std::string ishod;
    int brojRacuna = 0;
    std::string poslano;
    std::string radnoMjesto;
    double iznos = 0; // a receipt or refund: what the receipt is for (its article items)

    // Sent and never settled: the device may or may not have printed it.
    bool neizvjestan() const;
};

class FiskalniDnevnik {
  public:
    // `prodaja` is a connection on the company database; the table is created when missing.
    FiskalniDnevnik(db::Connection& prodaja, std::string radnoMjesto);

    // `iznos`: the amount of a receipt or refund; 0 for the other requests.
    int upisiZahtjev(int dokumentId, const std::string& vrsta, const std::string& datoteka,
                     const std::string& brojZahtjeva, const std::string& zahtjev, double iznos = 0);
    void upisiOdgovor(int id, const std::string& ishod, const std::string& odgovor, int brojRacuna);
    void upisiIshod(int id, const std::string& ishod);

    // The entries of a document of one kind, oldest first.
    std::vector<ZapisDnevnika> zapisi(int dokumentId, const std::string& vrsta) const;
    // Every entry, newest first.
    std::vector<ZapisDnevnika> sviZapisi() const;

  private:
    std::vector<ZapisDnevnika> procitaj(const std::string& uslov) const;
    db::Connection& prodaja_;
    std::string radnoMjesto_;
};

} // namespace velmora::fiscal
