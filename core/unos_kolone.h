#pragma once
// A field of a window bound to a table column: what the user types becomes the value the
// column stores through the one number and date readers, and a stored value is shown as a
// Bosnian bookkeeper reads it ("13.12.2026", "250,50"). A typed text the column cannot hold
// is refused with a message naming the field; nothing is stored truncated or as 0000-00-00.

#include "core/db/result_set.h"
#include "core/uneseni_broj.h"

#include <optional>
#include <string>

namespace velmora {

enum class VrstaKolone { tekst, cijeliBroj, decimalniBroj, datum };

VrstaKolone vrstaKolone(const db::Column& kolona);
// The decimals and the largest number a numeric column holds.
MjeraPolja mjeraKolone(const db::Column& kolona);

struct UnosKolone {
    std::optional<db::Value> vrijednost; // nothing: refused, `poruka` says why
    std::string poruka;
};

// An empty text is NULL, as an emptied field.
UnosKolone procitajUnosKolone(const db::Column& kolona, const std::string& natpis, const std::string& tekst);
// A date as "dd.mm.yyyy", a number with a decimal comma, anything else as stored.
std::string prikazKolone(const db::Column& kolona, const db::Value& vrijednost);

} // namespace velmora
