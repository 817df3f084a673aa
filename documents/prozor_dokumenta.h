#pragma once
// The document window's header side, apart from its toolkit: the five window states and
// what each enables, a new document and its defaults, the field rules, confirming and
// cancelling the header, correcting a stored document, storing and deleting. The open
// document lives in the working tables; storing replaces its rows in the company tables.

#include "documents/draft_registry.h"
#include "documents/kif.h"
#include "documents/kontrola_prozora.h"
#include "documents/linija_obavjestenja.h"
#include "documents/postavke_dokumenta.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velmora {
class Prompt;
class TDataModule1;
class TDMlokalni;
namespace db {
class Connection;
class DataSet;
} // namespace db
} // namespace velmora

namespace velmora::catalogue {
struct PostavkePretrage;
} // namespace velmora::catalogue

namespace velmora::documents {

// What the window shows and allows in the current state.
struct IzgledProzora {
    bool panelDokumenta = false;
    bool grupaZaglavlja = false;
    bool grupaStavki = false;
    bool grupaStavkiVidljiva = false;
    bool mrezaStavki = false;
    bool mrezaStavkiVidljiva = false;
    bool potvrdiZaglavlje = false, otkaziZaglavlje = false, ispraviZaglavlje = false;
    bool novaStavka = false, ispraviStavku = false, otkaziStavku = false, potvrdiStavku = false;
    bool iznosUNaturi = false;
    bool nabavnaVrijednost = false;                   // the purchase-price column and "NABAVNA VRIJEDNOST:"
    bool poljaGradjevinske = false;                   // "izvedeni radovi sa PDV" and "naplaćeno"
    KontrolaProzora fokus = KontrolaProzora::nijedna; // takes the focus on entering the state
};

class ProzorDokumenta {
  public:
    ProzorDokumenta(TDataModule1& firma, TDMlokalni& radna, Prompt& prompt);

    // primijeniPostavke: the document settings from the loaded application settings.
    void primijeniPostavke(const PostavkeDokumenta& postavke);
    const PostavkeDokumenta& postavke() const { return postavke_; }
    const KifVrste& kifVrste() const { return kifVrste_; }

    void setujKontroleZaEdit(StanjeProzora stanje);
    StanjeProzora stanje() const { return stanje_; }
    const IzgledProzora& izgled() const { return izgled_; }
    // The document menu commands that the current state enables.
    bool komandaOmogucena(const std::string& komanda) const;
    bool jeReklamacija() const { return jeReklamacija_; }
    const std::string& naslovPanela() const { return naslovPanela_; }
    // The page whose items the item buttons act on.
    void postaviAktivnuStranicu(bool artikli) { stranicaArtikala_ = artikli; }

    // The notice line of the window; the item side informs through it as well.
    LinijaObavjestenja& obavjestenja() { return obavjestenja_; }

    // Where the focus goes, asked once: the control of the state just entered, or the
    // field a rule sends it to (the field after the partner once a partner is chosen,
    // "potvrdi unos" after the payment kind). nijedna when it stays where it is.
    KontrolaProzora preuzmiFokus();
    // The header's editable fields in tab order: the kind, the date, the number, the
    // partner's code (only when partners are chosen by their alternative code), the
    // partner, the delivery place and date, the payment term and due date, the payment
    // kind, the remark, the KIF fields, the amount paid in kind (only when it is shown) and,
    // for a complaint, the number of the fiscal receipt it refunds.
    // Other header controls take no focus.
    std::vector<KontrolaProzora> poljaZaglavlja() const;
    // The field after `polje` in that order, or "potvrdi unos" after the last one.
    KontrolaProzora poljeNakon(KontrolaProzora polje) const;
    // Enter in the partner or the payment kind with `izbor` (the list's id, "" for none)
    // chosen: the header takes it (its rule runs when the field is left) and the answer
    // says whether Enter leaves the field, which it does only when it is not empty. An
    // empty payment kind opens its list instead.
    bool enterNapusta(KontrolaProzora polje, const std::string& izbor);

    // The working header row (current row of the working `dokument`) and the item sets.
    db::DataSet& zaglavlje();
    db::DataSet& zaglavljeFirme();

