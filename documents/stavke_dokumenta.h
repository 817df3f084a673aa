#pragma once
// The item side of the document window apart from its toolkit: article and service items
// of the open document entered, corrected, confirmed, deleted and reversed; an article's
// price, discount, purchase price and stock taken over; the partner's special conditions;
// the service period; and the document totals and revenue split after every change, kept
// from the change alone (documents/zbirovi_dokumenta.h). An item whose amounts its columns
// cannot hold, or that would carry a document total past its column, is refused with the
// field named and nothing is written.
//
// The open document is the working copy. Its header is the current row of the working
// `dokument`, read through the header's looked-up `partnerPopust` and `vdokUI`; its items
// are the working `artdok` and `usldok`, which the header logic filters to it. The view
// binds the item fields to the current item row (the catalogue columns are looked up on
// it: nazivArtikla, cijenaBP, stopaPDV, asortOpis, ...) and calls the event of each field.

#include "catalogue/az_tab.h"
#include "catalogue/pretraga.h"
#include "core/db/result_set.h"
#include "core/db/value.h"
#include "documents/brojevi_stavke.h"
#include "documents/kontrola_prozora.h"
#include "documents/zbirovi_dokumenta.h"

#include <functional>
#include <optional>
#include <string>

namespace velmora {
class Prompt;
class TDataModule1;
class TDMlokalni;
namespace db {
class DataSet;
}
} // namespace velmora

namespace velmora::documents {

struct PostavkeDokumenta;
struct VezeSaSkladistem;

enum class StranicaStavki { artikli, usluge };

// The partner's special conditions for an article (`parart`) as their box shows them;
// an empty column stays empty.
struct UsloviKupca {
    db::Value rabat, cijenaBP, cijena;
};

// The stock line of the item panel; `bezZalihe` (wholesale stock not above 0) paints it
// in the warning colour.
struct StatusStanja {
    std::string tekst;
    bool bezZalihe = false;
};

// The captions of the article fields; the milk buy-out variant shows the fat units and
// relabels the rest.
struct NatpisiArtikla {
    bool masjedVidljivo = false;
    std::string masjed = "masnaJedinica";
    std::string brojPaketa = "broj paketa";
    std::string kolicina = "količina";
    std::string cijena = "cijena bez PDV";
};

// The caption of an item field ("količina", "cijena bez PDV", "iznos").
std::string natpisPoljaStavke(const std::string& kolona);

class StavkeDokumenta {
  public:
    static constexpr const char* naslovUslova = " ZA OVAJ ARTIKAL I KUPCA VRIJEDE SLJEDEĆI USLOVI:";

    // `setujKontroleZaEdit` is the window's state change (to an item entry or to browsing);
    // `osvjeziZaglavlje` re-reads the header after its totals changed.
    StavkeDokumenta(TDataModule1& firma, TDMlokalni& radna, const PostavkeDokumenta& postavke,
                    int poslovnaGodina, Prompt& prompt,
                    std::function<void(StanjeProzora)> setujKontroleZaEdit,
                    std::function<void()> osvjeziZaglavlje);

    db::DataSet& artikli(); // the working `artdok`
    db::DataSet& usluge();  // the working `usldok`

    // Article page. After "nova stavka" the view focuses the search box with its "*" selected.
    void novaStavkaArtikla();    // "nova stavka" (BitBtn3Click)
    void ispraviStavkuArtikla(); // "ispravi stavku" (BitBtn6Click)
    // "potvrdi unos" (BitBtn2Click); false when the item stays open: it has no article, or an
    // amount does not fit its column or the document total it would give (after a message).
    bool potvrdiStavkuArtikla();
    void otkaziStavkuArtikla(); // "otkaži unos/ispravku" (BitBtn7Click)
    // The article chosen by its id (the search's choice); the search box shows it.
    void izaberiArtikal(int id);
    // The id the search or the article catalogue returned: the item's article is emptied
    // and set to it, and an article is then taken over as when its id is left. An empty id
    // (no row) leaves the item without an article.
    void postaviArtikal(const std::string& id);
    // "dodaj novi artikal": the article catalogue opened in pick mode with a new row; when
    // it closes with OK, its new article becomes the item's. False when no item is being
    // entered or the catalogue was closed another way.
    bool dodajNoviArtikal(const catalogue::OtvaracKataloga& otvori);

    // Entering the package count takes the chosen article over. False when none is
    // chosen: the focus goes back to the search box.
    bool ulazUBrojPaketa();
    void izlazIzIdArtikla();
    void izlazIzNazivaArtikla();
    void izlazIzBarkodaArtikla();
    void izlazIzKatBrojaArtikla();
    void izlazIzMasneJedinice();
    // The discount fields, editable when `otvorenPopust` is on.
    void izlazIzPopusta();
    void izlazIzPostotkaPopusta();

    // Fields of both pages. Leaving the quantity or the price computes the line.
    void izlazIzBrojaPaketa(StranicaStavki stranica);
    void izlazIzKolicineIliCijene(StranicaStavki stranica);
    // An item field left with the text its box holds (numbers as "3,5" or "1.234,56", the
    // service period's dates as "13.12.2026" or "13.12.26"): the column takes the value and
    // its rule runs. A number or a date that cannot be read, or more decimals than the column
    // keeps, is refused with a message naming the field: false, and the item keeps its value.
    // Nothing happens unless an item of that page is being entered.
    bool izlazIzPolja(StranicaStavki stranica, const std::string& kolona, const std::string& tekst);
    // The code box left without the catalogue look-up: a whole number chooses the article
    // or the service by its id; any other text is left alone.
    void izlazIzSifre(StranicaStavki stranica, const std::string& tekst);

