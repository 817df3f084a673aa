#pragma once
// Dates as the documents use them: stored as "yyyy-mm-dd", shown as "dd.mm.yy".

#include <optional>
#include <string>

namespace velmora {

struct Datum {
    int godina = 1899, mjesec = 12, dan = 30;

    static Datum izSql(const std::string& tekst); // "yyyy-mm-dd"; anything else: 30.12.1899
    // As a bookkeeper types it into a date field: "13.12.2026", "13.12.26", "1.2.2026",
    // "13/12/26" (the mask's separator), with or without a closing point, or ISO
    // "2026-12-13"; two-digit years are 2000-2099. Nothing when it is not a day of the
    // calendar ("31.02.2026", "0.0.").
    static std::optional<Datum> izUnosa(const std::string& tekst);
    std::string uSql() const;
    std::string kratko() const; // "dd.mm.yy"
    std::string dugo() const;   // "dd.mm.yyyy"
    std::string mjesecDvijeCifre() const;
    Datum plusDana(int dana) const;
    // The same day a calendar month later; a day past the end of that month becomes its last day.
    Datum plusMjesec() const;
};

// The message for a refused date, naming the field by its caption.
std::string porukaDatuma(const std::string& natpis, const std::string& tekst);

std::string danasnjiDatum(); // today as "yyyy-mm-dd"
int tekucaGodina();
std::string dodajDane(const std::string& sqlDatum, int dana);
// The days from one stored date to another, negative when the second is the earlier.
int daniIzmedju(const std::string& sqlOd, const std::string& sqlDo);
std::optional<int> cijeliBroj(const std::string& tekst);

} // namespace velmora
