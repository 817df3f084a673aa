// Parameter reads per second and the time to create a company with all its databases,
// on the private server that scripts/bench.sh starts.

#include "bench/bench_support.h"
#include "core/company_registration.h"
#include "core/db/connection.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/table_ddl.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velmora;
using bench::dropCompany;
using bench::SilentPrompt;

// With the default empty name, the connection is opened without choosing a database.
std::unique_ptr<db::Connection> connect(const std::string& database = {}) {
    auto connection = std::make_unique<db::Connection>();
    connection->setSettings(db::ConnectionSettings::load());
    connection->setDatabase(database);
    connection->open();
    return connection;
}

void BM_ParameterRead(benchmark::State& state) {
    auto setup = connect();
    // "if not exists" lets the benchmark start even if an earlier run left the database behind.
    setup->execute("create database if not exists bench_parametri character set=utf8");
    setup->useDatabase("bench_parametri");
    setup->execute(creationStatements().at("parametar"));
    auto company = connect("bench_parametri");
    TDistributerParametara store(setup.get(), company.get());
    for (int i = 0; i < 60; ++i)
        store.setParam("param" + std::to_string(i), "vrijednost " + std::to_string(i));
    int i = 0;
    // The reads cycle through the 60 stored names: the 61st read fetches param0 again.
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getParam("param" + std::to_string(i++ % 60)));
    // Counting one item per read makes the report show reads per second.
    state.SetItemsProcessed(state.iterations());
    setup->execute("drop database bench_parametri");
}
BENCHMARK(BM_ParameterRead);

void BM_CreateCompany(benchmark::State& state) {
    SilentPrompt prompt;
    TDM_firma dm;
    dm.srediKonekciju(prompt);
    kreirajGlobalneTabele(dm.konekcija());
    const int id = 901;
    // Anything left from an earlier run is removed before the loop, so the first registration
    // starts clean. Each drop inside the loop is paused, so only registrujFirmu is timed.
    dropCompany(dm.konekcija(), id, 2026);
    for (auto _ : state) {
        registrujFirmu(dm, {id, "Benchmark d.o.o.", 2026}, prompt);
        state.PauseTiming();
        dropCompany(dm.konekcija(), id, 2026);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateCompany)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
