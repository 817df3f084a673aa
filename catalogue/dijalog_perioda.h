#pragma once
// The report query dialog "Upit za izvještaj" (TForm11): a period by dates or by months of a
// year, a document kind, a payment kind, a partner with its address panel, one free value,
// the caller's radio group, the VAT-return header data and the output. The caller shows the
// groups it needs and reads the values back after OK; a hidden group's values are ignored.

#include "catalogue/izbor_ispisa.h"
#include "core/datum.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora {
namespace db {
class Connection;
}
class TDataModule1;
} // namespace velmora

namespace velmora::catalogue {

class TFPretraga;

// A row of a catalogue list: the key and the text shown.
struct StavkaListe {
    int id = 0;
    std::string tekst;
};

// Where the lists are read from: the own tables, or those of a shared catalogue
// ("prodaja_5_2026.partner"). Names are checked before use.
struct IzvoriDijaloga {
    std::string vrsteDokumenta = "vrstadok";
    std::string placanja = "placanje";
    std::string partneri = "partner";
};
// The tables of the working company: its partners may be another company's.
IzvoriDijaloga izvoriDijaloga(const TDataModule1& firma);

// Shows the search window over the partners and answers whether it closed with OK; its
// current row is the chosen partner.
using OtvaracPretrage = std::function<bool(TFPretraga&)>;

struct GrupeDijaloga {
    bool period = true, vrstaDokumenta = true, placanje = true, partner = true;
    bool adresa = false; // the address panel of the partner group
    bool slobodnaVrijednost = true;
    bool izborPozivaoca = false; // the caller's radio group
    bool pdvPrijava = true;      // "Razni parametri za izvještaj"
    bool ispis = true;
};

// What the period group shows of itself: all of it, the months only, or the dates with the
// months hidden under "uzeti čitavu godinu".
struct VidljivostPerioda {
    bool datumi = true, mjeseci = true, godina = true, citavaGodina = true;
};

class DijalogPerioda {
  public:
    static constexpr const char* naslov = "Upit za izvještaj";

    // Reads the three lists (partners by name); from month = the month of `danas`, year =
    // the business year, date from = 1 January of that year, date to = `danas` kept inside
    // the business year.
    DijalogPerioda(db::Connection& konekcija, IzvoriDijaloga izvori, int poslovnaGodina, Datum danas,
                   bool tekstualnoStampanje, OtvaracPretrage otvarac);

    GrupeDijaloga grupe;

    // ---- "Vremenski period" ----
    const Datum& datumOd() const { return od_; }
    const Datum& datumDo() const { return do_; }
    int odMjeseca() const { return odMjeseca_; }
    int doMjeseca() const { return doMjeseca_; }
    int godina() const { return godina_; }
    bool citavaGodina() const { return citavaGodina_; }
    const VidljivostPerioda& vidljivostPerioda() const { return vidljivost_; }

    // A typed date: "od" never after "do" — the other date follows it.
    void postaviDatumOd(const Datum& d);
    void postaviDatumDo(const Datum& d);
    // Months are kept to 1..12 and the year to 2000..2100.
    void postaviOdMjeseca(int mjesec);
    void postaviDoMjeseca(int mjesec);
    void postaviGodinu(int godina);
    void postaviCitavuGodinu(bool citava);
    // Date from = day 1 of the from month, date to = the last day of the to month, of the year.
    void setujDatume();
    // Month-range mode: only the from and to months are shown, both set to `radniMjesec`.
    void samoOdMjesecaDoMjeseca(int radniMjesec);

