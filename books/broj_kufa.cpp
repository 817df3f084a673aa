/*
 * Reads and checks the running numbers that the domestic (`kuf`) and import (`ukuf`)
 * incoming-invoice books share, and names the server lock under which a new number is taken.
 */
#include "books/broj_kufa.h"

#include "core/db/connection.h"

namespace velmora::books {

NoviBrojKUFa dajNoviBrojKUFa(db::Connection& konekcija, int rbr) {
    // The union treats both books as one sequence, and leaving out `rbr` lets a row being
    // renumbered ignore its own number. For example, with numbers 1 to 5 and `rbr` 5, the maximum
    // is 4, so `broj` is 5.
    const db::ResultSet rezultat =
        konekcija.query("select max(rbr) as maksbroj, max(dfakture) as maksdatf from "
                        "(select rbr,dfakture from kuf union select rbr,dfakture from ukuf) x"
                        " where rbr<>" +
                        std::to_string(rbr));
    NoviBrojKUFa novi;
    if (rezultat.empty()) return novi;
    novi.broj = static_cast<int>(rezultat.at(0, "maksbroj").asInt()) + 1;
    novi.datumFakture = rezultat.at(0, "maksdatf");
    return novi;
}

bool brojKUFaZauzet(db::Connection& konekcija, int rbr) {
    const std::string broj = std::to_string(rbr);
    return !konekcija
                .query("select rbr from kuf where rbr=" + broj +
                       " union select rbr from ukuf where rbr=" + broj)
                .empty();
}

std::string bravaBrojaKUFa(const std::string& bazaFirme) {
    // The lock name contains the company database, so each company has its own sequence lock.
    return "velmora.kuf.rbr." + bazaFirme;
}

} // namespace velmora::books
