/*
 * Describes the domestic and import books of incoming invoices for the shared book printing. Their
 * recapitulation queries are built from lists of alias and sum-expression pairs. The print
 * functions choose the import description or layout for KnjigaKUFa::uvoz, and the domestic one for
 * any other value.
 */
#include "books/stampa_kufa.h"

#include <utility>
#include <vector>

namespace velmora::books {

namespace {

// The recapitulation of a KUF table: the sums per month with their grand total, the invoice
// columns null; each sum rounded to the cent.
std::string rekapitulacija(const std::string& tabela,
                           const std::vector<std::pair<std::string, std::string>>& zbirovi, int odMjeseca,
                           int doMjeseca) {
    // kolone lists the aliases for the outer select, and sume the rounded sums for the inner one,
    // both in the order of the pairs.
    std::string kolone, sume;
    for (const auto& [ime, izraz] : zbirovi) {
        kolone += ", " + ime;
        sume += ", round(sum(" + izraz + "),2) as " + ime;
    }
    // The inner query groups by month WITH ROLLUP, so its last row has mjesec null, and the outer
    // if labels that row as the grand total. For example, months 1 to 3 with invoices only in 1
    // and 3 give three rows: "Ukupno 1. mjesec", "Ukupno 3. mjesec" and the total.
    return "select if(mjesec is null,' --- U K U P N O ---',concat('Ukupno ',mjesec,'. mjesec')) as pnaziv, "
           "mjesec, null as rbr, null as brfakture, null as datf, null as pbroj" +
           kolone + " from (select mjesec" + sume + " from #db_pr#." + tabela +
           " where godina=\"#p2#\" and mjesec between " + std::to_string(odMjeseca) + " and " +
           std::to_string(doMjeseca) + " group by mjesec with rollup) r";
}

} // namespace

std::string upitRekapitulacijeKUFa(int odMjeseca, int doMjeseca) {
    // The net amount is split into three columns by dob_kuf. A row with any other dob_kuf value
    // adds 0 to all three columns.
    return rekapitulacija("kuf",
                          {{"fi_bp_reg", "if(dob_kuf='u PDV',fiznosbezp,0)"},
                           {"fi_bp_ner", "if(dob_kuf='van PDV',fiznosbezp,0)"},
                           {"fi_bp_polj", "if(dob_kuf='poljoprivreda',fiznosbezp,0)"},
                           {"fiznossap", "fiznossap"},
                           {"pnaknada", "pnaknada"},
                           {"ulporez", "ulporez"},
                           {"ulpodbitni", "ulpodbitni"},
                           {"ulpneodbit", "ulpneodbit"}},
                          odMjeseca, doMjeseca);
}

std::string upitRekapitulacijeUKUFa(int odMjeseca, int doMjeseca) {
    std::vector<std::pair<std::string, std::string>> zbirovi;
    // The import columns are summed as stored, with each alias naming its own column.
    for (const char* ime : {"fi_bp_d", "fi_bp_u", "fiznossap", "ulporez", "ulp_d", "ulp_u", "ulp_neodb"})
        zbirovi.emplace_back(ime, ime);
    return rekapitulacija("ukuf", zbirovi, odMjeseca, doMjeseca);
}

OpisKnjige opisKUFa() {
    return {"KUF", izvjestajKUFa, &upitRekapitulacijeKUFa};
}

OpisKnjige opisUKUFa() {
    return {"UKUF", izvjestajUKUFa, &upitRekapitulacijeUKUFa};
}

int stampajKUFuPdf(reports::TMyRep& rep, KnjigaKUFa knjiga, const KljuceviKnjige& k, int odMjeseca,
                   int doMjeseca, const std::filesystem::path& izlaz, Prompt& prompt) {
    return stampajKnjiguUPdf(rep, knjiga == KnjigaKUFa::uvoz ? opisUKUFa() : opisKUFa(), k, odMjeseca,
                             doMjeseca, izlaz, prompt);
}

bool stampajKUFpoMjesecima(reports::TMyRep& rep, KnjigaKUFa knjiga, const KljuceviKnjige& k,
                           const std::filesystem::path& izlaz) {
    return stampajKnjiguPoMjesecima(
        rep, knjiga == KnjigaKUFa::uvoz ? izvjestajUKUFpoMjesecima : izvjestajKUFpoMjesecima, k, izlaz);
}

} // namespace velmora::books
