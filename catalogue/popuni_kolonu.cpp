/*
 * Fills or replaces one column's values across every row of a data set. otvori finds the column
 * and its kind, and the constructor fills the search and replace boxes from the current row.
 * procitaj turns the typed texts into values, reporting bad input through the Prompt. izvrsi first
 * collects the keys of the rows to change, either all rows or those where odgovara matches the
 * sought value. It then edits and posts each row found by its key, rereads the data set and
 * returns to the row that was current.
 */
#include "catalogue/popuni_kolonu.h"

#include "core/bosnian_number.h"
#include "core/datum.h"
#include "core/prompt.h"
#include "core/uneseni_broj.h"
#include "core/unos_kolone.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <mysql.h>
#include <vector>

namespace velmora::catalogue {

namespace {

// The kind of the column as every typed field reads it; a date and time is filled by its date.
TFFillAndReplace::Vrsta vrstaPopune(const db::Column& kolona) {
    using V = TFFillAndReplace::Vrsta;
    // Checked before vrstaKolone, so these types are always filled as dates, by their date part.
    if (kolona.type == MYSQL_TYPE_DATETIME || kolona.type == MYSQL_TYPE_TIMESTAMP) return V::Datum;
    switch (vrstaKolone(kolona)) {
    case VrstaKolone::cijeliBroj:
        return V::CijeliBroj;
    case VrstaKolone::decimalniBroj:
        return V::DecimalniBroj;
    case VrstaKolone::datum:
        return V::Datum;
    case VrstaKolone::tekst:
        break;
    }
    return V::Tekst;
}

// Trims only spaces, so "  12 " gives "12" and an all-space text gives an empty string.
std::string bezRazmaka(const std::string& tekst) {
    const auto prvi = tekst.find_first_not_of(' ');
    if (prvi == std::string::npos) return {};
    return tekst.substr(prvi, tekst.find_last_not_of(' ') - prvi + 1);
}

// The whole text must be the number, so "12a" and "" give nothing, as does a value outside the
// int64 range.
std::optional<std::int64_t> cijeli(const std::string& tekst) {
    std::int64_t broj = 0;
    auto [kraj, greska] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), broj);
    if (tekst.empty() || greska != std::errc() || kraj != tekst.data() + tekst.size()) return std::nullopt;
    return broj;
}

// The date part of a stored date or date and time; nothing for an empty or zero date.
std::optional<std::string> datumCelije(const db::Value& celija) {
    const std::string& tekst = celija.asString();
    // Keeps the first ten characters, the yyyy-mm-dd part. A shorter text or the zero date counts
    // as no date.
    if (tekst.size() < 10 || tekst.compare(0, 10, "0000-00-00") == 0) return std::nullopt;
    return tekst.substr(0, 10);
}

} // namespace

std::unique_ptr<TFFillAndReplace> TFFillAndReplace::otvori(db::DataSet& podaci, const std::string& kolona,
                                                           Prompt& prompt) {
    // A name not among the data set's columns is reported with pomocnaKolona, and nothing opens.
    for (const db::Column& c : podaci.columns())
        if (c.name == kolona)
            return std::unique_ptr<TFFillAndReplace>(
                new TFFillAndReplace(podaci, kolona, vrstaPopune(c), prompt));
    prompt.message(pomocnaKolona);
    return nullptr;
}

TFFillAndReplace::TFFillAndReplace(db::DataSet& podaci, std::string kolona, Vrsta vrsta, Prompt& prompt)
    : podaci_(podaci), kolona_(std::move(kolona)), vrsta_(vrsta), prompt_(prompt) {
    // An empty data set starts both boxes empty. A decimal is shown with a comma, so "12.50" reads
    // "12,50".
    const db::Value tekuca = podaci_.isEmpty() ? db::Value::null() : podaci_.field(kolona_);
    // Both boxes start with the current row's value as the user reads it.
    if (vrsta_ == Vrsta::Datum) {
        if (auto datum = datumCelije(tekuca)) trazi_ = Datum::izSql(*datum).kratko();
    } else {
        trazi_ = tekuca.asString();
        if (vrsta_ == Vrsta::DecimalniBroj)
            for (char& znak : trazi_)
                if (znak == '.') znak = ',';
    }
    zamijeniSa_ = trazi_;
    // An empty starting value hides the search text, and the caption becomes "traži NULL
    // vrijednost".
    traziVidljivo_ = !trazi_.empty();
}

