#pragma once
// "@" typed in a code field (an article's catalogue number, a partner's alternative code)
// proposes the next free code with the prefix already typed: the largest code starting with
// the prefix, by text order, with its trailing number raised by one.

#include <string>

namespace velmora {
namespace db {
class Connection;
}
} // namespace velmora

namespace velmora::catalogue {

enum class NuleSifre {
    Izostavi,          // AB0099 gives AB100
    DopuniBezPrefiksa, // with nothing typed, 000123 gives 000124: zeros up to the largest code's length
};

// The proposal from the largest code found (`najveca`, empty when none) and the prefix.
// The code is cut after its last non-digit, but never inside the prefix (counted in
// characters); a code with no digits after the cut gets "1", otherwise its trailing number
// plus one, without the leading zeros. Digits are counted up as text, so no code is too
// long for it.
std::string sljedecaSifra(const std::string& najveca, const std::string& prefiks,
                          NuleSifre nule = NuleSifre::Izostavi);

// The largest value of `kolona` in `tabela` that starts with `prefiks` ("" when none);
// "%", "_" and "\" in the prefix match themselves.
std::string najvecaSifraSaPrefiksom(db::Connection& konekcija, const std::string& tabela,
                                    const std::string& kolona, const std::string& prefiks);

} // namespace velmora::catalogue