    // ---- "Vrsta dokumenta", "Plaćanje", "Poduzeće/partner" ----
    const std::vector<StavkaListe>& vrsteDokumenta() const { return vrsteDokumenta_; }
    const std::vector<StavkaListe>& placanja() const { return placanja_; }
    const std::vector<StavkaListe>& partneri() const { return partneri_; }
    std::optional<int> vrstaDokumenta() const {
        return grupe.vrstaDokumenta ? vrstaDokumenta_ : std::nullopt;
    }
    std::optional<int> placanje() const { return grupe.placanje ? placanje_ : std::nullopt; }
    std::optional<int> partner() const { return grupe.partner ? partner_ : std::nullopt; }
    // An id not in the list leaves nothing chosen.
    void izaberiVrstuDokumenta(std::optional<int> id);
    void izaberiPlacanje(std::optional<int> id);
    void izaberiPartnera(std::optional<int> id);
    void ponistiIzbor() { partner_.reset(); } // "poništi izbor"

    // Opens the partner search with `tekst`; on OK the found partner is chosen. Answers
    // whether a partner was chosen.
    bool traziPartnera(const std::string& tekst);
    // Whether a character typed in the partner list opens the search with it: any printable
    // character, the Bosnian letters included.
    static bool znakOtvaraPretragu(char32_t znak);

    // The address panel: texts and their "uzmi samo ako počinje sa" flags.
    std::string mjesto, naselje;
    bool mjestoPocinjeSa = false, naseljePocinjeSa = false;
    // The address as a condition for the caller's query: " and <column> like <pattern>" for
    // each non-empty text (the text at the start, or anywhere in the column), the text
    // escaped so that its quotes, % and _ are found literally. Empty when the panel is
    // hidden or both texts are empty. The column names come from the caller's own code.
    std::string uslovAdrese(const db::Connection& konekcija, const std::string& kolonaMjesta,
                            const std::string& kolonaNaselja) const;

    // ---- the free value ----
    std::string naslovVrijednosti;
    std::string vrijednost;
    // Single-value mode: only the free value is shown, with its title and text.
    void samoJednaVrijednost(std::string naslov, std::string tekst);

    // ---- the caller's radio group ----
    void postaviIzborPozivaoca(std::string naslov, std::vector<std::string> stavke, int izabrana = 0);
    const std::string& naslovIzbora() const { return naslovIzbora_; }
    const std::vector<std::string>& stavkeIzbora() const { return stavkeIzbora_; }
    int izbor() const { return izbor_; }
    void izaberi(int indeks); // an index outside the items is ignored

    // ---- "Razni parametri za izvještaj" ----
    std::string kontrolniBroj, regionalniCentar, referencaArhive, brojTelefona;
    bool povratPDV = false; // "želite povrat PDV-a ?"
    // A caller that asks its own values through this block retitles it and names the boxes it
    // shows, in the order of the four texts above; the others and the check box are hidden.
    std::string naslovRaznih = "Razni parametri za izvještaj";
    std::vector<std::string> natpisiRaznih;

    // ---- output ----
    IzborIspisa ispis;
    void nudiSamoWINprint() { ispis.nudiSamoWINprint(); }
    void nudiSamoDOSprint() { ispis.nudiSamoDOSprint(); }

  private:
    std::vector<StavkaListe> citajListu(const std::string& tabela, const std::string& kolona);

    db::Connection& konekcija_;
    IzvoriDijaloga izvori_;
    OtvaracPretrage otvarac_;
    Datum od_, do_;
    int odMjeseca_ = 1, doMjeseca_ = 1, godina_ = 2000;
    bool citavaGodina_ = false;
    VidljivostPerioda vidljivost_;
    std::vector<StavkaListe> vrsteDokumenta_, placanja_, partneri_;
    std::optional<int> vrstaDokumenta_, placanje_, partner_;
    std::string naslovIzbora_;
    std::vector<std::string> stavkeIzbora_;
    int izbor_ = -1;
};

// Day 1 and the last day of a month.
Datum prviDanMjeseca(int godina, int mjesec);
Datum zadnjiDanMjeseca(int godina, int mjesec);
bool ranije(const Datum& a, const Datum& b);

} // namespace velmora::catalogue
