#include "fiscal/textfile/stampaj_fiskal1_racun.h"

#include "fiscal/stampa_racuna.h"

namespace velmora::fiscal::textfile {

namespace {

// This device takes no cash deposit before a refund.
class StampaFiskal1Racuna final : public StampaRacuna {
  public:
    explicit StampaFiskal1Racuna(Fiskal1Uredjaj& uredjaj)
        : StampaRacuna(kratkiTekstovi, {.potvrdjenBezBrojaOdstampan = true, .zatecenIZaOdstampan = true}),
          uredjaj_(uredjaj) {}

  protected:
    // The answer may lie in "Printed": the program died after it came, or it was busy.
    std::optional<int> zatecenBroj(const FiskalniRacun& racun, const ZapisDnevnika&) override {
        std::optional<std::string> odgovor = uredjaj_.zatecenOdgovor(imeRacuna(racun.dokumentId));
        if (!odgovor) return std::nullopt;
        std::optional<std::string> tekst = brojIzOdgovora(*odgovor);
        if (!tekst || tekst->empty() || tekst->find_first_not_of("0123456789") != std::string::npos ||
            tekst->size() > 8 || std::stoi(*tekst) == 0)
            return std::nullopt;
        return std::stoi(*tekst);
    }
    // Takes fresh PLU numbers for the receipt's lines.
    ZahtjevDnevnika zahtjevRacuna(const FiskalniRacun& racun) override {
        const std::string ime = imeRacuna(racun.dokumentId);
        komanda_ = uredjaj_.komandaRacuna(racun);
        return {ime + ".INP", ime, komanda_.tekst()};
    }
    IshodSlanja posalji(const FiskalniRacun& racun) override {
        return ishodRazmjene(uredjaj_.posaljiRacun(racun, komanda_), racun.povrat);
    }

  private:
    Fiskal1Uredjaj& uredjaj_;
    TekstualnaKomanda komanda_;
};

} // namespace

bool stampajFiskal1Racun(db::Connection& prodaja, int dokumentId, const PostavkeRacuna& postavke,
                         Fiskal1Uredjaj& uredjaj, FiskalniDnevnik& dnevnik, Prompt& prompt) {
    return StampaFiskal1Racuna(uredjaj).stampaj(prodaja, dokumentId, postavke, dnevnik, prompt);
}

} // namespace velmora::fiscal::textfile
