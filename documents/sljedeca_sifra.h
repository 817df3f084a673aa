#pragma once
// "@" typed in a code field (an article's catalogue number) proposes the next free code
// with the prefix already typed: the largest code starting with the prefix, by text order,
// with its trailing number raised by one.

#include <string>

namespace velmora {

namespace db {
class Connection;
}

// The proposal from the largest code found (`najveca`, empty when none) and the prefix.
// The code is cut after its last non-digit, but never inside the prefix; a code with no
// digits after the cut gets "1", otherwise its trailing number plus one, without the
// leading zeros. With no code found only the "1" remains.
std::string sljedecaSifra(const std::string& najveca, const std::string& prefiks);

// The largest value of `kolona` in `tabela` that starts with `prefiks` ("" when none);
// "%" and "_" in the prefix match themselves.
std::string najvecaSifraSaPrefiksom(db::Connection& konekcija, const std::string& tabela,
                                    const std::string& kolona, const std::string& prefiks);

} // namespace velmora
