/*
 * Fits the Tring device into the shared receipt flow of StampaRacuna. The overrides below build
 * the journal records of a receipt and of the cash deposit before a refund, send each one through
 * one TringUredjaj, and recover the number of a request left unsettled earlier. stampajTringRacun
 * makes one instance per call.
 */
#include "fiscal/tring/stampaj_tring_racun.h"

#include "fiscal/stampa_racuna.h"

namespace velmora::fiscal::tring {

namespace {

class StampaTringRacuna final : public StampaRacuna {
  public:
    explicit StampaTringRacuna(TringUredjaj& uredjaj) : StampaRacuna(kratkiTekstovi, {}), uredjaj_(uredjaj) {}

  protected:
    // The answer to this very request (its file and request number) in the answer folder.
    std::optional<int> zatecenBroj(const FiskalniRacun&, const ZapisDnevnika& z) override {
        // Accepted only when the answer parses, says OK, carries the journalled request number and
        // has a receipt number; a number that brojRacuna rejects still gives nothing.
        std::optional<TringOdgovor> o = uredjaj_.zatecenOdgovor(z.datoteka);
        if (!o || !o->ok() || o->brojZahtjeva != z.brojZahtjeva || !o->brojFiskalnogRacuna())
            return std::nullopt;
        return brojRacuna(*o->brojFiskalnogRacuna());
    }
    std::optional<ZahtjevDnevnika> zahtjevUnosaNovca(const FiskalniRacun& racun) override {
        TringZahtjev novac = tring::zahtjevUnosaNovca(racun.placanje());
        return ZahtjevDnevnika{novac.datoteka, novac.brojZahtjeva, novac.tekst};
    }
    bool unosNovca(const FiskalniRacun& racun) override { return uredjaj_.unosNovca(racun.placanje()); }
    ZahtjevDnevnika zahtjevRacuna(const FiskalniRacun& racun) override {
        TringZahtjev zahtjev = tring::zahtjevRacuna(racun);
        return {zahtjev.datoteka, zahtjev.brojZahtjeva, zahtjev.tekst};
    }
    IshodSlanja posalji(const FiskalniRacun& racun) override {
        // posaljiRacun sends the receipt alone, because the deposit before a refund has its own
        // hooks above.
        return ishodRazmjene(uredjaj_.posaljiRacun(racun), racun.povrat);
    }

  private:
    TringUredjaj& uredjaj_;
};

} // namespace

bool stampajTringRacun(db::Connection& prodaja, int dokumentId, const PostavkeRacuna& postavke,
                       TringUredjaj& uredjaj, FiskalniDnevnik& dnevnik, Prompt& prompt) {
    return StampaTringRacuna(uredjaj).stampaj(prodaja, dokumentId, postavke, dnevnik, prompt);
}

} // namespace velmora::fiscal::tring
