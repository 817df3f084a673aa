/*
 * Supplies the Tremol steps to the shared StampaRacuna flow, whose stampaj calls them. pripremi
 * reads the customer, the VAT flag and the articles once into tremolRacun_, and zahtjevRacuna and
 * posalji both build the receipt from that copy, so the request recorded in the journal matches
 * the one sent; both rely on pripremi having run first. A refund's cash deposit is journalled and
 * sent under request number "0".
 */
#include "fiscal/tremol/stampaj_tremol_racun.h"

#include "fiscal/stampa_racuna.h"

#include <cmath>

namespace velmora::fiscal::tremol {

namespace {

class StampaTremolRacuna final : public StampaRacuna {
  public:
    explicit StampaTremolRacuna(TremolUredjaj& uredjaj)
        : StampaRacuna(naglaseniTekstovi, {.potvrdjenBezBrojaOdstampan = true, .zatecenIZaOdstampan = true}),
          uredjaj_(uredjaj) {}

  protected:
    // The answer the service left under the document's request number, when it is whole.
    std::optional<int> zatecenBroj(const FiskalniRacun& racun, const ZapisDnevnika&) override {
        std::optional<TremolOdgovor> o = uredjaj_.zatecenOdgovor(std::to_string(racun.dokumentId));
        // An answer is used only when it succeeded and its number is one to eight digits and not
        // zero, so std::stoi cannot overflow and 0 is never stored; "00001234" gives 1234.
        if (!o || !o->uspjeh() || o->brojRacuna.empty() || o->brojRacuna.size() > 8 ||
            o->brojRacuna.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(o->brojRacuna) == 0)
            return std::nullopt;
        return std::stoi(o->brojRacuna);
    }
    void pripremi(db::Connection& prodaja, const FiskalniRacun& racun) override {
        tremolRacun_ = procitajTremolRacun(prodaja, racun);
    }
    std::optional<ZahtjevDnevnika> zahtjevUnosaNovca(const FiskalniRacun& racun) override {
        // The absolute value makes komandaGotovine always choose "CashIn".
        return ZahtjevDnevnika{imeZahtjeva("0"), "0", komandaGotovine(std::fabs(racun.placanje())).bajtovi()};
    }
    bool unosNovca(const FiskalniRacun& racun) override {
        return uredjaj_.unosNovca(std::fabs(racun.placanje()));
    }
    ZahtjevDnevnika zahtjevRacuna(const FiskalniRacun& racun) override {
        const std::string broj = std::to_string(racun.dokumentId);
        return {imeZahtjeva(broj), broj, komandaRacuna(tremolRacun_, uredjaj_.operater()).bajtovi()};
    }
    IshodSlanja posalji(const FiskalniRacun& racun) override {
        return ishodRazmjene(uredjaj_.posaljiRacun(tremolRacun_), racun.povrat);
    }

  private:
    TremolUredjaj& uredjaj_;
    TremolRacun tremolRacun_;
};

} // namespace

bool stampajTremolRacun(db::Connection& prodaja, int dokumentId, const PostavkeRacuna& postavke,
                        TremolUredjaj& uredjaj, FiskalniDnevnik& dnevnik, Prompt& prompt) {
    return StampaTremolRacuna(uredjaj).stampaj(prodaja, dokumentId, postavke, dnevnik, prompt);
}

} // namespace velmora::fiscal::tremol
