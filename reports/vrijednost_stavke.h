#pragma once
// What an item prints: the value of its column in the current row, or of its key (caller
// keys, page and running sums, row and page numbers, dates), with the sign prefixes of the
// key, and whether its label is printed with it.

#include "reports/definicija.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace velmora::db {
class ResultSet;
}

namespace velmora::reports {

struct Brojaci {
    std::int64_t rbr = 0, rbrp = 0;
    int ukBrStr = 0, tekBrStr = 0;
};

struct VrijednostStavke {
    std::string tekst;
    bool opis = true;      // print the label
    bool centrirano = false; // the "!" prefix: wrapped lines centred
};

// The key without its prefixes, and which prefixes it had.
struct RastavljenKljuc {
    std::string ime;
    std::string znak; // "--", "++", "-", "+" or empty
    bool centrirano = false;
};
RastavljenKljuc rastaviKljuc(const std::string& kljuc);

// `red` is the current row of `podaci`, or none when `podaci` is null or empty.
VrijednostStavke vrijednostStavke(const StavkaIzvjestaja& stavka, const db::ResultSet* podaci, std::size_t red,
                                  const std::map<std::string, std::string>& kljucevi, const Brojaci& brojaci);

// The label as printed: `opis` passed through `opfmt` when it is set.
std::string tekstOpisa(const StavkaIzvjestaja& stavka);

} // namespace velmora::reports
