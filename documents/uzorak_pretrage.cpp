#include "documents/uzorak_pretrage.h"

#include "core/db/identifier.h"

namespace velmora {

std::string likeUzorak(std::string_view tekst, bool bilogdje) {
    std::string uzorak = bilogdje ? "%" : "";
    for (char c : tekst) {
        if (c == '%' || c == '_' || c == '\\') uzorak += '\\';
        uzorak += c;
    }
    return uzorak + "%";
}

std::string uslovPretrage(db::Connection& konekcija, const std::string& kolona, std::string_view tekst,
                          bool bilogdje) {
    const std::string& ime = db::checkedQualifiedIdentifier(kolona);
    const std::string uzorak = konekcija.quote(likeUzorak(tekst, bilogdje));
    // The first test lets the server use the column's index (its collation ignores accents
    // too); the second keeps only the rows whose Bosnian letters match.
    return ime + " like " + uzorak + " and convert(" + ime +
           " using utf8mb3) collate utf8mb3_croatian_ci like " + uzorak;
}

} // namespace velmora
