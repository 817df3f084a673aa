#pragma once
// A computed amount checked against the column that is to hold it, before its row is written.
// The server stores a number its column cannot hold clipped to the column's largest and says
// so only with a warning; a price, a line amount or a document total must be refused instead,
// with the field named. Typed text is refused the same way by procitajUnosKolone.

#include "core/db/result_set.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora {

// The message naming the field by `natpis` when the value, rounded to the column's decimals,
// is larger either way of zero than the column holds or is no number; nothing when it fits.
std::optional<std::string> iznosIzvanKolone(const db::Column& kolona, const std::string& natpis,
                                            double vrijednost);
// The same for the column `ime` among `kolone`; a name not among them is a programming error
// and is refused as well, so that a misspelt column is never left unchecked.
std::optional<std::string> iznosIzvanKolone(const std::vector<db::Column>& kolone, const std::string& ime,
                                            const std::string& natpis, double vrijednost);

} // namespace velmora
