/*
 * Recomputes a document header's totals from its item tables and splits its revenue into goods,
 * services and other. RekalkUkupno sends all the zbir statements as one batch. RekalkPrihod reads
 * the header totals back and passes an empty Prihod to rasporediPrihod with automatic assignment,
 * so that automatskiPrihod fills one part; it then writes the three parts. A database failure in
 * either function is shown through the Prompt instead of being thrown.
 */
#include "documents/prihod.h"

#include "core/db/connection.h"
#include "core/db/sql_text.h"
#include "core/format_broja.h"
#include "core/money.h"
#include "core/prompt.h"
#include "documents/brojevi_stavke.h"

#include <cmath>

namespace velmora::documents {

namespace {

// "update dokument set uiznos=uiznos+ifnull((select sum(iznos) from usldok where ..." and
// its kin: one total of the header from a sum over one item table.
std::string zbir(const std::string& kolona, bool dodaj, const std::string& izraz, const std::string& tabela,
                 const std::string& n) {
    // n arrives already quoted. With dodaj false the column is replaced; with true the sum is
    // added to it. ifnull makes a document with no rows in the table add 0 instead of turning the
    // total into NULL.
    return "update dokument set " + kolona + "=" + (dodaj ? kolona + "+" : std::string()) +
           "ifnull((select sum(" + izraz + ") from " + tabela + " where dokumentid=" + n +
           "),0) where id=" + n + ";";
}

} // namespace

void RekalkUkupno(db::Connection& radna, const std::string& dokumentId, Prompt& prompt) {
    const std::string n = radna.quote(dokumentId);
    // The order matters. The artdok statements replace uiznos, uporez and upopust first, and the
    // usldok statements then add to them; in the other order the services would be overwritten.
    // uniznos comes from articles only, as quantity times purchase price.
    std::string sql =
        zbir("uniznos", false, "kolicina*ncijena", "artdok", n) +
        zbir("uiznos", false, "iznos", "artdok", n) + zbir("uporez", false, "porez", "artdok", n) +
        zbir("upopust", false, "popust", "artdok", n) + zbir("uiznos", true, "iznos", "usldok", n) +
        zbir("uporez", true, "porez", "usldok", n) + zbir("upopust", true, "popust", "usldok", n);
    try {
        // Only db::DbError is caught here; any other exception leaves the function.
        radna.executeBatch(sql);
    } catch (const db::DbError&) {
        prompt.message("Greška pri rekalkulaciji ukupno?");
    }
}

void RekalkPrihod(db::Connection& radna, const std::string& dokumentId, const std::string& osnov,
                  Prompt& prompt) {
    const std::string n = radna.quote(dokumentId);
    try {
        db::ResultSet red = radna.query(
            "select uporez, uiznos, ukBProba, ukBPusluge, ukBPostalo from dokument where id=" + n + ";");
        // With no header row both totals read as 0; the update that follows then matches no row.
        double pdv = red.empty() ? 0 : brojPolja(red.at(0, "uporez"));
        double ukupno = red.empty() ? 0 : brojPolja(red.at(0, "uiznos"));
        Prihod prihod;
        // prihod starts empty and automatic assignment is on, so the split is always rebuilt from
        // osnov. A goods part that changes from 0 also shows the notice of rasporediPrihod.
        rasporediPrihod(prihod, true, osnov, ukupno, pdv, prompt);
        // Each part is written as a number literal with two decimals.
        radna.execute("update dokument set ukBProba=" + db::numberLiteral(prihod.roba, 2) +
                      ", ukBPusluge=" + db::numberLiteral(prihod.usluge, 2) +
                      ", ukBPostalo=" + db::numberLiteral(prihod.ostalo, 2) + "  where id=" + n + ";");
    } catch (const db::DbError&) {
        prompt.message("Greška pri rekalkulaciji prihoda?");
    }
}

// Example: total 117, VAT 17. "usluge-bez-PDV" gives usluge 100; "usluge" gives usluge 117. Any
// osnov not named here, the empty one included, puts the whole 117 into roba.
Prihod automatskiPrihod(const std::string& osnov, double ukupnoSaPDV, double pdv) {
    Prihod prihod;
    if (osnov == "usluge")
        prihod.usluge = ukupnoSaPDV;
    else if (osnov == "usluge-bez-PDV")
        prihod.usluge = ukupnoSaPDV - pdv;
    else if (osnov == "ostalo")
        prihod.ostalo = ukupnoSaPDV;
    else if (osnov == "ostalo-bez-PDV")
        prihod.ostalo = ukupnoSaPDV - pdv;
    else if (osnov == "roba-bez-PDV")
        prihod.roba = ukupnoSaPDV - pdv;
    else
        prihod.roba = ukupnoSaPDV;
    return prihod;
}

void rasporediPrihod(Prihod& prihod, bool automatski, const std::string& osnov, double ukupnoSaPDV,
                     double pdv, Prompt& prompt) {
    const double robaPrije = prihod.roba;
    // Only a split whose three parts are all zero is filled. A split with any part set keeps its
    // values.
    if (automatski && prihod.roba == 0 && prihod.usluge == 0 && prihod.ostalo == 0)
        prihod = automatskiPrihod(osnov, ukupnoSaPDV, pdv);
    // Only a change of the goods part is announced, so an automatic split into usluge or ostalo
    // shows no notice.
    if (prihod.roba != robaPrije)
        prompt.notice("Prihod po osnovu robe automatski preračunat!\r\n bilo: " +
                      iznosZaPrikaz(robaPrije, 2) + "\r\n" + " sada: " + iznosZaPrikaz(prihod.roba, 2));
    // A complaint (a credit note) carries its amounts with a minus sign: the bounds hold for
    // the sizes of the amounts, whatever their sign.
    const double zbirPrihoda = prihod.roba + prihod.usluge + prihod.ostalo;
    // Example for a complaint: total -117 and parts summing to -120. Since |-120| > |-117|, the
    // warning is shown. The check only warns and changes nothing.
    if (std::abs(zbirPrihoda) > std::abs(ukupnoSaPDV))
        prompt.message(" UPOZORENJE ! \r\n Zbir prihoda ne smije biti veći od iznosa fakture sa PDV-om.");
    // Both sides are rounded to two decimals before the lower-bound check. Example: total 117, VAT
    // 17, parts summing to 90. Then 100 > 90, and the message names both amounts.
    const double bezPDV = zaokruzi(ukupnoSaPDV - pdv, 2), zbirZaokruzen = zaokruzi(zbirPrihoda, 2);
    if (std::abs(bezPDV) > std::abs(zbirZaokruzen))
        prompt.message(" UPOZORENJE ! \r\n Zbir prihoda ne smije biti manji od iznosa fakture bez PDV-a"
                       " (zbir prihoda: " +
                       iznosZaPrikaz(zbirZaokruzen, 2) + " KM, bez PDV-a: " + iznosZaPrikaz(bezPDV, 2) +
                       " KM).");
}

} // namespace velmora::documents
