// The document list opening over 100,000 stored documents, and the period list of one month
// of 10,000 documents written to PDF through its shipped layout, on the private server that
// scripts/bench.sh starts.

#include "bench/bench_support.h"
#include "core/data_module.h"
#include "core/database_creation.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/paths.h"
#include "core/radna_baza_firme.h"
#include "documents/lista_dokumenata.h"
#include "documents/prozor_dokumenta.h"
#include "reports/dokumenti_za_period.h"
#include "reports/my_rep.h"
#include "shell/pregled_dokumenta.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velmora;
using namespace velmora::documents;
using namespace velmora::reports;
using bench::dropCompany;
using bench::SilentPrompt;

constexpr int benchCompany = 905;
constexpr int dokumenata = 100000;
constexpr int uMartu = 10000;

// A company with the shipped layouts, the demo catalogue and 100,000 stored documents, of
// which 10,000 are dated in March.
struct StoredDocuments {
    SilentPrompt prompt;
    TDM_firma dm;
    TDataModule1 firma;
    TDMlokalni radna{"bench_radna_liste"};
    std::unique_ptr<ProzorDokumenta> prozor;

    StoredDocuments() {
        bench::registerCompanyAnew(dm, benchCompany, "Mjerenje liste d.o.o.", prompt);
        db::Connection& k = dm.konekcija();
        k.execute("drop database if exists bench_radna_liste");
        k.execute("drop database if exists " + radnaBazaFirme("bench_radna_liste", "prodaja_905_2026"));
        kreirajBazuPodataka(k, k, "bench_radna_liste", "prodaja_905_2026", [](const std::string&) {});
        k.useDatabase("prodaja_905_2026");
        ucitajDemoPodatke(k);
        k.execute(
            "insert into dokument(vdokid,partnerid,datum,extbrojdok,placanjeid,uporez,uiznos,mjisporuke) "
            "select 1 + seq mod 3, 1 + seq mod 5, if(seq<=" +
            std::to_string(uMartu) +
            ", '2026-03-01' + interval seq mod 31 day, '2026-04-01' + interval seq mod 270 day), "
            "concat(seq, '/26'), 2, round((seq mod 1000) * 0.17, 2), round((seq mod 1000) * 1.17, 2), "
            "'Sarajevo, skladište Rajlovac' from seq_1_to_" +
            std::to_string(dokumenata));
        firma.dbPr = "prodaja_905_2026";
        firma.srediKonekciju(prompt);
        radna.srediKonekciju(prompt);
        firma.otvoriTabele();
        radna.otvoriTabele();
        prozor = std::make_unique<ProzorDokumenta>(firma, radna, prompt);
    }
    ~StoredDocuments() {
        dropCompany(dm.konekcija(), benchCompany, 2026);
        dm.konekcija().execute("drop database if exists bench_radna_liste");
        dm.konekcija().execute("drop database if exists " +
                               radnaBazaFirme("bench_radna_liste", "prodaja_905_2026"));
    }
};

StoredDocuments& podaci() {
    static StoredDocuments s;
    return s;
}

// What "Ispravi" does before the list is shown (the drop-downs, the count and the first block),
// and the reading of the rows a window of 30 lines draws first.
void BM_OpenDocumentListOver100000(benchmark::State& state) {
    StoredDocuments& s = podaci();
    for (auto _ : state) {
        ListaDokumenata lista(s.firma, *s.prozor, s.prompt);
        lista.osvjeziPrikaz();
        if (lista.brojRedova() != dokumenata) state.SkipWithError("not every document is listed");
        for (std::size_t red = 0; red < 30; ++red)
            for (int kolona = 0; kolona < static_cast<int>(ListaDokumenata::kolone().size()); ++kolona)
                benchmark::DoNotOptimize(lista.polje(red, kolona));
    }
}
BENCHMARK(BM_OpenDocumentListOver100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// The open list narrowed to one partner and then to one kind of that partner's documents.
void BM_FilterDocumentListOver100000(benchmark::State& state) {
    StoredDocuments& s = podaci();
    ListaDokumenata lista(s.firma, *s.prozor, s.prompt);
    lista.osvjeziPrikaz();
    for (auto _ : state) {
        lista.izaberiPartnera(3);
        lista.izdvojiPartnera(true);
        lista.izaberiVrstu(2);
        lista.izdvojiVrstu(true);
        if (lista.brojRedova() == 0 || lista.brojRedova() >= dokumenata / 10)
            state.SkipWithError("the filters narrow wrongly");
        lista.izdvojiPartnera(false);
        lista.izdvojiVrstu(false);
    }
}
BENCHMARK(BM_FilterDocumentListOver100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// Scrolling to the middle of the list (the farthest from both ends) and to its last row.
void BM_ScrollDocumentListOver100000(benchmark::State& state) {
    StoredDocuments& s = podaci();
    for (auto _ : state) {
        state.PauseTiming();
        ListaDokumenata lista(s.firma, *s.prozor, s.prompt);
        lista.osvjeziPrikaz();
        state.ResumeTiming();
        benchmark::DoNotOptimize(lista.polje(dokumenata / 2, "id"));
        benchmark::DoNotOptimize(lista.polje(dokumenata - 1, "id"));
    }
}
BENCHMARK(BM_ScrollDocumentListOver100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

void BM_PeriodListOfOneMonthToPdf(benchmark::State& state) {
    StoredDocuments& s = podaci();
    const auto pdf = dataFolder() / "bench_dokumenti_za_period.pdf";
    for (auto _ : state) {
        reports::TMyRep rep(s.firma.konekcija(), reports::bazeFirme(s.firma), s.prompt);
        reports::pripremiDokumenteZaPeriod(rep,
                                           {"2026-03-01", "2026-03-31", {}, {}, {}, "Mjerenje liste d.o.o."});
        if (!rep.napraviPdf(pdf)) state.SkipWithError("the list was not written");
        state.counters["strana"] = rep.brojStrana();
    }
}
BENCHMARK(BM_PeriodListOfOneMonthToPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
