#pragma once
// The search window "Pretraživanje" over a table or query: the user picks the key column
// and the manner, types a text and takes the `id` and `naziv` of the current row.

#include "core/db/connection.h"
#include "core/db/result_set.h"

#include <string>
#include <vector>

namespace velmora::catalogue {

struct KljucPretrage {
    std::string kolona, natpis, alias; // alias empty when the column needs none
};
struct SporednaKolona {
    std::string kolona, alias;
};

// What the caller sets before the window opens. `izvor` is a table, a table with an alias
// joined to others, or a parenthesised query with an alias; it is built by our own code.
struct PostavkePretrage {
    std::string izvor;
    std::vector<KljucPretrage> kljucevi;
    std::vector<SporednaKolona> sporedne;
    int kljuc = 0;
    int nacin = 0; // 0 "da počinje sa traženim", 1 "da se traženo nalazi bilo gdje"
    std::string tekst;
};

class TFPretraga {
  public:
    static constexpr int najviseRedova = 500;

    TFPretraga(db::Connection& konekcija, PostavkePretrage postavke);

    // Runs the first search with the initial key, manner and text.
    void otvori();
    void promijeniTekst(std::string tekst); // "*" searches nothing
    void promijeniNacin(int nacin);
    void promijeniAtribut(int kljuc);

    std::vector<std::string> natpisiAtributa() const;
    // The headings of the result's columns: a key column by its attribute's caption, another
    // by the catalogue's caption of the column, else by its name (a plain word such as "mjesto").
    std::vector<std::string> nasloviKolona() const;
    const PostavkePretrage& postavke() const { return postavke_; }
    const db::ResultSet& rezultat() const { return rezultat_; }
    bool listaVidljiva() const { return !rezultat_.empty(); }
    // Enter in the text box chooses the row when exactly one matches (else it goes to the list).
    bool enterBira() const { return rezultat_.size() == 1; }
    std::string prikazaneKolone() const; // the shown columns without aliases, ";"-joined

    void postaviTekuciRed(std::size_t red) { tekuciRed_ = red; }
    std::size_t tekuciRed() const { return tekuciRed_; }
    // The result when the window closes: empty when there is no row or no such column.
    std::string id() const { return vrijednost("id"); }
    std::string naziv() const { return vrijednost("naziv"); }
    std::string vrijednost(const std::string& kolona) const;

  private:
    void osvjezi();

    db::Connection& konekcija_;
    PostavkePretrage postavke_;
    db::ResultSet rezultat_;
    std::size_t tekuciRed_ = 0;
};

// The callers' configurations. Table names are checked; a catalogue table of the own
// company is qualified with the company database.
PostavkePretrage setPartner(const std::string& tabelaPartnera, std::string tekst);
PostavkePretrage setArtikal(const std::string& bazaFirme, const std::string& tabelaArtikala, int nacin,
                            std::string tekst);
PostavkePretrage setUsluga(const std::string& bazaFirme, const std::string& tabelaUsluga, std::string tekst);
PostavkePretrage setKonto(std::string izvor, int kljuc, int nacin, std::string tekst);
PostavkePretrage setSkladiste(std::string izvor, int kljuc, int nacin, std::string tekst);
PostavkePretrage setKIF(std::string upit, int kljuc, int nacin, std::string tekst);
PostavkePretrage setKUF(std::string upit, int kljuc, int nacin, std::string tekst);

} // namespace velmora::catalogue
