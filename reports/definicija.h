#pragma once
// A report definition as stored: the `izvjestaj` row and its `defiz` items, ordered by
// section and item id so that the items of a section are drawn in the order they were made.

#include "reports/stranice.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora::db {
class Connection;
}

namespace velmora::reports {

struct StavkaIzvjestaja {
    int id = 0;
    char sekcija = 'd'; // 'h', 'd' or 'f'
    std::string opis, opfmt, prikaziopis = "ne", atribut, kljuc, akfmt;
    std::string imefonta = "Courier New", stilfonta;
    double velfonta = 8;
    std::string linetype = "ne";
    std::optional<double> lx, ly, ltox, ltoy;
    std::string brushcolor;
    double xpos = 5, ypos = 5, sirina = 15;
    int redova = 1;
    double vrvpomak = 0.2;
    std::optional<double> spejsing;
};

struct DefinicijaIzvjestaja {
    int id = 0;
    std::string naziv;
    Stranicenje stranicenje;
    bool logotip = false, brstrane = false, poloziStranu = false;
    double logox = 0.2, logoy = 0.2;
    double diostrh = 0, diostrf = 8;
    std::string upith, upitd, upitf, putdoslike;
    std::vector<StavkaIzvjestaja> stavke;
};

// Reads definition `id` from the tables of the connection's current database. A number
// without a row gets an empty report with the defaults, so that printing never fails for
// lack of a row (it prints nothing until items exist).
DefinicijaIzvjestaja ucitajDefiniciju(db::Connection& conn, int id);

} // namespace velmora::reports
