/*
 * Builds the article look-up query. The search mode picks one column, the typed text becomes a
 * condition on that column, and the rows come back ordered by it and capped at najviseRezultata.
 * The table name is checked once in the constructor and then joined into every query.
 */
#include "documents/pretraga_artikla.h"

#include "catalogue/uzorak_pretrage.h"
#include "core/db/identifier.h"

#include <array>

namespace velmora::documents {

PretragaArtikla::PretragaArtikla(db::Connection& konekcija, std::string tabelaArtikala)
    : konekcija_(konekcija), tabela_(db::checkedQualifiedIdentifier(tabelaArtikala)) {}

const std::string& PretragaArtikla::kolonaNacina(int nacin) {
    static const std::array<std::string, 4> kolone{"id", "kat_br", "barkod", "naziv"};
    // A mode outside 0..3, such as -1 or 4, reads column 0, "id".
    return kolone[nacin >= 0 && nacin < 4 ? nacin : 0];
}

db::ResultSet PretragaArtikla::trazi(std::string_view tekst) {
    // "*" returns an empty result without asking the server.
    if (tekst == "*") return {};
    const std::string& kolona = kolonaNacina(nacin_);
    // The id column gets a numeric prefix condition; every other column goes through the
    // catalogue's text search condition.
    const std::string uslov = kolona == "id" ? catalogue::uslovPrefiksaBroja(kolona, tekst)
                                             : catalogue::uslovPretrage(konekcija_, kolona, tekst, false);
    return konekcija_.query("select naziv,mjera,cijenabp,cijena,id,barkod,kat_br from " + tabela_ +
                            " where " + uslov + " order by " + kolona + " limit " +
                            std::to_string(najviseRezultata));
}

std::string PretragaArtikla::prikazaneKolone() const {
    const std::string& kolona = kolonaNacina(nacin_);
    // Mode naziv gives "naziv;mjera;cijenabp;cijena". Mode barkod gives
    // "barkod;naziv;mjera;cijenabp;cijena".
    return (kolona == "naziv" ? "" : kolona + ";") + "naziv;mjera;cijenabp;cijena";
}

} // namespace velmora::documents
