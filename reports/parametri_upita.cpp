/*
 * Fills a stored query's placeholders. Table prefixes are applied first, then the key values,
 * escaped as literal content, then the company's database names. The prefixes come from the
 * company's table sources: a table read from another database gets that database's name as its
 * prefix. `nepopunjeniKljucevi` lists placeholders no key fills, so a caller can refuse to run the
 * query.
 */
#include "reports/parametri_upita.h"

#include "core/data_module.h"
#include "core/db/connection.h"
#include "core/db/sql_text.h"
#include "reports/ime_kljuca.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace velmora::reports {

namespace {

// Only three textual forms are rewritten: "#db_pr#.artikal", " artikal " and " artikal)". Prefix
// "prodaja_5_2026." turns "#db_pr#.artikal" into "prodaja_5_2026.artikal", while "artikal," is
// left as is.
void dodajPrefiks(std::string& upit, const std::string& prefiks, const std::string& tabela,
                  const std::string& baza) {
    if (prefiks.empty()) return;
    upit = db::replaceAll(std::move(upit), baza + "." + tabela, prefiks + tabela);
    upit = db::replaceAll(std::move(upit), " " + tabela + " ", " " + prefiks + tabela + " ");
    upit = db::replaceAll(std::move(upit), " " + tabela + ")", " " + prefiks + tabela + ")");
}

// "prodaja_5_2026." of "prodaja_5_2026.artikal"; empty for the own table.
std::string prefiksIzvora(const std::string& izvor, const std::string& tabela) {
    // A source that does not end in "." plus the table name gives no prefix.
    return izvor.ends_with("." + tabela) ? izvor.substr(0, izvor.size() - tabela.size()) : std::string();
}

} // namespace

BazeIzvjestaja bazeFirme(const TDataModule1& firma) {
    // The prefixes are left empty here and then set from the company's sources.
    BazeIzvjestaja b{firma.dbPr, firma.dbFin, firma.dbMat, firma.dbOp, {}, {}, {}};
    postaviPrefikse(b, firma.izvori());
    return b;
}

void postaviPrefikse(BazeIzvjestaja& baze, const IzvoriTabela& izvori) {
    baze.prefiksArtikal = prefiksIzvora(izvori.artikal, "artikal");
    baze.prefiksPartner = prefiksIzvora(izvori.partner, "partner");
    baze.prefiksKonto = prefiksIzvora(izvori.konto, "konto");
}

std::vector<std::string> nepopunjeniKljucevi(const std::string& upit,
                                             const std::map<std::string, std::string>& kljucevi) {
    static const char* const baze[] = {"db_pr", "db_fin", "db_mat", "db_op"};
    std::vector<std::string> imena;
    // Scans "#" pairs left to right; an unmatched final "#" ends the scan.
    for (std::size_t od = upit.find('#'); od != std::string::npos;) {
        const std::size_t kraj = upit.find('#', od + 1);
        if (kraj == std::string::npos) break;
        const std::string ime = upit.substr(od + 1, kraj - od - 1);
        if (!ispravnoImeKljuca(ime)) {
            od = kraj; // the closing "#" may open the next placeholder
            continue;
        }
        // Database placeholders are never listed as missing, since ubaciParametre always fills
        // them.
        const bool baza = std::find(std::begin(baze), std::end(baze), ime) != std::end(baze);
        // Each missing name is listed once, in order of first appearance.
        if (!baza && !kljucevi.contains(ime) && std::find(imena.begin(), imena.end(), ime) == imena.end())
            imena.push_back(ime);
        od = upit.find('#', kraj + 1);
    }
    return imena;
}

std::string ubaciParametre(std::string upit, const std::map<std::string, std::string>& kljucevi,
                           const BazeIzvjestaja& baze, const db::Connection& conn) {
    // Prefixes run before any key is inserted, so text coming from key values is never rewritten
    // as a table name.
    dodajPrefiks(upit, baze.prefiksArtikal, "artikal", "#db_pr#");
    dodajPrefiks(upit, baze.prefiksKonto, "konto", "#db_fin#");
    dodajPrefiks(upit, baze.prefiksPartner, "partner", "#db_pr#");
    // Only checked names are looked for: a name with a quote or "#" in it could take part of
    // the query's text along with it.
    // The database names are never a key's: they go into the query outside any literal.
    for (const auto& [ime, vrijednost] : kljucevi)
        if ((ispravnoImeKljuca(ime) && !rezervisanoImeKljuca(ime)) || ispravnoImeZbira(ime))
            upit = db::replaceAll(std::move(upit), "#" + ime + "#", conn.escape(vrijednost));
    upit = db::replaceAll(std::move(upit), "#db_fin#", baze.dbFin);
    upit = db::replaceAll(std::move(upit), "#db_mat#", baze.dbMat);
    upit = db::replaceAll(std::move(upit), "#db_op#", baze.dbOp);
    upit = db::replaceAll(std::move(upit), "#db_pr#", baze.dbPr);
    return upit;
}

} // namespace velmora::reports
