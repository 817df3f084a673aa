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
// Names starting with "db_" (in any case) are the company's database names (#db_pr#, #db_fin#,
// #db_mat#, #db_op#), which the program fills itself with checked names where a query expects
// a database, outside any string literal; a key from a user, a file or a stored definition
// never takes such a name.
bool rezervisanoImeKljuca(std::string_view ime);
// The message for a name that is not checked or is reserved; empty for a name a key may take.
std::string greskaImenaKljuca(std::string_view ime);

} // namespace velmora::reports
