#pragma once
// Placeholders of a stored query: shared-table prefixes, the keys "#name#" and the company's
// database names, replaced in that order before the query runs. A key's value goes in as the
// content of a string literal, escaped by the connection, so a partner named O'Hara "Trade"
// or one with a backslash stays text and never becomes part of the statement. Keys whose names
// are not checked names (ime_kljuca.h) are left out.

#include "core/izvori_tabela.h"

#include <map>
#include <string>

namespace velmora::db {
class Connection;
}

namespace velmora::reports {

struct BazeIzvjestaja {
    std::string dbPr, dbFin, dbMat, dbOp;
    // "prodaja_5_2026." when the company reads that table from another database, else empty.
    std::string prefiksArtikal, prefiksKonto, prefiksPartner;
};

// The prefixes of the tables a company reads from another company's databases.
void postaviPrefikse(BazeIzvjestaja& baze, const IzvoriTabela& izvori);

std::string ubaciParametre(std::string upit, const std::map<std::string, std::string>& kljucevi,
                           const BazeIzvjestaja& baze, const db::Connection& conn);

} // namespace velmora::reports
