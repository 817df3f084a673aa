// Time from process start to the idle main window, with a running server: the program is
// started with a company and year on its command line and leaves as soon as it is idle.

#include "bench/bench_support.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using namespace velmora;
using bench::dropCompany;
using bench::SilentPrompt;

constexpr int benchCompany = 903;

void BM_StartToIdleMainWindow(benchmark::State& state) {
    SilentPrompt prompt;
    TDM_firma dm;
    bench::registerCompanyAnew(dm, benchCompany, "Mjerenje starta d.o.o.", prompt);

    setenv("VELMORA_EXIT_WHEN_IDLE", "1", 1);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char program[] = VELMORA_EXECUTABLE;
    char company[] = "903";
    char year[] = "2026";
    char* argv[] = {program, company, year, nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not reach its idle window");
            break;
        }
    }
    dropCompany(dm.konekcija(), benchCompany, 2026);
}
BENCHMARK(BM_StartToIdleMainWindow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
