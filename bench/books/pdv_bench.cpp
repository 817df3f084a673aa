// A month of 10,000 KIF documents and 5,000 KUF rows (4,000 domestic, 1,000 import), after two
// earlier months: the VAT return of the month, and both e-Isporuke and e-Nabavke files built
// and written, on the private server that scripts/bench.sh starts.

#include "bench/books/firma_knjige.h"
#include "books/evidencije_pdv.h"
#include "books/podaci_pdv_prijave.h"
#include "core/paths.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

using namespace velmora;
using namespace velmora::books;
using bench::FirmaKnjige;

// This id differs from the ids used by the other benchmarks shown, so dropCompany here removes
// only this company's databases.
constexpr int benchCompany = 908;
// These are March's counts. January and February each get a tenth of them.
constexpr int dokumenata = 10000, domacih = 4000, uvoznih = 1000;

// Documents of every KIF type to the five demo partners (FBiH and RS), every ninth a complaint;
// domestic invoices of every supplier status; import invoices of goods and services. The same
// again, a tenth as many, in January and February.
void napuni(db::Connection& k) {
    // Each pair is (month, divisor). January and February get 1000 documents, 400 domestic and 100
    // import invoices; March gets 10000, 4000 and 1000. The date literal "2026-0" + m is only
    // valid for one-digit months.
    for (const auto& [mjesec, dio] : {std::pair{1, 10}, {2, 10}, {3, 1}}) {
        const std::string m = std::to_string(mjesec), n = std::to_string(dokumenata / dio);
        // Every ninth row (seq mod 9 = 4) has vdokid 5 and a negative amount. Only the first four
        // of the six KIF types carry 17/117 of the amount as VAT. For example, seq 4 gives vdokid
        // 5, iznos −(10 + 148 + 0.04) = −158.04 and type 'izvoz' with VAT 0. Dates fall on days
        // 1–28 of the month.
        k.execute(
            "insert into "
            "dokument(vdokid,extbrojdok,partnerid,datum,kif_id,kif_rbr,kif_tip,uiznos,uporez,dpdv) "
            "select if(seq mod 9=4,5,1), concat(seq,'/" +
            m + "'), 1 + seq mod 5, '2026-0" + m +
            "-01' + interval seq mod 28 day, 1, seq, elt(1 + seq mod 6,'regPDV','regPDV','neregPDV',"
            "'interna','izvoz','oslobBezPravaOdbitka'), iznos, if(seq mod 6<4, round(iznos*17/117,2), 0), "
            "seq mod 11 from (select seq, if(seq mod 9=4,-1,1)*(10 + (seq*37) mod 2000 + (seq mod 100)/100) "
            "as iznos from seq_1_to_" +
            n + ") s");
        const std::string d = std::to_string(domacih / dio), u = std::to_string(uvoznih / dio);
        // The rbr value is built as m00000 + seq, so months do not collide: March runs
        // 300001–304000 and January 100001–100400. seq mod 5 chooses the supplier status: 0–2 have
        // 17% VAT, 3 has none, and 4 has a 5% fee. Rows with seq mod 7 = 2 put their VAT under
        // non-deductible.
        k.execute(
            "insert into kuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,fiznosbezp,"
            "fiznossap,pnaknada,ulporez,ulpodbitni,ulpneodbit,dob_kuf,dpdv) "
            "select 2026, " +
            m + ", " + m + "00000 + seq, '2026-0" + m + "-10', 1 + seq mod 5, '2026-0" + m +
            "-09', concat('UF-',seq), 1, o, case seq mod 5 when 3 then o when 4 then o + round(o*0.05,2) "
            "else round(o*1.17,2) end, if(seq mod 5=4, round(o*0.05,2), 0), if(seq mod 5<3, round(o*0.17,2), "
            "0), "
            "if(seq mod 5<3 and seq mod 7<>2, round(o*0.17,2), 0), if(seq mod 5<3 and seq mod 7=2, "
            "round(o*0.17,2), 0), elt(1 + seq mod 5,'u PDV','u PDV','u PDV','van PDV','poljoprivreda'), "
            "seq mod 4 from (select seq, 10 + (seq*37) mod 2000 + (seq mod 100)/100 as o from seq_1_to_" +
            d + ") s");
        // Import rows are numbered m50000 + seq, so they stay apart from the domestic rows. dpdv
        // alternates between 0 and 4, and every twelfth row (seq mod 12 = 11) has non-deductible
        // VAT.
        k.execute(
            "insert into ukuf(godina,mjesec,rbr,dprijema,partnerid,dfakture,brfakture,placanjeid,fi_bp_d,"
            "fi_bp_u,fiznossap,ulporez,ulp_d,ulp_u,ulp_neodb,dpdv) "
            "select 2026, " +
            m + ", " + m + "50000 + seq, '2026-0" + m + "-12', 1 + seq mod 5, '2026-0" + m +
            "-11', concat('UV-',seq), 1, o, o/5, round(o*1.2*1.17,2), round(o*1.2*0.17,2), round(o*0.17,2), "
            "round(o/5*0.17,2), if(seq mod 12=11, round(o*1.2*0.17,2), 0), 4 * (seq mod 2) "
            "from (select seq, 100 + (seq*53) mod 5000 as o from seq_1_to_" +
            u + ") s");
    }
}

// The company is built once, on first use, and shared by both benchmarks. Its destructor drops it
// when the program exits.
FirmaKnjige& podaci() {
    static FirmaKnjige g(benchCompany, "Mjerenje PDV-a d.o.o.", napuni);
    return g;
}

void BM_PdvPrijavaMjeseca(benchmark::State& state) {
    FirmaKnjige& g = podaci();
    double k71 = 0;
    for (auto _ : state) {
        const PodaciPDVprijave p = generisiPodatke(g.firma.konekcija(), {2026, 3, "(1,5)", "partner", 0});
        // A missing k71 is counted as 0. The counter keeps the last iteration's value.
        k71 = p.k71.value_or(0);
    }
    state.counters["k71"] = k71;
}
BENCHMARK(BM_PdvPrijavaMjeseca)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_EIsporukeIENabavkeMjeseca(benchmark::State& state) {
    FirmaKnjige& g = podaci();
    const auto folder = dataFolder() / "bench_evidencije";
    // The folder is created once, outside the timing; it is a no-op if the folder already exists.
    std::filesystem::create_directories(folder);
    std::size_t isporuka = 0, nabavki = 0;
    for (auto _ : state) {
        const EvidencijePDV e = napraviEvidencijePDV(
            g.firma.konekcija(), {2026, 3, "(1,5)", "partner", "201234560005", 1, "2026-04-05", "08:30:00"});
        pisiEvidencijePDV(e, folder);
        // The counters report the row counts of the last build.
        isporuka = e.isporuke.redova;
        nabavki = e.nabavke.redova;
    }
    state.counters["isporuka"] = static_cast<double>(isporuka);
    state.counters["nabavki"] = static_cast<double>(nabavki);
}
BENCHMARK(BM_EIsporukeIENabavkeMjeseca)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
