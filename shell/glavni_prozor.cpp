/*
 * Drives the main window without any real widgets: the start-up sequence, the menu model and the
 * commands that open the document, book and report windows. FormCreate picks the company, either
 * from the command line or through a selection window the caller shows. It then points the data
 * modules at that company's databases and opens their tables. Only after that does it build the
 * document logic (ProzorDokumenta) and the item logic (StavkeDokumenta) and wire them to each
 * other and to this window through callbacks. setOstalePar reads the company settings into
 * `postavke_`, and those settings decide the document options, which item pages are shown and
 * which menus are visible. Each document command ends in dokumentPromijenjen, which rebuilds the
 * enabled flags in `meni_`. Most report commands follow the same steps: a period dialog, a
 * prepared TMyRep, then either a PDF in the data folder or the caller's preview. The commands that
 * use the document logic need FormCreate to have returned true first.
 */
#include "shell/glavni_prozor.h"

#include "admin/podaci_firme.h"
#include "admin/pretvaranje_tabela.h"
#include "books/az_akcizne_markice.h"
#include "books/azuriranje_kifa.h"
#include "books/dodatak_pdv_prijave.h"
#include "books/izvoz_evidencija_pdv.h"
#include "books/otvaranje_kufa.h"
#include "books/stampa_kifa.h"
#include "books/stampa_kufa.h"
#include "books/stampa_pdv_prijave.h"
#include "books/stanje_akciznih_markica.h"
#include "catalogue/dijalog_perioda.h"
#include "core/data_module.h"
#include "core/datum.h"
#include "core/db/data_set.h"
#include "core/dm_firma.h"
#include "core/paths.h"
#include "core/postavi_baze_firme.h"
#include "core/prompt.h"
#include "core/shipped_data.h"
#include "core/text_case.h"
#include "core/workstation.h"
#include "documents/lista_dokumenata.h"
#include "documents/otvorene_stavke.h"
#include "documents/prozor_dokumenta.h"
#include "documents/stavke_dokumenta.h"
#include "documents/stock_links.h"
#include "fiscal/fiskalni_uredjaj.h"
#include "reports/dokumenti_za_period.h"
#include "reports/izvod_otvorenih_stavki.h"
#include "reports/my_rep.h"
#include "reports/pdf/document_opener.h"
#include "shell/izbor_firme.h"
#include "shell/postavke_aplikacije.h"
#include "shell/pregled_dokumenta.h"

#include <algorithm>
#include <cctype>

