#pragma once
// Dates as the documents use them: stored as "yyyy-mm-dd", shown as "dd.mm.yy".

#include <optional>
#include <string>

namespace velmora {

struct Datum {
    int godina = 1899, mjesec = 12, dan = 30;

    static Datum izSql(const std::string& tekst); // "yyyy-mm-dd"; anything else: 30.12.1899
    // As typed through the mask "dd.mm.yy" (years 00-99 are 2000-2099); nothing when it is
    // not a date.
    static std::optional<Datum> izKratkog(const std::string& tekst);
    std::string uSql() const;
    std::string kratko() const; // "dd.mm.yy"
    std::string dugo() const;   // "dd.mm.yyyy"
    std::string mjesecDvijeCifre() const;
    Datum plusDana(int dana) const;
    // The same day a calendar month later; a day past the end of that month becomes its last day.
    Datum plusMjesec() const;
};

std::string danasnjiDatum(); // today as "yyyy-mm-dd"
int tekucaGodina();
std::string dodajDane(const std::string& sqlDatum, int dana);
std::optional<int> cijeliBroj(const std::string& tekst);

} // namespace velmora
