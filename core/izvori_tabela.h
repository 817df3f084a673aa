#pragma once
// The tables a company may read from another company's databases instead of its own: the
// shared article catalogue (global setting `zajednickaTabelaArtikala_fid`), the partners
// (company setting `partneriFirmaBr`) and the chart of accounts (`kontaFirmaBr`). Each
// setting holds another company's number; the database is the company's own one with that
// number put in place of its own. A company opened from an archive reads its own tables.

#include <string>

namespace velmora {
class TFirma;
class TDataModule1;

struct IzvoriTabela {
    // "prodaja_5_2026.artikal", "prodaja_5_2026.partner", "finansije_5_2026.konto", or empty
    // for the company's own table.
    std::string artikal, partner, konto;
};

IzvoriTabela izvoriTabela(const TFirma& firma, const std::string& zajednickaTabelaArtikalaFid,
                          const std::string& partneriFirmaBr, const std::string& kontaFirmaBr);

// Reads the three settings (the two company ones through the module's open connection).
IzvoriTabela procitajIzvoreTabela(const TFirma& firma, const std::string& zajednickaTabelaArtikalaFid,
                                  TDataModule1& dm1);

} // namespace velmora
