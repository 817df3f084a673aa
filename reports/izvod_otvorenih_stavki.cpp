/*
 * Fills the keys of the statement-of-open-items layout for one partner. `pripremiIOS` reloads the
 * engine first, which clears any earlier keys, then sets the date, company, partner and saldo. It
 * also sets the company settings fetched by name through the callback, and the place-and-date line
 * built by `mjestoIDatum`.
 */
#include "reports/izvod_otvorenih_stavki.h"

#include "core/format_broja.h"
#include "reports/dokumenti_za_period.h"
#include "reports/my_rep.h"

#include <cstdio>

namespace velmora::reports {

std::string mjestoIDatum(const std::string& ostatakAdrese, const std::string& datumIso) {
    std::string rijec;
    std::string tekuca;
    // The appended blank flushes the final word, so `rijec` ends up as the last non-empty word:
    // "88000 Mostar, BiH" gives "BiH", and "88000 Mostar" gives "Mostar", padded to "    Mostar".
    for (char c : ostatakAdrese + " ") {
        if (c == ' ' || c == ',') {
            if (!tekuca.empty()) rijec = tekuca;
            tekuca.clear();
        } else {
            tekuca += c;
        }
    }
    // Only short words are padded; a word longer than 10 characters is kept whole.
    if (rijec.size() < 10) rijec.insert(0, 10 - rijec.size(), ' ');
    const std::string d = datumIso.substr(0, 10);
    // Expects "yyyy-mm-dd" at the start of `datumIso`: "2026-03-31T10:00" gives "31.03.2026".
    return rijec + "," + d.substr(8, 2) + "." + d.substr(5, 2) + "." + d.substr(0, 4);
}

std::string saldoIOS(double saldo) {
    return brojSTackom(saldo, 2);
}

void pripremiIOS(TMyRep& rep, int izvjestajId, const PodaciIOS& podaci,
                 const std::function<std::string(const std::string&)>& parametar) {
    // Must come first, because Reload clears every key set before it.
    rep.Reload(izvjestajId);
    const std::string partner = std::to_string(podaci.partner);
    rep.SetujKljuc("d2", datumSaTackama(podaci.datum));
    rep.SetujKljuc("p1", podaci.nazivFirme);
    rep.SetujKljuc("p2", partner);
    rep.SetujKljuc("p3", partner);
    rep.SetujKljuc("p4", saldoIOS(podaci.saldo));
    for (const char* id : {"JIB_JMB", "imeFirme", "ulica", "ostatakAdrese"})
        rep.SetujKljuc(id, parametar(id));
    rep.SetujKljuc("mid", mjestoIDatum(parametar("ostatakAdrese"), podaci.datum));
    for (const char* id : {"telefonFirme", "emailFirme", "nazivBanka1", "racunBanka1", "nazivBanka2",
                           "racunBanka2", "porBroj"})
        rep.SetujKljuc(id, parametar(id));
}

} // namespace velmora::reports
