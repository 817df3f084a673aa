#pragma once
// The billing period of a service item: earlier billings of the same service to the same
// partner, and the period that follows the last one.

#include "core/datum.h"

#include <optional>
#include <string>

namespace velmora {
namespace db {
class Connection;
}
} // namespace velmora

namespace velmora::documents {

inline constexpr const char* naslovPrethodnihFakturisanja =
    "PREGLED: PRETHODNA FAKTURISANJA ISTE USLUGE ZA ISTOG KUPCA";
inline constexpr const char* uslugaNijeFakturisana = "Ovom kupcu odabrana usluga još nije fakturisana!";

// upitFakturisanihUsluga: the stored billings of the service to the partner, other
// documents than the open one, the latest period first.
std::string upitFakturisanihUsluga(int partnerId, int uslugaId, int dokumentId);

struct PeriodUsluge {
    Datum od, doDatuma;
};

// The period after one that ended on `zadnjiDan`: from the next day for one calendar month.
PeriodUsluge sljedeciPeriod(const Datum& zadnjiDan);

// The period after the latest stored billing; nothing when the service was never billed
// to the partner. `firme` is the company connection.
std::optional<PeriodUsluge> predlozeniPeriod(db::Connection& firme, int partnerId, int uslugaId,
                                             int dokumentId);

} // namespace velmora::documents
