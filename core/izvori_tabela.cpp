/*
 * Turns the three settings that point at another company into fully qualified table names. Each
 * setting is parsed as a company number. A usable number is joined to the database name that
 * bazaDrugeFirme derives from the own database, giving "<database>.<table>". Anything else gives
 * an empty string, which stands for the own table. procitajIzvoreTabela only fetches the two
 * company settings from the data module and hands everything to izvoriTabela.
 */
#include "core/izvori_tabela.h"

#include "core/data_module.h"
#include "core/firma.h"

#include <charconv>
#include <optional>

namespace velmora {

namespace {

// The other company's number, or nothing when the setting names none (empty, "0", not a
// number, or the company itself).
std::optional<int> drugaFirma(const std::string& postavka, int vlastita) {
    int broj = 0;
    // The whole text must be consumed. "5x" stops at 'x' and is refused, and " 5" fails at once.
    // "-3" parses, but broj <= 0 refuses it.
    const auto [kraj, greska] = std::from_chars(postavka.data(), postavka.data() + postavka.size(), broj);
    if (greska != std::errc() || kraj != postavka.data() + postavka.size() || broj <= 0 || broj == vlastita)
        return std::nullopt;
    return broj;
}

std::string tabelaDrugeFirme(const std::string& vlastitaBaza, int vlastita, const std::string& postavka,
                             const std::string& tabela) {
    const auto druga = drugaFirma(postavka, vlastita);
    // The company's own database name stays the base; only the other company's number changes it.
    return druga ? bazaDrugeFirme(vlastitaBaza, vlastita, *druga) + "." + tabela : std::string();
}

} // namespace

IzvoriTabela izvoriTabela(const TFirma& firma, const std::string& zajednickaTabelaArtikalaFid,
                          const std::string& partneriFirmaBr, const std::string& kontaFirmaBr) {
    if (firma.arhivski) return {};
    return {tabelaDrugeFirme(firma.dbPr, firma.id, zajednickaTabelaArtikalaFid, "artikal"),
            tabelaDrugeFirme(firma.dbPr, firma.id, partneriFirmaBr, "partner"),
            tabelaDrugeFirme(firma.dbFin, firma.id, kontaFirmaBr, "konto")};
}

IzvoriTabela procitajIzvoreTabela(const TFirma& firma, const std::string& zajednickaTabelaArtikalaFid,
                                  TDataModule1& dm1) {
    // The archive check is repeated here so that an archived company does not query the module for
    // settings at all.
    if (firma.arhivski) return {};
    return izvoriTabela(firma, zajednickaTabelaArtikalaFid, dm1.getParam("partneriFirmaBr"),
                        dm1.getParam("kontaFirmaBr"));
}

} // namespace velmora