    // "Novi": a new working header with its defaults.
    void zapocniNoviDokument(); // Novi1Click
    // A header field left with the text its control holds (a date as typed, "13.12.2026" or
    // "13.12.26", a list's choice as its id, "" for none): the field takes the value and its
    // rule runs. A date or an amount that cannot be read is refused with a message naming the
    // field: false, and the field keeps its value. Nothing happens unless a header is being
    // entered.
    bool izlazIzPolja(KontrolaProzora polje, const std::string& tekst);
    // Field rules of the header, in tab order.
    void izlazIzVrsteDokumenta(); // KIF number, item entry variant
    void izlazIzDatuma();         // document number, KIF month
    void izlazIzPartnera();       // payment term, delivery places
    void izlazIzRoka();           // due date, default remark
    void izlazIzNacinaPlacanja(); // remark of a payment that is not a wire transfer
    // The partner search ("pretraživanje") or the partner catalogue returned `id`: it
    // becomes the header's partner (an empty id empties it), the partner rules run and the
    // focus goes on to the field after the partner, so the payment term and the due date
    // are still passed through. Without a partner the focus stays in the partner box.
    void partnerIzPretrage(const std::string& id);
    static constexpr const char* pocetniRokDana = "7"; // the term of a new document
    std::string rokDana = pocetniRokDana;              // the payment-term box ("ROK: … dana")

    // The partner's code box. With the global setting `partnerKoristiID2` ("Partnera biraj
    // preko alternativne šifre") it shows the partner's alternative code `id2` and choosing
    // by a typed code is allowed; otherwise it shows the id, which cannot be typed.
    void postaviPartneraPoId2(bool poId2) { partnerPoId2_ = poId2; }
    bool partnerPoId2() const { return partnerPoId2_; }
    std::string sifraPartnera();
    // A code typed into the box: the one partner whose `id2` it is becomes the header's
    // partner and the partner rules run (as when leaving the partner). An unknown code
    // leaves the partner as it was, after a message. Answers whether the partner was set.
    bool unesiSifruPartnera(const std::string& sifra);
    // The partner search opened from the code box: with alternative codes on the key
    // "Šifra (ID2)" with the box's text, otherwise as from the name box.
    catalogue::PostavkePretrage pretragaIzSifrePartnera(const std::string& tekst);
    const std::vector<std::string>& mjestaIsporuke() const { return mjestaIsporuke_; }

    // "potvrdi unos" (BitBtn4Click). A header filled with the mouse may not have left the
    // partner or the term: their rules run here for the values they have not run for, so
    // that the payment term, the due date and the remark are never left out.
    void potvrdiZaglavlje();
    void otkaziZaglavlje();  // "otkaži unos/ispravku" (BitBtn8Click)
    void ispraviZaglavlje(); // "ispravi osnovne podatke" (BitBtn5Click)
    // "Ispravi" for the document the list has made current in the company `dokument`.
    void ispraviDokument(int dokumentId); // Ispravi1Click
    // A document the list has just created in the working copy (reserved id, items copied,
    // totals recomputed): it is opened for browsing as a new document.
    void otvoriKreiraniDokument(int dokumentId);
    // When the invoice `fakturaId` is stored, in the same transaction, the delivery note
    // `otpremnicaId` becomes an invoiced delivery note (if it still is a delivery note).
    // Deleting or abandoning the invoice leaves the note as it was.
    void fakturisiOtpremnicuPriAzuriranju(int fakturaId, int otpremnicaId);
    db::Connection& radnaKonekcija();
    db::DataSet& radneStavke(); // the working `artdok`
    // "Skloni (ažuriraj)". Answers whether the document was stored and its working copy removed.
    bool skloniDokument(); // Auriraj1Click
    // Commits the working copy into the company tables in one transaction, with the stock
    // calculation linked to it when `osvjeziVeze`. The document and KIF numbers are checked
    // and written under a server lock per number sequence: a number another workstation
    // took since it was proposed gives way to the next free one, with a message. Answers
    // false (after a message) when the rows could not be written: the company tables keep
    // the previous version then, and the working copy stays. Before anything is written the
    // header totals are summed once from the working items and each checked against its
    // column; a total that does not fit refuses the store with the total named, and a value
    // the server would still clip while the rows are written fails the transaction. An invoice without a
    // fiscal receipt is stored after the reminder "UPOZORENJE: Niste štampali fiskalni isječak!", given only
    // when a fiscal device kind is set up and `podsjetnik` is true (not when it is stored to be printed as a
    // receipt). The receipt number the device gave the stored invoice is kept when the working copy has none
    // (it died before it learnt it).
    bool azurirajDokument(int dokumentId, bool osvjeziVeze = false, bool podsjetnik = true);
    // After a fiscal receipt: the receipt number of the stored document is taken into the
    // open document, so that storing it again keeps it.
    void preuzmiFiskalniBroj();
    // Before printing: a header or an item being entered or corrected is posted into the
    // working tables (a new header takes its id first), nothing more. False when the item's
    // amounts do not fit (after a message): it stays open.
    bool posaljiOtvoreno();
    void brisiPrikazaniDokument(); // "Briši" (Brii1Click)
    // Removes the working copy (and its registration as this workstation's open document).
    void brisiDokument(int dokumentId);

