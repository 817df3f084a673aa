#pragma once
// The condition of a look-up: the user's text becomes a LIKE pattern in which "%", "_" and
// "\" stand for themselves, and the connection quotes it; the searched column comes from our
// code and is checked as a name. Matching ignores case but not the Bosnian letters: "čaj"
// finds "Čaj", "caj" does not.

#include "core/db/connection.h"

#include <string>
#include <string_view>

namespace velmora::catalogue {

// The LIKE pattern of a literal text: a prefix match, or a match anywhere when `bilogdje`.
std::string likeUzorak(std::string_view tekst, bool bilogdje);

// "<kolona> like ... and ..." for a column written "kolona" or "alias.kolona".
std::string uslovPretrage(db::Connection& konekcija, const std::string& kolona, std::string_view tekst,
                          bool bilogdje);

// The same prefix test for an integer key, written as ranges of the key so that its index
// serves it: "12" is 12, 120-129, 1200-1299 and so on. A text that is not a number the
// key could start with matches nothing.
std::string uslovPrefiksaBroja(const std::string& kolona, std::string_view tekst);

} // namespace velmora::catalogue
