// The article look-up of the item entry over a catalogue of 100,000 articles: one
// iteration is one keystroke, the text growing letter by letter as the user types it.

#include "bench/bench_support.h"
#include "core/dm_firma.h"
#include "core/table_ddl.h"
#include "documents/pretraga_artikla.h"

#include <array>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace velmora;
using namespace velmora::documents;

// Large enough that a look-up which scans the whole table stands out from one that narrows by
// index.
constexpr int articleCount = 100000;
constexpr const char* benchDatabase = "bench_lookups";

// Names like "Čokolada mliječna 137", so that typed prefixes narrow the list step by step.
struct Catalogue {
    bench::SilentPrompt prompt;
    TDM_firma dm;

    // Drops and recreates its own database on every run, so the artikal table always starts empty
    // and holds exactly the rows inserted below.
    Catalogue() {
        dm.srediKonekciju(prompt);
        db::Connection& c = dm.konekcija();
        c.execute(std::string("drop database if exists ") + benchDatabase);
        c.execute(std::string("create database ") + benchDatabase);
        c.useDatabase(benchDatabase);
        c.execute(creationStatements().at("artikal"));
        static const std::array<const char*, 20> first{
            "Čokolada", "Čaj", "Šećer",  "Žitarice", "Kafa", "Mlijeko",    "Sok",  "Đus",  "Ćevapi", "Hljeb",
            "Jogurt",   "Sir", "Brašno", "Ulje",     "Riža", "Tjestenina", "Keks", "Voda", "Pivo",   "Sapun"};
        static const std::array<const char*, 20> second{
            "mliječna",  "zeleni",  "kristal", "integralne", "mljevena", "svježe",  "jabuka",
            "narandža",  "domaći",  "bijeli",  "voćni",      "trapist",  "tip 500", "suncokret",
            "dugo zrno", "špageti", "čajni",   "gazirana",   "svijetlo", "tečni"};
        std::string sql;
        // Ids run from 1 to articleCount, and every id is also built into the barcode and the
        // catalogue number below.
        for (int i = 1; i <= articleCount; ++i) {
            if (sql.empty())
                sql = "insert into artikal(id,naziv,mjera,barkod,kat_br,cijenabp,cijena) values";
            else
                sql += ",";
            const std::string n = std::to_string(i);
            // For i = 12345 the name is first[5] "Mlijeko", second[617 % 20 = 17] "gazirana" and
            // 12345 / 400 = 30. The barcode is "387" followed by the id padded with zeros to 10
            // digits, "3870000012345", which makes every barcode 13 characters long. These match
            // the typed strings of the look-up.
            sql += "(" + n + ",'" + first[static_cast<std::size_t>(i % 20)] + " " +
                   second[static_cast<std::size_t>(i / 20 % 20)] + " " + std::to_string(i / 400) +
                   "','kom','387" + std::string(10 - n.size(), '0') + n + "','K-" + n + "',1.5,1.76)";
            // Rows are sent in batches of 5000. Because articleCount is a multiple of 5000, the
            // last batch runs inside the loop and nothing is left over.
            if (i % 5000 == 0) {
                c.execute(sql);
                sql.clear();
            }
        }
    }
    ~Catalogue() { dm.konekcija().execute(std::string("drop database if exists ") + benchDatabase); }
};

// A function-local static, so the catalogue is built on the first call only and shared by all four
// arguments; its destructor drops the database at program exit.
Catalogue& catalogue() {
    static Catalogue instance;
    return instance;
}

void BM_ArticleLookUpPerKeystroke(benchmark::State& state) {
    // Indexed by the look-up mode, so its four entries match DenseRange(0, 3).
    static const std::array<const char*, 4> typed{"12345", "K-12345", "3870000012345", "čokolada mliječna 3"};
    const int nacin = static_cast<int>(state.range(0));
    PretragaArtikla pretraga(catalogue().dm.konekcija(), std::string(benchDatabase) + ".artikal");
    pretraga.postaviNacin(nacin);
    // Every prefix that ends on a whole letter: "č" is two bytes and one keystroke.
    const std::string text = typed[static_cast<std::size_t>(nacin)];
    std::vector<std::string> keystrokes;
    for (std::size_t end = 1; end <= text.size(); ++end)
        if (end == text.size() || (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80)
            keystrokes.push_back(text.substr(0, end));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pretraga.trazi(keystrokes[next]));
        // Wraps to the one-letter prefix after the full text, so iterations cycle through every
        // keystroke in order.
        next = (next + 1) % keystrokes.size();
    }
    state.SetLabel(PretragaArtikla::kolonaNacina(nacin));
}
BENCHMARK(BM_ArticleLookUpPerKeystroke)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
