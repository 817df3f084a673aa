#pragma once
// The KIF window "Ažuriranje KIF-a, retroaktivno": the documents of one KIF month of the
// business year, month by month, with the TOTAL box; the KIF fields of stored documents are
// corrected here, and retro invoices (a KIF line without items) are entered and deleted.

#include "catalogue/az_tab.h"
#include "core/db/data_set.h"
#include "documents/kif.h"
#include "documents/postavke_dokumenta.h"

#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace velmora {
class TDataModule1;
} // namespace velmora

namespace velmora::books {

// One row of the TOTAL box: invoice total with VAT, VAT and discount, to the cent.
struct UkupnoKIFa {
    double fi = 0, pdv = 0, pop = 0;
};

// One line of the filter editor: a field of the list and the value it must have; a value
// that starts with "%" is a pattern ("%207": the field ends with 207).
struct UslovFiltera {
    std::string polje;
    std::string vrijednost;
};

// The working month ("mjesecRada"): a value that is not a month 1..12 is replaced by the
// current calendar month, which is stored and answered.
int radniMjesec(TDataModule1& firma, int tekuciMjesec);

// "januar" .. "decembar"; empty outside 1..12.
std::string nazivMjeseca(int mjesec);

// The data set the window is built on; it lives before the window's base.
struct PodaciKIFa {
    explicit PodaciKIFa(db::Connection& konekcija) : lista(db::DataSet::table(konekcija, "dokument")) {}
    db::DataSet lista;
};

class TFormAzKIFretro : private PodaciKIFa, public catalogue::TFormAzTab {
  public:
    static constexpr const char* naslovProzora = "Ažuriranje KIF-a, retroaktivno";
    static constexpr const char* samoRetro = "Samo \"retro\" fakture možete brisati na ovaj način!";
    static constexpr const char* pitanjeUcitavanja = "OPREZ! Zaista želite zamijeniti postojeći KIF?";
    static constexpr const char* porukaDpdv =
        "Ovo polje može imati jednu od sljedećih vrijednosti:\r\n0, 1, 2, 3, 4, 5, 6, 7, 8, 9 ili 10";
    static constexpr const char* filterNijePostavljen = "nije postavljen";
    // How long a confirmation waits for another workstation that is giving out numbers.
    static constexpr int cekanjeNaBrojeveSekundi = 10;
    static constexpr const char* brojeviZauzeti =
        "Brojeve upravo dodjeljuje druga radna stanica.\r\nPokušajte ponovo.";
    int cekanjeNaBrojeve = cekanjeNaBrojeveSekundi;

    // `tekuciMjesec` stands in for the calendar month where the working month is not one.
    TFormAzKIFretro(TDataModule1& firma, Prompt& prompt, const documents::PostavkeDokumenta& postavke,
                    int tekuciMjesec);

    void FormShow() override;

    // ---- month navigation ----
    int godina() const { return godina_; }
    int mjesec() const { return mjesec_; }
    std::string natpisMjeseca() const; // "   mart 2026."
    bool prethodniOmogucen() const { return navigacija() && mjesec_ > 1; }
    bool sljedeciOmogucen() const { return navigacija() && mjesec_ < 12; }
    bool navigacija() const { return kontrole().mreza; }
    void prethodni(); // "<-prethodni"
    void sljedeci();  // "sljedeći->"

    // ---- the TOTAL box: current month, earlier months, all up to this month ----
    const std::array<UkupnoKIFa, 3>& ukupno() const { return ukupno_; }
    void RekalkTotal();

