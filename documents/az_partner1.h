#pragma once
// The partner window the administration window and the document window open: the partner
// catalogue with the button "mjesta isporuke i veza sa artiklima", which puts the partner
// grid aside for two boxes of the current partner's rows, its delivery places (`parmi`)
// and its special article conditions (`parart`), until "osnovni podaci".

#include "documents/az_partner.h"
#include "documents/stavke_partnera.h"

#include <memory>
#include <vector>

namespace velmora {
class TDataModule1;
} // namespace velmora

namespace velmora::documents {

// An article offered in "veza sa artiklima": chosen by name, shown with its wholesale price.
struct ArtikalVeze {
    std::string id;
    std::string naziv;
    std::string cijenabp;
};

class TFormAzPartner1 : public TFormAzPartner {
  public:
    static constexpr const char* natpisDugmeta = "mjesta isporuke i veza sa artiklima";

    // `tabelaArtikala` is the article table the links choose from (possibly a shared one).
    TFormAzPartner1(db::DataSet& partneri, db::DataSet& mjesta, db::DataSet& veze, std::string tabelaArtikala,
                    db::Connection& konekcija, Prompt& prompt);

    // The button: not in pick mode, not while a partner is entered, not without a partner.
    bool mjestaIVezeOmoguceno();
    void prikaziMjestaIVeze();
    // "osnovni podaci": back to the partner grid; an unconfirmed box entry is dropped.
    void osnovniPodaci();
    bool mjestaIVezePrikazana() const { return prikazana_; }

    StavkePartnera& mjesta() { return mjesta_; }
    StavkePartnera& veze() { return veze_; }
    // "POTVRDI" of each box with what its fields hold. A link needs an article; its price and
    // discount are read with a decimal comma or point, and an empty one is left empty.
    void potvrdiMjesto(const std::string& mjisporuke);
    bool potvrdiVezu(const std::string& artikalId, const std::string& cijenabp, const std::string& rabat);
    // The articles by name, read when the boxes are shown.
    const std::vector<ArtikalVeze>& artikli() const { return artikli_; }
    const ArtikalVeze* artikal(const std::string& id) const;

    void zatvori() override;

  private:
    StavkePartnera mjesta_;
    StavkePartnera veze_;
    std::string tabelaArtikala_;
    std::vector<ArtikalVeze> artikli_;
    bool prikazana_ = false;
};

// The window over the company module's partners, delivery places, links and articles.
std::unique_ptr<TFormAzPartner1> napraviProzorPartnera(TDataModule1& dm1, Prompt& prompt);

} // namespace velmora::documents
