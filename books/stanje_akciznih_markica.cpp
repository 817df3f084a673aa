/*
 * Turns the two typed invoice-number boxes of this print into a checked range with its
 * description, prepares the period dialog for it, and loads the layout with that range. brojRacuna
 * trims and checks one box, and uslovStanjaMarkica joins the two, filling an open end with 0 or
 * 999999. The dialog's control-number and regional-centre fields hold the two boxes:
 * pripremiUpitStanjaMarkica empties them before the dialog is shown, and uslovIzUpita reads them
 * back after it. The range it gives is then passed to pripremiStanjeAkciznihMarkica.
 */
#include "books/stanje_akciznih_markica.h"

#include "catalogue/dijalog_perioda.h"
#include "core/prompt.h"
#include "reports/my_rep.h"

#include <algorithm>
#include <cctype>

namespace velmora::books {

namespace {

// The largest accepted number and the end of a range left open; it has six digits, as the size
// check in brojRacuna allows.
constexpr long najveciBroj = 999999;

// The box's text without surrounding spaces; nothing when it is not a number up to 999999.
std::optional<std::string> brojRacuna(std::string tekst) {
    auto razmak = [](unsigned char c) { return std::isspace(c) != 0; };
    tekst.erase(tekst.begin(), std::find_if_not(tekst.begin(), tekst.end(), razmak));
    tekst.erase(std::find_if_not(tekst.rbegin(), tekst.rend(), razmak).base(), tekst.end());
    // A blank box gives an empty string, not nothing, and the caller reads that as an open end.
    if (tekst.empty()) return std::string();
    if (tekst.size() > 6 ||
        !std::all_of(tekst.begin(), tekst.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    // Leading zeros are dropped so that the number reads as the number it is.
    tekst.erase(0, std::min(tekst.find_first_not_of('0'), tekst.size() - 1));
    return tekst;
}

} // namespace

std::optional<UslovStanjaMarkica> uslovStanjaMarkica(const std::string& odBroja, const std::string& doBroja,
                                                     Prompt& prompt) {
    const std::optional<std::string> od = brojRacuna(odBroja);
    const std::optional<std::string> dO = brojRacuna(doBroja);
    if (!od || !dO) {
        // Only one box is named, the start when both are bad.
        prompt.message(std::string("Broj računa \"") + (!od ? odBroja : doBroja) +
                       "\" nije cijeli broj od 0 do " + std::to_string(najveciBroj) + "!");
        return std::nullopt;
    }
    // Both strings have at most six digits, so std::stol cannot overflow; "007" against "0"
    // compares 7 with 0 and is refused.
    if (!od->empty() && !dO->empty() && std::stol(*od) > std::stol(*dO)) {
        prompt.message("Početni broj računa je veći od krajnjeg!");
        return std::nullopt;
    }
    const std::string kraj = std::to_string(najveciBroj);
    if (!od->empty() && !dO->empty()) return UslovStanjaMarkica{*od, *dO, "od broja " + *od + " do " + *dO};
    if (!od->empty()) return UslovStanjaMarkica{*od, kraj, "svi počevši od broja " + *od};
    if (!dO->empty()) return UslovStanjaMarkica{"0", *dO, "svi do broja " + *dO};
    return UslovStanjaMarkica{"0", kraj, "svi"};
}

void pripremiUpitStanjaMarkica(catalogue::DijalogPerioda& dijalog) {
    dijalog.grupe = {};
    dijalog.grupe.period = dijalog.grupe.vrstaDokumenta = dijalog.grupe.placanje = dijalog.grupe.partner =
        false;
    dijalog.grupe.slobodnaVrijednost = false;
    dijalog.naslovRaznih = "Stanje akciznih markica";
    dijalog.natpisiRaznih = {"Od računa br.", "do računa br."};
    // These two fields serve as the "Od" and "do" boxes of this dialog; clearing them makes both
    // start empty.
    dijalog.kontrolniBroj.clear();
    dijalog.regionalniCentar.clear();
    dijalog.nudiSamoWINprint();
}

std::optional<UslovStanjaMarkica> uslovIzUpita(const catalogue::DijalogPerioda& dijalog, Prompt& prompt) {
    // kontrolniBroj is read as the start and regionalniCentar as the end.
    return uslovStanjaMarkica(dijalog.kontrolniBroj, dijalog.regionalniCentar, prompt);
}

void pripremiStanjeAkciznihMarkica(reports::TMyRep& rep, const std::string& nazivFirme,
                                   const UslovStanjaMarkica& uslov, int vrstaFakture) {
    rep.Reload(izvjestajStanjeAkciznihMarkica);
    rep.SetujKljuc("p1", nazivFirme);
    rep.SetujKljuc("p2", uslov.od);
    rep.SetujKljuc("p3", uslov.opis);
    rep.SetujKljuc("p4", uslov.doBroja);
    rep.SetujKljuc("p5", std::to_string(vrstaFakture));
}

} // namespace velmora::books
