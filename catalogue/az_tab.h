#pragma once
// The base of the catalogue windows: a read-only grid of a table's rows over an edit panel
// for one row, add / correct / confirm / cancel, delete after a question, copying a row,
// sorting by a column title, pick mode that returns the chosen row's id, and saving the
// whole table to a table file or loading it back.

#include "core/db/data_set.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmora {
class Prompt;
class ProgressPanel;
} // namespace velmora

namespace velmora::catalogue {

class TFFillAndReplace;
class TFPretraga;

// What the window enables; the view only mirrors it.
struct KontroleAzTab {
    bool potvrdi = false;  // "Potvrdi unos"
    bool dodaj = true;     // "Dodaj/nova"
    bool ispravka = false; // "Ispravka"
    bool otkazi = false;   // "Otkaži unos/ispravku"
    bool vratiSe = false;  // "vrati se na prethodni unos", pick mode only
    bool panel = false;    // the edit panel
    bool mreza = true;     // the grid
    std::string fokus;     // "dodaj", "vratiSe" or "panel"
};

// A window's own command: an item of the grid's context menu, and the key that runs it.
struct KomandaProzora {
    std::string naziv;         // the menu caption
    std::string tipka;         // a key as the view names it ("Alt+R", "S"), or empty
    bool samoUPregledu = true; // offered only while no row is being entered
    std::function<void()> akcija;
};

// How the edit panel shows one column: its label, and for a column stored as one of a few
// fixed values, the choices (shown text, stored value). A check box has the two choices
// "ne" and "da".
struct OpisPolja {
    std::string kolona;
    std::string natpis;
    std::vector<std::pair<std::string, std::string>> izbori;
    bool kvacica = false;
    bool skriveno = false;
};

// Opens another catalogue window in pick mode by its administration button's caption and
// answers the id returned, or nothing when that window was closed another way.
using OtvaracKataloga = std::function<std::optional<std::string>(const std::string& dugme)>;

class TFormAzTab {
  public:
    static constexpr const char* pitanjeBrisanja = "Zaista želite obrisati odabranu stavku?";
    static constexpr const char* nepredvidjenaOperacija = "Za ove podatke nije predviđena ova operacija!";

    // `konekcija` is the connection the data set reads through.
    TFormAzTab(db::DataSet& podaci, db::Connection& konekcija, Prompt& prompt, std::string naslov);
    virtual ~TFormAzTab() = default;

    // Pick mode: opened by another window to add or choose an entry.
    void postaviIzbor(bool odmahNovi);
    bool izbor() const { return izbor_; }

    virtual void FormShow();
    virtual void dodaj();   // "Dodaj/nova", Ctrl+N
    virtual void ispravi(); // "Ispravka", F2, Enter on the grid
    virtual bool potvrdi(); // "Potvrdi unos"; false when the window's own checks refuse the row
    virtual void otkazi();  // "Otkaži unos/ispravku", Esc
    virtual bool brisi();   // "briši stavku", Ctrl+T
    virtual void kopiraj(); // "kopiraj stavku", F4
    // "popuni ili zamijeni vrijednosti u koloni", Alt+R on the grid: the fill window for the
    // grid's selected column, or nothing when that column cannot be filled (told the user).
    static constexpr const char* stavkaPopunjavanja = "popuni ili zamijeni vrijednosti u koloni";
    std::unique_ptr<TFFillAndReplace> popuniKolonu(const std::string& kolona);
    // A click on a column title; with Shift the column is added to the present order.
    void sortiraj(const std::string& kolona, bool shift);
    // "vrati se na prethodni unos": the current row's id; the window closes with OK.
    virtual std::string vratiSe();
    const std::string& vraceniId() const { return vraceniId_; }
    // Closing restores the sort order the window was shown with, on the same row.
    virtual void zatvori();

    // "C:\TEVOS\TABELE\<table>.sql" in the data folder.
    std::filesystem::path fajlTabele() const;
    // "snimi tabelu u fajl", "učitaj tabelu iz fajla"; a window whose rows own rows of
    // another table saves and loads that table too.
    virtual void snimiTabelu();
    virtual void ucitajTabelu();

