// 1,000 invoices of three items printed as receipts of each device kind (Tring, the text
// file "fiskal-1", Tremol, HCP) through its simulator on a virtual clock: the whole dispatch (the receipt
// read from the company tables, the journal, the request file, the answer, the number into the document). The
// program's own time leaves out the simulator's steps; the private server is the one scripts/bench.sh starts.

#include "bench/books/firma_knjige.h"
#include "fiscal/device_folder.h"
#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/hcp/stampaj_hcp_racun.h"
#include "fiscal/plu_brojac.h"
#include "fiscal/sim/fiskal1_simulator.h"
#include "fiscal/sim/hcp_simulator.h"
#include "fiscal/sim/tremol_simulator.h"
#include "fiscal/sim/tring_simulator.h"
#include "fiscal/textfile/stampaj_fiskal1_racun.h"
#include "fiscal/tremol/stampaj_tremol_racun.h"
#include "fiscal/tring/stampaj_tring_racun.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

namespace {

using namespace velmora;
using namespace velmora::fiscal;

constexpr int benchCompany = 908;
constexpr int racuna = 1000;

void napuni(db::Connection& k) {
    k.execute("insert into dokument(id,vdokid,extbrojdok,partnerid,datum,placanjeid,uiznos) select seq, 1, "
              "concat(seq,'/26'), 1, '2026-03-02', 1, 300 from seq_1_to_" +
              std::to_string(racuna));
    k.execute(
        "insert into artdok(dokumentid,artikalid,kolicina,iznos) select seq div 3 + 1, (select min(id) from "
        "artikal), 1, 100 from seq_0_to_" +
        std::to_string(racuna * 3 - 1));
}

// The timed prompt on a virtual clock; the simulator's share of the time is kept apart.
template <class Simulator> class VirtualWait : public PorukaSaTajmautom {
  public:
    explicit VirtualWait(Simulator& s) : sim_(s) {}
    bool prikazi(const std::string&, const std::string&, int korak) override {
        auto start = std::chrono::steady_clock::now();
        sim_.step(now += trajanjeCekanjaMs(korak));
        simulator += std::chrono::steady_clock::now() - start;
        return true;
    }
    std::int64_t now = 0;
    std::chrono::steady_clock::duration simulator{};

  private:
    Simulator& sim_;
};

// The whole dispatch of every document once; the counters as for every kind.
template <class Print, class Wait>
void measure(benchmark::State& state, Wait& wait, Print print, double& ukupnoMs, double& programMs) {
    auto start = std::chrono::steady_clock::now();
    for (int id = 1; id <= racuna; ++id)
        if (!print(id)) state.SkipWithError("a receipt was not confirmed");
    auto ukupno = std::chrono::steady_clock::now() - start;
    ukupnoMs = std::chrono::duration<double, std::milli>(ukupno).count();
    programMs = std::chrono::duration<double, std::milli>(ukupno - wait.simulator).count();
}

void BM_TringRacuni(benchmark::State& state) {
    static bench::FirmaKnjige g(benchCompany, "Mjerenje fiskalnih računa d.o.o.", napuni);
    const auto folder = std::filesystem::temp_directory_path() / "velmora-fiskal-bench";
    tring::TringFolderi folderi{(folder / "xml").string() + "/",
                                (folder / "xml" / "odgovori").string() + "/"};
    double programMs = 0, ukupnoMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db::Connection& k = g.dm.konekcija();
        k.execute("update dokument set fracbr=0");
        std::filesystem::remove_all(folder);
        sim::TringSimulator simulator(deviceFolder(folderi.komande), deviceFolder(folderi.odgovori));
        simulator.setAnswerDelayMs(0);
        VirtualWait<sim::TringSimulator> wait(simulator);
        tring::TringUredjaj uredjaj(folderi, g.prompt, wait);
        FiskalniDnevnik dnevnik(k, "bench");
        k.execute("delete from fiskalni_dnevnik");
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        for (int id = 1; id <= racuna; ++id)
            if (!tring::stampajTringRacun(k, id, {}, uredjaj, dnevnik, g.prompt))
                state.SkipWithError("a receipt was not confirmed");
        auto ukupno = std::chrono::steady_clock::now() - start;
        ukupnoMs = std::chrono::duration<double, std::milli>(ukupno).count();
        programMs = std::chrono::duration<double, std::milli>(ukupno - wait.simulator).count();
        if (simulator.lastReceiptNumber() != racuna) state.SkipWithError("the simulator missed receipts");
    }
    state.counters["ms_po_racunu"] = ukupnoMs / racuna;
    state.counters["ms_programa_po_racunu"] = programMs / racuna;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TringRacuni)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_Fiskal1Racuni(benchmark::State& state) {
    static bench::FirmaKnjige g(benchCompany, "Mjerenje fiskalnih računa d.o.o.", napuni);
    const auto folder = std::filesystem::temp_directory_path() / "velmora-fiskal1-bench";
    double programMs = 0, ukupnoMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db::Connection& k = g.dm.konekcija();
        k.execute("update dokument set fracbr=0");
        std::filesystem::remove_all(folder);
        sim::Fiskal1Simulator simulator(folder);
        simulator.setAnswerDelayMs(0);
        VirtualWait<sim::Fiskal1Simulator> wait(simulator);
        PluBrojacUPostavkama plu(k, "bench_fiskal1_plu", textfile::kZadnjiPluFiskal1);
        textfile::Fiskal1Uredjaj uredjaj({folder.string() + "/", 2}, plu, g.prompt, wait);
        FiskalniDnevnik dnevnik(k, "bench");
        k.execute("delete from fiskalni_dnevnik");
        state.ResumeTiming();
        measure(
            state, wait,
            [&](int id) { return textfile::stampajFiskal1Racun(k, id, {}, uredjaj, dnevnik, g.prompt); },
            ukupnoMs, programMs);
        if (simulator.lastReceiptNumber() != racuna) state.SkipWithError("the simulator missed receipts");
    }
    state.counters["ms_po_racunu"] = ukupnoMs / racuna;
    state.counters["ms_programa_po_racunu"] = programMs / racuna;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Fiskal1Racuni)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Restarting the service is never needed here.
