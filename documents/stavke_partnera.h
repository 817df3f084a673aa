#pragma once
// A box of the rows that belong to one partner (its delivery places, its special article
// conditions): the rows restricted to that partner, "DODAJ", "ISPRAVI", "POTVRDI", "OTKAŽI"
// and "briši stavku", which deletes without a question. The box's title says what is
// being done.

#include "core/db/data_set.h"

#include <cstdint>
#include <string>

namespace velmora::documents {

struct NasloviOkvira {
    std::string pregled;   // while browsing
    std::string dodavanje; // while a new row is entered
    std::string ispravka;  // while a row is corrected
};

class StavkePartnera {
  public:
    StavkePartnera(db::DataSet& redovi, NasloviOkvira naslovi);

    // Shows only the partner's rows (the table is read anew), or all rows again.
    void ogranici(std::int64_t partnerId);
    void ukloniOgranicenje();

    void dodaj();   // a new row of the partner
    void ispravi(); // the current row, when there is one
    void potvrdi();
    void otkazi();
    void brisi();

    bool uUnosu() const;
    bool imaRedova() const { return !redovi_.isEmpty(); }
    const std::string& naslov() const;
    db::DataSet& redovi() { return redovi_; }

  private:
    db::DataSet& redovi_;
    NasloviOkvira naslovi_;
    std::int64_t partnerId_ = 0;
};

} // namespace velmora::documents
