/*
 * Builds the request for the month's e-Isporuke and e-Nabavke files from the company's settings
 * and the current local time, builds both files, and writes them into the folder. Any
 * std::runtime_error raised on the way is thrown again with the month and year in front of its
 * reason.
 */
#include "books/izvoz_evidencija_pdv.h"

#include "books/evidencije_pdv.h"
#include "core/data_module.h"

#include <ctime>
#include <stdexcept>

namespace velmora::books {

std::vector<std::filesystem::path> izveziEvidencijePDV(TDataModule1& firma, const std::string& sVDKIF,
                                                       int mjesec, const std::filesystem::path& folder) {
    try {
        ZahtjevEvidencija zahtjev;
        zahtjev.godina = firma.godina;
        zahtjev.mjesec = mjesec;
        zahtjev.sVDKIF = sVDKIF;
        zahtjev.tabelaPartnera = firma.izvorTabele("partner");
        zahtjev.pdvBroj = firma.getParam("porBroj");
        // localtime_r fills a local struct instead of a shared one. Sixteen bytes hold
        // "YYYY-MM-DD" or "HH:MM:SS" with the terminating null.
        const std::time_t sada = std::time(nullptr);
        std::tm vrijeme{};
        localtime_r(&sada, &vrijeme);
        char datum[16], sat[16];
        std::strftime(datum, sizeof datum, "%Y-%m-%d", &vrijeme);
        std::strftime(sat, sizeof sat, "%H:%M:%S", &vrijeme);
        zahtjev.datumIzrade = datum;
        zahtjev.vrijemeIzrade = sat;
        return pisiEvidencijePDV(napraviEvidencijePDV(firma.konekcija(), zahtjev), folder);
    } catch (const std::runtime_error& greska) {
        throw std::runtime_error("Fajlovi e-Isporuke i e-Nabavke za " + std::to_string(mjesec) + "/" +
                                 std::to_string(firma.godina) + " nisu napravljeni: " + greska.what());
    }
}

} // namespace velmora::books