struct NoRestart : tremol::PokretacPrograma {
    int pokreni(const std::vector<std::string>&) override { return -1; }
};

void BM_TremolRacuni(benchmark::State& state) {
    static bench::FirmaKnjige g(benchCompany, "Mjerenje fiskalnih računa d.o.o.", napuni);
    const auto folder = std::filesystem::temp_directory_path() / "velmora-tremol-bench";
    double programMs = 0, ukupnoMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db::Connection& k = g.dm.konekcija();
        k.execute("update dokument set fracbr=0");
        std::filesystem::remove_all(folder);
        sim::TremolSimulator simulator(folder / "upiti", folder / "odgovori", folder / "greske");
        simulator.setAnswerDelayMs(0);
        VirtualWait<sim::TremolSimulator> wait(simulator);
        NoRestart restart;
        tremol::TremolUredjaj uredjaj({(folder / "upiti").string() + "/",
                                       (folder / "odgovori").string() + "/",
                                       (folder / "greske").string() + "/", "", "", ""},
                                      g.prompt, wait, restart);
        FiskalniDnevnik dnevnik(k, "bench");
        k.execute("delete from fiskalni_dnevnik");
        state.ResumeTiming();
        measure(
            state, wait,
            [&](int id) { return tremol::stampajTremolRacun(k, id, {}, uredjaj, dnevnik, g.prompt); },
            ukupnoMs, programMs);
        if (simulator.lastReceiptNumber() != racuna) state.SkipWithError("the simulator missed receipts");
    }
    state.counters["ms_po_racunu"] = ukupnoMs / racuna;
    state.counters["ms_programa_po_racunu"] = programMs / racuna;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TremolRacuni)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The silent HCP wait on a virtual clock: each pause lets the simulator work; its share is kept apart.
class VirtualSleep : public hcp::Spavanje, public PorukaSaTajmautom {
  public:
    explicit VirtualSleep(sim::HcpSimulator& s) : sim_(s) {}
    void spavaj(int ms) override {
        auto start = std::chrono::steady_clock::now();
        sim_.step(now += ms);
        simulator += std::chrono::steady_clock::now() - start;
    }
    bool prikazi(const std::string&, const std::string&, int) override { return false; }
    std::int64_t now = 0;
    std::chrono::steady_clock::duration simulator{};

  private:
    sim::HcpSimulator& sim_;
};

void BM_HcpRacuni(benchmark::State& state) {
    static bench::FirmaKnjige g(benchCompany, "Mjerenje fiskalnih računa d.o.o.", napuni);
    const auto folder = std::filesystem::temp_directory_path() / "velmora-hcp-bench";
    double programMs = 0, ukupnoMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db::Connection& k = g.dm.konekcija();
        k.execute("update dokument set fracbr=0");
        std::filesystem::remove_all(folder);
        sim::HcpSimulator simulator(folder);
        simulator.setAnswerDelayMs(0);
        VirtualSleep wait(simulator);
        PluBrojacUPostavkama plu(k, "bench_hcp_plu", hcp::kZadnjiPluHcp, hcp::kPocetakPluHcp);
        plu.ponisti();
        DijeljenoStanjeUredjaja dijeljeno(k, "bench_hcp");
        hcp::HcpUredjaj uredjaj({folder.string() + "/", true}, plu, dijeljeno, g.prompt, wait, wait);
        FiskalniDnevnik dnevnik(k, "bench");
        k.execute("delete from fiskalni_dnevnik");
        state.ResumeTiming();
        measure(
            state, wait, [&](int id) { return hcp::stampajHcpRacun(k, id, {}, uredjaj, dnevnik, g.prompt); },
            ukupnoMs, programMs);
        if (simulator.lastReceiptNumber() != racuna) state.SkipWithError("the simulator missed receipts");
    }
    state.counters["ms_po_racunu"] = ukupnoMs / racuna;
    state.counters["ms_programa_po_racunu"] = programMs / racuna;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HcpRacuni)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
