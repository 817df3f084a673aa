#pragma once
// The name of a report key ("p1", "nacinPlacanja"): letters of the English alphabet, digits
// and "_", not starting with a digit, at most 64 characters. A key's "#name#" is searched
// for in a stored query, so a name holding quotes or "#" could cut the query apart; such a
// name is refused wherever keys come in.

#include <string>
#include <string_view>

namespace velmora::reports {

bool ispravnoImeKljuca(std::string_view ime);
// The running sums the engine keeps itself are named "$column" and "$$column".
bool ispravnoImeZbira(std::string_view ime);
std::string porukaNeispravnogKljuca(std::string_view ime);

} // namespace velmora::reports
