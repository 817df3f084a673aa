#include "shell/administracija.h"

#include "core/data_module.h"
#include "core/database_creation.h"
#include "core/prompt.h"

namespace velmora::shell {

TFAdministracija::TFAdministracija(TDataModule1& dm1, TDMlokalni& dmLokalni, Prompt& prompt)
    : dm1_(dm1), dmLokalni_(dmLokalni), prompt_(prompt), dugmad_({
                                                             {"", "Kreiraj bazu podataka", true},
                                                             {"Šifarnici", "ASORTIMAN", true},
                                                             {"Šifarnici", "ARTIKAL", true},
                                                             {"Šifarnici", "PLAĆANJE", true},
                                                             {"Šifarnici", "PARAMETAR", true},
                                                             {"Šifarnici", "PARTNER", true},
                                                             {"Šifarnici", "VRSTA DOKUMENTA", true},
                                                             {"Šifarnici", "Vrste ulaznih faktura", true},
                                                             {"Šifarnici", "Vrste izlaznih faktura", true},
                                                             {"Šifarnici", "Tipovi akciznih markica", true},
                                                             {"Šifarnici", "Šabloni teksta", true},
                                                             {"Šifarnici", "USLUGA", true},
                                                             {"", "Definicije izvještaja", true},
                                                             {"FISKALNA KASA", "DNEVNI FISKALNI IZVJEŠTAJ"},
                                                             {"FISKALNA KASA", "PRESJEK STANJA"},
                                                             {"FISKALNA KASA", "PERIODIČNI IZVJEŠTAJ"},
                                                         }) {}

bool TFAdministracija::kreirajBazuPodataka() {
    db::Connection& radna = dmLokalni_.konekcija();
    db::Connection& firme = dm1_.konekcija();
    try {
        velmora::kreirajBazuPodataka(radna, firme, radna.settings().workingDatabase, dm1_.dbPr,
                                     [this](const std::string& line) { log_.push_back(line); });
    } catch (const db::DbError& error) {
        prompt_.message(error.what());
        return false;
    }
    return true;
}

} // namespace velmora::shell