    // The field focused when a row is added, copied or corrected.
    virtual std::string poljeZaFokus() const { return prvoPolje_; }
    void postaviPrvoPolje(std::string polje) { prvoPolje_ = std::move(polje); }
    // The window's own context commands, labels and choices of its fields, grid columns
    // it hides, hint texts under the panel.
    virtual std::vector<KomandaProzora> komande() { return {}; }
    virtual std::vector<OpisPolja> opisiPolja() const { return {}; }
    // The caption of a column: the window's own (opisiPolja), else the catalogue's caption of
    // that column, else the column's name.
    std::string natpisPolja(const std::string& kolona) const;
    virtual std::set<std::string> skriveneKolone() const { return {}; }
    virtual std::vector<std::string> napomene() const { return {}; }
    // A character typed into a field that the window answers itself (the "@" proposals):
    // the field's new text, or nothing when the character is typed as usual.
    virtual std::optional<std::string> znakUPolju(const std::string& /*kolona*/, const std::string& /*tekst*/,
                                                  char /*znak*/) {
        return std::nullopt;
    }
    // What the user typed into a field of the row being entered, read as the column stores
    // it (numbers with a decimal comma, dates as 13.12.2026); false when it was refused: the
    // user has been told, naming the field, and the row keeps its value.
    bool upisiTekst(const std::string& kolona, const std::string& tekst);
    // A value of a column as the panel and the grid show it: dates as "dd.mm.yyyy",
    // decimals with a comma.
    std::string prikazVrijednosti(const std::string& kolona, const db::Value& vrijednost) const;
    std::string tekstPolja(const std::string& kolona) const {
        return prikazVrijednosti(kolona, podaci_.field(kolona));
    }
    // A field of the edit panel the user has left, its typed value already in the row: the
    // window fills in what follows from it. False keeps the focus in the field (the value
    // was refused and the user has been told).
    virtual bool izlazIzPolja(const std::string& /*kolona*/) { return true; }
    // A key pressed on the grid that the window answers itself; true when it did.
    virtual bool tipkaMreze(char /*znak*/) { return false; }
    // The row's partner fields: Ctrl+F there opens the partner search, Ctrl+N the partner
    // catalogue. None, unless a window with a partner names them.
    virtual bool poljePartnera(const std::string& /*kolona*/) const { return false; }
    // Ctrl+F on a partner field while a row is entered: the search over tabelaPartnera() from
    // `tekst`; the partner chosen becomes the row's "partnerid". False when none was.
    bool traziPartnera(const std::function<bool(TFPretraga&)>& otvarac, const std::string& tekst);
    // Ctrl+N, "dodaj novog partnera", while a row is entered: the partner catalogue; the
    // partner added or chosen there becomes the row's. False when none was.
    bool dodajPartnera();
    void postaviOtvarac(OtvaracKataloga otvarac) { otvarac_ = std::move(otvarac); }
    // The panel the view lays over the window while a long command runs, for windows that have one.
    virtual void postaviPanelNapretka(ProgressPanel& /*panel*/) {}

    db::DataSet& podaci() { return podaci_; }
    const db::DataSet& podaci() const { return podaci_; }
    const KontroleAzTab& kontrole() const { return kontrole_; }
    const std::string& status() const { return status_; }
    const std::string& naslov() const { return naslov_; }
    virtual std::string naslovStampe() const; // "AŽURIRANJE" becomes "PREGLED"

  protected:
    // A window's own checks before a row is posted; a refusal has shown its message.
    virtual bool provjeri() { return true; }
    // The defaults a window puts into a row it starts (not into a copied one).
    virtual void noviRed() {}
    db::Connection& konekcija() { return konekcija_; }
    Prompt& prompt() { return prompt_; }
    // Whether another row of the table already holds the value of `kolona` that the row
    // being entered has (a corrected row leaves itself out).
    bool vrijednostVecPostoji(const std::string& kolona);
    // Whether a row is being added or corrected.
    bool uUnosu() const;
    // The table the row's "partnerid" points into.
    virtual std::string tabelaPartnera() const { return "partner"; }
    // Another catalogue in pick mode (see OtvaracKataloga); nothing when none is set.
    std::optional<std::string> otvoriKatalog(const std::string& dugme) {
        return otvarac_ ? otvarac_(dugme) : std::nullopt;
    }

  private:
    const db::Column* opisKolone(const std::string& kolona) const;
    void uUnos();
    void uPregled();

    db::DataSet& podaci_;
    db::Connection& konekcija_;
    Prompt& prompt_;
    std::string naslov_;
    std::string prvoPolje_;
    OtvaracKataloga otvarac_;
    bool izbor_ = false;
    bool odmahNovi_ = false;
    std::string vraceniId_;
    std::string poredak_;
    std::string pocetniPoredak_;
    std::string status_;
    KontroleAzTab kontrole_;
};

} // namespace velmora::catalogue
