// A document of 10, 1,000 and 10,000 article items created and stored through the path of
// `velmora-cli document create`: the company opened as the program opens it, every item
// taken by the item panel's logic and confirmed, then "Skloni (ažuriraj)". The time should
// grow with the item count, not with its square.

#include "bench/bench_support.h"
#include "core/company_registration.h"
#include "core/data_module.h"
#include "core/dm_firma.h"
#include "documents/uvoz_dokumenta.h"
#include "shell/glavni_prozor.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velmora;
using namespace velmora::documents;
using namespace velmora::shell;
using bench::SilentPrompt;

constexpr int benchCompany = 909;

// The demo company of 2026 with its catalogue, registered anew for the run.
struct DemoCompany {
    SilentPrompt prompt;
    TDM_firma dm;

    DemoCompany() {
        bench::registerCompanyAnew(dm, benchCompany, "Mjerenje stavki d.o.o.", prompt);
        db::Connection& k = dm.konekcija();
        k.useDatabase("prodaja_" + std::to_string(benchCompany) + "_2026");
        ucitajDemoPodatke(k);
    }
    ~DemoCompany() { bench::dropCompany(dm.konekcija(), benchCompany, 2026); }
};

// The company's year opened as `document create` opens it.
struct OpenCompany {
    explicit OpenCompany(Prompt& prompt) : forma(dm1, dmFirma, dmLokalni, prompt) {
        forma.registrujParametre({std::to_string(benchCompany), "2026"});
        otvorena = forma.FormCreate([](TFormIzborFirme&) { return false; });
        forma.neNudiNezavrsene();
        forma.FormActivate();
    }
    ~OpenCompany() { forma.FormClose(); }

    TDataModule1 dm1;
    TDM_firma dmFirma;
    TDMlokalni dmLokalni;
    TForm1 forma;
    bool otvorena = false;
};

UvozDokumenta dokumentOd(std::int64_t stavki) {
    UvozDokumenta uvoz;
    uvoz.partner = 1;
    for (std::int64_t i = 0; i < stavki; ++i)
        uvoz.artikli.push_back({"items[" + std::to_string(i) + "]", static_cast<int>(1 + i % 8),
                                static_cast<double>(1 + i % 5), 2.5 + static_cast<double>(i % 7),
                                std::nullopt});
    return uvoz;
}

void BM_CreateAndStoreDocument(benchmark::State& state) {
    static DemoCompany company;
    const UvozDokumenta uvoz = dokumentOd(state.range(0));
    for (auto _ : state) {
        OpenCompany firma(company.prompt);
        if (!firma.otvorena) {
            state.SkipWithError("the company did not open");
            break;
        }
        if (!napraviDokument(firma.forma.dokument(), firma.forma.stavke(), firma.dm1, uvoz, company.prompt))
            state.SkipWithError("the document was not stored");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateAndStoreDocument)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
