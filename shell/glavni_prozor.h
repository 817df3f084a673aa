#pragma once
// The main window as a plain class: the start-up sequence, the idle shell around the
// document window, its titles, menus, pop-up commands, shortcuts and closing rules.

#include "core/firma.h"
#include "core/global_settings.h"
#include "core/parameter_store.h"
#include "documents/kontrola_prozora.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora {
class Prompt;
class TDataModule1;
class TDM_firma;
class TDMlokalni;
namespace reports {
class TMyRep;
}
namespace reports {
class IzborIzgleda;
}
} // namespace velmora

namespace velmora::admin {
struct BazaZaPretvaranje;
} // namespace velmora::admin

namespace velmora::books {
class TFormAzKUF;
enum class KnjigaKUFa;
class TFormAzKIFretro;
class TFdPdv;
struct KljuceviKnjige;
struct OpisKnjige;
} // namespace velmora::books

namespace velmora::catalogue {
class DijalogPerioda;
class TFPretraga;
class TFormAzTab;
} // namespace velmora::catalogue

namespace velmora::fiscal {
class PorukaSaTajmautom;
} // namespace velmora::fiscal

namespace velmora::documents {
class ProzorDokumenta;
class StavkeDokumenta;
class ListaDokumenata;
class OtvoreneStavke;
} // namespace velmora::documents

namespace velmora::shell {

class TFormIzborFirme;
class TFpostavkeFAKT;

inline constexpr const char* imeAplikacije = "Velmora";
inline constexpr const char* naslovAplikacije = "KIF, KUF, akcizne markice... verzija:19.4.22.1";

struct StavkaMenija {
    std::string meni;
    std::string komanda;
    bool vidljiva = true;
    bool omogucena = false;
    // The key that runs the command, as the menu shows it ("Ctrl+N"); empty for none.
    std::string precica = {};
};

// Asks for a folder, offering the one given; nothing when the user gives up.
using IzborFoldera = std::function<std::optional<std::filesystem::path>(const std::filesystem::path&)>;

// Keys the main window reacts to before any control sees them.
enum class Tipka { Esc, AltA, CtrlN, CtrlP, CtrlT, CtrlF9, CtrlF, Enter, Ostalo };

class TForm1 {
  public:
    TForm1(TDataModule1& dm1, TDM_firma& dmFirma, TDMlokalni& dmLokalni, Prompt& prompt);
    ~TForm1();

    // The command line without the program name: two or more arguments preselect the
    // company and year ("0" "0": the last restored archive).
    void registrujParametre(const std::vector<std::string>& argumenti);

    // The start-up sequence. `prikaziIzbor` shows the selection window modally and answers
    // whether it was confirmed. Answers false when the application must end; the reason
    // has been shown through the prompt where there is one.
    bool FormCreate(const std::function<bool(TFormIzborFirme&)>& prikaziIzbor);
    bool startPrekinut() const { return startPrekinut_; }

    std::string naslov() const;
    // Loads the settings and idles; the first activation also offers a document this
    // workstation left unfinished (see ProzorDokumenta::ponudiNezavrseniDokument).
    void FormActivate();
    // For programs without a person at the screen (velmora-cli): nothing is offered on a
    // question nobody reads. Such a program keeps its documents under a workstation name of
    // its own and gives up its own unfinished ones itself.
    void neNudiNezavrsene() { nezavrseniPonudjeni_ = true; }
    // False (with the message) while a document is open.
    bool FormCloseQuery();
    void FormClose();
    // Answers whether the key was consumed.
    bool FormShortCut(Tipka tipka);

    // "Pregledaj": a header or item being edited is posted, the layout of the document's
    // kind is found (offered through `izbor` when the kind lists several), and only then is
    // the open document stored and printed into "my_preview.pdf", then opened. A kind
    // without a layout says so and nothing else happens. Before the first print of the run,
    // a company whose seller details are not all written gets a notice saying which and
    // where to write them; printing goes on. False when nothing was printed.
    bool pregledaj(reports::IzborIzgleda& izbor); // Pregledaj1Click

    // "Štampaj fiskalni isječak": only an invoice or a complaint, and an invoice only once;
    // the open document is stored first (without the reminder of a missing receipt), then
    // sent as a receipt to the company's fiscal device (its kind from `fiskalnaVarijanta`),
    // waiting in `cekanje`; the operator login goes first once a run when the settings ask
    // for it. The receipt number is taken into the open document. True when the device
    // confirmed the receipt. (tampajfiskalniisjeak1Click)
    bool stampajFiskalniIsjecak(fiscal::PorukaSaTajmautom& cekanje);
    // A fiscal device kind is chosen, so the receipt and the report buttons can be used.
    bool imaFiskalniUredjaj() const;

    // "Ispravi": the list of stored documents, shown modally by `prikazi`. OK opens the
    // chosen document for correction; a complaint or an invoice created from the list is
    // left open in the document window. Answers whether a document is open afterwards.
    // (Ispravi1Click)
    bool ispraviIzListe(const std::function<void(documents::ListaDokumenata&)>& prikazi,
                        reports::IzborIzgleda& izbor);
    // "Štampaj" of the list: the stored document in the layout of its kind, as stored,
    // into "my_preview.pdf" in the data folder, then opened.
    bool stampajAzuriraniDokument(int dokumentId, reports::IzborIzgleda& izbor);