    // ---- entry ----
    void dodaj() override;
    void ispravi() override;
    bool potvrdi() override;
    void otkazi() override;
    bool brisi() override;
    void ucitajTabelu() override;
    std::string poljeZaFokus() const override { return fokus_; }
    // The fields of the invoice itself, closed while a stored document is corrected.
    const std::set<std::string>& zakljucanaPolja() const { return zakljucana_; }
    static const std::set<std::string>& poljaFakture();
    // The "dpdv" box only with "azurirajdpdv", the revenue basis only with
    // "azurirajPrihodeIRashode" (both "da" by default).
    std::set<std::string> skriveneKolone() const override { return skrivene_; }
    // The grid's context item "ukini filter".
    std::vector<catalogue::KomandaProzora> komande() override;
    // The VAT category is chosen by its name; the other captions are the document table's.
    std::vector<catalogue::OpisPolja> opisiPolja() const override;
    // The partner's boxes (id, name, short code) take Ctrl+F (the partner search) and Ctrl+N
    // (a new partner).
    bool poljePartnera(const std::string& kolona) const override;

    // Field rules while a row is added or corrected.
    void izlazIzUiznosa(); // uporez = the VAT contained in uiznos at 17 %
    void izlazIzDatuma();  // an empty kif_mjesec becomes the window's month
    bool izlazIzDpdv();    // false, after the message, for a code outside 0..10
    // The revenue basis split (goods, services, other) of the row's total: on entering the
    // goods box with automatic assignment, on leaving services or other without it.
    void ulazUUkBProba();
    void izlazIzUkBPusluge();
    // The partner of the row by its id ("partnerid"), its name ("partnerNaziv") or its short
    // code ("partnerId2"): the row takes its id; false, after a message, when none is found.
    bool izaberiPartnera(const std::string& polje, const std::string& vrijednost);
    // A tax ("porbroj") or identification number ("identbroj") typed in its box that differs
    // from the partner's is written into the partner's catalogue record.
    void izlazIzBrojaPartnera(const std::string& polje, const std::string& vrijednost);

    // ---- the user filter ----
    // "PRIMIJENI": only fields of the list are taken, named by the column or by its caption
    // in the grid, every value escaped; false, after a message, when a field is not one of
    // the list's or a number field gets no number. Lines without a field or a value are skipped.
    bool primijeniFilter(const std::vector<UslovFiltera>& uslovi);
    void ukiniFilter();    // "Ukini filter": only the invoice kind
    void ukiniFilterKIF(); // the context item "ukini filter": the KIF kinds
    const std::string& tekstFiltera() const { return tekstFiltera_; }
    // The filter as the user reads it: "Vrste dokumenata: Faktura, Reklamacija", and the
    // conditions of the user filter by their captions.
    const std::string& opisFiltera() const { return opisFiltera_; }

    // "ŠTAMPAJ": the list of the year under the filter as a PDF (report 2); false with a
    // message when there is nothing to print.
    bool stampajListu(const std::filesystem::path& izlaz, const std::string& danas);

    // Called under the number locks between reading the numbers and writing the row (tests
    // let a second workstation try to store there).
    std::function<void()> uBraviBrojeva;

  protected:
    void noviRed() override;
    bool provjeri() override;
    std::string tabelaPartnera() const override;

  private:
    void ucitaj();
    void postaviMjesec(int mjesec);
    std::string uslovMjeseca(const std::string& znak) const;
    int sljedeciBrojRetro();
    std::string brojRetro(int broj) const;
    void otkljucaj();
    void rasporedi(bool automatski);
    // "Vrsta dokumenta: Faktura" or "Vrste dokumenata: Faktura, Reklamacija" for a list of
    // checked kind ids such as "(1,5)".
    std::string opisVrsta(const std::string& vrste);

    TDataModule1& firma_;
    documents::PostavkeDokumenta postavke_;
    documents::KifVrste vrste_;
    int godina_ = 0;
    int mjesec_ = 1;
    int tekuciMjesec_ = 1;
    std::array<UkupnoKIFa, 3> ukupno_{};
    std::string datumZadnjeg_;
    std::string fokus_ = "datum";
    std::set<std::string> zakljucana_;
    std::set<std::string> skrivene_;
    std::string uslovFiltera_; // checked SQL condition of the user filter, or empty
    std::string tekstFiltera_;
    std::string opisFiltera_;
};

} // namespace velmora::books
