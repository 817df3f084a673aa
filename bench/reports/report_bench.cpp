// A list report of 50,000 rows (about 1,200 pages) written to PDF, with the detail query run
// once and paged in memory, against each page reading its rows with its own limited query.
// Runs on the private server that scripts/bench.sh starts.

#include "bench/bench_support.h"
#include "core/db/connection.h"
#include "core/db/connection_settings.h"
#include "core/paths.h"
#include "core/table_catalogue.h"
#include "reports/my_rep.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

using namespace velmora;
using namespace velmora::reports;

// This database is dropped and created again on every run, so it must not hold data that anything
// else needs.
constexpr const char* kBaza = "bench_izvjestaj";
constexpr int kRedova = 50000;

// The list table and its report: 42 rows to a page, page and running sums in the footer.
std::unique_ptr<db::Connection> pripremi() {
    auto conn = std::make_unique<db::Connection>();
    conn->setSettings(db::ConnectionSettings::load());
    conn->open();
    // Dropping first means a run that stopped midway leaves nothing behind that could break the
    // next one.
    conn->execute(std::string("drop database if exists ") + kBaza);
    conn->execute(std::string("create database ") + kBaza + " character set utf8");
    conn->useDatabase(kBaza);
    conn->execute(ddlTabele("izvjestaj"));
    conn->execute(ddlTabele("defiz"));
    conn->execute("create table lista(id int primary key, naziv char(80), datum date, iznos double(10,2)) "
                  "charset utf8");
    conn->execute(
        "insert into lista select seq, concat('Partner broj ', seq, ' d.o.o.'), '2026-01-01' + interval "
        "seq mod 365 day, (seq mod 1000) / 4 from seq_1_to_" +
        std::to_string(kRedova));
    conn->execute(
        "insert into izvjestaj(id, naziv, det_rps, svakastrh, svakastrf, brstrane, diostrd, razmakd, "
        "diostrf, upitd) values(1, 'Lista', 42, 'da', 'da', 'da', 1, 0.2, 9.8, "
        "'select id, naziv, date_format(datum, \"%d.%m.%Y.\") as datumF, iznos from lista order by id')");
    conn->execute("insert into defiz(iid, sekcija, opis, prikaziopis, xpos, ypos, imefonta) values"
                  "(1, 'h', 'LISTA PARTNERA', 'lijevo', 0.6, 0.5, 'Calibri')");
    conn->execute("insert into defiz(iid, sekcija, atribut, kljuc, akfmt, xpos, ypos, imefonta) values"
                  "(1, 'd', '', '#rbr', '%6d.', 0.6, 0, 'Courier New'),"
                  "(1, 'd', 'naziv', '', '', 1.3, 0, 'Calibri'),"
                  "(1, 'd', 'datumF', '', '', 4.5, 0, 'Calibri'),"
                  "(1, 'd', 'iznos', '', '%10.2f', 6.5, 0, 'Courier New'),"
                  "(1, 'f', '', '$iznos', '%10.2f', 5.0, 0, 'Courier New'),"
                  "(1, 'f', '', '$$iznos', '%12.2f', 6.4, 0, 'Courier New')");
    return conn;
}

void izlistaj(benchmark::State& state, bool poStranama) {
    // The data is built once, outside the timed loop, so only building the report and writing the
    // PDF are measured.
    auto conn = pripremi();
    bench::SilentPrompt prompt;
    const auto pdf = dataFolder() / "bench_lista.pdf";
    std::size_t upita = 0;
    int strana = 0;
    for (auto _ : state) {
        // A new report object is built each iteration, so no paging or query state carries over
        // between iterations.
        reports::TMyRep rep(*conn, {kBaza, "", "", "", "", "", ""}, prompt);
        // This is the only switch between the two benchmarks: one detail query, or one limited
        // query per page.
        rep.citajPoStranama = poStranama;
        rep.Reload(1);
        if (!rep.napraviPdf(pdf)) state.SkipWithError("the report was not written");
        // The counters keep the values from the last iteration only.
        upita = rep.poslanihUpita();
        strana = rep.brojStrana();
    }
    state.counters["upita"] = static_cast<double>(upita);
    state.counters["strana"] = strana;
    conn->execute(std::string("drop database if exists ") + kBaza);
}

void BM_Lista50000RedovaJedanUpit(benchmark::State& state) {
    izlistaj(state, false);
}
// UseRealTime reports wall time, which includes the time the server spends on the queries. The
// per-page variant runs one iteration against three for the single-query variant.
BENCHMARK(BM_Lista50000RedovaJedanUpit)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Lista50000RedovaUpitPoStrani(benchmark::State& state) {
    izlistaj(state, true);
}
BENCHMARK(BM_Lista50000RedovaUpitPoStrani)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
