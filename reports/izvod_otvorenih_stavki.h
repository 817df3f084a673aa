#pragma once
// The statement of open items ("Saldo otvorenih stavki", IOS) for one partner through the
// layout named by the setting IOS_izvjestajid (shipped as 8).

#include <functional>
#include <string>

namespace velmora::reports {

class TMyRep;

inline constexpr int izvjestajIOS = 8;

struct PodaciIOS {
    std::string datum; // "2026-03-31": the date of the statement
    int partner = 0;
    double saldo = 0; // debit sum less credit sum, in full
    std::string nazivFirme;
};

// "Mostar,31.03.2026": the last word of the address (words separated by blanks and commas),
// padded on the left to 10 characters, a comma and the date.
std::string mjestoIDatum(const std::string& ostatakAdrese, const std::string& datumIso);

// The saldo as the statement prints it: two decimals, a point, no separators, never cut:
// 12345678.9 gives "12345678.90", -150 gives "-150.00".
std::string saldoIOS(double saldo);

// Loads layout `izvjestajId` and sets its keys: "d2" (the date as "yyyy.mm.dd"), "p1" (the
// company name), "p2" and "p3" (the partner id), "p4" (the saldo), "mid" and the company
// settings, read through `parametar`.
void pripremiIOS(TMyRep& rep, int izvjestajId, const PodaciIOS& podaci,
                 const std::function<std::string(const std::string&)>& parametar);

} // namespace velmora::reports
