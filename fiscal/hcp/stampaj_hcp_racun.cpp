#include "fiscal/hcp/stampaj_hcp_racun.h"

#include "fiscal/stampa_racuna.h"

namespace velmora::fiscal::hcp {

namespace {

// A receipt confirmed without a number is stored as one with an invalid number (unsettled),
// so a confirmed entry without a number is not taken for a printed one; the device leaves
// no answer a later run could read.
class StampaHcpRacuna final : public StampaRacuna {
  public:
    explicit StampaHcpRacuna(HcpUredjaj& uredjaj)
        : StampaRacuna(naglaseniTekstovi,
                       {.potvrdjenBezBrojaOdstampan = false, .zatecenIZaOdstampan = false}),
          uredjaj_(uredjaj) {}

  protected:
    void pripremi(db::Connection& prodaja, const FiskalniRacun& racun) override {
        hcpRacun_ = procitajHcpRacun(prodaja, racun);
    }
    std::optional<ZahtjevDnevnika> zahtjevUnosaNovca(const FiskalniRacun& racun) override {
        const KomandniFajl novac = komandaUnosaNovca(racun.placanje());
        return ZahtjevDnevnika{novac.imeFajla(), novac.broj, novac.bajtovi()};
    }
    bool unosNovca(const FiskalniRacun& racun) override { return uredjaj_.unosNovca(racun.placanje()); }
    // The journal keeps every file of the dialogue, one after the other.
    ZahtjevDnevnika zahtjevRacuna(const FiskalniRacun& racun) override {
        dijalog_ = uredjaj_.dijalog(hcpRacun_);
        ZahtjevDnevnika z;
        for (const KorakDijaloga& k : dijalog_.koraci) {
            z.bajtovi += k.fajl.bajtovi();
            if (k.fajl.vrsta == VrstaFajla::receipt) z.datoteka = k.fajl.imeFajla();
        }
        z.broj = brojFajla(racun.dokumentId);
        return z;
    }
    IshodSlanja posalji(const FiskalniRacun& racun) override {
        const RezultatRacuna r = uredjaj_.posaljiDijalog(hcpRacun_, dijalog_);
        IshodSlanja i;
        i.potvrdjen = r.potvrdjen;
        i.broj = racun.povrat ? r.brojPovrata : r.brojRacuna;
        // Before the receipt file went out nothing was printed; after it, a missing answer leaves
        // the receipt unsettled and a missing number makes it one printed with an unknown number.
        i.kraj = r.potvrdjen ? (i.broj ? ishod::potvrdjeno : ishod::neispravanBroj)
                 : !r.poslanRacun
                     ? (r.razmjena.ishod == Razmjena::Ishod::greska ? ishod::greska : ishod::povuceno)
                 : r.razmjena.ishod == Razmjena::Ishod::greska ? ishod::greska
                                                               : ishod::bezOdgovora;
        i.odgovor = r.razmjena.datotekaGreske.empty() ? r.stanjeBajtovi : r.razmjena.datotekaGreske;
        return i;
    }

  private:
    HcpUredjaj& uredjaj_;
    HcpRacun hcpRacun_;
    Dijalog dijalog_;
};

} // namespace

bool stampajHcpRacun(db::Connection& prodaja, int dokumentId, const PostavkeRacuna& postavke,
                     HcpUredjaj& uredjaj, FiskalniDnevnik& dnevnik, Prompt& prompt) {
    // Held through the whole flow: also while the user checks on the device whether an earlier
    // receipt was printed.
    DrzanjeUredjaja drzanje(uredjaj);
    if (!drzanje) return false;
    return StampaHcpRacuna(uredjaj).stampaj(prodaja, dokumentId, postavke, dnevnik, prompt);
}

} // namespace velmora::fiscal::hcp
