#pragma once
// The suite's table catalogue: the creation statement of every table, the tables each
// application uses with the database kind they live in, and whether their contents are
// carried into a new company or year by default.

#include <string>
#include <string_view>
#include <vector>

namespace velmora {
class TFirma;

struct TabelaAplikacije {
    std::string tabela;
    std::string vrsta; // "pr", "fin", "mat", "op", "vi" or "global"
    bool prenosi = false;
};

// The creation statement of a table; empty for a name the catalogue does not know.
std::string ddlTabele(std::string_view tabela);
// The tables of "Velmora", "Korvel", "Tarsin", "Brenit" or "Brenit_virmani"; empty otherwise.
const std::vector<TabelaAplikacije>& tabeleAplikacije(std::string_view aplikacija);
// The database of the company in which the table lives; empty when no list has it.
std::string bazaTabele(std::string_view tabela, const TFirma& firma);
const std::vector<TabelaAplikacije>& globalneTabele();
// The application whose list serves a database kind, chosen by its first two letters
// ("fi" Korvel, "ma" Tarsin, "pr" Velmora, "op" Brenit); empty for any other kind.
std::string_view aplikacijaZaVrstuBaze(std::string_view vrstaBaze);

} // namespace velmora