    // Service page. After "nova stavka" and "ispravi stavku" the view focuses the service name.
    void novaStavkaUsluge();    // BitBtn3UClick
    void ispraviStavkuUsluge(); // BitBtn6UClick
    bool potvrdiStavkuUsluge(); // "potvrdi unos" (BitBtn2UClick), as potvrdiStavkuArtikla
    void otkaziStavkuUsluge();  // BitBtn7UClick
    void izaberiUslugu(int id);
    // The service returned by the search or the service catalogue, as postaviArtikal.
    void postaviUslugu(const std::string& id);
    // "traži uslugu", Ctrl+F on the service controls: the search over the company's services,
    // starting with the item's service name; nothing unless a service item is entered. The
    // id the search returns goes to postaviUslugu.
    std::optional<catalogue::PostavkePretrage> pretragaUsluge();
    // "dodaj novu uslugu", Ctrl+N while a service item is entered: as dodajNoviArtikal.
    bool dodajNovuUslugu(const catalogue::OtvaracKataloga& otvori);
    // A service chosen by its name or barcode: the "za period" box, the discount rule and,
    // when the item's service is another than the one whose price it holds, the catalogue
    // price (the line is then computed). A price the user typed afterwards stays.
    void izlazIzNazivaIliBarkodaUsluge();
    // Leaving "izvedeni radovi sa PDV" or "naplaćeno" (construction firms).
    void rekalkStavkaU();
    // The button of the "za period" box: the earlier billings, or nothing after the
    // message that there are none. The focus then goes to `datumOd`.
    std::optional<db::ResultSet> ranijeNaplateUsluge(); // BBinfoUPClick

    void brisiStavku(StranicaStavki aktivna); // briistavku1Click
    void stornirajStavku();                   // stornirajstavku1Click

    // After the document kind was left: the milk buy-out variant or the standard fields.
    void varUnosa();
    // Posts a pending article or service row as it is (before the document is stored), with
    // the totals it gives; false when its amounts do not fit (after a message): it stays open.
    bool posaljiOtvoreneStavke();
    // What the item panel clears when the window enters a state; the item operations
    // call it themselves, the header logic for the states it enters.
    void kontroleZaStanje(StanjeProzora stanje);

    int nacinPretrage() const { return nacinPretrage_; } // 0 id, 1 kat_br, 2 barkod, 3 naziv
    // The radio group "bira se": a chosen article is shown by its value in the new mode.
    void promijeniNacinPretrage(int nacin);
    const std::string& tekstPretrage() const { return tekstPretrage_; }
    const std::string& statusCijene() const { return statusCijene_; }
    const StatusStanja& statusStanja() const { return statusStanja_; }
    bool zadnjaNabavkaVidljiva() const { return zadnjaNabavka_; }
    const std::string& marza() const { return marza_; } // "% marže" of the "zadnja nabavka" box
    // The special-condition box, shown when it holds conditions.
    const std::optional<UsloviKupca>& uslovi() const { return uslovi_; }
    bool periodVidljiv() const { return periodVidljiv_; } // the "za period" box
    const NatpisiArtikla& natpisi() const { return natpisi_; }

  private:
    db::DataSet& zaglavlje();
    VezeSaSkladistem veze();
    int artikal();
    void stanje(StanjeProzora novo);

    void preuzmiDoPretrage();
    void provjeriNabavke();
    void preuzmiCijenu(int pravilo, double specijalnaCijenaBP = 0);
    int praviloCijene() const;
    void primijeniPopust(db::DataSet& stavka);
    void rekalkMarza();
    void prikaziStanje();
    void prikaziUPretrazi();
    std::optional<UsloviKupca> specijalneVeze();
    void cijenaIPopust(const std::optional<UsloviKupca>& uslovi);
    void rekalkStavka(db::DataSet& stavka);
    void predloziPeriodUsluge();
    void preuzmiCijenuUsluge();
    bool potvrdi(db::DataSet& stavka, const char* stavkaKataloga, const std::vector<DecimaleKolone>& kolone);
    bool upisi(db::DataSet& stavka, const std::vector<DecimaleKolone>& kolone);
    const ZbiroviStavki& zbirovi();
    std::optional<UkupnoDokumenta> ukupnoSa(const ZbiroviStavki& zbirovi);
    void postaviUkupno(const ZbiroviStavki& zbirovi, const UkupnoDokumenta& ukupno);

    TDataModule1& firma_;
    TDMlokalni& radna_;
    const PostavkeDokumenta& postavke_;
    int poslovnaGodina_;
    Prompt& prompt_;
    std::function<void(StanjeProzora)> setujKontroleZaEdit_;
    std::function<void()> osvjeziZaglavlje_;

    int nacinPretrage_ = 0;
    std::string tekstPretrage_;
    std::string statusCijene_;
    StatusStanja statusStanja_;
    bool zadnjaNabavka_ = false;
    std::string marza_;
    std::optional<UsloviKupca> uslovi_;
    bool periodVidljiv_ = false;
    std::int64_t cijenaUslugeZa_ = 0; // the service whose catalogue price the item holds
    NatpisiArtikla natpisi_;
    // The sums of the open document's items and the document they are of; read once when
    // another document is open or the window has left it.
    std::optional<ZbiroviStavki> zbirovi_;
    std::string zbiroviZa_;
};

} // namespace velmora::documents
