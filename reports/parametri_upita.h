#pragma once
// Placeholders of a stored query: shared-table prefixes, the keys "#name#" and the company's
// database names, replaced in that order before the query runs. A key's value goes in as the
// content of a string literal, escaped by the connection, so a partner named O'Hara "Trade"
// or one with a backslash stays text and never becomes part of the statement. Keys whose names
// are not checked names (ime_kljuca.h) or are reserved for the database names are left out.

#include "core/izvori_tabela.h"

#include <map>
#include <string>
#include <vector>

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

// The database names and shared-table prefixes of the working company.
BazeIzvjestaja bazeFirme(const TDataModule1& firma);

// The names of the placeholders "#name#" of a query (checked key names only) that no key
// fills; the company's database names are always filled. A query with one of them cannot
// run as written: the "#" would start a comment on the server.
std::vector<std::string> nepopunjeniKljucevi(const std::string& upit,
                                             const std::map<std::string, std::string>& kljucevi);

std::string ubaciParametre(std::string upit, const std::map<std::string, std::string>& kljucevi,
                           const BazeIzvjestaja& baze, const db::Connection& conn);

} // namespace velmora::reports