    // At start-up: a document of this company that this workstation left open (the program
    // or the machine died) is offered, one at a time: "yes" reopens it as it was, items
    // included, for browsing; "no" gives it up: its working copy goes and so does the
    // placeholder that reserved its id, unless a stored document stands there by now.
    // A placeholder of this workstation without any open document is removed silently.
    // Answers whether a document was reopened.
    bool ponudiNezavrseniDokument();
    // The workstation whose open documents these are (by default this machine and user).
    void postaviRadnuStanicu(const std::string& stanica) { radnaStanica_ = stanica; }

    // The item side: pending item rows are posted before storing (false: one was refused
    // after its message, and the store with it), the entry variant follows
    // the document kind, and the item panel is cleared for every state the header enters.
    void postaviObradjivacaStavki(std::function<bool()> posaljiOtvoreneStavke, std::function<void()> varUnosa,
                                  std::function<void(StanjeProzora)> kontroleZaStanje) {
        posaljiOtvoreneStavke_ = std::move(posaljiOtvoreneStavke);
        varUnosa_ = std::move(varUnosa);
        kontroleZaStanje_ = std::move(kontroleZaStanje);
    }
    // Runs the stock link refresh and delete; given by whoever knows the stock database. The
    // refresh runs inside the store's transaction on the company connection, shows its
    // messages through the prompt it is given and answers whether it succeeded.
    void postaviVezeSaSkladistem(std::function<bool(int, Prompt&)> osvjezi, std::function<void(int)> brisi) {
        osvjeziVeze_ = std::move(osvjezi);
        brisiVeze_ = std::move(brisi);
    }
    // Rows of the caller's own that are committed with the document or not at all (the
    // reference of a script's document): `upisi` runs with the document's id on the company
    // connection inside the store's transaction, just before the commit; a DbError from it
    // fails the store as any other.
    void postaviUpisUzDokument(std::function<void(int)> upisi) { upisUzDokument_ = std::move(upisi); }

  private:
    void rezervisiId();
    void odbaciNezavrseni(int dokumentId, bool novi);
    void oslobodiRezervaciju();
    void otvoriRadnuKopiju(int dokumentId);
    void preuzmiRokIzZaglavlja();
    std::string vrijednostiRoka();
    std::string opisNezavrsenog(int dokumentId);
    DraftRegistry nacrti();
    void dodijeliBrojDokumenta();
    std::string uslovNizaBrojeva(int vdokid) const;
    int sljedeciBrojDokumenta(int vdokid) const;
    std::string getDefaultSablon();
    std::vector<std::string> imenaBravaBrojeva();
    void provjeriBrojeve(Prompt& poruke);
    void upisiUBazuFirme(int dokumentId, bool osvjeziVeze, Prompt& poruke);
    bool ukupnoPremaStavkama(int dokumentId);
    void suziStavkeNaDokument(int dokumentId);
    void otvoriPonovo();
    int idZaglavlja();
    bool kopirajStavke(db::Connection& izvor, const std::string& izvorBaza, db::Connection& cilj,
                       const std::string& tabela, int dokumentId);

    TDataModule1& firma_;
    TDMlokalni& radna_;
    Prompt& prompt_;
    LinijaObavjestenja obavjestenja_{prompt_};
    PostavkeDokumenta postavke_;
    KifVrste kifVrste_;
    StanjeProzora stanje_ = StanjeProzora::nista;
    IzgledProzora izgled_;
    KontrolaProzora fokus_ = KontrolaProzora::nijedna; // asked for and not yet taken
    bool jeReklamacija_ = false;
    bool vrstaReklamacije_ = false; // the header's kind is the complaint
    bool noviDokument_ = false;
    bool stranicaArtikala_ = true;
    bool partnerPoId2_ = false;
    std::string naslovPanela_;
    std::string radnaStanica_;
    std::vector<std::string> mjestaIsporuke_;
    // The partner the partner rule last ran for, and the term and date (vrijednostiRoka) the
    // due date was last computed or typed for.
    std::string partnerPravila_;
    std::string rokPravila_;
    std::function<bool()> posaljiOtvoreneStavke_;
    std::function<void()> varUnosa_;
    std::function<void(StanjeProzora)> kontroleZaStanje_;
    std::function<bool(int, Prompt&)> osvjeziVeze_;
    std::function<void(int)> brisiVeze_;
    std::function<void(int)> upisUzDokument_;
    std::map<int, int> otpremniceZaFakturisanje_; // invoice id -> delivery note id
};

// The reference number within a document number: "15/24" and "AB/15/24" give "15"; a
// number without "/" (or whose result would be empty) is returned whole.
std::string IzdvojiBrojRN(const std::string& brojDokumenta);

// Deletes a document from the three tables that hold it in one database (the company's or
// the working one): its header, its article lines and its service lines.
void brisiTabeleDokumenta(db::Connection& baza, int dokumentId);

} // namespace velmora::documents
