#include "documents/sljedeca_sifra.h"

#include "core/db/identifier.h"
#include "documents/uzorak_pretrage.h"

#include <algorithm>
#include <cctype>

namespace velmora {

namespace {

bool cifra(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// "0099" gives "0100", "99" gives "100": the digits keep their width unless they carry over.
std::string uvecajZaJedan(std::string cifre) {
    for (auto it = cifre.rbegin(); it != cifre.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return cifre;
        }
        *it = '0';
    }
    return "1" + cifre;
}

} // namespace

std::string predlogSifre(const std::string& najveca, std::size_t duzinaPrefiksa, NuleSifre nule) {
    std::size_t k = najveca.size();
    while (k > 0 && cifra(najveca[k - 1])) --k;
    k = std::max(k, duzinaPrefiksa);
    if (k >= najveca.size()) return najveca.substr(0, k) + "1";
    std::string broj = uvecajZaJedan(najveca.substr(k));
    broj.erase(0, broj.find_first_not_of('0')); // a counted-up number always has a digit other than 0
    if (nule == NuleSifre::DopuniBezPrefiksa && duzinaPrefiksa == 0) {
        // Nothing typed: the number alone, with zeros up to the largest code's length.
        const std::size_t nula = najveca.size() > broj.size() ? najveca.size() - broj.size() : 0;
        return std::string(nula, '0') + broj;
    }
    return najveca.substr(0, k) + broj;
}

std::string najvecaSifra(db::Connection& konekcija, const std::string& tabela, const std::string& kolona,
                         const std::string& prefiks) {
    const std::string& ime = db::checkedIdentifier(kolona);
    db::ResultSet red = konekcija.query("select " + ime + " as kbr from " + db::checkedQualifiedIdentifier(tabela) +
                                        " where " + ime + " like " + konekcija.quote(likeUzorak(prefiks, false)) +
                                        " order by " + ime + " desc limit 0,1");
    return red.empty() ? std::string() : red.at(0, "kbr").asString();
}

} // namespace velmora
