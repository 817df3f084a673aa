// A year of 20,000 domestic incoming invoices: the twelve-month KUF written to one PDF with
// monthly sections and the recapitulation, on the private server that scripts/bench.sh starts.

#include "bench/books/firma_knjige.h"
#include "books/stampa_kufa.h"
#include "core/paths.h"
#include "reports/my_rep.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velmora;
using namespace velmora::books;
using namespace velmora::reports;
using bench::FirmaKnjige;

constexpr int benchCompany = 907;
constexpr int faktura = 20000;

// Suppliers in and out of the VAT system and farmers, the invoice dates spread over the year,
// every seventh invoice's VAT not deductible.
void napuniKUF(db::Connection& k) {
    k.execute("insert into kuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,fiznosbezp,"
              "fiznossap,pnaknada,ulporez,ulpodbitni,ulpneodbit,dob_kuf) "
              "select 2026, month(d), seq, d, 1 + seq mod 5, d, concat('UF-',seq), 1, osnovica, "
              "case seq mod 5 when 3 then osnovica when 4 then osnovica + round(osnovica*0.05,2) "
              "else round(osnovica*1.17,2) end, if(seq mod 5=4, round(osnovica*0.05,2), 0), "
              "if(seq mod 5<3, round(osnovica*0.17,2), 0), "
              "if(seq mod 5<3 and seq mod 7<>2, round(osnovica*0.17,2), 0), "
              "if(seq mod 5<3 and seq mod 7=2, round(osnovica*0.17,2), 0), "
              "elt(1 + seq mod 5,'u PDV','u PDV','u PDV','van PDV','poljoprivreda') "
              "from (select seq, '2026-01-01' + interval floor((seq-1)*365/" +
              std::to_string(faktura) +
              ") day as d, 10 + (seq*37) mod 2000 + (seq mod 100)/100 as osnovica " + "from seq_1_to_" +
              std::to_string(faktura) + ") s");
}

FirmaKnjige& podaci() {
    static FirmaKnjige g(benchCompany, "Mjerenje KUF-a d.o.o.", napuniKUF);
    return g;
}

void BM_Kuf12MjeseciUPdf(benchmark::State& state) {
    FirmaKnjige& g = podaci();
    const auto pdf = dataFolder() / "bench_kuf_1_12.pdf";
    int strana = 0;
    for (auto _ : state) {
        reports::TMyRep rep(g.firma.konekcija(), reports::bazeFirme(g.firma), g.prompt);
        strana = stampajKUFuPdf(rep, KnjigaKUFa::domaca, {"Mjerenje KUF-a d.o.o.", 2026, "(1,5)"}, 1, 12, pdf,
                                g.prompt);
        if (strana <= 0) state.SkipWithError("the book was not written");
    }
    state.counters["strana"] = strana;
}
BENCHMARK(BM_Kuf12MjeseciUPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
