#pragma once
// The company and business-year selection window "IZBOR FIRME ZA RAD": the list of
// companies with a current year, the code field, the year list, the sort choice, the
// menu of toggles and the doors to the administration windows, and archive mode.

#include "core/firma.h"
#include "core/registar_postavki.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora {
class Prompt;
class TDM_firma;
} // namespace velmora

namespace velmora::shell {

enum class IzborRezultat { Otvoren, Ok, Odustani };

struct RedFirme {
    std::string naziv;
    std::string id;     // text as shown; a repaired orphan shows its fid
    std::string godina; // current year of the company
};

// A menu command of the selection window; commands whose window is not built yet are
// shown but disabled.
struct KomandaMenija {
    std::string meni;
    std::string komanda;
    bool omogucena = false;
};

class TFormIzborFirme {
  public:
    TFormIzborFirme(TDM_firma& dm, Prompt& prompt, std::string aplikacija, std::string naslovAplikacije);

    // Creation: connection, global tables, the remembered choices. False when the global
    // connection cannot be opened (the application must end).
    bool FormCreate();
    // Every activation: the list of companies, orphan repair, the year list.
    void FormActivate();

    const std::string& caption() const { return caption_; }
    const std::vector<RedFirme>& redovi() const { return redovi_; }
    int tekuciRed() const { return tekuciRed_; }
    // The text shown instead of an empty grid; empty when there are companies.
    std::string porukaPraznogSpiska() const;

    // Code field (Edit1).
    std::string sifra = "1";
    // Leaving the code field; answers true when the focus must stay in it.
    bool izlazIzSifreFirme(); // Edit1Exit
    // The year list of the current row and the year field.
    const std::vector<std::string>& godine() const { return godine_; }
    std::string godina;
    void nadjiGodineZaFirmu();
    void izaberiRed(int red); // a click on a grid row

    // "Nastavi dalje" (also double click / Enter in the grid).
    void nastaviDalje();
    // "Izlaz/odustani" and Esc.
    void odustani() { rezultat_ = IzborRezultat::Odustani; }
    // "ARHIVSKI PODACI".
    void arhivskiPodaci();
    IzborRezultat rezultat() const { return rezultat_; }
    const TFirma& firma() const { return firma_; }
    bool arhiva() const { return arhiva_; }

    // "sortiraj firme po": "naziv" or "id"; rebuilds the list. "zapamti izbor" stores it.
    void sortirajPo(const std::string& kolona);
    const std::string& sortKolona() const { return sortKolona_; }
    void zapamtiIzbor();

    // The toggles of "Podešenja"; each stores "da"/"ne" at once.
    struct Prekidaci {
        bool radijeBirajFirmuKucanjemSifre = pocetnoDaNe("radijeBirajFirmuKucanjemSifre");
        bool printToTxt = pocetnoDaNe("printToTxt");
        bool nalogKoristiID2 = pocetnoDaNe("nalogKoristiID2");
        bool partnerKoristiID2 = pocetnoDaNe("partnerKoristiID2");
        bool maksimizirajIzbFirme = pocetnoDaNe("maksimizirajIzbFirme");
        bool skloniStareFirme = pocetnoDaNe("skloniStareFirme");
    };
    const Prekidaci& prekidaci() const { return prekidaci_; }
    void postaviPrekidac(const std::string& id, bool ukljucen);
    // "Definiši kada je firma "stara"": asks for the year; refreshes when hiding is on.
    void definisiStaruFirmu();
    const std::string& staraFirmaAkoJeTekGod() const { return staraFirma_; }

    // The menu as the view shows it.
    const std::vector<KomandaMenija>& meni() const { return meni_; }

    // For the administration windows the menu opens.
    TDM_firma& dm() { return dm_; }
    Prompt& prompt() { return prompt_; }

  private:
    void setujFirma();
    void napuniSpisak();
    void kreirajTabelu(const std::string& vrsta, const std::string& baza);

    TDM_firma& dm_;
    Prompt& prompt_;
    std::string aplikacija_;
    std::string caption_;
    TFirma firma_;
    bool arhiva_ = false;
    IzborRezultat rezultat_ = IzborRezultat::Otvoren;
    std::vector<RedFirme> redovi_;
    int tekuciRed_ = -1;
    std::vector<std::string> godine_;
    std::string sortKolona_ = "naziv";
    Prekidaci prekidaci_;
    std::string staraFirma_;
    std::vector<KomandaMenija> meni_;
};

} // namespace velmora::shell
