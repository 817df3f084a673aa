#pragma once
// What the two windows of the books of incoming invoices (domestic and import) share: the
// book's year and month with the month navigation, the list restricted to them, the TOTAL
// box, the running number both books share (checked again under a server lock when a new
// row is stored), the supplier pickers, the addendum code check, and the question before the
// book is replaced from a table file.

#include "catalogue/az_tab.h"
#include "catalogue/dijalog_perioda.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora {
class TDistributerParametara;
} // namespace velmora

namespace velmora::books {

// One row of the TOTAL box: the months it covers ("=", "<", "<=") and its sums in cents.
struct RedTotala {
    std::string mjeseci;
    std::vector<std::int64_t> iznosi;
};

// What a KUF window reads besides its table.
struct OkolinaKUFa {
    TDistributerParametara* distributer = nullptr; // the settings; none in some tests
    std::string tabelaPartnera = "partner";        // the company's or the shared partner table
};

// The supplier of the row, as the window shows him beside the row.
struct DobavljacKUFa {
    std::string naziv, identbroj, porbroj, id2, dobKuf;
};

class TFormAzKUF : public catalogue::TFormAzTab {
  public:
    static constexpr const char* pitanjeUcitavanja =
        "OPREZ - ako ovo uradite povratka na sadašnje podatke nema! Zaista želite zamijeniti postojeći KUF?";
    static constexpr const char* porukaDpdv = "Ovo polje može imati jednu od sljedećih vrijednosti:";

    // The book's year and month (set by the menu action before the window is shown).
    void postaviPeriod(int godina, int mjesec);
    int godina() const { return godina_; }
    int mjesec() const { return mjesec_; }
    // "   mart 2026."
    std::string natpisMjeseca() const;

    void FormShow() override;
    void dodaj() override;
    void ispravi() override;
    bool potvrdi() override;
    void otkazi() override;
    void kopiraj() override;
    void ucitajTabelu() override;
    void zatvori() override;
    bool izlazIzPolja(const std::string& kolona) override;
    std::vector<catalogue::KomandaProzora> komande() override;
    std::vector<catalogue::OpisPolja> opisiPolja() const override;
    std::set<std::string> skriveneKolone() const override;

    // "<-prethodni", "sljedeći->": the month within 1 to 12, stored as the working month.
    void prethodni();
    void sljedeci();
    bool prethodniOmogucen() const;
    bool sljedeciOmogucen() const;
    // "ukini filter": every row of the book, of every year and month.
    void ukiniFilter();
    // "UV. KUF" / " KUF": the window closes with a mark and the other book opens.
    bool prelazakOmogucen() const { return kontrole().mreza; }
    void predjiNaDrugiKUF() { prelazak_ = true; }
    bool prelazak() const { return prelazak_; }

    // The TOTAL box: the window's month, the months before it and both together.
    void RekalkTotal();
    const std::vector<RedTotala>& total() const { return total_; }
    virtual std::vector<std::string> natpisiTotala() const = 0;
    // An amount in cents as the box shows it: two decimals and a decimal comma ("1404,00").
    static std::string iznos(std::int64_t centi);

    // "može se odbiti porez ?", shown while a row is added or corrected.
    bool odbitiPorez() const { return odbiti_; }
    virtual void postaviOdbitiPorez(bool odbiti) = 0;
    // Whether the addendum code box and the posting box are shown (settings "azurirajdpdv",
    // "azurirajPrihodeIRashode").
    bool prikaziDpdv() const { return prikaziDpdv_; }
    bool prikaziKontiranje() const { return prikaziKontiranje_; }

    // The supplier's box takes Ctrl+F (the partner search) and Ctrl+N (a new partner).
    bool poljePartnera(const std::string& kolona) const override { return kolona == "partnerid"; }
    DobavljacKUFa dobavljac();
    // The supplier's tax or identification number typed beside the row: a value that differs
    // from the stored one is written into the supplier's partner record.
    void promijeniBrojDobavljaca(const std::string& kolona, const std::string& vrijednost);

    // A double click or Enter in the list: the shown row becomes the chosen one and the window
    // closes with OK, so the window also serves as a picker. False (the window stays) while a
    // row is entered or when the list is empty.
    bool izaberiRed();
    // The number (rbr) of the row chosen so, or nothing.
    std::optional<int> izabraniBroj() const { return izabraniBroj_; }

    // "štampaj KUF": the book's print (printKUF, printUKUF), given by whoever opened the window;
    // the item is offered once it is given.
    void postaviStampu(std::function<void()> stampa) { stampa_ = std::move(stampa); }

    // For tests of two workstations: runs while the numbering lock is held, after the number
    // of a new row has been checked and before the row is stored.
    void postaviKukuBroja(std::function<void()> kuka) { kukaBroja_ = std::move(kuka); }

  protected:
    TFormAzKUF(db::DataSet& podaci, db::Connection& konekcija, Prompt& prompt, std::string naslov,
               OkolinaKUFa okolina);

    // The book's table, "kuf" or "ukuf".
    virtual std::string tabelaKnjige() const = 0;
    // The head of the totals query, up to and including "from ".
    virtual std::string glavaUpitaTotala() const = 0;
    virtual std::vector<int> dozvoljeniDpdv() const = 0;
    virtual std::string tekstDozvoljenihDpdv() const = 0;
    // The window's own defaults of a new row (amounts 0 and the like).
    virtual void noviRedKUFa() = 0;
    // The window's own rules for a field left; false keeps the focus there.
    virtual bool izlazIzPoljaKUFa(const std::string& kolona) = 0;
    // After a row has been put into edit: the window reads its check boxes from it.
    virtual void procitajRed() = 0;

    bool provjeri() override;
    void noviRed() override;

    // A stored amount rounded to cents, and an amount in cents written into the row.
    std::int64_t centi(const std::string& kolona) const;
    void upisi(const std::string& kolona, std::int64_t centi);
    // 17 % of a base in cents, rounded to the cent.
    static std::int64_t pdv(std::int64_t osnovicaCenti);
    std::string tabelaPartnera() const override { return okolina_.tabelaPartnera; }

    bool odbiti_ = true;

  private:
    void procitajPostavke();
    void postaviBrojNovogReda();
    void primijeniPeriod();

    OkolinaKUFa okolina_;
    int godina_ = 0;
    int mjesec_ = 0;
    bool filtrirano_ = true;
    bool prelazak_ = false;
    bool prikaziDpdv_ = true;
    bool prikaziKontiranje_ = true;
    db::Value datumFakture_;
    std::vector<RedTotala> total_;
    std::function<void()> kukaBroja_;
    std::function<void()> stampa_;
    std::optional<int> izabraniBroj_;
};

// The working month for the KUF windows: the setting "mjesecRada"; when that is not a month
// number, the current month is stored into it and used.
int mjesecRadaKUFa(TDistributerParametara& distributer);

} // namespace velmora::books
