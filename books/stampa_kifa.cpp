/*
 * Builds the pieces of the KIF prints. These are the recapitulation SQL, the description used by
 * the shared book printing, the dialog setup, and the engine keying for the one-month v.1 layout,
 * the month-range layout and the year layout. The recapitulation nests per-document conditional
 * columns inside a per-month grouping. The loading, keying and PDF writing are handed to the
 * shared functions of stampa_knjige.
 */
#include "books/stampa_kifa.h"

#include "catalogue/dijalog_perioda.h"
#include "documents/kif.h"
#include "reports/my_rep.h"

namespace velmora::books {

namespace {

// The columns of the KIF layouts: one sum per VAT category of the supply, the taxable base of
// supplies to registered buyers and the output VAT.
std::string stupciKIFa(const std::string& zbir) {
    // Each column applies zbir to the value when the condition holds and to null otherwise. With
    // zbir "sum", the first gives ", sum(if(d.kif_tip='regPDV',d.uiznos,null)) as ui_reg". With an
    // empty zbir it is a bare per-document value, which the outer query then sums.
    const auto kolona = [&](const std::string& uslov, const std::string& vrijednost, const std::string& ime) {
        return ", " + zbir + "(if(" + uslov + "," + vrijednost + ",null))" + " as " + ime;
    };
    return kolona("d.kif_tip='regPDV'", "d.uiznos", "ui_reg") +
           kolona("d.kif_tip='neregPDV'", "d.uiznos", "ui_nereg") +
           kolona("d.kif_tip='interna'", "d.uiznos", "ui_int") +
           kolona("d.kif_tip='izvoz'", "d.uiznos", "ui_izv") +
           kolona("d.kif_tip='oslobSaPravomOdbitka'", "d.uiznos", "ui_osp") +
           kolona("d.kif_tip='oslobBezPravaOdbitka'", "d.uiznos", "ui_obp") +
           kolona("d.kif_tip='regPDV'", "d.uiznos-d.uporez", "po_reg") +
           kolona("d.kif_tip in ('regPDV','neregPDV','interna')", "d.uporez", "op_sve");
}

} // namespace

std::string upitRekapitulacijeKIFa(int odMjeseca, int doMjeseca) {
    std::string zbirovi;
    // The outer select refers to these aliases by name, so each must match one that stupciKIFa
    // produces. Each is summed over the month's documents and rounded to the cent.
    for (const char* ime : {"ui_reg", "ui_nereg", "ui_int", "ui_izv", "ui_osp", "ui_obp", "po_reg", "op_sve"})
        zbirovi += std::string(", round(sum(") + ime + "),2) as " + ime;
    // WITH ROLLUP adds a last row with mj null, which the if labels as the grand total. The
    // invoice columns are null, so these rows carry only a label and sums. The #...# placeholders
    // are left for the report engine, with #p2# the year key.
    return "select null as kif_rbr, null as brdok, null as datd, null as pbroj, if(mj is null,' --- U K U P "
           "N O "
           "---',concat('Ukupno ',mj,'. mjesec')) as pnazivim" +
           zbirovi + " from (select " + documents::mjesecKIFa("d") + " as mj" + stupciKIFa("") +
           " from #db_pr#.dokument d left join #db_pr#.partner p on d.partnerid=p.id where d.vdokid in "
           "#sVDKIF# and "
           "YEAR(d.datum)=\"#p2#\" and " +
           documents::mjesecKIFa("d") + " between " + std::to_string(odMjeseca) + " and " +
           std::to_string(doMjeseca) + ") k group by mj with rollup";
}

OpisKnjige opisKIFa() {
    return {"KIF", izvjestajKIFa, &upitRekapitulacijeKIFa};
}

void pripremiDijalogKIFv1(catalogue::DijalogPerioda& dijalog, int radniMjesec) {
    // Only one month value is offered here. pripremiKIFv1 passes it on as p3 just as it was typed,
    // without parsing.
    dijalog.samoJednaVrijednost("KIF za mjesec", std::to_string(radniMjesec));
    dijalog.nudiSamoWINprint();
}

void pripremiDijalogKIFa(catalogue::DijalogPerioda& dijalog, int radniMjesec) {
    pripremiDijalogRasponaMjeseci(dijalog, radniMjesec);
}

// Unlike the range layouts, this sets no p4. The v.1 layout takes one month, as text.
void pripremiKIFv1(reports::TMyRep& rep, const KljuceviKnjige& k, const std::string& mjesec) {
    rep.Reload(izvjestajKIFv1);
    rep.SetujKljuc("p1", k.imeFirme);
    rep.SetujKljuc("p2", std::to_string(k.godina));
    rep.SetujKljuc("p3", mjesec);
    rep.SetujKljuc("sVDKIF", k.sVDKIF);
}

void pripremiKIF(reports::TMyRep& rep, const KljuceviKnjige& k, int odMjeseca, int doMjeseca) {
    pripremiKnjigu(rep, opisKIFa(), k, odMjeseca, doMjeseca);
}

int stampajKIFuPdf(reports::TMyRep& rep, const KljuceviKnjige& k, int odMjeseca, int doMjeseca,
                   const std::filesystem::path& izlaz, Prompt& prompt) {
    return stampajKnjiguUPdf(rep, opisKIFa(), k, odMjeseca, doMjeseca, izlaz, prompt);
}

bool stampajKIFpoMjesecima(reports::TMyRep& rep, const KljuceviKnjige& k,
                           const std::filesystem::path& izlaz) {
    return stampajKnjiguPoMjesecima(rep, izvjestajKIFpoMjesecima, k, izlaz);
}

} // namespace velmora::books
