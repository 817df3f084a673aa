#pragma once
// The registry of settings: every setting of a company (the `parametar` table) and of the
// installation (`gparametri`) once, with its default, how it is edited, its caption and where
// it is shown. The settings windows, the document settings and the stock rules take their
// defaults from here.

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The pages of the application settings window.
namespace kartica {
inline constexpr std::string_view osnovno = "Osnovno";
inline constexpr std::string_view izvjestaji = "Izvještaji";
inline constexpr std::string_view ostalo = "Ostalo";
inline constexpr std::string_view fiskalniUredjaji = "Fiskalni uređaji";
} // namespace kartica

// The boxes of the global settings window, and the menu of the company selection.
namespace grupaGlobalnih {
inline constexpr std::string_view sifrarnik = "Šifrarnik artikala";
inline constexpr std::string_view tarsin = "Parametri Tarsin-a";
inline constexpr std::string_view podesenja = "Podešenja"; // the company selection's menu
} // namespace grupaGlobalnih

// How a setting is edited: free text, a whole number (an id, a count of decimals, a month; empty
// allowed), yes/no ("da"/"ne", a check box), a folder or a picture file (chosen in the
// system's chooser as well as typed).
enum class VrstaPostavke { tekst, cijeliBroj, daNe, folder, slika };

// Where a setting is kept: per company in `parametar`, or for the installation in `gparametri`.
enum class Spremiste { firma, globalno };

struct Postavka {
    std::string_view id;
    std::string_view pocetna; // the value a missing row takes
    VrstaPostavke vrsta;
    std::string_view natpis;
    // The page (company settings) or box (global settings) it is shown on; a company
    // setting without a page is read by the documents but not shown in the settings window.
    std::string_view kartica;
    std::string_view podstranica = {}; // the fiscal device's sub-page, if any
    std::string_view savjet = {};
    bool pocetnaJeTekuciMjesec = false; // the default is the number of the current month
    Spremiste spremiste = Spremiste::firma;
};

// Every setting, the company settings in the order of the settings window's pages.
const std::vector<Postavka>& registarPostavki();
// The setting of this id; an unknown id raises std::invalid_argument.
const Postavka& nadjiPostavku(std::string_view id);

// The default of the setting as a missing row takes it (the current month where it says so).
std::string pocetnaVrijednost(const Postavka& postavka);
std::string pocetnaVrijednost(std::string_view id);
// The default of a yes/no setting: whether it is "da".
bool pocetnoDaNe(std::string_view id);
// The default of a setting that holds a whole number; raises std::logic_error when the
// registered default is not one.
int pocetniBroj(std::string_view id);
// The default of a setting that holds a decimal number ("1", "1.25", "1,25").
double pocetniDecimalniBroj(std::string_view id);

} // namespace velmora
