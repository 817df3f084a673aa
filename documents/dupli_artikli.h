#pragma once
// Merging articles that share a catalogue number: every duplicate's items in documents,
// stock calculations and cash register receipts move to the article with the smallest id
// of its group, then the duplicates are deleted.

#include <string>
#include <vector>

namespace velmora {
namespace db {
class Connection;
}
} // namespace velmora

namespace velmora::documents {

// The databases whose item tables refer to articles.
struct BazeArtikala {
    std::string prodaja;   // artdok, the company database
    std::string materijal; // artkalk, the stock application's database
    std::string kasa;      // artrac, the cash register database
};

// A pass over another application's database that could not run (no such database or
// table); the company's own items and the article table are merged regardless.
struct PreskocenaTabela {
    std::string tabela; // "baza.artkalk"
    std::string razlog;
};

// Runs on the company connection; `tabelaArtikala` is the article table as its data set
// names it (a shared catalogue's "prodaja_5_2026.artikal" included). Answers the passes
// over the stock and cash register databases that were skipped.
std::vector<PreskocenaTabela> spojiDupleKatBrojeve(db::Connection& firme, const std::string& tabelaArtikala,
                                                   const BazeArtikala& baze);

} // namespace velmora::documents
