/*
 * Finds earlier billings of a service to a partner and proposes the next period. The query fills
 * its placeholders with integer ids. predlozeniPeriod keeps only the first row, which the ordering
 * makes the billing with the latest end date.
 */
#include "documents/period_usluge.h"

#include "core/db/connection.h"
#include "core/db/sql_text.h"

namespace velmora::documents {

std::string upitFakturisanihUsluga(int partnerId, int uslugaId, int dokumentId) {
    std::string upit =
        "select s.datumOd,s.datumDo,s.kolicina,s.cijena,s.iznos,d.extbrojdok,d.datum from usldok s "
        "left join dokument d on s.dokumentid=d.id where d.partnerid=#pid# and s.uslugaid=#uid# and "
        "d.id<>#did# order by s.datumDo desc";
    upit = db::replaceAll(upit, "#pid#", std::to_string(partnerId));
    upit = db::replaceAll(upit, "#uid#", std::to_string(uslugaId));
    return db::replaceAll(upit, "#did#", std::to_string(dokumentId));
}

PeriodUsluge sljedeciPeriod(const Datum& zadnjiDan) {
    Datum od = zadnjiDan.plusDana(1);
    // A period ending on 31 January gives 1 February up to the day before plusMjesec's date, one
    // month after 1 February.
    return {od, od.plusMjesec().plusDana(-1)};
}

std::optional<PeriodUsluge> predlozeniPeriod(db::Connection& firme, int partnerId, int uslugaId,
                                             int dokumentId) {
    db::ResultSet zadnja =
        firme.query(upitFakturisanihUsluga(partnerId, uslugaId, dokumentId) + " limit 0,1");
    if (zadnja.empty()) return std::nullopt;
    return sljedeciPeriod(Datum::izSql(zadnja.at(0, "datumDo").asString()));
}

} // namespace velmora::documents
