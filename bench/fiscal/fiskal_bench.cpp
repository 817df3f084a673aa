// 1,000 invoices of three items printed as receipts of each device kind (Tring, the text
// file "fiskal-1", Tremol, HCP) through its simulator on a virtual clock: the whole dispatch (the receipt
// read from the company tables, the journal, the request file, the answer, the number into the document). The
// program's own time leaves out the simulator's steps; the private server is the one scripts/bench.sh starts.

#include "bench/books/firma_knjige.h"
#include "fiscal/device_folder.h"
#include "fiscal/dijeljeno_stanje_uredjaja.h"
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
#include <memory>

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

bench::FirmaKnjige& firma() {
    static bench::FirmaKnjige g(benchCompany, "Mjerenje fiskalnih računa d.o.o.", napuni);
    return g;
}

// The timed prompt on a virtual clock; the simulator's share of the time is kept apart.
template <class Simulator> class VirtualWait : public PorukaSaTajmautom {
  public:
    explicit VirtualWait(Simulator& s) : sim_(s) {}
    bool prikazi(const std::string&, const std::string&, int korak) override {
        this->korak(trajanjeCekanjaMs(korak));
        return true;
    }
    // Lets `ms` pass on the clock with the simulator working.
    void korak(std::int64_t ms) {
        auto start = std::chrono::steady_clock::now();
        sim_.step(now += ms);
        simulator += std::chrono::steady_clock::now() - start;
    }
    std::int64_t now = 0;
    std::chrono::steady_clock::duration simulator{};

  private:
    Simulator& sim_;
};

// The silent HCP wait on a virtual clock: each pause lets the simulator work; its share is kept apart.
class VirtualSleep : public hcp::Spavanje, public VirtualWait<sim::HcpSimulator> {
  public:
    explicit VirtualSleep(sim::HcpSimulator& s) : VirtualWait(s) {}
    void spavaj(int ms) override { korak(ms); }
};

// What a device kind's till is given: the company connection, its journal and a fresh folder.
struct Okolina {
    db::Connection& k;
    Prompt& prompt;
    FiskalniDnevnik& dnevnik;
    std::filesystem::path folder;
};

// Every document printed once as a receipt of one kind, on a fresh folder and journal. `Kasa`
// is the kind's device, made from the surroundings and the wait, and prints a document by id.
template <class Simulator, class Wait, class Kasa, class NapraviSimulator>
void mjeri(benchmark::State& state, const char* ime, NapraviSimulator napraviSimulator) {
    bench::FirmaKnjige& g = firma();
    const auto folder = std::filesystem::temp_directory_path() / ime;
    double programMs = 0, ukupnoMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db::Connection& k = g.dm.konekcija();
        k.execute("update dokument set fracbr=0");
        std::filesystem::remove_all(folder);
        std::unique_ptr<Simulator> simulator = napraviSimulator(folder);
        simulator->setAnswerDelayMs(0);
        Wait wait(*simulator);
        FiskalniDnevnik dnevnik(k, "bench");
        k.execute("delete from fiskalni_dnevnik");
        Kasa kasa(Okolina{k, g.prompt, dnevnik, folder}, wait);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        for (int id = 1; id <= racuna; ++id)
            if (!kasa(id)) state.SkipWithError("a receipt was not confirmed");
        auto ukupno = std::chrono::steady_clock::now() - start;
        ukupnoMs = std::chrono::duration<double, std::milli>(ukupno).count();
        programMs = std::chrono::duration<double, std::milli>(ukupno - wait.simulator).count();
        if (simulator->lastReceiptNumber() != racuna) state.SkipWithError("the simulator missed receipts");
    }
    state.counters["ms_po_racunu"] = ukupnoMs / racuna;
    state.counters["ms_programa_po_racunu"] = programMs / racuna;
    std::filesystem::remove_all(folder);
}

tring::TringFolderi tringFolderi(const std::filesystem::path& folder) {
    return {(folder / "xml").string() + "/", (folder / "xml" / "odgovori").string() + "/"};
}

