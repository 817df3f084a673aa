/*
 * Holds the state behind the global settings window: the constructor reads each value from the
 * in-memory settings or from the stored global parameters, the user edits the public fields and
 * steps the scale factor, and snimi writes everything back. The scale factor is kept as an integer
 * percentage and reaches the two rescaling callbacks only as old and new factors. The yes/no
 * settings are described once through member pointers, so a window can show and edit them
 * generically.
 */
#include "shell/globalni_parametri.h"

#include "core/bosnian_number.h"
#include "core/dm_firma.h"
#include "core/global_settings.h"
#include "core/text_case.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace velmora::shell {

namespace {

constexpr int korakProcenta = 5;
constexpr int najmanjiProcenat = 100, najveciProcenat = 200;

// Produces the "da"/"ne" text in which yes/no global parameters are stored.
std::string daNe(bool vrijednost) {
    return vrijednost ? "da" : "ne";
}

// The shared catalogue's company when the setting names one (a non-zero integer).
int zajednickaFirma(const std::string& fid) {
    int broj = 0;
    auto [end, ec] = std::from_chars(fid.data(), fid.data() + fid.size(), broj);
    return ec == std::errc() && end == fid.data() + fid.size() ? broj : 0;
}

} // namespace

const std::vector<DaNeGlobalno>& TFGlobPar::daNePostavke() {
    // Built once on first use; each entry takes its id, caption and box from the registry of
    // settings and pairs it with the member the window edits.
    static const std::vector<DaNeGlobalno> postavke = [] {
        const std::pair<std::string_view, bool TFGlobPar::*> polja[] = {
            {"zajednickaTabelaArtikala_fid", &TFGlobPar::zajednickiSifrarnik},
            {"omoguciMinimiziranje", &TFGlobPar::minimiziranje},
            {"Tarsin_vidiUkupneTroskove", &TFGlobPar::tarsinUkupniTroskovi},
            {"Tarsin_vidiUkupno", &TFGlobPar::tarsinUkupno},
            {"identBrojPartneraObavezan", &TFGlobPar::identBrojPartneraObavezan},
        };
        std::vector<DaNeGlobalno> lista;
        for (const auto& [id, vrijednost] : polja) {
            const Postavka& p = nadjiPostavku(id);
            lista.push_back({p.id, p.natpis, p.kartica, vrijednost});
        }
        return lista;
    }();
    return postavke;
}

const std::vector<std::string_view>& TFGlobPar::konverzije() {
    static const std::vector<std::string_view> izbori = {"ne", "8to7", "7to8", "8toA", "7toA"};
    return izbori;
}

const std::vector<IzborBoje>& TFGlobPar::semeBoja() {
    static const std::vector<IzborBoje> izbori = {
        {"sistemska", "system"}, {"siva", "siva"}, {"plava", "plava"}};
    return izbori;
}

TFGlobPar::TFGlobPar(TDM_firma& dm, GlobalnePostavke& postavke, Skaliranje skalirajGlavniProzor)
    : dm_(dm), postavke_(postavke), skalirajGlavniProzor_(std::move(skalirajGlavniProzor)),
      procenat_(static_cast<int>(std::lround(postavke.koeficijentUvecanja * 100))) {
    // A missing, non-numeric or zero setting leaves the shared catalogue off; a stored -3 turns it
    // on and is clamped to company 1.
    if (int fid = zajednickaFirma(postavke.zajednickaTabelaArtikala_fid); fid != 0) {
        zajednickiSifrarnik = true;
        firmaSifrarnika = std::clamp(fid, najmanjaFirma, najvecaFirma);
    }
    konverzija = postavke.konvZnakovaZaDos;
    alijasi = dm.izGlobParVL("dodatniAlijasiZaVirmane");
    minimiziranje = postavke.omoguciMinimiziranje;
    const std::string boja = lowerCase(dm.izGlobPar("TEVOS_osnovnaBoja"));
    // Starts at 1 and compares against the lower-cased stored text, so an unknown or empty colour
    // keeps index 0, the system scheme.
    for (std::size_t i = 1; i < semeBoja().size(); ++i)
        if (semeBoja()[i].vrijednost == boja) semaBoje = static_cast<int>(i);
    // Anything other than exactly "ne", even an empty value, counts as yes.
    tarsinUkupniTroskovi = dm.izGlobPar("Tarsin_vidiUkupneTroskove") != "ne";
    tarsinUkupno = dm.izGlobPar("Tarsin_vidiUkupno") != "ne";
    identBrojPartneraObavezan = postavke.identBrojPartneraObavezan;
}

std::string TFGlobPar::koeficijentTekst() const {
    return napisiBroj(koeficijent(), 2);
}

void TFGlobPar::plus() {
    korak(korakProcenta);
}
void TFGlobPar::minus() {
    korak(-korakProcenta);
}

void TFGlobPar::korak(int promjena) {
    const int novi = procenat_ + promjena;
    // The range is checked before anything changes: from 200, plus gives 205 and is ignored, so no
    // rescale is triggered.
    if (novi < najmanjiProcenat || novi > najveciProcenat) return;
    // The old factor is captured first so the window's callback can rescale from it, e.g. 1.00 to
    // 1.05.
    const double stari = koeficijent();
    procenat_ = novi;
    if (skalirajProzor_) skalirajProzor_(stari, koeficijent());
}

void TFGlobPar::snimi() {
    dm_.uGlobPar("vecaRezolucijaEkrana", koeficijentTekst());
    // Read before overwriting so the main window is rescaled from the factor it currently has.
    const double stari = postavke_.koeficijentUvecanja;
    postavke_.koeficijentUvecanja = koeficijent();
    if (skalirajGlavniProzor_) skalirajGlavniProzor_(stari, koeficijent());
    // With the shared catalogue off, the company number is not kept and "0" is stored.
    dm_.uGlobPar("zajednickaTabelaArtikala_fid", zajednickiSifrarnik ? std::to_string(firmaSifrarnika) : "0");
    dm_.uGlobPar("konvZnakovaZaDos", konverzija);
    postavke_.konvZnakovaZaDos = konverzija;
    dm_.uGlobParVL("dodatniAlijasiZaVirmane", alijasi);
    dm_.uGlobPar("omoguciMinimiziranje", daNe(minimiziranje));
    postavke_.omoguciMinimiziranje = minimiziranje;
    // Throws if semaBoje is outside semeBoja().
    dm_.uGlobPar("TEVOS_osnovnaBoja",
                 std::string(semeBoja().at(static_cast<std::size_t>(semaBoje)).vrijednost));
    // These three go only to the stored parameters; unlike the settings above and below, they are
    // not copied into the in-memory settings.
    dm_.uGlobPar("Tarsin_vidiUkupneTroskove", daNe(tarsinUkupniTroskovi));
    dm_.uGlobPar("Tarsin_vidiUkupno", daNe(tarsinUkupno));
    dm_.uGlobPar("identBrojPartneraObavezan", daNe(identBrojPartneraObavezan));
    postavke_.identBrojPartneraObavezan = identBrojPartneraObavezan;
}

} // namespace velmora::shell
