#pragma once
// A registered company with the shipped layouts and the demo partners, and the company data
// module of one workstation on it: its own connection, the parameter store on the global
// database.

#include "core/data_module.h"
#include "core/parameter_store.h"
#include "core/tests/recording_prompt.h"
#include "reports/tests/demo_firma.h"

#include <memory>

namespace velmora::testing {

struct RadnaStanica {
    explicit RadnaStanica(int firmaId) {
        dm1.dbPr = prodajaDemoFirme(firmaId);
        dm1.dbFin = "finansije_" + std::to_string(firmaId) + "_2026";
        dm1.godina = 2026;
        dm1.setujBaze();
        dm1.srediKonekciju(prompt);
        dm1.postaviDistributera(&store);
    }
    RecordingPrompt prompt;
    TDataModule1 dm1;
    std::unique_ptr<db::Connection> global = connectToTestServer();
    TDistributerParametara store{global.get(), &dm1.konekcija()};
};

} // namespace velmora::testing
