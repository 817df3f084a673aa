/*
 * Holds a fixed list of tables for each application, with the database kind each table lives in
 * and whether it is carried over, and answers lookups on those lists and on the creation
 * statements from table_ddl. bazaTabele resolves a table to one of a company's databases by trying
 * the lists in a fixed order. aplikacijaZaVrstuBaze maps a database kind to the application whose
 * list serves it. Every list is built once at load and handed out by reference.
 */
#include "core/table_catalogue.h"

#include "core/firma.h"
#include "core/table_ddl.h"

namespace velmora {

namespace {

using List = std::vector<TabelaAplikacije>;

// A table that several applications share, such as partner, parametar or izvjestaj, is listed in
// each of their lists, and always with kind "pr".
const List velmora = {
    {"placanje", "pr", true},     {"asortiman", "pr", true},
    {"artikal", "pr", true},      {"parametar", "pr", true},
    {"partner", "pr", true},      {"vrstadok", "pr", true},
    {"dokument", "pr", false},    {"artdok", "pr", false},
    {"uplata", "pr", false},      {"izvod", "pr", false},
    {"izvjestaj", "pr", true},    {"defiz", "pr", true},
    {"parart", "pr", true},       {"parmi", "pr", true},
    {"kuf", "pr", false},         {"vuf", "pr", true},
    {"akmar", "pr", false},       {"tipakmar", "pr", true},
    {"txtsablon", "pr", true},    {"otkup", "pr", false},
    {"obracunkoop", "pr", false}, {"ukuf", "pr", false},
    {"usluga", "pr", true},       {"usldok", "pr", false},
    {"potob", "pr", false},       {"vif", "pr", true},
    {"knjigapir", "pr", false},   {"fiskalni_dnevnik", "pr", false},
};

const List korvel = {
    {"partner", "pr", true},      {"izvjestaj", "pr", true},      {"defiz", "pr", true},
    {"parametar", "pr", true},    {"konto", "fin", true},         {"vrstanal", "fin", true},
    {"nalog", "fin", false},      {"konnal", "fin", false},       {"fpogidok", "fin", true},
    {"sfkidok", "fin", true},     {"dsfkidok", "fin", true},      {"osnovnosredstvo", "fin", true},
    {"os_promjena", "fin", true}, {"kompenzacija", "fin", false}, {"povjerilac", "fin", false},
    {"duznik", "fin", false},     {"finsinteza", "fin", true},    {"finsinpodaci", "fin", false},
    {"reval_stope", "fin", true},
};

const List tarsin = {
    {"placanje", "pr", true},      {"asortiman", "pr", true},  {"artikal", "pr", true},
    {"tipakmar", "pr", true},      {"parametar", "pr", true},  {"partner", "pr", true},
    {"vrstadok", "pr", true},      {"dokument", "pr", false},  {"artdok", "pr", false},
    {"uplata", "pr", false},       {"izvjestaj", "pr", true},  {"defiz", "pr", true},
    {"mkonto", "mat", true},       {"vrstakalk", "mat", true}, {"normativ", "mat", true},
    {"kalkulacija", "mat", false}, {"artkalk", "mat", false},
};

const List brenit = {
    {"izvjestaj", "pr", true},    {"defiz", "pr", true},    {"parametar", "pr", true},
    {"opcina", "op", true},       {"radnik", "op", true},   {"shdopr", "op", true},
    {"doprinos", "op", true},     {"vrstaobr", "op", true}, {"obracun", "op", false},
    {"obrad", "op", false},       {"porez", "op", true},    {"osnovaobr", "op", true},
    {"obradosnova", "op", false}, {"kredist", "op", true},  {"parobr", "op", true},
};

const List brenitVirmani = {
    {"virman", "vi", false}, {"avirman", "vi", false}, {"vrprim", "vi", true},
    {"opvirm", "vi", true},  {"banka", "vi", true},
};

const List global = {
    {"firma", "global", true},      {"vbaze", "global", true},         {"baza", "global", true},
    {"gparametri", "global", true}, {"kasa", "global", true},          {"updates", "global", true},
    {"prenos", "global", true},     {"katalogarhiva", "global", true},
};

// A match needs both the name and the kind: "partner" with kind "fin" is not found, even in the
// Korvel list.
bool listed(const List& list, std::string_view table, std::string_view kind) {
    for (const TabelaAplikacije& entry : list)
        if (entry.tabela == table && entry.vrsta == kind) return true;
    return false;
}

} // namespace

std::string ddlTabele(std::string_view tabela) {
    const auto& statements = creationStatements();
    // The map's transparent comparator lets a string_view be looked up without building a string;
    // the statement is returned as a copy.
    auto it = statements.find(tabela);
    return it == statements.end() ? std::string() : it->second;
}

const std::vector<TabelaAplikacije>& tabeleAplikacije(std::string_view aplikacija) {
    // Unknown names, including a name in the wrong case such as "velmora", get this static empty
    // list, so the returned reference stays valid.
    static const List none;
    if (aplikacija == "Velmora") return velmora;
    if (aplikacija == "Korvel") return korvel;
    if (aplikacija == "Tarsin") return tarsin;
    if (aplikacija == "Brenit") return brenit;
    if (aplikacija == "Brenit_virmani") return brenitVirmani;
    return none;
}

std::string bazaTabele(std::string_view tabela, const TFirma& firma) {
    // The first list that holds the table with that kind decides, whichever application asks:
    // "partner" is found as "pr" in the Velmora list and gets dbPr. Tables of kind "vi" or
    // "global" are in none of the lists searched here, so they get an empty name.
    if (listed(velmora, tabela, "pr")) return firma.dbPr;
    if (listed(tarsin, tabela, "mat")) return firma.dbMat;
    if (listed(brenit, tabela, "op")) return firma.dbOp;
    if (listed(korvel, tabela, "fin")) return firma.dbFin;
    return {};
}

const std::vector<TabelaAplikacije>& globalneTabele() {
    return global;
}

std::string_view aplikacijaZaVrstuBaze(std::string_view vrstaBaze) {
    // substr clips to the length, so a one-letter kind such as "p" is compared whole and falls
    // through to empty; "prodaja" gives Velmora.
    std::string_view prefix = vrstaBaze.substr(0, 2);
    if (prefix == "fi") return "Korvel";
    if (prefix == "ma") return "Tarsin";
    if (prefix == "pr") return "Velmora";
    if (prefix == "op") return "Brenit";
    return {};
}

} // namespace velmora
