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
    if (ime.starts_with("$$")) return ispravnoImeKljuca(ime.substr(2));
    if (ime.starts_with('$')) return ispravnoImeKljuca(ime.substr(1));
    return false;
}

std::string porukaNeispravnogKljuca(std::string_view ime) {
    return "Neispravan naziv ključa izvještaja: \"" + std::string(ime) +
           "\". Naziv smije imati samo slova, cifre i znak _ i ne smije počinjati cifrom.";
}

} // namespace velmora::reports
