#pragma once
// A year of incoming invoices for the tests and the benchmark: domestic invoices of suppliers
// in and out of the VAT system and of farmers, some with VAT that may not be deducted, and
// import invoices of goods and services, numbered in the one series both books share and
// spread over the twelve months.

#include "core/db/connection.h"

#include <cstdio>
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
    for (int i = 0; i < broj; ++i) {
        const int rbr = prviBroj + i;
        const int mjesec = 1 + i * 12 / broj;
        const int dan = 1 + (i * 7) % 28;
        const long osnovica = 1000 + (i * 3719L) % 90000; // cents
        char datum[40], zaglavlje[200];
        std::snprintf(datum, sizeof datum, "%04d-%02d-%02d", godina, mjesec, dan);
        std::snprintf(zaglavlje, sizeof zaglavlje, "(%d,%d,%d,'%s',%d,'%s','UF-%d/%02d',1,", godina, mjesec,
                      rbr, datum, 1 + i % 5, datum, rbr, godina % 100);
        char iznosi[200];
        if (i % 4 == 3) {
            const long usluge = i % 8 == 7 ? osnovica / 5 : 0;
            const long pdvD = (osnovica * 17 + 50) / 100, pdvU = (usluge * 17 + 50) / 100;
            const bool odbija = i % 12 != 11;
            // VAT that may not be deducted is carried in ulp_neodb only.
            std::snprintf(iznosi, sizeof iznosi, "%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f)", osnovica / 100.0,
                          usluge / 100.0, (osnovica + usluge + pdvD + pdvU) / 100.0, (pdvD + pdvU) / 100.0,
                          odbija ? pdvD / 100.0 : 0.0, odbija ? pdvU / 100.0 : 0.0,
                          odbija ? 0.0 : (pdvD + pdvU) / 100.0);
            uvoz += (uvoz.empty() ? "" : ",") + std::string(zaglavlje) + iznosi;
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
            std::snprintf(iznosi, sizeof iznosi, "%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,'%s')", osnovica / 100.0,
                          sPdv / 100.0, naknada / 100.0, porez / 100.0, odbija ? porez / 100.0 : 0.0,
                          odbija ? 0.0 : porez / 100.0, status.c_str());
            domaci += (domaci.empty() ? "" : ",") + std::string(zaglavlje) + iznosi;
        }
        if (i % 500 == 499) posalji();
    }
    posalji();
}

} // namespace velmora::testing
