/*
 * Converts between stored "yyyy-mm-dd" text, dates typed by the user and calendar arithmetic,
 * going through std::chrono::year_month_day to check days and to step by days or months. Bad
 * stored text becomes the 30.12.1899 default in izSql, while a bad typed entry gives nothing in
 * izUnosa. The free helpers work on stored strings, so a stored date that cannot be read acts as
 * that default.
 */
#include "core/datum.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace velmora {

namespace {

std::chrono::year_month_day ymd(const Datum& d) {
    return std::chrono::year{d.godina} / std::chrono::month{static_cast<unsigned>(d.mjesec)} /
           std::chrono::day{static_cast<unsigned>(d.dan)};
}

Datum izYmd(const std::chrono::year_month_day& value) {
    return {static_cast<int>(value.year()), static_cast<int>(static_cast<unsigned>(value.month())),
            static_cast<int>(static_cast<unsigned>(value.day()))};
}

// Only the last two digits are kept, so 2026 prints as "26" and 5 prints as "05".
std::string dvijeCifre(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

} // namespace

Datum Datum::izSql(const std::string& tekst) {
    Datum d;
    // Only the dash positions and the first ten characters are checked, so "2026-12-13 10:00:00"
    // still reads as the date.
    if (tekst.size() < 10 || tekst[4] != '-' || tekst[7] != '-') return d;
    auto year = cijeliBroj(tekst.substr(0, 4));
    auto month = cijeliBroj(tekst.substr(5, 2));
    auto day = cijeliBroj(tekst.substr(8, 2));
    if (!year || !month || !day) return d;
    Datum parsed{*year, *month, *day};
    // ok() refuses days that are not in the calendar: "2026-02-31" gives the default.
    return ymd(parsed).ok() ? parsed : d;
}

std::optional<Datum> Datum::izUnosa(const std::string& unos) {
    const auto prvi = unos.find_first_not_of(' ');
    if (prvi == std::string::npos) return std::nullopt;
    std::string tekst = unos.substr(prvi, unos.find_last_not_of(' ') - prvi + 1);
    const bool iso = tekst.size() == 10 && tekst[4] == '-' && tekst[7] == '-';
    // A trailing point or slash is dropped before splitting, so "13.12.2026." still splits into
    // three parts.
    if (!iso && (tekst.back() == '.' || tekst.back() == '/')) tekst.pop_back();
    // A slash, when present, is the separator instead of the point. Mixed text such as "13/12.26"
    // splits into two parts and is refused.
    const char razdvajac = iso ? '-' : tekst.find('/') != std::string::npos ? '/' : '.';
    std::vector<std::string> dijelovi;
    for (std::size_t pocetak = 0;;) {
        const std::size_t kraj = std::min(tekst.find(razdvajac, pocetak), tekst.size());
        dijelovi.push_back(tekst.substr(pocetak, kraj - pocetak));
        if (kraj == tekst.size()) break;
        pocetak = kraj + 1;
    }
    if (dijelovi.size() != 3) return std::nullopt;
    // The swap puts the ISO day first and the year last, so the checks below read every form as
    // day, month, year.
    if (iso) std::swap(dijelovi[0], dijelovi[2]);
    const std::string& godinaTekst = dijelovi[2];
    if (dijelovi[0].size() > 2 || dijelovi[1].size() > 2 ||
        (godinaTekst.size() != 2 && godinaTekst.size() != 4))
        return std::nullopt;
    const auto day = cijeliBroj(dijelovi[0]);
    const auto month = cijeliBroj(dijelovi[1]);
    const auto year = cijeliBroj(godinaTekst);
    if (!day || !month || !year || *day < 1 || *month < 1) return std::nullopt;
    Datum procitan{godinaTekst.size() == 2 ? 2000 + *year : *year, *month, *day};
    // A four-digit year such as "0026" parses as 26 and is refused.
    if (procitan.godina < 1900 || !ymd(procitan).ok()) return std::nullopt;
    return procitan;
}

std::string Datum::uSql() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", godina, mjesec, dan);
    return text;
}

std::string Datum::kratko() const {
    return dvijeCifre(dan) + "." + dvijeCifre(mjesec) + "." + dvijeCifre(godina);
}

std::string Datum::dugo() const {
    return dvijeCifre(dan) + "." + dvijeCifre(mjesec) + "." + std::to_string(godina);
}

std::string Datum::mjesecDvijeCifre() const {
    return dvijeCifre(mjesec);
}

Datum Datum::plusDana(int dana) const {
    // Counting through sys_days carries over month and year ends: 31.12.2026 plus 1 gives
    // 01.01.2027. A negative count goes back.
    return izYmd(std::chrono::year_month_day{std::chrono::sys_days{ymd(*this)} + std::chrono::days{dana}});
}

Datum Datum::plusMjesec() const {
    std::chrono::year_month_day next = ymd(*this) + std::chrono::months{1};
    // 31.01.2026 plus one month is 31.02, which is not ok(), so the result becomes 28.02.2026.
    if (!next.ok()) next = next.year() / next.month() / std::chrono::last;
    return izYmd(next);
}

std::string porukaDatuma(const std::string& natpis, const std::string& tekst) {
    return "Polje \"" + natpis + "\": \"" + tekst + "\" nije ispravan datum. Upišite datum kao 13.12.2026.";
}

std::string danasnjiDatum() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Datum{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}.uSql();
}

int tekucaGodina() {
    return Datum::izSql(danasnjiDatum()).godina;
}

std::string dodajDane(const std::string& sqlDatum, int dana) {
    return Datum::izSql(sqlDatum).plusDana(dana).uSql();
}

int daniIzmedju(const std::string& sqlOd, const std::string& sqlDo) {
    // A date that cannot be read counts as 30.12.1899, so one bad date gives a very large
    // difference.
    const std::chrono::sys_days od{ymd(Datum::izSql(sqlOd))}, doDana{ymd(Datum::izSql(sqlDo))};
    return static_cast<int>((doDana - od).count());
}

std::optional<int> cijeliBroj(const std::string& tekst) {
    int value = 0;
    auto [end, ec] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), value);
    // Empty text, trailing characters and values that overflow int are refused. A leading '+' or
    // space also fails, because from_chars accepts neither.
    if (tekst.empty() || ec != std::errc() || end != tekst.data() + tekst.size()) return std::nullopt;
    return value;
}

} // namespace velmora
