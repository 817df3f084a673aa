/*
 * Reads each global setting once through the data module and fills a GlobalnePostavke. When some
 * settings are empty, they take their registered default, and that default is written back with
 * uGlobPar so the next start finds a stored value.
 */
#include "core/global_settings.h"

#include "core/bosnian_number.h"
#include "core/dm_firma.h"
#include "core/firma.h"
#include "core/registar_postavki.h"
#include "core/text_case.h"

namespace velmora {

GlobalnePostavke ucitajGlobalnePostavke(TDM_firma& dm, const TFirma& firma) {
    GlobalnePostavke postavke;
    postavke.osnovnaBoja =
        lowerCase(dm.sgetParam("TEVOS_osnovnaBoja", pocetnaVrijednost("TEVOS_osnovnaBoja")));
    // Only the exact lower-case "da" turns text printing on; the two partner settings below are
    // lower-cased before the same test.
    postavke.tekstualnoStampanje = dm.izGlobPar("printToTxt") == "da";

    // In archive mode this field keeps the default from its initializer, and nothing is written.
    if (!firma.arhivski) {
        std::string fid = dm.izGlobPar("zajednickaTabelaArtikala_fid");
        if (fid.empty()) {
            fid = pocetnaVrijednost("zajednickaTabelaArtikala_fid");
            dm.uGlobPar("zajednickaTabelaArtikala_fid", fid);
        }
        postavke.zajednickaTabelaArtikala_fid = fid;
    }
    postavke.identBrojPartneraObavezan = lowerCase(dm.izGlobPar("identBrojPartneraObavezan")) == "da";
    postavke.partnerKoristiID2 = lowerCase(dm.izGlobPar("partnerKoristiID2")) == "da";

    // An empty factor, or one that cannot be read, falls back to the registered default, and the
    // default text replaces what was stored.
    if (auto factor = procitajBroj(dm.izGlobPar("vecaRezolucijaEkrana"))) {
        postavke.koeficijentUvecanja = *factor;
    } else {
        postavke.koeficijentUvecanja = pocetniDecimalniBroj("vecaRezolucijaEkrana");
        dm.uGlobPar("vecaRezolucijaEkrana", pocetnaVrijednost("vecaRezolucijaEkrana"));
    }
    std::string minimise = dm.izGlobPar("omoguciMinimiziranje");
    if (minimise.empty()) {
        minimise = pocetnaVrijednost("omoguciMinimiziranje");
        dm.uGlobPar("omoguciMinimiziranje", minimise);
    }
    postavke.omoguciMinimiziranje = minimise == "da";
    postavke.konvZnakovaZaDos = dm.izGlobPar("konvZnakovaZaDos");
    if (postavke.konvZnakovaZaDos.empty()) {
        postavke.konvZnakovaZaDos = pocetnaVrijednost("konvZnakovaZaDos");
        dm.uGlobPar("konvZnakovaZaDos", postavke.konvZnakovaZaDos);
    }
    return postavke;
}

} // namespace velmora
