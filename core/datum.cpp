#include "core/datum.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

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

std::string dvijeCifre(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

} // namespace

Datum Datum::izSql(const std::string& tekst) {
    Datum d;
    if (tekst.size() < 10 || tekst[4] != '-' || tekst[7] != '-') return d;
    auto year = cijeliBroj(tekst.substr(0, 4));
    auto month = cijeliBroj(tekst.substr(5, 2));
    auto day = cijeliBroj(tekst.substr(8, 2));
    if (!year || !month || !day) return d;
    Datum parsed{*year, *month, *day};
    return ymd(parsed).ok() ? parsed : d;
}

std::optional<Datum> Datum::izKratkog(const std::string& tekst) {
    if (tekst.size() != 8 || tekst[2] != '.' || tekst[5] != '.') return std::nullopt;
    auto day = cijeliBroj(tekst.substr(0, 2));
    auto month = cijeliBroj(tekst.substr(3, 2));
    auto year = cijeliBroj(tekst.substr(6, 2));
    if (!day || !month || !year) return std::nullopt;
    Datum parsed{2000 + *year, *month, *day};
    if (!ymd(parsed).ok()) return std::nullopt;
    return parsed;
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
    return izYmd(std::chrono::year_month_day{std::chrono::sys_days{ymd(*this)} + std::chrono::days{dana}});
}

Datum Datum::plusMjesec() const {
    std::chrono::year_month_day next = ymd(*this) + std::chrono::months{1};
    if (!next.ok()) next = next.year() / next.month() / std::chrono::last;
    return izYmd(next);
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

std::optional<int> cijeliBroj(const std::string& tekst) {
    int value = 0;
    auto [end, ec] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), value);
    if (tekst.empty() || ec != std::errc() || end != tekst.data() + tekst.size()) return std::nullopt;
    return value;
}

} // namespace velmora
