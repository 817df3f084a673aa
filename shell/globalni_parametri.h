#pragma once
// The global settings window "PREGLED GLOBALNIH PARAMETARA" apart from its toolkit: the
// installation's settings shared by every company and by the sibling applications, shown
// from memory or from `gparametri`, and stored together by "SNIMI".

#include "core/registar_postavki.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
struct GlobalnePostavke;
class TDM_firma;
} // namespace velmora

namespace velmora::shell {

struct IzborBoje {
    std::string_view natpis;
    std::string_view vrijednost; // as stored in TEVOS_osnovnaBoja
};

class TFGlobPar;

// A yes/no setting of the window: its id, its caption and box (from the registry of
// settings), and the value the window edits (a check box; stored "da"/"ne", the shared
// catalogue as "0" or the company's number).
struct DaNeGlobalno {
    std::string_view id;
    std::string_view natpis;
    std::string_view grupa; // the box it is shown in, or empty
    bool TFGlobPar::*vrijednost;
};

class TFGlobPar {
  public:
    static constexpr std::string_view naslov = "PREGLED GLOBALNIH PARAMETARA";
    // Captions of the window's boxes; a box holding one setting bears that setting's caption.
    static inline const std::string_view natpisKoeficijenta = nadjiPostavku("vecaRezolucijaEkrana").natpis;
    static constexpr std::string_view natpisSifrarnika = grupaGlobalnih::sifrarnik;
    static constexpr std::string_view natpisFirmeSifrarnika = "Lokacija (ako je zajednički) je u firmi br.";
    static inline const std::string_view natpisKonverzije = nadjiPostavku("konvZnakovaZaDos").natpis;
    static inline const std::string_view natpisAlijasa = nadjiPostavku("dodatniAlijasiZaVirmane").natpis;
    static inline const std::string_view natpisSemeBoja = nadjiPostavku("TEVOS_osnovnaBoja").natpis;
    static constexpr std::string_view grupaTarsina = grupaGlobalnih::tarsin;
    static const std::vector<DaNeGlobalno>& daNePostavke();
    static constexpr int najmanjaFirma = 1, najvecaFirma = 200;
    static constexpr std::string_view standardniAlijasi =
        "dnto1+dntp1+dntp4 as ukupDoprPIO, sum(s.dosnovica*#ustDZO#/100)*#stDZOKAN#/100 as dzoKAN, "
        "sum(s.dosnovica*#ustDON#/100)*#stDONKAN#/100 as donKAN, (dnto2+dntp2+dntp5)*#stDZOFED#/100 as "
        "dzoFED, "
        "(dnto3+dntp3)*#stDONFED#/100 as donFED";
    static const std::vector<std::string_view>& konverzije();
    static const std::vector<IzborBoje>& semeBoja();

    // Rescales a window from one scale factor to another.
    using Skaliranje = std::function<void(double stari, double novi)>;

    TFGlobPar(TDM_firma& dm, GlobalnePostavke& postavke, Skaliranje skalirajGlavniProzor);
    // The window's own rescaling at every step of the factor.
    void postaviSkaliranjeProzora(Skaliranje skaliraj) { skalirajProzor_ = std::move(skaliraj); }

    double koeficijent() const { return procenat_ / 100.0; }
    std::string koeficijentTekst() const;
    // One step of 0.05 within [1, 2]; a step that would leave the range does nothing.
    void plus();
    void minus();

    // The values as the user sets them.
    bool zajednickiSifrarnik = false;
    int firmaSifrarnika = najmanjaFirma; // enabled only with a shared catalogue
    std::string konverzija;              // one of konverzije()
    std::string alijasi;
    bool minimiziranje = pocetnoDaNe("omoguciMinimiziranje");
    int semaBoje = 0; // index into semeBoja()
    bool tarsinUkupniTroskovi = pocetnoDaNe("Tarsin_vidiUkupneTroskove");
    bool tarsinUkupno = pocetnoDaNe("Tarsin_vidiUkupno");
    bool identBrojPartneraObavezan = pocetnoDaNe("identBrojPartneraObavezan");

    void postaviStandardneAlijase() { alijasi = standardniAlijasi; }
    // Stores everything, takes into memory what the running application uses at once and
    // rescales the main window from the factor it has to the new one.
    void snimi();

  private:
    void korak(int promjena);

    TDM_firma& dm_;
    GlobalnePostavke& postavke_;
    Skaliranje skalirajGlavniProzor_;
    Skaliranje skalirajProzor_;
    int procenat_; // the factor in hundredths, so that twenty steps land exactly on 2
};

} // namespace velmora::shell
