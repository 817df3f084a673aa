/*
 * Wraps a named server session lock and one global setting for each device kind, both reached
 * through the company connection.
 */
#include "fiscal/dijeljeno_stanje_uredjaja.h"

#include "core/global_tables.h"
#include "core/parameter_store.h"

#include <charconv>

namespace velmora::fiscal {

DijeljenoStanjeUredjaja::DijeljenoStanjeUredjaja(db::Connection& prodaja, std::string ime, int cekanjeSekundi)
    // One installation's lock: another installation on the same server has its own global
    // database and does not wait for this one.
    : prodaja_(prodaja), brava_("velmora." + globalDatabase() + "." + ime),
      kljucPovrata_(ime + "_povratUToku"), cekanjeSekundi_(cekanjeSekundi) {}

bool DijeljenoStanjeUredjaja::zauzmi() {
    return db::takeSessionLock(prodaja_, brava_, cekanjeSekundi_);
}

// The lock and setting names are fixed in the constructor, so zauzmi and oslobodi always name the
// same lock.
void DijeljenoStanjeUredjaja::oslobodi() {
    db::releaseSessionLock(prodaja_, brava_);
}

int DijeljenoStanjeUredjaja::povratUToku() {
    const std::string v = TDistributerParametara(&prodaja_, nullptr).izGlobPar(kljucPovrata_);
    int dokument = 0;
    // An empty or unreadable setting leaves dokument at 0, the same as the "0" that zavrsiPovrat
    // writes, so both read as no refund pending.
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