    // "Dokumenti za period": the query dialog (`prikaziDijalog` shows it modally and answers
    // whether it closed with OK; `otvarac` opens its partner search). With "ispis u PDF
    // formatu" the list is written to "dokumenti_za_period.pdf" in the data folder and opened;
    // otherwise `pregledaj` shows its pages and prints them. Answers whether it was printed.
    // (Fakturezaperiod1Click)
    bool dokumentiZaPeriod(const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                           const std::function<bool(catalogue::TFPretraga&)>& otvarac,
                           const std::function<bool(reports::TMyRep&)>& pregledaj);
    // "KIF v.1" (one month) and "KIF" (a range of months): the period dialog, shown modally by
    // `prikaziDijalog`. With "ispis u PDF formatu" the book is written to "kif.pdf" in the
    // data folder and opened (several months with monthly sections and the recapitulation);
    // otherwise `pregledaj` shows the pages of the whole range and prints them.
    // (KIF1Click)
    bool pregledKIFv1(const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                      const std::function<bool(reports::TMyRep&)>& pregledaj);
    // (KIFv21Click)
    bool pregledKIF(const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                    const std::function<bool(reports::TMyRep&)>& pregledaj);
    // "KIF po mjesecima": the year by months into "kif_po_mjesecima.pdf", opened.
    // (KIFpomjesecima1Click)
    bool pregledKIFpoMjesecima();
    // "KUF" and "KUF - uvoz" (a range of months), also "štampaj KUF" of the book's window: the
    // period dialog in its month-range mode, shown modally by `prikaziDijalog`. With "ispis u
    // PDF formatu" the book is written to "kuf.pdf" or "ukuf.pdf" in the data folder and opened
    // (several months with monthly sections and the recapitulation); otherwise `pregledaj`
    // shows the pages of the whole range and prints them. (printKUF, printUKUF)
    bool pregledKUF(books::KnjigaKUFa knjiga,
                    const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                    const std::function<bool(reports::TMyRep&)>& pregledaj);
    // "KUF po mjesecima", "KUF - uvoz po mjesecima": the year by months into
    // "kuf_po_mjesecima.pdf" or "ukuf_po_mjesecima.pdf", opened.
    // (KUFpomjesecima1Click, KUFuvozpomjesecima1Click)
    bool pregledKUFpoMjesecima(books::KnjigaKUFa knjiga);
    // "Ažuriranje KIF-a": the KIF window, shown modally by `prikazi`.
    // (RetroaktivnoauriranjeKIFa1Click)
    void azuriranjeKIFa(const std::function<void(books::TFormAzKIFretro&)>& prikazi);
    // The keys every book print takes: the company's name, the business year, the KIF kinds.
    books::KljuceviKnjige kljuceviKnjige() const;
    // The working month of the books ("mjesecRada", kept to a month).
    int radniMjesec();

    // "Otvorene stavke": the open-items window, shown modally by `prikazi`.
    void prikaziOtvoreneStavke(
        const std::function<void(documents::OtvoreneStavke&)>& prikazi); // Otvorenestavke1Click
    // The statement of open items for the window's current row, into
    // "saldo_otvorenih_stavki.pdf" in the data folder, then opened. False when nothing was
    // printed (no row, or after a message).
    bool stampajIOS(const documents::OtvoreneStavke& stavke);

    // "Ažuriranje KUF-a - DOMAĆE TRŽIŠTE", "Ažuriranje KUF-a - UVOZ": the book's window for the
    // business year and the working month, shown modally by `prikazi`, and the other book's
    // window after it while the user switches between them.
    void otvoriKUF(books::KnjigaKUFa knjiga,
                   const std::function<void(books::TFormAzKUF&)>& prikazi); // AuriranjeKUFa1Click
    // "Narudžbe/ulaz akciznih markica": the register of excise stamps, shown modally by `prikazi`.
    void narudzbeAkciznihMarkica(
        const std::function<void(catalogue::TFormAzTab&)>& prikazi); // Narudbeulazakciznihmarkica1Click

    // "PDV prijava": the period dialog asking the month and the report parameters (shown
    // modally by `prikaziDijalog`, true on OK), which are stored; the return of that month is
    // computed and, with "ispis u PDF formatu", written to "pdv_prijava.pdf" in the data folder
    // and opened, otherwise `pregledaj` shows and prints it. A month that is not 1 to 12 or a
    // computation that fails is said and nothing is printed. (PDVprijava1Click)
    bool pdvPrijava(const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                    const std::function<bool(reports::TMyRep&)>& pregledaj);
    // "Dodatak uz PDV prijavu": the supplement window on the working month, shown modally by
    // `prikazi`. (DodatakuzPDVprijavu1Click)
    void dodatakUzPDVprijavu(const std::function<void(books::TFdPdv&)>& prikazi);
    // "e-Isporuke / e-Nabavke": the period dialog asks the month (the working month first;
    // shown modally by `prikaziDijalog`, true on OK), then `izborFoldera` the folder, offered
    // the one written to last (else the data folder); no folder cancels. Both files of the month
    // are written there as `velmora-cli vat export` writes them and the message names each with
    // its full path; the folder is remembered. A month that is not 1 to 12, a company without
    // its 12-digit PDV number or a folder that cannot be written is said, and nothing is
    // answered. Answers the files written.
    std::vector<std::filesystem::path>
    evidencijePDV(const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                  const IzborFoldera& izborFoldera);