namespace velmora::shell {

namespace {

// The period dialogs of the book prints search no partner.
bool bezPretrage(catalogue::TFPretraga&) {
    // Has the signature of catalogue::TFPretraga openers so it can stand wherever
    // dokumentiZaPeriod passes a real partner search.
    return false;
}

// Shown when either data module fails to open its tables in FormCreate; the start is then aborted.
const char* tabeleNeMoguDaSeOtvore =
    "Neke tabele ne mogu da otvorim! Aplikacija neće biti pokrenuta.\r\nUđite u Morkel, odaberite opciju "
    "\"ostalo\"\r\n"
    "pa \"kreiraj sve baze i sve tabele za sve firme\"\r\npa opciju \"u tekućim i prethodnim godinama\"";

// The menus of the main window. A command is enabled once the window behind it exists.
std::vector<StavkaMenija> meniGlavnogProzora() {
    // The command text is the key: stavka, omoguci and prikazi find entries by it, and
    // dokumentPromijenjen, prilagodiMenije and FormShortCut name commands by the same strings, so
    // renaming one means renaming it everywhere. An entry that gives only menu and command is
    // visible but disabled. "KIF v.1" is the only entry that starts hidden yet enabled.
    return {
        {"Dokument", "Pregledaj", true, true, "Ctrl+P"},
        {"Dokument", "Novi", true, true, "Ctrl+N"},
        {"Dokument", "Ispravi"},
        {"Dokument", "Briši", true, true, "Ctrl+F9"},
        {"Dokument", "Skloni (ažuriraj)", true, true, "Alt+A"},
        {"Dokument", "Štampaj fiskalni isječak"},
        {"Dodatna evidencija", "Ažuriranje plaćanja"},
        {"Dodatna evidencija", "EPO - potraživanja i obaveze"},
        {"Dodatna evidencija", "Ažuriranje KUF-a - DOMAĆE TRŽIŠTE", true, true},
        {"Dodatna evidencija", "Ažuriranje KUF-a - UVOZ", true, true},
        {"Dodatna evidencija", "Narudžbe/ulaz akciznih markica", true, true},
        {"Dodatna evidencija", "Ažuriranje KIF-a", true, true},
        {"Dodatna evidencija", "Otkup"},
        {"Dodatna evidencija", "TKM"},
        {"Dodatna evidencija", "Knjiga prihoda i rashoda"},
        {"Otvorene stavke", "Otvorene stavke", true, true},
        {"Pregled", "Dokumenti za period", true, true},
        {"Pregled", "KIF v.1", false, true},
        {"Pregled", "KIF", true, true},
        {"Pregled", "KIF po mjesecima", true, true},
        {"Pregled", "Stanje kupaca"},
        {"Pregled", "KUF", true, true},
        {"Pregled", "KUF po mjesecima", true, true},
        {"Pregled", "KUF - uvoz", true, true},
        {"Pregled", "KUF - uvoz po mjesecima", true, true},
        {"Pregled", "PDV prijava", true, true},
        {"Pregled", "Dodatak uz PDV prijavu", true, true},
        {"Pregled", "e-Isporuke / e-Nabavke", true, true},
        {"Pregled", "Stanje akciznih markica", true, true},
        {"Razno", "Administracija", true, true},
        {"Razno", "Deklaracije"},
        {"Izlaz", "Izlaz", true, true},
        // The window's own pop-up menu.
        {"", "neki parametri stanja", true, true},
        {"", "osvježi podatke (zatvori pa otvori tabele)", true, true},
        {"", "definicije izvještaja", true, true},
        {"", "izbor fajla logotipa", true, true},
        {"", "globalni parametri", true, true},
        {"", "postavke aplikacije", true, true},
    };
}

} // namespace

// Keeps references only, so the data modules and the prompt must outlive this window. The menu is
// built here, so stavka and meni work even before FormCreate.
TForm1::TForm1(TDataModule1& dm1, TDM_firma& dmFirma, TDMlokalni& dmLokalni, Prompt& prompt)
    : dm1_(dm1), dmFirma_(dmFirma), dmLokalni_(dmLokalni), prompt_(prompt), meni_(meniGlavnogProzora()) {}

// Defaulted here rather than in the header so the unique_ptr members, whose types the header only
// declares, are destroyed where those types are complete.
TForm1::~TForm1() = default;

void TForm1::registrujParametre(const std::vector<std::string>& argumenti) {
    // The first argument is the company code and the second the year. Arguments beyond the second
    // are ignored, and with fewer than two the selection window is used.
    imaPredizbor_ = argumenti.size() >= 2;
    if (!imaPredizbor_) return;
    predizborFirma_ = argumenti[0];
    predizborGodina_ = argumenti[1];
}

bool TForm1::FormCreate(const std::function<bool(TFormIzborFirme&)>& prikaziIzbor) {
    // Created first and handed to both data modules, so every parameter read in the steps below
    // goes through it. It holds pointers to the company-list connection and to dm1_'s connection.
    distributer_ = std::make_unique<TDistributerParametara>(&dmFirma_.konekcija(), &dm1_.konekcija());
    dm1_.postaviDistributera(distributer_.get());
    dmFirma_.postaviDistributera(distributer_.get());
    startPrekinut_ = false;

    // Marks the start as aborted, so FormActivate does nothing afterwards. It returns false, so
    // each failure point can simply `return prekini()`.
    auto prekini = [this] {
        startPrekinut_ = true;
        return false;
    };
    {
        // The selection window lives only in this block; `firma_` takes the chosen company before
        // the window goes out of scope.
        TFormIzborFirme izbor(dmFirma_, prompt_, imeAplikacije, naslovAplikacije);
        if (!izbor.FormCreate()) return prekini();
        // With a preselection the window is driven from code and never shown; otherwise the caller
        // shows it modally.
        bool izabrano = imaPredizbor_ ? izborIzKomandneLinije(izbor) : prikaziIzbor(izbor);
        if (!izabrano) return prekini();
        firma_ = izbor.firma();
    }

    // Points dm1_ at the chosen company's databases, which the parameter load and setujBaze below
    // work against.
    postaviBazeFirme(firma_, dm1_);

    try {
        dm1_.ucitajOsnovneParametre(firma_.godina, firma_.id, prompt_);
    } catch (const db::DbError&) {
        // A failed load of the basic parameters is only reported; the start goes on.
        prompt_.message("Greška pri učitavanju osnovnih parametara (za kasu)!");
    }
    dm1_.setujBaze();
    // A connection that is not open gets one repair attempt; if that fails the start is aborted.
    if (!dm1_.konekcija().isOpen() && !dm1_.srediKonekciju(prompt_)) return prekini();
    if (!dmLokalni_.konekcija().isOpen() && !dmLokalni_.srediKonekciju(prompt_)) return prekini();
    // Archive data skips both the conversion offer and the addition of new report layouts.
    if (!firma_.arhivski) admin::ponudiPretvaranjeUInnoDB(bazeZaPretvaranje(), prompt_);
    if (!firma_.arhivski) dodajNoveIzvjestaje();

    globalne_ = ucitajGlobalnePostavke(dmFirma_, firma_);
    // The shared-articles setting from the global settings decides where dm1_ reads its tables
    // from, so it has to be set before the tables are opened.
    dm1_.postaviIzvore(procitajIzvoreTabela(firma_, globalne_.zajednickaTabelaArtikala_fid, dm1_));

    try {
        // Both modules open inside one try: a DbError from either shows the table message and
        // aborts the start.
        dm1_.otvoriTabele();
        dmLokalni_.otvoriTabele();
    } catch (const db::DbError&) {
        prompt_.message(tabeleNeMoguDaSeOtvore);
        return prekini();
    }
    // The document logic is built only once the tables are open. dokument() and stavke()
    // dereference these pointers without a check, so they need a successful FormCreate.
    dokument_ = std::make_unique<documents::ProzorDokumenta>(dm1_, dmLokalni_, prompt_);
    dokument_->postaviPartneraPoId2(globalne_.partnerKoristiID2);
    // The item logic reports state changes through setujKontroleZaEdit, so the menus follow them.
    // Its second callback re-reads the local "dokument" table.
    stavke_ = std::make_unique<documents::StavkeDokumenta>(
        dm1_, dmLokalni_, dokument_->postavke(), firma_.godina, dokument_->obavjestenja(),
        [this](documents::StanjeProzora stanje) { setujKontroleZaEdit(stanje); },
        [this] { dmLokalni_.tabela("dokument").refresh(); });
    // Wires the document back to the items: sending the open items, the input variant and the
    // controls for each state. These lambdas capture `this`, which owns both objects, and
    // `stavke_` already exists when they are set.
    dokument_->postaviObradjivacaStavki(
        [this] { return stavke_->posaljiOtvoreneStavke(); }, [this] { stavke_->varUnosa(); },
        [this](documents::StanjeProzora stanje) { stavke_->kontroleZaStanje(stanje); });
    // Refreshes or deletes the stock links of a document id, using dm1_'s connection and the
    // company's material and sales database names.
    dokument_->postaviVezeSaSkladistem(
        [this](int id, Prompt& p) {
            return documents::osvjeziVezeUTarsinu({dm1_.konekcija(), dm1_.dbMat, dm1_.dbPr}, id, p);
        },
        [this](int id) {
            documents::brisiVezeUTarsinu({dm1_.konekcija(), dm1_.dbMat, dm1_.dbPr}, id);
        });
    return true;
}

// The company's databases on the server of its prodaja database, and the working database.
std::vector<admin::BazaZaPretvaranje> TForm1::bazeZaPretvaranje() {
    // The sales database always comes first. Only dm1_'s connection is used, so the finance,
    // material and other databases join the list only when they sit on the sales database's host.
    // Example: if only hostFin equals hostPr, the list is dbPr, dbFin, then the local database.
    std::vector<admin::BazaZaPretvaranje> baze = {{&dm1_.konekcija(), firma_.dbPr}};
    for (const auto& [baza, host] :
         {std::pair{firma_.dbFin, firma_.hostFin}, std::pair{firma_.dbMat, firma_.hostMat},
          std::pair{firma_.dbOp, firma_.hostOp}})
        if (host == firma_.hostPr) baze.push_back({&dm1_.konekcija(), baza});
    // The local connection's current database is always the last entry.
    baze.push_back({&dmLokalni_.konekcija(), dmLokalni_.konekcija().database()});
    return baze;
}

bool TForm1::izborIzKomandneLinije(TFormIzborFirme& izbor) {
    // The pair "0" "0" loads archive data straight away; no code or year is entered.
    if (predizborFirma_ == "0" && predizborGodina_ == "0") {
        izbor.arhivskiPodaci();
        return true;
    }
    // Activated first, as when the window is shown, before the code is filled in.
    izbor.FormActivate();
    izbor.sifra = predizborFirma_;
    if (izbor.izlazIzSifreFirme()) {
        // The window is not shown, so the code field cannot ask for the focus: say why we stop.
        prompt_.message("Firma sa šifrom \"" + predizborFirma_ +
                        "\" ne postoji. Aplikacija neće biti pokrenuta.");
        return false;
    }
    // The year is entered only after the code has been accepted; nastaviDalje then confirms, and
    // only an Ok result counts as chosen.
    izbor.godina = predizborGodina_;
    izbor.nastaviDalje();
    return izbor.rezultat() == IzborRezultat::Ok;
}

std::string TForm1::naslov() const {
    const std::string pocetak = std::string(imeAplikacije) + " - " + naslovAplikacije;
    // The archive title leaves out the company id. Otherwise the title reads "… - FIRMA: name (id)
    // - poslovna godina:year".
    if (firma_.arhivski)
        return pocetak + " - ARHIVSKI PODACI - FIRMA: " + firma_.naziv +
               " - poslovna godina:" + std::to_string(firma_.godina);
    return pocetak + " - FIRMA: " + firma_.naziv + " (" + std::to_string(firma_.id) +
           ") - poslovna godina:" + std::to_string(firma_.godina);
}

void TForm1::FormActivate() {
    // After an aborted start there is no document logic, so activation does nothing.
    if (startPrekinut_) return;
    // The settings are re-read on every activation, and the document window is set back to the
    // idle state each time.
    setOstalePar();
    setujKontroleZaEdit(documents::StanjeProzora::nista);
    // Once per run: a document this workstation left open when the program died.
    if (!nezavrseniPonudjeni_ && dokument_ && !firma_.arhivski) {
        // The flag is set before the offer runs, so an activation that happens during the offer
        // does not repeat it.
        nezavrseniPonudjeni_ = true;
        dokument_->ponudiNezavrseniDokument();
        dokumentPromijenjen();
    }
}

void TForm1::postaviAktivnuStranicu(bool artikli) {
    // FormShortCut reads this flag to choose between the article and service variants of an item
    // command.
    stranicaArtikala_ = artikli;
    dokument_->postaviAktivnuStranicu(artikli);
}

bool TForm1::dokumentPanelPrikazan() const {
    // False before FormCreate has built the document logic.
    return dokument_ && dokument_->izgled().panelDokumenta;
}

void TForm1::setOstalePar() {
    // A settings window object is built only to read the stored values; it is never shown here.
    TFpostavkeFAKT prozor(dm1_, *distributer_, dmFirma_, prompt_);
    prozor.ucitaj();
    // Cleared first, so only the ids listed by postavkeAplikacije remain in the map.
    postavke_.clear();
    for (const PostavkaAplikacije& postavka : postavkeAplikacije())
        postavke_[std::string(postavka.id)] = prozor.polje(postavka.id);
    // operator[] yields an empty value for a missing setting. "preduzece" maps to "PRED" and
    // "udruzenje" to "UDR"; anything else, empty included, becomes "SDT".
    const std::string tip = postavke_["OrganizacioniTip"];
    firma_.orgTip = tip == "preduzece" ? "PRED" : (tip == "udruzenje" ? "UDR" : "SDT");
    putDoLoga_ = postavke_["putDoLoga"];
    if (dokument_) {
        dokument_->primijeniPostavke(documents::PostavkeDokumenta::iz(postavke_));
        // An open document keeps its item pages, and its user the page he is on.
        if (!dokumentPanelPrikazan())
            postaviAktivnuStranicu(straniceStavki().front() == "STAVKE DOKUMENTA - ARTIKLI");
    }
    prilagodiMenije();
}

void TForm1::prilagodiMenije() {
    // Compared in lower case, so "DA" and "Da" also show "Otkup". The other two commands appear
    // only for the "SDT" type.
    prikazi("Otkup", lowerCase(postavke_["otkupMlijeka"]) == "da");
    prikazi("EPO - potraživanja i obaveze", firma_.orgTip == "SDT");
    prikazi("Knjiga prihoda i rashoda", firma_.orgTip == "SDT");
}

std::vector<std::string> TForm1::straniceStavki() const {
    // Uses find because the method is const. A missing or unknown content shows both pages,
    // articles first.
    auto it = postavke_.find("sadrzajDokumenta");
    const std::string sadrzaj = it == postavke_.end() ? std::string() : it->second;
    if (sadrzaj == "artikli") return {"STAVKE DOKUMENTA - ARTIKLI"};
    if (sadrzaj == "usluge") return {"STAVKE DOKUMENTA - USLUGE"};
    return {"STAVKE DOKUMENTA - ARTIKLI", "STAVKE DOKUMENTA - USLUGE"};
}

void TForm1::setujKontroleZaEdit(documents::StanjeProzora stanje) {
    // Every state change goes through here, so the menus are recomputed after each one.
    if (dokument_) dokument_->setujKontroleZaEdit(stanje);
    dokumentPromijenjen();
}

void TForm1::dokumentPromijenjen() {
    // With no document logic the state is idle and every command below stays disabled.
    stanje_ = dokument_ ? dokument_->stanje() : documents::StanjeProzora::nista;
    // The commands of the document window follow its state; those whose window is still to
    // come (the document list, printing, fiscal receipts, payments) stay disabled.
    static const std::vector<std::string> izgradjene = {
        "Novi", "Ispravi", "Briši", "Skloni (ažuriraj)", "Pregledaj", "Štampaj fiskalni isječak"};
    // "postavke aplikacije" stays enabled: an open document holds back only the settings it keeps.
    static const std::vector<std::string> dokumentne = {
        "Štampaj fiskalni isječak", "Ispravi",   "Novi", "Ažuriranje plaćanja",
        "Skloni (ažuriraj)",        "Pregledaj", "Briši"};
    // A command is enabled only if it is both in the built list and allowed by the document.
    // "Ažuriranje plaćanja" is not in the built list, so it stays disabled whatever the document
    // says.
    for (const std::string& komanda : dokumentne) {
        bool izgradjena = std::find(izgradjene.begin(), izgradjene.end(), komanda) != izgradjene.end();
        bool omogucena = dokument_ && dokument_->komandaOmogucena(komanda);
        // The receipt command also needs a fiscal device kind in the settings.
        if (komanda == "Štampaj fiskalni isječak") omogucena = omogucena && imaFiskalniUredjaj();
        omoguci(komanda, izgradjena && omogucena);
    }
}

bool TForm1::FormCloseQuery() {
    // Closing is refused only while the document panel is shown.
    if (dokumentPanelPrikazan()) {
        prompt_.message("Prvo završite tj. ažurirajte dokument!");
        return false;
    }
    return true;
}

void TForm1::FormClose() {
    // Each module's tables close before its connection. The parameter distributor, which points at
    // those connections, is released last.
    dmLokalni_.zatvoriTabele();
    dmLokalni_.konekcija().close();
    dm1_.zatvoriTabele();
    dm1_.konekcija().close();
    distributer_.reset();
}

bool TForm1::FormShortCut(Tipka tipka) {
    // A command missing from the menu counts as disabled. "Skloni" and "Briši" rely on the flags
    // that dokumentPromijenjen last set.
    auto omogucena = [this](const std::string& komanda) {
        const StavkaMenija* item = stavka(komanda);
        return item && item->omogucena;
    };
    bool izvrseno = false;
    // The branches are tested in order and only the first match runs. So Esc cancels the header
    // before it cancels an item, and Ctrl+N starts a new document when no panel is shown but adds
    // an item when one is.
    if (tipka == Tipka::AltA && omogucena("Skloni (ažuriraj)")) {
        dokument_->skloniDokument();
        izvrseno = true;
    } else if (tipka == Tipka::CtrlN && !dokumentPanelPrikazan() && omogucena("Novi")) {
        dokument_->zapocniNoviDokument();
        izvrseno = true;
    } else if (tipka == Tipka::CtrlF9 && omogucena("Briši")) {
        dokument_->brisiPrikazaniDokument();
        izvrseno = true;
    } else if (tipka == Tipka::Esc && dokumentPanelPrikazan() && dokument_->izgled().otkaziZaglavlje) {
        dokument_->otkaziZaglavlje();
        izvrseno = true;
    } else if (tipka == Tipka::Esc && dokumentPanelPrikazan() && dokument_->izgled().otkaziStavku) {
        stranicaArtikala_ ? stavke_->otkaziStavkuArtikla() : stavke_->otkaziStavkuUsluge();
        izvrseno = true;
    } else if (tipka == Tipka::CtrlN && dokumentPanelPrikazan() && dokument_->izgled().novaStavka) {
        stranicaArtikala_ ? stavke_->novaStavkaArtikla() : stavke_->novaStavkaUsluge();
        izvrseno = true;
    } else if (tipka == Tipka::CtrlT && dokumentPanelPrikazan() &&
               dokument_->stanje() == documents::StanjeProzora::laviranje) {
        stavke_->brisiStavku(stranicaArtikala_ ? documents::StranicaStavki::artikli
                                               : documents::StranicaStavki::usluge);
        izvrseno = true;
    }
    // The menus are refreshed only when a key actually did something.
    if (izvrseno) dokumentPromijenjen();
    // Esc is always consumed; other keys pass on when they had nothing to do.
    return izvrseno || tipka == Tipka::Esc;
}

bool TForm1::pregledaj(reports::IzborIzgleda& izbor) {
    if (!dokumentPanelPrikazan()) return false;
    // An edit in progress is posted first, so the id and kind read next come from the current
    // header.
    dokument_->posaljiOtvoreno();
    const int id = static_cast<int>(dokument_->zaglavlje().field("id").asInt());
    const int vrsta = static_cast<int>(dokument_->zaglavlje().field("vdokid").asInt());
    // pregledajDokument calls this lambda to store the document before printing it. The
    // company-details check runs at most once per run, and even when details are missing the
    // document is still stored.
    return pregledajDokument(dm1_, prompt_, izbor, vrsta, id, [&] {
        if (!podaciFirmeProvjereni_) {
            podaciFirmeProvjereni_ = true;
            const std::string obavjest = admin::obavjestOPodacimaFirme(
                admin::nedostajuPodaciFirme([this](const std::string& p) { return dm1_.getParam(p); }));
            if (!obavjest.empty()) prompt_.message(obavjest);
        }
        return dokument_->azurirajDokument(id);
    });
}

bool TForm1::imaFiskalniUredjaj() const {
    auto it = postavke_.find("fiskalnaVarijanta");
    // A missing `fiskalnaVarijanta` setting means there is no device.
    return it != postavke_.end() && fiscal::imaFiskalniUredjaj(it->second);
}

bool TForm1::stampajFiskalniIsjecak(fiscal::PorukaSaTajmautom& cekanje) {
    if (!dokumentPanelPrikazan() || !imaFiskalniUredjaj()) return false;
    // The device settings supply the document kinds of invoice and complaint, which the checks
    // below compare against.
    const fiscal::PostavkeFiskalnogUredjaja postavke = fiscal::postavkeFiskalnogUredjaja(dm1_);
    dokument_->posaljiOtvoreno();
    db::DataSet& zaglavlje = dokument_->zaglavlje();
    const int id = static_cast<int>(zaglavlje.field("id").asInt());
    const int vrsta = static_cast<int>(zaglavlje.field("vdokid").asInt());
    // The checks that need no device come before anything is stored.
    if (vrsta != postavke.vrste.faktura && vrsta != postavke.vrste.reklamacija) {
        prompt_.message("Fiskalni isječak se štampa samo za FAKTURU i REKLAMACIJU!");
        return false;
    }
    // A nonzero fiscal receipt number (fracbr) marks an invoice as already printed; complaints are
    // not checked.
    if (vrsta == postavke.vrste.faktura && zaglavlje.field("fracbr").asInt() != 0) {
        prompt_.message("Fiskalni isječak za ovu fakturu je već odštampan!");
        return false;
    }
    // If storing fails, the device is never created and nothing is sent.
    if (!dokument_->azurirajDokument(id, false, false)) return false;
    // A fresh device object for each print, given the workstation name and the number of working
    // items.
    std::unique_ptr<fiscal::FiskalniUredjaj> uredjaj = fiscal::napraviFiskalniUredjaj(
        postavke, {dm1_.konekcija(), prompt_, cekanje, workstationName(),
                   static_cast<int>(dokument_->radneStavke().recordCount()), dm1_.izvori()});
    // The operator login is tried until it succeeds once; after that it is skipped for the rest of
    // the run.
    if (!fiskalnaPrijavaObavljena_) fiskalnaPrijavaObavljena_ = uredjaj->prijavaOperatora();
    const bool odstampan = uredjaj->stampajRacun(id);
    // The receipt number is read back into the document and the menus are refreshed whether or not
    // the device confirmed the print.
    dokument_->preuzmiFiskalniBroj();
    dokumentPromijenjen();
    return odstampan;
}

bool TForm1::ispraviIzListe(const std::function<void(documents::ListaDokumenata&)>& prikazi,
                            reports::IzborIzgleda& izbor) {
    // Works only with the document logic built and no document open.
    if (!dokument_ || dokumentPanelPrikazan()) return false;
    documents::ListaDokumenata lista(dm1_, *dokument_, prompt_,
                                     [this, &izbor](int id) { stampajAzuriraniDokument(id, izbor); });
    lista.osvjeziPrikaz();
    prikazi(lista);
    if (lista.ishod() == documents::IshodListe::Ok) {
        // On OK the company header is re-read, then the chosen id is opened for correction.
        dokument_->zaglavljeFirme().refresh();
        dokument_->ispraviDokument(*lista.izabraniId());
    }
    // The menus are refreshed even on cancel, because the list may have left a document open.
    dokumentPromijenjen();
    return dokumentPanelPrikazan();
}

bool TForm1::stampajAzuriraniDokument(int dokumentId, reports::IzborIzgleda& izbor) {
    // The id is an int, so the text joined into the query is always a plain number.
    const db::ResultSet vrsta =
        dm1_.konekcija().query("select vdokid from dokument where id=" + std::to_string(dokumentId));
    // An id with no stored document prints nothing.
    if (vrsta.empty()) return false;
    return shell::stampajAzuriraniDokument(dm1_, prompt_, izbor,
                                           static_cast<int>(vrsta.at(0, "vdokid").asInt()), dokumentId);
}

bool TForm1::dokumentiZaPeriod(const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                               const std::function<bool(catalogue::TFPretraga&)>& otvarac,
                               const std::function<bool(reports::TMyRep&)>& pregledaj) {
    catalogue::DijalogPerioda dijalog = dijalogPerioda(otvarac);
    // This list hides the free-value and PDV-return groups and offers only the WIN print.
    dijalog.grupe.slobodnaVrijednost = false;
    dijalog.grupe.pdvPrijava = false;
    dijalog.nudiSamoWINprint();
    if (!prikaziDijalog(dijalog)) return false;
    reports::TMyRep rep(dm1_.konekcija(), reports::bazeFirme(dm1_), prompt_);
    reports::pripremiDokumenteZaPeriod(rep,
                                       {dijalog.datumOd().uSql(), dijalog.datumDo().uSql(), dijalog.partner(),
                                        dijalog.vrstaDokumenta(), dijalog.placanje(), firma_.naziv});
    // The PDF path skips the preview. On the preview path, a report with no pages returns false
    // without calling `pregledaj`.
    if (dijalog.ispis.pdf()) return rep.doMyPdf(dataFolder() / "dokumenti_za_period.pdf");
    if (rep.nadjiBrojStrana() <= 0) return false;
    return pregledaj(rep);
}

bool TForm1::stanjeAkciznihMarkica(const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                                   const std::function<bool(reports::TMyRep&)>& pregledaj) {
    // The dialog gets an empty opener, so it has no partner search.
    catalogue::DijalogPerioda dijalog = dijalogPerioda({});
    books::pripremiUpitStanjaMarkica(dijalog);
    if (!prikaziDijalog(dijalog)) return false;
    const std::optional<books::UslovStanjaMarkica> uslov = books::uslovIzUpita(dijalog, prompt_);
    // An unreadable range of numbers yields no condition and prints nothing; uslovIzUpita receives
    // the prompt.
    if (!uslov) return false;
    reports::TMyRep rep(dm1_.konekcija(), reports::bazeFirme(dm1_), prompt_);
    books::pripremiStanjeAkciznihMarkica(rep, firma_.naziv, *uslov,
                                         dokument_ ? dokument_->postavke().faktura_ID : 1);
    if (dijalog.ispis.pdf()) return rep.doMyPdf(dataFolder() / "stanje_akciznih_markica.pdf");
    if (rep.nadjiBrojStrana() <= 0) return false;
    return pregledaj(rep);
}

bool TForm1::pdvPrijava(const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                        const std::function<bool(reports::TMyRep&)>& pregledaj) {
    catalogue::DijalogPerioda dijalog = dijalogPerioda(bezPretrage);
    books::pripremiDijalogPDVprijave(dijalog, dm1_, radniMjesec());
    if (!prikaziDijalog(dijalog)) return false;
    // The dialog's values are saved right after OK, so they are kept even if the computation below
    // fails.
    books::snimiDijalogPDVprijave(dijalog, dm1_);
    reports::TMyRep rep(dm1_.konekcija(), reports::bazeFirme(dm1_), prompt_);
    if (!books::pripremiPDVprijavu(rep, dm1_, firma_.naziv, kljuceviKnjige().sVDKIF, dijalog.vrijednost,
                                   prompt_))
        return false;
    if (dijalog.ispis.pdf()) return rep.doMyPdf(dataFolder() / "pdv_prijava.pdf");
    if (rep.nadjiBrojStrana() <= 0) return false;
    return pregledaj(rep);
}

void TForm1::dodatakUzPDVprijavu(const std::function<void(books::TFdPdv&)>& prikazi) {
    books::TFdPdv prozor(dm1_, dmLokalni_.konekcija(), prompt_, firma_.naziv, kljuceviKnjige().sVDKIF,
                         firma_.id, radniMjesec(), danasnjiDatum());
    prikazi(prozor);
}

std::vector<std::filesystem::path>
TForm1::evidencijePDV(const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                      const IzborFoldera& izborFoldera) {
    catalogue::DijalogPerioda dijalog = dijalogPerioda(bezPretrage);
    // A single text field, pre-filled with the working month.
    dijalog.samoJednaVrijednost("e-Isporuke / e-Nabavke za mjesec", std::to_string(radniMjesec()));
    // The output group is hidden because this command writes files instead of printing.
    dijalog.grupe.ispis = false;
    if (!prikaziDijalog(dijalog)) return {};
    const std::optional<int> mjesec = books::mjesecPDVprijave(dijalog.vrijednost, prompt_);
    if (!mjesec) return {};
    // A folder of this workstation, like the logo's path.
    std::filesystem::path ponuden = dm1_.getParam("folderEvidencijaPDV");
    std::error_code greska;
    // The error_code overload keeps a failed check from throwing. A stored folder that is empty,
    // missing or unreadable falls back to the data folder.
    if (ponuden.empty() || !std::filesystem::is_directory(ponuden, greska)) ponuden = dataFolder();
    const std::optional<std::filesystem::path> folder = izborFoldera(ponuden);
    // An empty answer counts as cancel, the same as none.
    if (!folder || folder->empty()) return {};
    std::vector<std::filesystem::path> fajlovi;
    try {
        fajlovi = books::izveziEvidencijePDV(dm1_, kljuceviKnjige().sVDKIF, *mjesec, *folder);
    } catch (const std::runtime_error& e) {
        prompt_.message(e.what());
        return {};
    }
    // The folder is remembered only after a successful export.
    dm1_.setParam("folderEvidencijaPDV", folder->string());
    // The first file is e-Isporuke and the second e-Nabavke, as the message lists them.
    prompt_.message("Fajlovi za " + std::to_string(*mjesec) + "/" + std::to_string(firma_.godina) +
                    " su snimljeni:\ne-Isporuke: " + fajlovi.at(0).string() +
                    "\ne-Nabavke: " + fajlovi.at(1).string());
    return fajlovi;
}

void TForm1::dodajNoveIzvjestaje() {
    // A failure is only reported; the start does not stop because of it.
    try {
        dodajNoveIsporuceneIzvjestaje(dm1_.konekcija());
    } catch (const db::DbError& e) {
        prompt_.message(std::string("Novi izvještaji programa nisu dodani u firmu: ") + e.what());
    }
}

books::KljuceviKnjige TForm1::kljuceviKnjige() const {
    documents::KifVrste vrste;
    // Before the document logic exists, the settings are built from `postavke_`, so the book
    // prints also work when the start did not build it.
    const documents::PostavkeDokumenta postavke =
        dokument_ ? dokument_->postavke() : documents::PostavkeDokumenta::iz(postavke_);
    // The KIF document kinds are derived from the invoice and complaint ids.
    vrste.setVrsteDokZaKIF(postavke.faktura_ID, postavke.reklamacija_ID);
    return {firma_.naziv, firma_.godina, vrste.sVDKIF()};
}

int TForm1::radniMjesec() {
    const std::string danas = danasnjiDatum();
    // Characters 5 and 6 of the date, the month of a YYYY-MM-DD text, are passed as today's month.
    return velmora::books::radniMjesec(dm1_, std::stoi(danas.substr(5, 2)));
}

catalogue::DijalogPerioda TForm1::dijalogPerioda(const catalogue::OtvaracPretrage& otvarac) const {
    // Today's date is parsed from the SQL text, and the text-print global setting goes along to
    // the dialog.
    return catalogue::DijalogPerioda(dm1_.konekcija(), catalogue::izvoriDijaloga(dm1_), firma_.godina,
                                     Datum::izSql(danasnjiDatum()), globalne_.tekstualnoStampanje, otvarac);
}

bool TForm1::pregledKIFv1(const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                          const std::function<bool(reports::TMyRep&)>& pregledaj) {
    catalogue::DijalogPerioda dijalog = dijalogPerioda(bezPretrage);
    // KIF v.1 asks for a single month, pre-set to the working month.
    books::pripremiDijalogKIFv1(dijalog, radniMjesec());
    if (!prikaziDijalog(dijalog)) return false;
    reports::TMyRep rep(dm1_.konekcija(), reports::bazeFirme(dm1_), prompt_);
    books::pripremiKIFv1(rep, kljuceviKnjige(), dijalog.vrijednost);
    if (dijalog.ispis.pdf()) return rep.doMyPdf(dataFolder() / "kif.pdf");
    if (rep.nadjiBrojStrana() <= 0) return false;
    return pregledaj(rep);
}

bool TForm1::pregledKIF(const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                        const std::function<bool(reports::TMyRep&)>& pregledaj) {
    // Shares the month-range path with both KUF books; only the book description and the file name
    // differ.
    return pregledKnjige(books::opisKIFa(), "kif.pdf", prikaziDijalog, pregledaj);
}

bool TForm1::pregledKnjige(const books::OpisKnjige& knjiga, const std::string& imePdfa,
                           const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                           const std::function<bool(reports::TMyRep&)>& pregledaj) {
    catalogue::DijalogPerioda dijalog = dijalogPerioda(bezPretrage);
    books::pripremiDijalogRasponaMjeseci(dijalog, radniMjesec());
    if (!prikaziDijalog(dijalog)) return false;
    reports::TMyRep rep(dm1_.konekcija(), reports::bazeFirme(dm1_), prompt_);
    // The end month is never before the start: a start of 5 and an end of 3 gives the range 5..5.
    const int od = dijalog.odMjeseca(), doM = std::max(dijalog.odMjeseca(), dijalog.doMjeseca());
    if (dijalog.ispis.pdf()) {
        const auto fajl = dataFolder() / imePdfa;
        // A PDF with no pages returns false and is not opened.
        if (books::stampajKnjiguUPdf(rep, knjiga, kljuceviKnjige(), od, doM, fajl, prompt_) <= 0)
            return false;
        pdf::OpenWithDesktopViewer(fajl, prompt_);
        return true;
    }
    books::pripremiKnjigu(rep, knjiga, kljuceviKnjige(), od, doM);
    if (rep.nadjiBrojStrana() <= 0) return false;
    return pregledaj(rep);
}

bool TForm1::pregledKIFpoMjesecima() {
    // No dialog is shown; a failed print returns false, and the viewer opens only on success.
    reports::TMyRep rep(dm1_.konekcija(), reports::bazeFirme(dm1_), prompt_);
    const auto fajl = dataFolder() / "kif_po_mjesecima.pdf";
    if (!books::stampajKIFpoMjesecima(rep, kljuceviKnjige(), fajl)) return false;
    pdf::OpenWithDesktopViewer(fajl, prompt_);
    return true;
}

bool TForm1::pregledKUF(books::KnjigaKUFa knjiga,
                        const std::function<bool(catalogue::DijalogPerioda&)>& prikaziDijalog,
                        const std::function<bool(reports::TMyRep&)>& pregledaj) {
    // Any value other than uvoz prints the domestic KUF.
    if (knjiga == books::KnjigaKUFa::uvoz)
        return pregledKnjige(books::opisUKUFa(), "ukuf.pdf", prikaziDijalog, pregledaj);
    return pregledKnjige(books::opisKUFa(), "kuf.pdf", prikaziDijalog, pregledaj);
}

bool TForm1::pregledKUFpoMjesecima(books::KnjigaKUFa knjiga) {
    reports::TMyRep rep(dm1_.konekcija(), reports::bazeFirme(dm1_), prompt_);
    // The file name follows the book, so the domestic and import PDFs never overwrite each other.
    const auto fajl =
        dataFolder() / (knjiga == books::KnjigaKUFa::uvoz ? "ukuf_po_mjesecima.pdf" : "kuf_po_mjesecima.pdf");
    if (!books::stampajKUFpoMjesecima(rep, knjiga, kljuceviKnjige(), fajl)) return false;
    pdf::OpenWithDesktopViewer(fajl, prompt_);
    return true;
}

void TForm1::azuriranjeKIFa(const std::function<void(books::TFormAzKIFretro&)>& prikazi) {
    const documents::PostavkeDokumenta postavke =
        dokument_ ? dokument_->postavke() : documents::PostavkeDokumenta::iz(postavke_);
    books::TFormAzKIFretro prozor(dm1_, prompt_, postavke, std::stoi(danasnjiDatum().substr(5, 2)));
    // Prepared with FormShow before the caller shows it, and zatvori runs after it returns.
    prozor.FormShow();
    prikazi(prozor);
    prozor.zatvori();
}

void TForm1::prikaziOtvoreneStavke(const std::function<void(documents::OtvoreneStavke&)>& prikazi) {
    documents::OtvoreneStavke stavke(dm1_, prompt_, danasnjiDatum(),
                                     dokument_ ? dokument_->postavke().faktura_ID : 1);
    prikazi(stavke);
}

bool TForm1::stampajIOS(const documents::OtvoreneStavke& stavke) {
    const documents::OtvorenaStavka* red = stavke.tekuciRed();
    // No current row means no statement.
    if (!red) return false;
    // When the stored layout id is not a whole number, reports::izvjestajIOS is used instead.
    const int izvjestaj = cijeliBroj(dm1_.sgetParam("IOS_izvjestajid", "8")).value_or(reports::izvjestajIOS);
    reports::TMyRep rep(dm1_.konekcija(), reports::bazeFirme(dm1_), prompt_);
    reports::pripremiIOS(rep, izvjestaj, {stavke.datum, red->pid, red->saldo, firma_.naziv},
                         [this](const std::string& id) { return dm1_.getParam(id); });
    return rep.doMyPdf(dataFolder() / "saldo_otvorenih_stavki.pdf");
}

void TForm1::nekiParametriStanja() {
    dmLokalni_.vidiBazeIHostove(dm1_, prompt_);
}

void TForm1::osvjeziPodatke() {
    // Only dm1_'s tables are reopened; the local tables stay open as they are.
    dm1_.zatvoriTabele();
    dm1_.otvoriTabele();
}

void TForm1::izborFajlaLogotipa(const std::string& putanja) {
    // An empty path, from a cancelled choice, changes nothing. Otherwise the path is kept in
    // memory and stored as the "putDoLoga" parameter.
    if (putanja.empty()) return;
    putDoLoga_ = putanja;
    dm1_.setParam("putDoLoga", putanja);
}

void TForm1::ucitajPostavkeAplikacije(TFpostavkeFAKT& prozor) {
    prozor.ucitaj();
    // With a document open, the settings that the document depends on are held back in the window.
    if (dokumentPanelPrikazan()) prozor.zadrziZaOtvoreniDokument();
}

void TForm1::postavkeSnimljene() {
    // The settings are re-read first, so the menus then follow the newly chosen fiscal device.
    setOstalePar();
    dokumentPromijenjen(); // the fiscal receipt's command follows the device
    prompt_.message("SNIMLJENE PROMJENE");
}

const StavkaMenija* TForm1::stavka(const std::string& komanda) const {
    // Returns the first entry with that command. `meni_` is only filled in the constructor and
    // edited in place after that, so the pointer stays valid for the window's whole life.
    for (const StavkaMenija& item : meni_)
        if (item.komanda == komanda) return &item;
    return nullptr;
}

void TForm1::otvoriKUF(books::KnjigaKUFa knjiga, const std::function<void(books::TFormAzKUF&)>& prikazi) {
    // The KUF window is run for the business year.
    books::azurirajKUF(knjiga, dm1_, firma_.godina, prompt_, prikazi);
}

void TForm1::narudzbeAkciznihMarkica(const std::function<void(catalogue::TFormAzTab&)>& prikazi) {
    // The register edits dm1_'s "akmar" table.
    books::TFormAzAkMar prozor(dm1_.tabela("akmar"), dm1_.konekcija(), prompt_);
    prikazi(prozor);
}

void TForm1::omoguci(const std::string& komanda, bool omogucena) {
    // Every entry with that command changes; an unknown command changes nothing.
    for (StavkaMenija& item : meni_)
        if (item.komanda == komanda) item.omogucena = omogucena;
}

void TForm1::prikazi(const std::string& komanda, bool vidljiva) {
    // Changes visibility only; the enabled flag is left as it was.
    for (StavkaMenija& item : meni_)
        if (item.komanda == komanda) item.vidljiva = vidljiva;
}

} // namespace velmora::shell
