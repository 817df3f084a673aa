/*
 * Prepares the VAT return print. It checks the typed month, computes the return's figures for that
 * month, and reads the company header from stored parameters. It then keys the engine with header
 * keys p1 to p15, followed by one key per figure. The dialog's extra fields are loaded from and
 * saved back to the same PPDV_ company parameters, so the prepare and save functions carry them
 * across runs.
 */
#include "books/stampa_pdv_prijave.h"

#include "catalogue/dijalog_perioda.h"
#include "core/bosnian_number.h"
#include "core/data_module.h"
#include "core/db/error.h"
#include "core/prompt.h"
#include "core/text_case.h"
#include "reports/my_rep.h"

#include <cstdio>

namespace velmora::books {

namespace {

// Keeps the last two digits, zero-padded: 2024 gives "24" and 7 gives "07".
std::string dvijeCifre(int n) {
    char t[8];
    std::snprintf(t, sizeof t, "%02d", n % 100);
    return t;
}

// Uses the Gregorian leap rule, so 2000 and 2024 are leap years and 1900 is not. mjesec must be 1
// to 12, which mjesecPDVprijave ensures before this is reached.
int danaUMjesecu(int godina, int mjesec) {
    static const int dana[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool prestupna = (godina % 4 == 0 && godina % 100 != 0) || godina % 400 == 0;
    return mjesec == 2 && prestupna ? 29 : dana[mjesec - 1];
}

} // namespace

ZaglavljePDVprijave zaglavljePDVprijave(TDataModule1& firma, const std::string& nazivFirme, Prompt& prompt) {
    ZaglavljePDVprijave z;
    z.naziv = nazivFirme;
    z.jib = firma.getParam("JIB_JMB");
    // A missing JIB is printed as 13 'x' characters.
    if (z.jib.empty()) z.jib = std::string(13, 'x');
    z.pdvBroj = firma.getParam("porBroj");
    z.ulica = firma.getParam("ulica");
    z.ostatakAdrese = firma.getParam("ostatakAdrese");
    z.kontrolniBroj = firma.getParam("PPDV_kontBroj");
    z.regionalniCentar = firma.getParam("PPDV_regCentar");
    z.referencaArhive = firma.getParam("PPDV_refArhive");
    z.brojTelefona = firma.getParam("PPDV_brTelefona");
    // Only the text "da", in any case, marks a refund. Anything else, empty included, gives false.
    z.povrat = lowerCase(firma.getParam("PPDV_povrat")) == "da";
    upozoriNaAdresu(z.ulica, z.ostatakAdrese, prompt);
    return z;
}

void upozoriNaAdresu(const std::string& ulica, const std::string& ostatakAdrese, Prompt& prompt) {
    std::string nedostaje;
    if (ulica.empty()) nedostaje = "ulica";
    // Joins the missing parts, so with both empty the message names "ulica i mjesto".
    if (ostatakAdrese.empty()) nedostaje += std::string(nedostaje.empty() ? "" : " i ") + "mjesto";
    if (!nedostaje.empty())
        prompt.message("Adresa firme nije upisana (" + nedostaje +
                       "): na PDV prijavi ostaje prazna. Upišite je u podacima firme.");
}

std::optional<int> mjesecPDVprijave(const std::string& tekst, Prompt& prompt) {
    std::string t = tekst;
    // Only spaces are trimmed, and at most two digits pass. "07" and " 7 " are accepted, while
    // "007", "7." and "13" are refused.
    while (!t.empty() && t.front() == ' ')
        t.erase(t.begin());
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    if (!t.empty() && t.size() <= 2 && t.find_first_not_of("0123456789") == std::string::npos) {
        const int m = std::stoi(t);
        if (m >= 1 && m <= 12) return m;
    }
    prompt.message("Mjesec PDV prijave mora biti broj od 1 do 12, a ne \"" + tekst + "\"!");
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>>
kljuceviPDVprijave(const ZaglavljePDVprijave& z, int godina, int mjesec, const std::string& mjesecUkucan,
                   const std::string& sVDKIF, const PodaciPDVprijave& podaci) {
    const std::string yy = dvijeCifre(godina), mm = dvijeCifre(mjesec);
    // The deadline is the 10th of the next month, and December rolls into January of the next
    // year. For example, month 12 of 2024 gives 10/01/25.
    const std::string rok =
        mjesec == 12 ? "10/01/" + dvijeCifre(godina + 1) : "10/" + dvijeCifre(mjesec + 1) + "/" + yy;
    // p3 keeps the month as typed, while p4 and p6 use the parsed number. For example, 2024, month
    // 2 gives p4 "2402" and p6 "01/02/24 - 29/02/24".
    std::vector<std::pair<std::string, std::string>> k = {
        {"p1", z.naziv},
        {"p2", std::to_string(godina)},
        {"p3", mjesecUkucan},
        {"sVDKIF", sVDKIF},
        {"p4", yy + mm},
        {"p5", z.jib},
        {"p6",
         "01/" + mm + "/" + yy + " - " + dvijeCifre(danaUMjesecu(godina, mjesec)) + "/" + mm + "/" + yy},
        {"p7", rok},
        {"p8", z.kontrolniBroj},
        {"p9", z.regionalniCentar},
        {"p10", z.povrat ? "x" : ""},
        {"p11", z.referencaArhive},
        {"p12", z.brojTelefona},
        {"p13", z.ulica},
        {"p14", z.ostatakAdrese},
        {"p15", z.pdvBroj},
    };
    // Adds one key per figure, named as polja() lists them. A missing figure is written as 0 with
    // two decimals.
    for (const auto& polje : PodaciPDVprijave::polja()) {
        const PoljePrijave& v = podaci.*polje.clan;
        k.emplace_back(polje.ime, napisiBroj(v.value_or(0.0), 2));
    }
    return k;
}

void pripremiDijalogPDVprijave(catalogue::DijalogPerioda& dijalog, TDataModule1& firma, int radniMjesec) {
    dijalog.samoJednaVrijednost("PDV prijava za mjesec", std::to_string(radniMjesec));
    dijalog.grupe.pdvPrijava = true;
    dijalog.naslovRaznih = "Razni parametri za izvještaj";
    dijalog.natpisiRaznih.clear();
    dijalog.kontrolniBroj = firma.getParam("PPDV_kontBroj");
    dijalog.regionalniCentar = firma.getParam("PPDV_regCentar");
    dijalog.referencaArhive = firma.getParam("PPDV_refArhive");
    dijalog.brojTelefona = firma.getParam("PPDV_brTelefona");
    dijalog.povratPDV = lowerCase(firma.getParam("PPDV_povrat")) == "da";
    dijalog.nudiSamoWINprint();
}

void snimiDijalogPDVprijave(const catalogue::DijalogPerioda& dijalog, TDataModule1& firma) {
    firma.setParam("PPDV_kontBroj", dijalog.kontrolniBroj);
    firma.setParam("PPDV_regCentar", dijalog.regionalniCentar);
    firma.setParam("PPDV_refArhive", dijalog.referencaArhive);
    firma.setParam("PPDV_brTelefona", dijalog.brojTelefona);
    firma.setParam("PPDV_povrat", dijalog.povratPDV ? "da" : "ne");
}

bool pripremiPDVprijavu(reports::TMyRep& rep, TDataModule1& firma, const std::string& nazivFirme,
                        const std::string& sVDKIF, const std::string& mjesec, Prompt& prompt) {
    const std::optional<int> m = mjesecPDVprijave(mjesec, prompt);
    if (!m) return false;
    PodaciPDVprijave podaci;
    try {
        // Only db::DbError is caught and reported. The header is read after the figures succeed,
        // so a failed calculation shows no address warning.
        podaci = generisiPodatke(firma.konekcija(), periodPDVprijave(firma, sVDKIF, *m));
    } catch (const db::DbError& e) {
        prompt.message("PDV prijava za " + std::to_string(*m) + ". mjesec nije izračunata: " + e.what());
        return false;
    }
    const ZaglavljePDVprijave zaglavlje = zaglavljePDVprijave(firma, nazivFirme, prompt);
    // The layout is reloaded before the keys are set.
    rep.Reload(izvjestajPDVprijave);
    for (const auto& [ime, vrijednost] :
         kljuceviPDVprijave(zaglavlje, firma.godina, *m, mjesec, sVDKIF, podaci))
        rep.SetujKljuc(ime, vrijednost);
    return true;
}

} // namespace velmora::books
