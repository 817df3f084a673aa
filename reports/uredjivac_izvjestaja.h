#pragma once
// The editing side of the report window "MyReport": the report row's page settings, the
// grid of its items, copying items between reports, new reports and copies of reports, and
// a look at the result through the engine the window owns.

#include "core/db/data_set.h"
#include "reports/my_rep.h"
#include "reports/parametri_upita.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
class Prompt;
} // namespace velmora

namespace velmora::reports {

// One field of the report row as the window shows it; `daNe` columns hold "da" or "ne",
// `upit` columns a query of several lines.
struct PoljeParametra {
    std::string kolona;
    std::string natpis;
    bool daNe = false;
    bool upit = false;
};

// A titled group of fields ("Zaglavlje", "Detalji", "Podnožje"); the first group has no title.
struct GrupaParametara {
    std::string naslov;
    std::vector<PoljeParametra> polja;
};

// A report and its name, as the list of report ids shows it.
using OpisIzvjestaja = std::pair<int, std::string>;

// Lets the user choose a report from the list, in a window with the given caption; nothing
// when the window was left with "OTKAŽI".
using IzborIzvjestaja = std::function<std::optional<int>(const std::string& naslov,
                                                         const std::vector<OpisIzvjestaja>& izvjestaji)>;

// "p1=57; p2=2026" as keys of a report run; a part without "=" is left out.
std::map<std::string, std::string> kljuceviIzTeksta(const std::string& tekst);

class UredjivacIzvjestaja {
  public:
    static constexpr const char* naslovProzora = "MyReport";
    static constexpr const char* naslovKopiranjaStavke = "KOPIRANJE STAVKE U DRUGI IZVJEŠTAJ";
    static constexpr const char* naslovPreuzimanjaStavki = "KOPIRANJE STAVKI IZ DRUGOG IZVJEŠTAJA";

    // `conn` is on the company database `baze.dbPr`.
    UredjivacIzvjestaja(db::Connection& conn, BazeIzvjestaja baze, Prompt& prompt);

    // Loads report `id` (an unknown number gets an empty report) with its items. Header
    // fields changed but not saved with "Snimi parametre" are dropped.
    void Reload(int id);
    int id() const { return id_; }

    static const std::vector<GrupaParametara>& grupeParametara();
    db::DataSet& parametri() { return izvjestaj_; }
    // A typed value of the report row; the row is written by snimiParametre.
    void postaviParametar(const std::string& kolona, const std::string& tekst);
    void snimiParametre(); // "Snimi parametre"

    db::DataSet& stavke() { return defiz_; }
    void novaStavka(); // "+ (INSERT)": a stored item of this report, made current
    // A cell of the grid typed over: the item is written at once.
    void izmijeniStavku(int stavkaId, const std::string& kolona, const std::string& tekst);
    void brisiStavku(); // "briši stavku"

    void postaviIzbor(IzborIzvjestaja izbor) { izbor_ = std::move(izbor); }
    std::vector<OpisIzvjestaja> spisakIzvjestaja();
    // "kopiraj stavku" and "preuzmi stavke iz drugog izvještaja": false when there was nothing
    // to copy or no report was chosen.
    bool kopirajStavku();
    bool preuzmiStavke();
    void otvoriNoviIzvjestaj();   // "otvori novi izvještaj"
    void kopirajIzvjestajUNovi(); // "kopiraj izvještaj u novi"

    // The stored definition run with the keys typed as "p1=57; p2=2026": pages counted for
    // the preview window, or the whole report as a PDF. False after the user saw why not.
    bool pripremiPregled(const std::string& kljucevi);
    bool napraviPdf(const std::string& kljucevi, const std::filesystem::path& izlaz);
    TMyRep& motor() { return rep_; }

  private:
    void ucitajZaPokretanje(const std::string& kljucevi);
    // "insert into <own>.defiz" of the rows of `odakle`, each with a new id and report `iid`.
    void kopirajStavke(const std::string& odakle, int iid);
    std::string tabela(const std::string& ime) const;

    db::Connection& conn_;
    BazeIzvjestaja baze_;
    Prompt& prompt_;
    TMyRep rep_;
    db::DataSet izvjestaj_;
    db::DataSet defiz_;
    IzborIzvjestaja izbor_;
    int id_ = 0;
};

} // namespace velmora::reports
