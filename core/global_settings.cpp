#include "core/global_settings.h"

#include "core/bosnian_number.h"
#include "core/dm_firma.h"
#include "core/firma.h"
#include "core/text_case.h"

namespace velmora {

GlobalnePostavke ucitajGlobalnePostavke(TDM_firma& dm, const TFirma& firma) {
    GlobalnePostavke postavke;
    postavke.osnovnaBoja = lowerCase(dm.sgetParam("TEVOS_osnovnaBoja", "system"));
    postavke.tekstualnoStampanje = dm.izGlobPar("printToTxt") == "da";

    if (!firma.arhivski) {
        std::string fid = dm.izGlobPar("zajednickaTabelaArtikala_fid");
        if (fid.empty()) {
            fid = "0";
            dm.uGlobPar("zajednickaTabelaArtikala_fid", fid);
        }
        postavke.zajednickaTabelaArtikala_fid = fid;
    }
    postavke.identBrojPartneraObavezan = lowerCase(dm.izGlobPar("identBrojPartneraObavezan")) == "da";
    postavke.partnerKoristiID2 = lowerCase(dm.izGlobPar("partnerKoristiID2")) == "da";

    if (auto factor = procitajBroj(dm.izGlobPar("vecaRezolucijaEkrana"))) {
        postavke.koeficijentUvecanja = *factor;
    } else {
        dm.uGlobPar("vecaRezolucijaEkrana", "1");
    }
    std::string minimise = dm.izGlobPar("omoguciMinimiziranje");
    if (minimise.empty()) dm.uGlobPar("omoguciMinimiziranje", "ne");
    postavke.omoguciMinimiziranje = minimise == "da";
    postavke.konvZnakovaZaDos = dm.izGlobPar("konvZnakovaZaDos");
    if (postavke.konvZnakovaZaDos.empty()) {
        postavke.konvZnakovaZaDos = "ne";
        dm.uGlobPar("konvZnakovaZaDos", "ne");
    }
    return postavke;
}

} // namespace velmora
