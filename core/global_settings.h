#pragma once
// The global settings the running application holds in memory, read once at start-up.
// They change only when the global settings window saves them.

#include <string>

namespace velmora {

class TDM_firma;
class TFirma;

struct GlobalnePostavke {
    bool tekstualnoStampanje = false;          // printToTxt
    std::string zajednickaTabelaArtikala_fid = "0";
    bool identBrojPartneraObavezan = false;
    bool partnerKoristiID2 = false;            // the document's partner chosen by its alternative code
    double koeficijentUvecanja = 1.0;          // vecaRezolucijaEkrana
    bool omoguciMinimiziranje = false;
    std::string konvZnakovaZaDos = "ne";
    std::string osnovnaBoja = "system";        // TEVOS_osnovnaBoja, lower-cased
};

// Reads the global settings; writes the defaults the rules ask for when a value is empty
// or unreadable. In archive mode there is no shared article catalogue.
GlobalnePostavke ucitajGlobalnePostavke(TDM_firma& dm, const TFirma& firma);

} // namespace velmora
