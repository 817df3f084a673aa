// A year of 20,000 KIF documents: the KIF window's month load with its TOTAL box, and the
// twelve-month KIF written to one PDF with monthly sections and the recapitulation, on the
// private server that scripts/bench.sh starts.

#include "bench/books/firma_knjige.h"
#include "books/azuriranje_kifa.h"
#include "books/stampa_kifa.h"
#include "core/paths.h"
#include "reports/my_rep.h"
#include "reports/parametri_upita.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velmora;
using namespace velmora::books;
using namespace velmora::documents;
using namespace velmora::reports;

constexpr int benchCompany = 906;
constexpr int dokumenata = 20000;

using bench::FirmaKnjige;

void napuniKIF(db::Connection& k) {
    // Invoices of every VAT category, every ninth a complaint with a negative total,
    // every thirteenth a pro-forma outside the KIF, some booked into the next month.
    k.execute("insert into dokument(vdokid,extbrojdok,partnerid,datum,placanjeid,kif_id,kif_rbr,kif_mjesec,"
              "kif_tip,uiznos,uporez) select if(seq mod 13=6,2,if(seq mod 9=4,5,1)), concat(seq,'/26'), "
              "1 + seq mod 5, '2026-01-01' + interval floor((seq-1)*365/" +
              std::to_string(dokumenata) + ") day, 2, if(seq mod 13=6,0,1), seq, if(seq mod 17=3 and seq<" +
              std::to_string(dokumenata * 11 / 12) + ",month('2026-01-01' + interval floor((seq-1)*365/" +
              std::to_string(dokumenata) +
              ") day)+1,0), elt(1 + seq mod 8,'regPDV','regPDV','regPDV','neregPDV','interna','izvoz',"
              "'oslobSaPravomOdbitka','oslobBezPravaOdbitka'), if(seq mod 9=4,-1.0,1.0)*(100 + (seq*37) mod "
              "900), "
              "if(seq mod 8 between 0 and 4, round(if(seq mod 9=4,-1.0,1.0)*(100 + (seq*37) mod "
              "900)*17/117,2), 0) "
              "from seq_1_to_" +
              std::to_string(dokumenata));
}

FirmaKnjige& podaci() {
    static FirmaKnjige g(benchCompany, "Mjerenje KIF-a d.o.o.", napuniKIF);
    return g;
}

// Opening the window on a month and moving to the next: the list and the three totals.
void BM_KifMjesecITotal(benchmark::State& state) {
    FirmaKnjige& g = podaci();
    g.firma.setParam("mjesecRada", "6");
    PostavkeDokumenta postavke;
    std::size_t redova = 0;
    for (auto _ : state) {
        TFormAzKIFretro prozor(g.firma, g.prompt, postavke, 6);
        prozor.FormShow();
        redova = prozor.podaci().recordCount();
        benchmark::DoNotOptimize(prozor.ukupno()[2].fi);
    }
    state.counters["redova"] = static_cast<double>(redova);
}
BENCHMARK(BM_KifMjesecITotal)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_Kif12MjeseciUPdf(benchmark::State& state) {
    FirmaKnjige& g = podaci();
    const auto pdf = dataFolder() / "bench_kif_1_12.pdf";
    int strana = 0;
    for (auto _ : state) {
        reports::TMyRep rep(g.firma.konekcija(), reports::bazeFirme(g.firma), g.prompt);
        strana = stampajKIFuPdf(rep, {"Mjerenje KIF-a d.o.o.", 2026, "(1,5)"}, 1, 12, pdf, g.prompt);
        if (strana <= 0) state.SkipWithError("the book was not written");
    }
    state.counters["strana"] = strana;
}
BENCHMARK(BM_Kif12MjeseciUPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
