#pragma once
// What the benchmarks of the books share: a company registered anew on the private server
// with the shipped layouts and the demo catalogue, its year filled by the benchmark, and the
// company data module with the parameter store on it; the company is removed at the end.

#include "bench/bench_support.h"
#include "core/data_module.h"
#include "core/dm_firma.h"
#include "core/parameter_store.h"

#include <functional>
#include <memory>
#include <string>

namespace velmora::bench {

struct FirmaKnjige {
    // `napuni` writes the year's rows through a connection to the company's prodaja database.
    FirmaKnjige(int id, const std::string& naziv, const std::function<void(db::Connection&)>& napuni)
        : id_(id) {
        registerCompanyAnew(dm, id_, naziv, prompt);
        const std::string prodaja = "prodaja_" + std::to_string(id_) + "_2026";
        db::Connection& k = dm.konekcija();
        k.useDatabase(prodaja);
        ucitajDemoPodatke(k);
        napuni(k);
        firma.dbPr = prodaja;
        firma.dbFin = "finansije_" + std::to_string(id_) + "_2026";
        firma.godina = 2026;
        firma.setujBaze();
        firma.srediKonekciju(prompt);
        parametri = std::make_unique<TDistributerParametara>(&dm.konekcija(), &firma.konekcija());
        firma.postaviDistributera(parametri.get());
    }
    ~FirmaKnjige() { dropCompany(dm.konekcija(), id_, 2026); }
    FirmaKnjige(const FirmaKnjige&) = delete;
    FirmaKnjige& operator=(const FirmaKnjige&) = delete;

    SilentPrompt prompt;
    TDM_firma dm;
    TDataModule1 firma;
    std::unique_ptr<TDistributerParametara> parametri;

  private:
    int id_ = 0;
};

} // namespace velmora::bench