struct TringKasa {
    TringKasa(Okolina o, PorukaSaTajmautom& wait) : o(o), uredjaj(tringFolderi(o.folder), o.prompt, wait) {}
    bool operator()(int id) { return tring::stampajTringRacun(o.k, id, {}, uredjaj, o.dnevnik, o.prompt); }
    Okolina o;
    tring::TringUredjaj uredjaj;
};

void BM_TringRacuni(benchmark::State& state) {
    mjeri<sim::TringSimulator, VirtualWait<sim::TringSimulator>, TringKasa>(
        state, "velmora-fiskal-bench", [](const std::filesystem::path& folder) {
            const tring::TringFolderi f = tringFolderi(folder);
            return std::make_unique<sim::TringSimulator>(deviceFolder(f.komande), deviceFolder(f.odgovori));
        });
}
BENCHMARK(BM_TringRacuni)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

struct Fiskal1Kasa {
    Fiskal1Kasa(Okolina o, PorukaSaTajmautom& wait)
        : o(o), plu(o.k, "bench_fiskal1_plu", textfile::kZadnjiPluFiskal1),
          uredjaj({o.folder.string() + "/", 2}, plu, o.prompt, wait) {
        plu.ponisti();
    }
    bool operator()(int id) {
        return textfile::stampajFiskal1Racun(o.k, id, {}, uredjaj, o.dnevnik, o.prompt);
    }
    Okolina o;
    PluBrojacUPostavkama plu;
    textfile::Fiskal1Uredjaj uredjaj;
};

void BM_Fiskal1Racuni(benchmark::State& state) {
    mjeri<sim::Fiskal1Simulator, VirtualWait<sim::Fiskal1Simulator>, Fiskal1Kasa>(
        state, "velmora-fiskal1-bench",
        [](const std::filesystem::path& folder) { return std::make_unique<sim::Fiskal1Simulator>(folder); });
}
BENCHMARK(BM_Fiskal1Racuni)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Restarting the service is never needed here.
struct NoRestart : tremol::PokretacPrograma {
    int pokreni(const std::vector<std::string>&) override { return -1; }
};

struct TremolKasa {
    TremolKasa(Okolina o, PorukaSaTajmautom& wait)
        : o(o), uredjaj({(o.folder / "upiti").string() + "/", (o.folder / "odgovori").string() + "/",
                         (o.folder / "greske").string() + "/", "", "", ""},
                        o.prompt, wait, restart) {}
    bool operator()(int id) { return tremol::stampajTremolRacun(o.k, id, {}, uredjaj, o.dnevnik, o.prompt); }
    Okolina o;
    NoRestart restart;
    tremol::TremolUredjaj uredjaj;
};

void BM_TremolRacuni(benchmark::State& state) {
    mjeri<sim::TremolSimulator, VirtualWait<sim::TremolSimulator>, TremolKasa>(
        state, "velmora-tremol-bench", [](const std::filesystem::path& folder) {
            return std::make_unique<sim::TremolSimulator>(folder / "upiti", folder / "odgovori",
                                                          folder / "greske");
        });
}
BENCHMARK(BM_TremolRacuni)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// In silent mode, as a till runs it; the device is held and released for every receipt.
struct HcpKasa {
    HcpKasa(Okolina o, VirtualSleep& wait)
        : o(o), plu(o.k, "bench_hcp_plu", hcp::kZadnjiPluHcp, hcp::kPocetakPluHcp),
          dijeljeno(o.k, "bench_hcp"),
          uredjaj({o.folder.string() + "/", true}, plu, dijeljeno, o.prompt, wait, wait) {
        plu.ponisti();
    }
    bool operator()(int id) { return hcp::stampajHcpRacun(o.k, id, {}, uredjaj, o.dnevnik, o.prompt); }
    Okolina o;
    PluBrojacUPostavkama plu;
    DijeljenoStanjeUredjaja dijeljeno;
    hcp::HcpUredjaj uredjaj;
};

void BM_HcpRacuni(benchmark::State& state) {
    mjeri<sim::HcpSimulator, VirtualSleep, HcpKasa>(
        state, "velmora-hcp-bench",
        [](const std::filesystem::path& folder) { return std::make_unique<sim::HcpSimulator>(folder); });
}
BENCHMARK(BM_HcpRacuni)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
