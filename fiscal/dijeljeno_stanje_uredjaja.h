#pragma once
// What the workstations of one installation share about a fiscal device, kept on the server:
// who is using the device now, and whether a failed refund left it switched to refund.
//
// A device whose exchange uses fixed file names (a customer file, a footer file, the trigger
// file, the one command number of reports) and keeps state between the files of a receipt (the
// programmed customer and footer, refund mode, its articles) serves one workstation at a time:
// the server's named lock is held from the first file of a receipt or report to its last. The
// server drops the lock when the workstation's connection ends, so a workstation that died
// never keeps the device.
//
// Refund mode is switched on by one file and used up by the next receipt; when the dialogue
// stops in between, the next receipt of any workstation would print as a refund. The document
// it was switched on for is kept until a receipt confirms the mode was used up.

#include "core/db/connection.h"

#include <string>

namespace velmora::fiscal {

class DijeljenoStanjeUredjaja {
  public:
    // `prodaja` is the company connection, which also reaches the global settings; `ime`
    // names the device kind's lock and setting ("hcp"); one wait for the lock lasts at most
    // `cekanjeSekundi`.
    DijeljenoStanjeUredjaja(db::Connection& prodaja, std::string ime, int cekanjeSekundi = 5);

    // True when this workstation has the device (also when it had it already).
    bool zauzmi();
    void oslobodi();

    // The document the device was switched to refund for and not used up yet; 0 when none.
    int povratUToku();
    void zapocniPovrat(int dokumentId);
    void zavrsiPovrat();

  private:
    db::Connection& prodaja_;
    std::string brava_;
    std::string kljucPovrata_;
    int cekanjeSekundi_;
};

} // namespace velmora::fiscal
