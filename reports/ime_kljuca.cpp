/*
 * Checks report key names against ASCII letters, digits and '_'. It also builds the messages for
 * names that fail the check or are reserved.
 */
#include "reports/ime_kljuca.h"

#include <algorithm>

namespace velmora::reports {

namespace {

bool slovo(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool cifra(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool ispravnoImeKljuca(std::string_view ime) {
    if (ime.empty() || ime.size() > 64 || !slovo(ime.front())) return false;
    return std::all_of(ime.begin(), ime.end(), [](char c) { return slovo(c) || cifra(c); });
}

bool ispravnoImeZbira(std::string_view ime) {
    // "$$" is tried first. "$$iznos" then checks "iznos", whereas stripping one '$' would leave
    // "$iznos", which fails.
    if (ime.starts_with("$$")) return ispravnoImeKljuca(ime.substr(2));
    if (ime.starts_with('$')) return ispravnoImeKljuca(ime.substr(1));
    return false;
}

std::string porukaNeispravnogKljuca(std::string_view ime) {
    return "Neispravan naziv ključa izvještaja: \"" + std::string(ime) +
           "\". Naziv smije imati samo slova, cifre i znak _ i ne smije počinjati cifrom.";
}

bool rezervisanoImeKljuca(std::string_view ime) {
    // The "db" letters match in any case but the '_' must match exactly. "DB_x" and "Db_" are
    // reserved, while "dbx" is not.
    return ime.size() >= 3 && (ime[0] == 'd' || ime[0] == 'D') && (ime[1] == 'b' || ime[1] == 'B') &&
           ime[2] == '_';
}

std::string greskaImenaKljuca(std::string_view ime) {
    // A malformed name gets the format message even when it also starts with "db_".
    if (!ispravnoImeKljuca(ime)) return porukaNeispravnogKljuca(ime);
    if (rezervisanoImeKljuca(ime))
        return "Ključ izvještaja \"" + std::string(ime) +
               "\" nije dozvoljen: nazive baza podataka firme (db_pr, db_fin, db_mat, db_op) upisuje samo "
               "program.";
    return {};
}

} // namespace velmora::reports