    // "Stanje akciznih markica": the query dialog (shown modally by `prikaziDijalog`, true on
    // OK) for the range of invoice numbers; with "ispis u PDF formatu" the print is written to
    // "stanje_akciznih_markica.pdf" in the data folder and opened, otherwise `pregledaj` shows
    // and prints it. A range that is no pair of numbers is told and nothing is printed.
    // (Stanjeakciznihmarkica1Click)
    bool stanjeAkciznihMarkica(const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                               const std::function<bool(reports::TMyRep&)>& pregledaj);

    // Pop-up menu commands.
    void nekiParametriStanja();
    void osvjeziPodatke();
    void izborFajlaLogotipa(const std::string& putanja);
    // "postavke aplikacije", open with or without a document: the settings loaded into the
    // window, those an open document keeps held back.
    void ucitajPostavkeAplikacije(TFpostavkeFAKT& prozor);
    // After "OK, snimi" in the application settings window: the settings apply at once, to
    // an open document as well (its item page stays the one its user is on).
    void postavkeSnimljene();

    // The document window's logic; exists once the start has opened the tables.
    documents::ProzorDokumenta& dokument() { return *dokument_; }
    documents::StavkeDokumenta& stavke() { return *stavke_; }
    // The item page the user works on: articles or services.
    void postaviAktivnuStranicu(bool artikli);
    bool stranicaArtikala() const { return stranicaArtikala_; }
    // The document window's state change, with the menus that follow it.
    void setujKontroleZaEdit(documents::StanjeProzora stanje);
    // After a document command: the state the document window is in decides the menus.
    void dokumentPromijenjen();

    const TFirma& firma() const { return firma_; }
    TFirma& firma() { return firma_; } // the company details window updates its type and patterns
    GlobalnePostavke& globalnePostavke() { return globalne_; }
    TDistributerParametara& distributer() { return *distributer_; }
    documents::StanjeProzora stanje() const { return stanje_; }
    bool dokumentPanelPrikazan() const;
    bool arhivskiPanelPrikazan() const { return firma_.arhivski; }
    const std::string& putDoLoga() const { return putDoLoga_; }
    // The company settings as last loaded (id -> value).
    const std::map<std::string, std::string>& postavke() const { return postavke_; }
    const std::vector<StavkaMenija>& meni() const { return meni_; }
    const StavkaMenija* stavka(const std::string& komanda) const;
    // Item pages shown for the document content setting, the first one active.
    std::vector<std::string> straniceStavki() const;

  private:
    // A book for a range of months, as "KIF" and "KUF" print it: to `imePdfa` in the data
    // folder, or to `pregledaj`.
    bool pregledKnjige(const books::OpisKnjige& knjiga, const std::string& imePdfa,
                       const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                       const std::function<bool(reports::TMyRep&)>& pregledaj);
    // The period dialog on the business year and today, searching partners through `otvarac`.
    catalogue::DijalogPerioda
    dijalogPerioda(const std::function<bool(catalogue::TFPretraga&)>& otvarac) const;

    // The layouts of this program's prints that the company, created by an older one, lacks.
    void dodajNoveIzvjestaje();
    bool izborIzKomandneLinije(TFormIzborFirme& izbor);
    std::vector<admin::BazaZaPretvaranje> bazeZaPretvaranje();
    void setOstalePar();
    void prilagodiMenije();
    void omoguci(const std::string& komanda, bool omogucena);
    void prikazi(const std::string& komanda, bool vidljiva);

    TDataModule1& dm1_;
    TDM_firma& dmFirma_;
    TDMlokalni& dmLokalni_;
    Prompt& prompt_;
    std::unique_ptr<TDistributerParametara> distributer_;
    bool imaPredizbor_ = false;
    std::string predizborFirma_, predizborGodina_;
    bool startPrekinut_ = false;
    bool podaciFirmeProvjereni_ = false;
    bool fiskalnaPrijavaObavljena_ = false;
    bool nezavrseniPonudjeni_ = false;
    TFirma firma_;
    GlobalnePostavke globalne_;
    std::map<std::string, std::string> postavke_;
    documents::StanjeProzora stanje_ = documents::StanjeProzora::nista;
    std::unique_ptr<documents::ProzorDokumenta> dokument_;
    std::unique_ptr<documents::StavkeDokumenta> stavke_;
    bool stranicaArtikala_ = true;
    std::string putDoLoga_;
    std::vector<StavkaMenija> meni_;
};

} // namespace velmora::shell
