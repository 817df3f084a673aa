#pragma once
// The global settings the running application holds in memory, read once at start-up.
// They change only when the global settings window saves them; until read, each holds
// its registered default.

#include "core/registar_postavki.h"

#include <string>

namespace velmora {
class TDM_firma;
class TFirma;

struct GlobalnePostavke {
    bool tekstualnoStampanje = pocetnoDaNe("printToTxt");
    std::string zajednickaTabelaArtikala_fid = pocetnaVrijednost("zajednickaTabelaArtikala_fid");
    bool identBrojPartneraObavezan = pocetnoDaNe("identBrojPartneraObavezan");
    // The document's partner chosen by its alternative code.
    bool partnerKoristiID2 = pocetnoDaNe("partnerKoristiID2");
    double koeficijentUvecanja = pocetniDecimalniBroj("vecaRezolucijaEkrana");
    bool omoguciMinimiziranje = pocetnoDaNe("omoguciMinimiziranje");
    std::string konvZnakovaZaDos = pocetnaVrijednost("konvZnakovaZaDos");
    std::string osnovnaBoja = pocetnaVrijednost("TEVOS_osnovnaBoja"); // lower-cased
};

// Reads the global settings; writes the defaults the rules ask for when a value is empty
// or unreadable. In archive mode there is no shared article catalogue.
GlobalnePostavke ucitajGlobalnePostavke(TDM_firma& dm, const TFirma& firma);

} // namespace velmora
