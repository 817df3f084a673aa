/*
 * Finds the MyISAM base tables of each given database through information_schema and, after one
 * yes/no question, converts them to InnoDB one at a time. ponudiPretvaranjeUInnoDB first collects
 * the tables of all databases, so the question can state the total count. Each ALTER then runs on
 * the connection of its own database. It carries on past tables that fail and names them all in
 * one closing message.
 */
#include "admin/pretvaranje_tabela.h"

#include "core/db/connection.h"
#include "core/db/identifier.h"
#include "core/prompt.h"

namespace velmora::admin {

std::vector<std::string> myIsamTabele(db::Connection& konekcija, const std::string& baza) {
    // The schema name is passed as a quoted value. Views are excluded by table_type, and the
    // result is sorted by name so that the conversion order is stable.
    const db::ResultSet r = konekcija.query("select table_name as t from information_schema.tables where "
                                            "table_type='BASE TABLE' and engine='MyISAM' "
                                            "and table_schema=" +
                                            konekcija.quote(baza) + " order by table_name");
    std::vector<std::string> tabele;
    for (std::size_t i = 0; i < r.size(); ++i)
        tabele.push_back(r.at(i, "t").asString());
    return tabele;
}

int ponudiPretvaranjeUInnoDB(const std::vector<BazaZaPretvaranje>& baze, Prompt& prompt) {
    struct Tabela {
        db::Connection* konekcija;
        std::string ime; // `baza`.`tabela`
    };
    std::vector<Tabela> tabele;
    for (const BazaZaPretvaranje& b : baze) {
        // An entry without a connection or a database name is skipped silently.
        if (b.konekcija == nullptr || b.baza.empty()) continue;
        for (const std::string& t : myIsamTabele(*b.konekcija, b.baza))
            tabele.push_back(
                {b.konekcija, "`" + db::checkedIdentifier(b.baza) + "`.`" + db::checkedIdentifier(t) + "`"});
    }
    // When there is nothing to convert, no question is asked and the result is 0.
    if (tabele.empty()) return 0;
    if (!prompt.question(
            "Tabele ove firme (" + std::to_string(tabele.size()) +
            ") su u starom formatu (MyISAM): prekid programa ili računara za vrijeme snimanja dokumenta "
            "može izgubiti snimljeni dokument.\r\nPretvoriti ih sada u format InnoDB? Podaci ostaju isti; "
            "to može potrajati, a za to vrijeme niko ne bi trebao raditi u ovoj firmi."))
        return 0;
    int pretvoreno = 0;
    std::string neuspjesne;
    for (const Tabela& t : tabele) {
        // Only a DbError is caught. It is recorded and the loop moves on to the next table; any
        // other exception leaves the function.
        try {
            t.konekcija->execute("alter table " + t.ime + " engine=InnoDB");
            ++pretvoreno;
        } catch (const db::DbError& greska) {
            neuspjesne += "\r\n" + t.ime + ": " + greska.what();
        }
    }
    std::string poruka = "Pretvoreno u InnoDB: " + std::to_string(pretvoreno) + " od " +
                         std::to_string(tabele.size()) + " tabela.";
    if (!neuspjesne.empty()) poruka += "\r\nNisu pretvorene (ostaju kakve su):" + neuspjesne;
    prompt.message(poruka);
    // With four tables and one failure, the message reads "3 od 4" and the function returns 3.
    return pretvoreno;
}

} // namespace velmora::admin
