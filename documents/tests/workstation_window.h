#pragma once
// One workstation as the main window builds it: its company module, its working database
// and the document window, answering every question through a recording prompt.

#include "core/data_module.h"
#include "core/db/data_set.h"
#include "core/tests/recording_prompt.h"
#include "documents/prozor_dokumenta.h"

#include <memory>
#include <string>

namespace velmora::testing {

struct WorkstationWindow {
    WorkstationWindow(const std::string& companyDatabase, const std::string& workingDatabase)
        : radna(workingDatabase) {
        firma.dbPr = companyDatabase;
        firma.srediKonekciju(prompt);
        radna.srediKonekciju(prompt);
        firma.otvoriTabele();
        radna.otvoriTabele();
        prozor = std::make_unique<documents::ProzorDokumenta>(firma, radna, prompt);
        prozor->setujKontroleZaEdit(documents::StanjeProzora::nista);
    }

    // A new document of the kind for partner 1, its field rules run as the user leaves the
    // fields, confirmed, with one article item (3 x 10.00, VAT 5.10) in the working copy;
    // not stored. Answers its id.
    int noviDokument(int vrsta = 1, const std::string& opis = {}) {
        prozor->zapocniNoviDokument();
        auto& z = prozor->zaglavlje();
        z.setField("vdokid", db::Value::of(std::int64_t{vrsta}));
        prozor->izlazIzVrsteDokumenta();
        prozor->izlazIzDatuma();
        z.setField("partnerid", "1");
        prozor->izlazIzPartnera();
        prozor->izlazIzRoka();
        if (!opis.empty()) z.setField("opis", opis);
        prozor->potvrdiZaglavlje();
        const int id = static_cast<int>(z.field("id").asInt());
        radna.konekcija().execute(
            "insert into artdok(dokumentid,artikalid,kolicina,cijena,porez,iznos) values(" +
            std::to_string(id) + ",1,3,10,5.1,35.1)");
        return id;
    }

    RecordingPrompt prompt;
    TDataModule1 firma;
    TDMlokalni radna;
    std::unique_ptr<documents::ProzorDokumenta> prozor;
};

} // namespace velmora::testing
