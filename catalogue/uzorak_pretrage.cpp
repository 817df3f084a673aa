#include "catalogue/uzorak_pretrage.h"

#include "core/db/connection.h"
#include "core/db/identifier.h"

namespace velmora::catalogue {

std::string likeUzorak(std::string_view tekst, bool bilogdje) {
    return (bilogdje ? "%" : "") + db::Connection::likeLiteral(tekst) + "%";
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

std::string uslovPrefiksaBroja(const std::string& kolona, std::string_view tekst) {
    const std::string& ime = db::checkedQualifiedIdentifier(kolona);
    // Ten digits hold every value of an int column.
    constexpr std::size_t najviseCifara = 10;
    if (tekst.empty()) return ime + " is not null";
    const bool cifre = tekst.find_first_not_of("0123456789") == std::string_view::npos;
    if (!cifre || tekst.size() > najviseCifara || (tekst.size() > 1 && tekst[0] == '0')) return "false";
    if (tekst == "0") return ime + "=0";
    unsigned long long od = std::stoull(std::string(tekst)), raspon = 1;
    std::string uslov;
    for (std::size_t cifara = tekst.size(); cifara <= najviseCifara; ++cifara, od *= 10, raspon *= 10)
        uslov += (uslov.empty() ? "(" : " or ") + ime + " between " + std::to_string(od) + " and " +
                 std::to_string(od + raspon - 1);
    return uslov + ")";
}

} // namespace velmora::catalogue
