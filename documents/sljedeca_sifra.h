#pragma once
// The "@" typed into a code field: the next free code that starts with what is already
// typed, worked out from the largest code with that prefix (largest by text order).

#include "core/db/connection.h"

#include <string>

namespace velmora {

enum class NuleSifre {
    Izostavi,            // AB0099 gives AB100
    DopuniBezPrefiksa,   // with nothing typed, 000123 gives 000124: zeros up to the largest code's length
};

// The proposal from the largest code `najveca` (empty when none) and the typed prefix's
// length. The number is the run of digits after the last other character, but never taken
// from inside the prefix; a code without such digits gets "1" after it. Digits are
// counted up as text, so no code is too long for it.
std::string predlogSifre(const std::string& najveca, std::size_t duzinaPrefiksa, NuleSifre nule);

// The largest code of `tabela`.`kolona` starting with `prefiks`, in which "%", "_" and "\"
// stand for themselves; empty when there is none.
std::string najvecaSifra(db::Connection& konekcija, const std::string& tabela, const std::string& kolona,
                         const std::string& prefiks);

} // namespace velmora
