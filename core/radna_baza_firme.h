#pragma once
// The working database of one company database. Each company and year keeps its open
// documents in a working database of its own beside the workstation's ("p_prodaja" gives
// "p_prodaja_prodaja_5_2026"), so that a document id of one company can never meet the same
// id of another: not when an id is reserved, not in the start-up offer, not in "Ispravi".

#include <string>

namespace velmora {

// The name stays within the server's 64 characters: a longer one keeps its beginning and
// ends with a hash of the whole name, so that two companies never share one.
std::string radnaBazaFirme(const std::string& radnaBaza, const std::string& bazaProdaje);

} // namespace velmora