std::string TFFillAndReplace::natpisVrste() const {
    switch (vrsta_) {
    case Vrsta::CijeliBroj:
        return "CIJELI BROJ";
    case Vrsta::DecimalniBroj:
        return "DECIMALNI BROJ";
    case Vrsta::Datum:
        return "DATUM";
    case Vrsta::Tekst:
        break;
    }
    return "TEKST";
}

std::string TFFillAndReplace::natpisTrazi() const {
    return traziVidljivo_ ? "traži" : "traži NULL vrijednost";
}

std::string TFFillAndReplace::natpisZamijeni() const {
    return nacin_ == Nacin::Popuni ? "popuni sa" : "zamijeni sa";
}

std::optional<db::Value> TFFillAndReplace::procitaj(const std::string& tekst) {
    // Text is taken as typed, untrimmed; an empty text stays an empty string and is not null.
    if (vrsta_ == Vrsta::Tekst) return db::Value(tekst);
    const std::string vrijednost = bezRazmaka(tekst);
    // Blank input for a number or a date means null, which clears the cell.
    if (vrijednost.empty()) return db::Value::null();
    switch (vrsta_) {
    case Vrsta::CijeliBroj:
        if (auto broj = cijeli(vrijednost)) return db::Value::of(*broj);
        prompt_.message("Vrijednost \"" + tekst + "\" nije cijeli broj!");
        break;
    case Vrsta::DecimalniBroj:
        if (const CitanjeBroja broj = procitajUneseniBroj(vrijednost); broj.broj)
            return db::Value(broj.broj->tekst);
        prompt_.message("Vrijednost \"" + tekst + "\" nije decimalni broj!");
        break;
    default:
        if (auto datum = Datum::izUnosa(vrijednost)) return db::Value(datum->uSql());
        prompt_.message("Vrijednost \"" + tekst + "\" nije ispravan datum (dd.mm.gggg)!");
        break;
    }
    // Nothing is returned after the message, and izvrsi then stops without changing data.
    return std::nullopt;
}

bool TFFillAndReplace::odgovara(const db::Value& celija, const db::Value& trazena) const {
    // An empty sought value matches only empty cells, a zero date included.
    const bool praznaCelija = vrsta_ == Vrsta::Datum ? !datumCelije(celija) : celija.asString().empty();
    if (trazena.asString().empty()) return praznaCelija;
    if (praznaCelija) return false;
    switch (vrsta_) {
    case Vrsta::CijeliBroj:
        // Integers are compared as numbers, so "007" matches "7".
        return cijeli(celija.asString()) == cijeli(trazena.asString());
    case Vrsta::DecimalniBroj:
        return procitajBroj(celija.asString()) == procitajBroj(trazena.asString());
    case Vrsta::Datum:
        // Only the date part of the cell is compared, so any time of day is ignored.
        return datumCelije(celija) == trazena.asString();
    case Vrsta::Tekst:
        break;
    }
    return celija.asString() == trazena.asString();
}

bool TFFillAndReplace::izvrsi() {
    // In fill mode the search box is not read; the null is only a placeholder, since every row is
    // chosen.
    std::optional<db::Value> trazena = db::Value::null();
    if (nacin_ == Nacin::Zamijeni) trazena = procitaj(trazi_);
    const std::optional<db::Value> nova = trazena ? procitaj(zamijeniSa_) : std::nullopt;
    // A failed parse has already been reported; no row is touched.
    if (!trazena || !nova) return false;

    // The rows to change are chosen first: a posted row may move or leave the data set's
    // filter, which must not disturb the walk.
    const std::string& kljuc = podaci_.keyField();
    // The key of the current row is remembered so the user can be returned to it after the
    // refresh.
    const db::Value tekuci = podaci_.isEmpty() ? db::Value::null() : podaci_.field(kljuc);
    std::vector<db::Value> kljucevi;
    for (podaci_.first(); !podaci_.eof(); podaci_.next())
        if (nacin_ == Nacin::Popuni || odgovara(podaci_.field(kolona_), *trazena))
            kljucevi.push_back(podaci_.field(kljuc));
    try {
        for (const db::Value& red : kljucevi) {
            // A row that can no longer be located is skipped.
            if (!podaci_.locate(kljuc, red)) continue;
            podaci_.edit();
            podaci_.setField(kolona_, *nova);
            podaci_.post();
        }
    } catch (...) {
        // Cancels the pending edit, rereads the rows and rethrows; rows already posted before the
        // failure are not undone here.
        podaci_.cancel();
        podaci_.refresh();
        throw;
    }
    // Changed values may belong elsewhere in the sort order: read the rows again in it.
    podaci_.refresh();
    if (!tekuci.isNull()) podaci_.locate(kljuc, tekuci);
    return true;
}

} // namespace velmora::catalogue
