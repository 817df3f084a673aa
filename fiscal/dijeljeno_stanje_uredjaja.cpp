#include "fiscal/dijeljeno_stanje_uredjaja.h"

#include "core/global_tables.h"
#include "core/parameter_store.h"

#include <charconv>

namespace velmora::fiscal {

DijeljenoStanjeUredjaja::DijeljenoStanjeUredjaja(db::Connection& prodaja, std::string ime, int cekanjeSekundi)
    // One installation's lock: another installation on the same server has its own global
    // database and does not wait for this one. Lock names are at most 64 characters.
    : prodaja_(prodaja), brava_(("velmora." + globalDatabase() + "." + ime).substr(0, 64)),
      kljucPovrata_(ime + "_povratUToku"), cekanjeSekundi_(cekanjeSekundi) {}

bool DijeljenoStanjeUredjaja::zauzmi() {
    db::ResultSet rs = prodaja_.query("select get_lock(" + prodaja_.quote(brava_) + "," +
                                      std::to_string(cekanjeSekundi_) + ") as zauzet");
    return !rs.at(0, "zauzet").isNull() && rs.at(0, "zauzet").asInt() == 1;
}

void DijeljenoStanjeUredjaja::oslobodi() {
    prodaja_.query("select release_lock(" + prodaja_.quote(brava_) + ") as oslobodjen");
}

int DijeljenoStanjeUredjaja::povratUToku() {
    const std::string v = TDistributerParametara(&prodaja_, nullptr).izGlobPar(kljucPovrata_);
    int dokument = 0;
    std::from_chars(v.data(), v.data() + v.size(), dokument);
    return dokument;
}

void DijeljenoStanjeUredjaja::zapocniPovrat(int dokumentId) {
    TDistributerParametara(&prodaja_, nullptr).uGlobPar(kljucPovrata_, std::to_string(dokumentId));
}

void DijeljenoStanjeUredjaja::zavrsiPovrat() {
    TDistributerParametara(&prodaja_, nullptr).uGlobPar(kljucPovrata_, "0");
}

} // namespace velmora::fiscal
