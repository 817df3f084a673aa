#include "reports/parametri_upita.h"

#include "core/db/connection.h"
#include "core/db/sql_text.h"
#include "reports/ime_kljuca.h"

#include <utility>

namespace velmora::reports {

namespace {

void dodajPrefiks(std::string& upit, const std::string& prefiks, const std::string& tabela, const std::string& baza) {
    if (prefiks.empty()) return;
    upit = db::replaceAll(std::move(upit), baza + "." + tabela, prefiks + tabela);
    upit = db::replaceAll(std::move(upit), " " + tabela + " ", " " + prefiks + tabela + " ");
    upit = db::replaceAll(std::move(upit), " " + tabela + ")", " " + prefiks + tabela + ")");
}

// "prodaja_5_2026." of "prodaja_5_2026.artikal"; empty for the own table.
std::string prefiksIzvora(const std::string& izvor, const std::string& tabela) {
    return izvor.ends_with("." + tabela) ? izvor.substr(0, izvor.size() - tabela.size()) : std::string();
}

} // namespace

void postaviPrefikse(BazeIzvjestaja& baze, const IzvoriTabela& izvori) {
    baze.prefiksArtikal = prefiksIzvora(izvori.artikal, "artikal");
    baze.prefiksPartner = prefiksIzvora(izvori.partner, "partner");
    baze.prefiksKonto = prefiksIzvora(izvori.konto, "konto");
}

std::string ubaciParametre(std::string upit, const std::map<std::string, std::string>& kljucevi,
                           const BazeIzvjestaja& baze, const db::Connection& conn) {
    dodajPrefiks(upit, baze.prefiksArtikal, "artikal", "#db_pr#");
    dodajPrefiks(upit, baze.prefiksKonto, "konto", "#db_fin#");
    dodajPrefiks(upit, baze.prefiksPartner, "partner", "#db_pr#");
    // Only checked names are looked for: a name with a quote or "#" in it could take part of
    // the query's text along with it.
    for (const auto& [ime, vrijednost] : kljucevi)
        if (ispravnoImeKljuca(ime) || ispravnoImeZbira(ime))
            upit = db::replaceAll(std::move(upit), "#" + ime + "#", conn.escape(vrijednost));
    upit = db::replaceAll(std::move(upit), "#db_fin#", baze.dbFin);
    upit = db::replaceAll(std::move(upit), "#db_mat#", baze.dbMat);
    upit = db::replaceAll(std::move(upit), "#db_op#", baze.dbOp);
    upit = db::replaceAll(std::move(upit), "#db_pr#", baze.dbPr);
    return upit;
}

} // namespace velmora::reports
