#pragma once
// A year of KIF documents for the tests and the benchmark: invoices of every VAT category,
// complaints with negative totals and pro-formas that the KIF leaves out, spread over the
// twelve months, some booked into the month after their date.

#include "core/db/connection.h"
#include "core/format_broja.h"

#include <cstdio>
#include <string>

namespace velmora::testing {

inline void upisiPrimjerKIFa(db::Connection& conn, int broj, int godina, int prviId = 1) {
    static const char* tipovi[] = {"regPDV",
                                   "regPDV",
                                   "regPDV",
                                   "neregPDV",
                                   "interna",
                                   "izvoz",
                                   "oslobSaPravomOdbitka",
                                   "oslobBezPravaOdbitka"};
    std::string redovi;
    auto posalji = [&] {
        if (redovi.empty()) return;
        conn.execute("insert into dokument(id,vdokid,extbrojdok,partnerid,datum,placanjeid,kif_id,kif_rbr,"
                     "kif_mjesec,kif_tip,uiznos,uporez,upopust) values" +
                     redovi);
        redovi.clear();
    };
    for (int i = 0; i < broj; ++i) {
        const int id = prviId + i;
        const int mjesec = 1 + i * 12 / broj;
        const int dan = 1 + (i * 7) % 28;
        const int vrsta = i % 13 == 6 ? 2 : (i % 9 == 4 ? 5 : 1);
        const int kifMjesec = i % 17 == 3 && mjesec < 12 ? mjesec + 1 : 0;
        const double iznos = (vrsta == 5 ? -1 : 1) * (100 + (i * 37) % 900 + (i % 100) / 100.0);
        const char* tip = tipovi[i % 8];
        const bool sPdv =
            std::string(tip) == "regPDV" || std::string(tip) == "neregPDV" || std::string(tip) == "interna";
        char red[400];
        std::snprintf(red, sizeof red,
                      "%s(%d,%d,'%d/%02d',%d,'%04d-%02d-%02d',2,%d,%d,%d,'%s',%s,"
                      "round(%s*17/117,2)*%d,0)",
                      redovi.empty() ? "" : ",", id, vrsta, id, godina % 100, 1 + i % 5, godina, mjesec, dan,
                      vrsta == 2 ? 0 : 1, vrsta == 2 ? 0 : id, kifMjesec, tip, brojSTackom(iznos, 2).c_str(),
                      brojSTackom(iznos, 2).c_str(), sPdv ? 1 : 0);
        redovi += red;
        if (i % 500 == 499) posalji();
    }
    posalji();
}

} // namespace velmora::testing
