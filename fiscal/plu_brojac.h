#pragma once
// PLU numbers for the article lines of a fiscal device that keeps articles by number. They
// are handed out from one counter in the installation's settings (`gparametri`), taken
// atomically, so two documents, two business years (each in its own database) or two
// workstations on one server never get the same number; the counter runs through the
// device's PLU range and starts again at its beginning only after the whole range is used.

#include "core/db/connection.h"

#include <string>

namespace velmora::fiscal {

class PluBrojac {
  public:
    virtual ~PluBrojac() = default;
    // The first of `koliko` consecutive PLU numbers that nobody else gets.
    virtual int uzmi(int koliko) = 0;
    // The device has forgotten every PLU number: the counter starts again from its beginning.
    virtual void ponisti() = 0;
};

class PluBrojacUPostavkama : public PluBrojac {
  public:
    // `globalna` is any connection on the server of the global database; `id` the setting
    // that keeps the last number handed out; numbers run from `pocetak` + 1 to `zadnji`.
    PluBrojacUPostavkama(db::Connection& globalna, std::string id, int zadnji, int pocetak = 0);
    int uzmi(int koliko) override;
    void ponisti() override;

  private:
    db::Connection& globalna_;
    std::string id_;
    int zadnji_;
    int pocetak_;
};

} // namespace velmora::fiscal
