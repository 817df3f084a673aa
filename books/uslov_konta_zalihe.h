#pragma once
// The accounts of the stock at the end of the period, chosen by the setting
// "uslovZaKontaZalihe" (default "101;120;132;133;511;6011;6012;6110;"): entries separated by
// ";"; "a:b" selects the accounts whose first n characters (n the longer of the two) lie
// between a and b as text, any other entry the accounts that begin with it.

#include <string>

namespace velmora {
namespace db {
class Connection;
}
} // namespace velmora

namespace velmora::books {

inline constexpr const char* podrazumijevanaKontaZalihe = "101;120;132;133;511;6011;6012;6110;";

// The condition "and (… or …)" on the account column `kolona` (an identifier, "K.kontoid").
// Every entry is trimmed and taken as a text of its own: quoted through the connection, and a
// prefix's own "%" and "_" match themselves, so that no text of the setting changes the
// statement. Empty entries are skipped; a setting without any entry selects no account
// ("and 0").
std::string uslovKontaZalihe(const std::string& lista, const std::string& kolona,
                             const db::Connection& konekcija);

} // namespace velmora::books
