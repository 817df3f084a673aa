#pragma once
// The base of the catalogue windows: a read-only grid of a table's rows over an edit panel
// for one row, add / correct / confirm / cancel, delete after a question, copying a row,
// sorting by a column title, pick mode that returns the chosen row's id, and saving the
// whole table to a table file or loading it back.

#include "core/db/data_set.h"

#include <filesystem>
#include <string>

namespace velmora {

class Prompt;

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

    void FormShow();
    void dodaj();   // "Dodaj/nova", Ctrl+N
    void ispravi(); // "Ispravka", F2, Enter on the grid
    bool potvrdi(); // "Potvrdi unos"; false when the window's own checks refuse the row
    void otkazi();  // "Otkaži unos/ispravku", Esc
    bool brisi();   // "briši stavku", Ctrl+T
    void kopiraj(); // "kopiraj stavku", F4
    // A click on a column title; with Shift the column is added to the present order.
    void sortiraj(const std::string& kolona, bool shift);
    // "vrati se na prethodni unos": the current row's id; the window closes with OK.
    std::string vratiSe();
    const std::string& vraceniId() const { return vraceniId_; }
    // Closing restores the sort order the window was shown with.
    void zatvori();

    // "C:\TEVOS\TABELE\<table>.sql" in the data folder.
    std::filesystem::path fajlTabele() const;
    void snimiTabelu();  // "snimi tabelu u fajl"
    void ucitajTabelu(); // "učitaj tabelu iz fajla"

    db::DataSet& podaci() { return podaci_; }
    const KontroleAzTab& kontrole() const { return kontrole_; }
    const std::string& status() const { return status_; }
    const std::string& naslov() const { return naslov_; }
    std::string naslovStampe() const; // "AŽURIRANJE" becomes "PREGLED"

  protected:
    // A window's own checks before a row is posted; a refusal has shown its message.
    virtual bool provjeri() { return true; }
    // The defaults a window puts into a row it starts (not into a copied one).
    virtual void noviRed() {}
    db::Connection& konekcija() { return konekcija_; }
    Prompt& prompt() { return prompt_; }

  private:
    void uUnos();
    void uPregled();

    db::DataSet& podaci_;
    db::Connection& konekcija_;
    Prompt& prompt_;
    std::string naslov_;
    bool izbor_ = false;
    bool odmahNovi_ = false;
    std::string vraceniId_;
    std::string poredak_;
    std::string pocetniPoredak_;
    std::string status_;
    KontroleAzTab kontrole_;
};

} // namespace velmora
