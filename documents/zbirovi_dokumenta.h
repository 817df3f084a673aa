#pragma once
// The header totals of the open document kept from its items without summing them all for
// every item: the sums are exact (whole hundredths; the purchase value in millionths, as a
// quantity of two decimals times a price of four), an item's amounts are added when it is
// written and taken away when it is corrected, deleted or reversed, and the totals are the
// sums rounded once through the one rounding helper. Before an item is written the totals it
// would give are checked against the header's columns, so that an item that would carry a
// total past what its column holds is refused with the total named.

#include "documents/prihod.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora {
class Prompt;
namespace db {
struct Column;
class Connection;
class DataSet;
} // namespace db
} // namespace velmora

namespace velmora::documents {

struct ZbiroviStavki {
    long double popust = 0, porez = 0, iznos = 0; // hundredths
    long double nabavna = 0;                      // millionths: kolicina * ncijena

    ZbiroviStavki& operator+=(const ZbiroviStavki& s);
    ZbiroviStavki& operator-=(const ZbiroviStavki& s);
};

// What the current row of an item data set adds to the sums; `kakoJeProcitan`: the row as it
// was read before the edit under way (nothing for a row being inserted). The purchase value
// counts where the row has a purchase price (article items).
ZbiroviStavki doprinosStavke(const db::DataSet& stavka, bool kakoJeProcitan);

// The sums of the items the working tables hold for the document, in one statement.
ZbiroviStavki saberiStavke(db::Connection& radna, const std::string& dokumentId);

struct UkupnoDokumenta {
    double upopust = 0, uporez = 0, uiznos = 0, uniznos = 0;
    bool operator==(const UkupnoDokumenta&) const = default;
};

UkupnoDokumenta ukupnoDokumenta(const ZbiroviStavki& zbirovi);
// The totals the working header of the document holds.
UkupnoDokumenta procitajUkupno(db::Connection& radna, const std::string& dokumentId);

// The totals of the sums and the revenue split `osnov` makes of them, each checked against
// its column of the header (`kolone`); nothing after a message naming the total that does
// not fit.
std::optional<UkupnoDokumenta> ukupnoUKolonama(const std::vector<db::Column>& kolone,
                                               const ZbiroviStavki& zbirovi, const std::string& osnov,
                                               Prompt& prompt);

// The totals and the revenue split rebuilt by `osnov` (its notice told) written to the
// working header in one statement.
void upisiUkupno(db::Connection& radna, const std::string& dokumentId, const UkupnoDokumenta& ukupno,
                 const std::string& osnov, Prompt& prompt);

} // namespace velmora::documents
