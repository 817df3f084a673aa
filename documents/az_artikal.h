#pragma once
// The article catalogue window "AŽURIRANJE ARTIKALA": the columns shown by the company's
// preferred article code (`prioritetSifArt`) and that code kept unique, the id typed for a
// new article when unlocked, "@" proposing the next catalogue number, the article's stock
// on the key S, a new assortment group added from here, and merging the articles that
// share a catalogue number.

#include "catalogue/az_tab.h"

namespace velmora {
class TDistributerParametara;
} // namespace velmora

namespace velmora::documents {

// What the window reaches beyond its table.
struct OkolinaArtikala {
    TDistributerParametara& parametri; // company and global settings
    std::string bazaProdaje;           // dbPr
    std::string bazaMaterijala;        // dbMat, the stock application's database
    std::string bazaKase;              // dbKasa, the cash register's database
    db::Connection* kasa = nullptr;    // the cash register connection, when it is open
    int poslovnaGodina = 0;
};

class TFormAzArtikal : public catalogue::TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "AŽURIRANJE ARTIKALA";
    static constexpr const char* naslovSifre =
        "Promjena šifara artikala u dokumentima i uklanjanje duplih kataloških brojeva.";
    static constexpr const char* pitanjeSifre = "Unesite šifru za pokretanje ove opcije:";
    static constexpr const char* pogresnaSifra = "Pogrešna šifra!";
    // The global setting holding the access code of the merge, and its default.
    static constexpr const char* postavkaSifre = "sifraBrisanjaDuplihKatBr";
    static constexpr const char* podrazumijevanaSifra = "kat_br";

    TFormAzArtikal(db::DataSet& artikli, db::Connection& konekcija, Prompt& prompt, OkolinaArtikala okolina);

    // Reads `otkljucajIDnovogArtikla` and `prioritetSifArt` before the window shows.
    void FormShow() override;

    // The purchase price `nc` is shown in the grid and the panel only when set visible.
    void postaviVidljivNc(bool vidljiv) { ncVidljiv_ = vidljiv; }
    // "otključaj ID": a new article's id may be typed; a new row then focuses `id`.
    void otkljucajId() { idOtkljucan_ = true; }
    bool idOtkljucan() const { return idOtkljucan_; }
    const std::string& prioritet() const { return prioritet_; }

    // "dodaj novi asortiman": the assortment window in pick mode; its new id goes into
    // `asortimanid` of the row being entered.
    void dodajAsortiman();
    // The key S on the grid: "STANJE ARTIKLA:" with the current article's stock line.
    void prikaziStanje();
    // "briši duple kataloške brojeve", after the access code; false when it was wrong.
    bool brisiDupleKatBrojeve();

    std::string poljeZaFokus() const override;
    std::vector<catalogue::KomandaProzora> komande() override;
    std::vector<catalogue::OpisPolja> opisiPolja() const override;
    std::set<std::string> skriveneKolone() const override;
    std::optional<std::string> znakUPolju(const std::string& kolona, const std::string& tekst,
                                          char znak) override;
    bool tipkaMreze(char znak) override;

  protected:
    bool provjeri() override;

  private:
    OkolinaArtikala okolina_;
    bool ncVidljiv_ = false;
    bool idOtkljucan_ = false;
    std::string prioritet_;
};

} // namespace velmora::documents
