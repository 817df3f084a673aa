// Storing a document of 200 items into the company tables, and recomputing its totals, on
// the private server that scripts/bench.sh starts. Storing is measured on the InnoDB tables
// the program creates (one transaction) and on document tables as older installations have
// them (MyISAM, where the same statements run without a transaction).

#include "bench/bench_support.h"
#include "core/data_module.h"
#include "core/database_creation.h"
#include "core/db/data_set.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/radna_baza_firme.h"
#include "documents/prihod.h"
#include "documents/prozor_dokumenta.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velmora;
using namespace velmora::documents;
using bench::dropCompany;
using bench::SilentPrompt;

constexpr int benchCompany = 904;
constexpr int itemCount = 200;

// A company with one open document of 200 article items in the working tables.
struct OpenDocument {
    SilentPrompt prompt;
    TDM_firma dm;
    TDataModule1 firma;
    TDMlokalni radna{"bench_radna"};
    std::unique_ptr<ProzorDokumenta> prozor;
    int id = 0;

    explicit OpenDocument(bool myIsam = false) {
        bench::registerCompanyAnew(dm, benchCompany, "Mjerenje dokumenata d.o.o.", prompt);
        // A working database of its own, so that no earlier working copy is in the way.
        dm.konekcija().execute("drop database if exists bench_radna");
        dm.konekcija().execute("drop database if exists " +
                               radnaBazaFirme("bench_radna", "prodaja_904_2026"));
        kreirajBazuPodataka(dm.konekcija(), dm.konekcija(), "bench_radna", "prodaja_904_2026",
                            [](const std::string&) {});
        if (myIsam)
            for (const char* table : {"dokument", "artdok", "usldok"})
                dm.konekcija().execute(std::string("alter table prodaja_904_2026.") + table +
                                       " engine=MyISAM");
        firma.dbPr = "prodaja_904_2026";
        firma.srediKonekciju(prompt);
        radna.srediKonekciju(prompt);
        firma.otvoriTabele();
        radna.otvoriTabele();
        prozor = std::make_unique<ProzorDokumenta>(firma, radna, prompt);
        prozor->zapocniNoviDokument();
        prozor->izlazIzDatuma();
        prozor->zaglavlje().setField("partnerid", "1");
        prozor->potvrdiZaglavlje();
        id = static_cast<int>(prozor->zaglavlje().field("id").asInt());
        std::string sql =
            "insert into artdok(dokumentid,artikalid,kolicina,cijena,popproc,popust,porez,iznos,ncijena) "
            "values";
        for (int i = 0; i < itemCount; ++i)
            sql += std::string(i ? "," : "") + "(" + std::to_string(id) + "," + std::to_string(1 + i % 8) +
                   ",3,10.0000,5,1.50,4.85,33.35,7.5000)";
        radna.konekcija().execute(sql);
    }
    ~OpenDocument() {
        dropCompany(dm.konekcija(), benchCompany, 2026);
        dm.konekcija().execute("drop database if exists bench_radna");
        dm.konekcija().execute("drop database if exists " +
                               radnaBazaFirme("bench_radna", "prodaja_904_2026"));
    }
};

// Argument 0: InnoDB (the program's tables), 1: MyISAM (an installation not yet converted).
void BM_StoreDocumentOf200Items(benchmark::State& state) {
    OpenDocument document(state.range(0) == 1);
    state.SetLabel(state.range(0) == 1 ? "MyISAM" : "InnoDB, one transaction");
    for (auto _ : state)
        if (!document.prozor->azurirajDokument(document.id))
            state.SkipWithError("the document was not stored");
}
BENCHMARK(BM_StoreDocumentOf200Items)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

void BM_RecomputeTotalsOf200Items(benchmark::State& state) {
    OpenDocument document;
    const std::string id = std::to_string(document.id);
    for (auto _ : state) {
        RekalkUkupno(document.radna.konekcija(), id, document.prompt);
        RekalkPrihod(document.radna.konekcija(), id, "roba", document.prompt);
    }
}
BENCHMARK(BM_RecomputeTotalsOf200Items)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
