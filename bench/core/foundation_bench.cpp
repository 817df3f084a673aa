// Parameter reads per second and the time to create a company with all its databases,
// on the private server that scripts/bench.sh starts.

#include "admin/company_registration.h"
#include "core/global_tables.h"
#include "core/db/connection.h"
#include "core/dm_firma.h"
#include "core/parameter_store.h"
#include "core/prompt.h"
#include "core/table_ddl.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velmora;

class SilentPrompt : public Prompt {
  public:
    void message(const std::string&) override {}
    bool question(const std::string&) override { return false; }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

std::unique_ptr<db::Connection> connect(const std::string& database = {}) {
    auto connection = std::make_unique<db::Connection>();
    connection->setSettings(db::ConnectionSettings::load());
    connection->setDatabase(database);
    connection->open();
    return connection;
}

void BM_ParameterRead(benchmark::State& state) {
    auto setup = connect();
    setup->execute("create database if not exists bench_parametri character set=utf8");
    setup->useDatabase("bench_parametri");
    setup->execute(creationStatements().at("parametar"));
    auto company = connect("bench_parametri");
    TDistributerParametara store(setup.get(), company.get());
    for (int i = 0; i < 60; ++i) store.setParam("param" + std::to_string(i), "vrijednost " + std::to_string(i));
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.getParam("param" + std::to_string(i++ % 60)));
    state.SetItemsProcessed(state.iterations());
    setup->execute("drop database bench_parametri");
}
BENCHMARK(BM_ParameterRead);

void dropCompany(db::Connection& connection, int id) {
    for (const char* kind : {"prodaja", "finansije", "materijal", "opl"})
        connection.execute(std::string("drop database if exists ") + kind + "_" + std::to_string(id) + "_2026");
    connection.execute("delete from zalvo.firma where id=" + std::to_string(id));
    connection.execute("delete from zalvo.baza where fid=" + std::to_string(id));
}

void BM_CreateCompany(benchmark::State& state) {
    SilentPrompt prompt;
    TDM_firma dm;
    dm.srediKonekciju(prompt);
    kreirajGlobalneTabele(dm.konekcija());
    const int id = 901;
    dropCompany(dm.konekcija(), id);
    for (auto _ : state) {
        registrujFirmu(dm, {id, "Benchmark d.o.o.", 2026}, prompt);
        state.PauseTiming();
        dropCompany(dm.konekcija(), id);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateCompany)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
