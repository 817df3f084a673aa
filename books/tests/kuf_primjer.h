#pragma once
// A year of incoming invoices for the tests and the benchmark: domestic invoices of suppliers
// in and out of the VAT system and of farmers, some with VAT that may not be deducted, and
// import invoices of goods and services, numbered in the one series both books share and
// spread over the twelve months.

#include "core/db/connection.h"
#include "core/format_broja.h"

#include <cstdio>
#include <initializer_list>
#include <string>

namespace velmora::testing {

// `broj` invoices from number `prviBroj` on; every fourth is an import invoice.
inline void upisiPrimjerKUFa(db::Connection& conn, int broj, int godina, int prviBroj = 1) {
    static const char* statusi[] = {"u PDV", "u PDV", "u PDV", "van PDV", "poljoprivreda"};
    std::string domaci, uvoz;
    auto posalji = [&] {
        if (!domaci.empty())
            conn.execute("insert into kuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,"
                         "fiznosbezp,fiznossap,pnaknada,ulporez,ulpodbitni,ulpneodbit,dob_kuf) values" +
                         domaci);
        if (!uvoz.empty())
            conn.execute(
                "insert into ukuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,"
                "fi_bp_d,fi_bp_u,fiznossap,ulporez,ulp_d,ulp_u,ulp_neodb) values" +
                uvoz);
        domaci.clear();
        uvoz.clear();
    };
    // Amounts in cents as the server reads them, whatever the process locale.
    auto iznosi = [](std::initializer_list<long> centi) {
        std::string tekst;
        for (long c : centi)
            tekst += (tekst.empty() ? "" : ",") + brojSTackom(c / 100.0, 2);
        return tekst;
    };
    for (int i = 0; i < broj; ++i) {
        const int rbr = prviBroj + i;
        const int mjesec = 1 + i * 12 / broj;
        const int dan = 1 + (i * 7) % 28;
        const long osnovica = 1000 + (i * 3719L) % 90000; // cents
        char datum[40], zaglavlje[200];
        std::snprintf(datum, sizeof datum, "%04d-%02d-%02d", godina, mjesec, dan);
        std::snprintf(zaglavlje, sizeof zaglavlje, "(%d,%d,%d,'%s',%d,'%s','UF-%d/%02d',1,", godina, mjesec,
                      rbr, datum, 1 + i % 5, datum, rbr, godina % 100);
        if (i % 4 == 3) {
            const long usluge = i % 8 == 7 ? osnovica / 5 : 0;
            const long pdvD = (osnovica * 17 + 50) / 100, pdvU = (usluge * 17 + 50) / 100;
            const bool odbija = i % 12 != 11;
            // VAT that may not be deducted is carried in ulp_neodb only.
            uvoz += (uvoz.empty() ? "" : ",") + std::string(zaglavlje) +
                    iznosi({osnovica, usluge, osnovica + usluge + pdvD + pdvU, pdvD + pdvU, odbija ? pdvD : 0,
                            odbija ? pdvU : 0, odbija ? 0 : pdvD + pdvU}) +
                    ")";
        } else {
            const std::string status = statusi[i % 5];
            long sPdv = osnovica, naknada = 0, porez = 0;
            if (status == "u PDV") {
                porez = (osnovica * 17 + 50) / 100;
                sPdv = osnovica + porez;
            } else if (status == "poljoprivreda") {
                naknada = (osnovica * 5 + 50) / 100;
                sPdv = osnovica + naknada;
            }
            const bool odbija = i % 7 != 2;
            domaci += (domaci.empty() ? "" : ",") + std::string(zaglavlje) +
                      iznosi({osnovica, sPdv, naknada, porez, odbija ? porez : 0, odbija ? 0 : porez}) +
                      ",'" + status + "')";
        }
        if (i % 500 == 499) posalji();
    }
    posalji();
}

} // namespace velmora::testing
