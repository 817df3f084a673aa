/*
 * Turns the bytes of a Tring answer file into a TringOdgovor, marking a half-written or foreign
 * document through neispravan instead of failing. It also checks receipt-number text against the
 * range a document keeps. Every field read is trimmed.
 */
#include "fiscal/tring/tring_odgovor.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>

namespace velmora::fiscal::tring {

namespace {

// Strips blanks, tabs and line ends at both ends; " 42\r\n" gives "42", and all-blank text gives
// an empty string.
std::string trimmed(std::string_view text) {
    auto prvi = text.find_first_not_of(" \t\r\n");
    if (prvi == std::string_view::npos) return {};
    auto zadnji = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(prvi, zadnji - prvi + 1));
}

} // namespace

std::optional<std::string> TringOdgovor::brojFiskalnogRacuna() const {
    for (const auto& [naziv, vrijednost] : odgovori)
        if (naziv == "BrojFiskalnogRacuna") return vrijednost;
    return std::nullopt;
}

TringOdgovor procitajOdgovor(std::string_view bajtovi) {
    TringOdgovor o;
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(bajtovi.data(), bajtovi.size());
    if (!r) {
        o.neispravan = std::string("nepotpun ili neispravan XML (") + r.description() + ")";
        return o;
    }
    pugi::xml_node korijen = doc.child("KasaOdgovor");
    if (!korijen) {
        o.neispravan = "odgovor nije KasaOdgovor";
        return o;
    }
    o.vrstaOdgovora = trimmed(korijen.child_value("VrstaOdgovora"));
    o.brojZahtjeva = trimmed(korijen.child_value("BrojZahtjeva"));
    // A missing child gives empty text, so an Odgovor without Naziv or Vrijednost still adds a
    // pair.
    for (pugi::xml_node od : korijen.child("Odgovori").children("Odgovor"))
        o.odgovori.emplace_back(trimmed(od.child_value("Naziv")), trimmed(od.child_value("Vrijednost")));
    if (o.vrstaOdgovora.empty()) o.neispravan = "odgovor bez VrstaOdgovora";
    return o;
}

std::optional<int> brojRacuna(std::string_view tekst) {
    std::string t = trimmed(tekst);
    // Eight digits at most keep stoi within int, with 99999999 at the top; signs and other
    // characters fail the digit test. "00000042" gives 42, while "0" is refused below.
    if (t.empty() || t.size() > 8 ||
        !std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    int broj = std::stoi(t);
    if (broj <= 0) return std::nullopt;
    return broj;
}

} // namespace velmora::fiscal::tring
