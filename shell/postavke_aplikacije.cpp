/*
 * Backs the settings window with two maps keyed by setting id: polja_ holds the text the user is
 * editing and zapamceno_ holds what was last read or written. Comparing the two maps enables
 * saving, and a save writes only the ids whose texts differ. The settings shown are the
 * per-company registry entries that have a page; they are computed once. Radio groups map their
 * choices to the stored text of the field with the same id. Every edit goes through
 * promijeniPolje, which ignores changes to settings held for an open document. ucitaj fills both
 * maps, snimi checks whole-number fields before writing anything, and the two copy commands write
 * one setting into other companies' databases.
 */
#include "shell/postavke_aplikacije.h"

#include "core/data_module.h"
#include "core/datum.h"
#include "core/db/error.h"
#include "core/dm_firma.h"
#include "core/global_tables.h"
#include "core/parameter_store.h"
#include "core/paths.h"
#include "core/prompt.h"
#include "core/text_case.h"
#include "documents/postavke_dokumenta.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace velmora::shell {

const std::vector<PostavkaAplikacije>& postavkeAplikacije() {
    // Built on the first call and kept in registry order. Entries stored anywhere other than per
    // company, or with an empty page name, are left out.
    static const std::vector<PostavkaAplikacije> postavke = [] {
        std::vector<PostavkaAplikacije> uProzoru;
        for (const Postavka& p : registarPostavki())
            if (p.spremiste == Spremiste::firma && !p.kartica.empty()) uProzoru.push_back(p);
        return uProzoru;
    }();
    return postavke;
}

const PostavkaAplikacije& postavkaAplikacije(std::string_view id) {
    // Linear search over the shown settings only, so an id that is in the registry but has no page
    // is still refused.
    for (const PostavkaAplikacije& p : postavkeAplikacije())
        if (p.id == id) return p;
    throw std::invalid_argument("Nepoznata postavka " + std::string(id));
}

const std::vector<RadioGrupa>& radioGrupePostavki() {
    // Each group is a list of caption/stored-value pairs plus the index shown for any other stored
    // text. For example, an unknown fiskalnaVarijanta value shows choice 0, sadrzajDokumenta falls
    // back to 2 ("kombinovano"), and biraSeArtikalPo shows no choice at all.
    static const std::vector<RadioGrupa> grupe = {
        {"biraSeArtikalPo", {{"id", "0"}, {"kat.broj", "1"}, {"barkod", "2"}, {"naziv", "3"}}, -1},
        {"fiskalnaVarijanta",
         {{"TRING", "tring"},
          {"MEP-1000", "fiskal-1"},
          {"HCP", "hcp"},
          {"TREMOL", "tremol"},
          {"nema", "nema"}},
         0},
        {"sadrzajDokumenta",
         {{"artikli", "artikli"}, {"usluge", "usluge"}, {"kombinovano", "kombinovano"}},
         2},
        {"OrganizacioniTip",
         {{"preduzeće", "preduzece"},
          {"udruženje", "udruzenje"},
          {"samostalna djelatnost", "samostalnaDjelatnost"}},
         2},
        {"defOsnovPrihodaZaKontKIF",
         {{"roba", "roba"},
          {"roba-bez-PDV", "roba-bez-PDV"},
          {"usluge", "usluge"},
          {"usluge-bez-PDV", "usluge-bez-PDV"},
          {"ostalo", "ostalo"},
          {"ostalo-bez-PDV", "ostalo-bez-PDV"}},
         -1},
    };
    return grupe;
}

const std::vector<std::string_view>& karticePostavki() {
    static const std::vector<std::string_view> kartice = {kartica::osnovno, kartica::izvjestaji,
                                                          kartica::ostalo, kartica::fiskalniUredjaji};
    return kartice;
}

namespace {

// One lookup serves both maps, const or not. It throws instead of inserting, so a mistyped id can
// never add a new field that snimi would then try to write.
template <class Mapa> auto& poId(Mapa& mapa, std::string_view id) {
    auto it = mapa.find(id);
    if (it == mapa.end()) throw std::invalid_argument("Nepoznata postavka " + std::string(id));
    return it->second;
}

const RadioGrupa& grupa(std::string_view id) {
    for (const RadioGrupa& g : radioGrupePostavki())
        if (g.id == id) return g;
    throw std::invalid_argument("Nema radio-grupe za postavku " + std::string(id));
}

} // namespace

std::vector<std::string_view> fiskalnePodstranice() {
    std::vector<std::string_view> podstranice;
    // The captions are taken in choice order, and the last choice is included.
    for (const IzborGrupe& izbor : grupa("fiskalnaVarijanta").izbori)
        podstranice.push_back(izbor.natpis);
    return podstranice;
}

// Returns the index of the first choice whose stored text matches exactly, case included;
// otherwise the group's fallback, which may be -1.
int izborZaVrijednost(const RadioGrupa& g, std::string_view vrijednost) {
    for (std::size_t i = 0; i < g.izbori.size(); ++i)
        if (g.izbori[i].vrijednost == vrijednost) return static_cast<int>(i);
    return g.zaOstalo;
}

TFpostavkeFAKT::TFpostavkeFAKT(TDataModule1& dm, TDistributerParametara& distributer, TDM_firma& dmFirma,
                               Prompt& prompt)
    : dm_(dm), distributer_(distributer), dmFirma_(dmFirma), prompt_(prompt) {
    // Every shown setting starts as an empty text, so later lookups by id always find it. The two
    // maps start out equal, so saving stays disabled until an edit.
    for (const PostavkaAplikacije& p : postavkeAplikacije())
        polja_.emplace(p.id, std::string());
    zapamceno_ = polja_;
}

void TFpostavkeFAKT::ucitaj() {
    for (const PostavkaAplikacije& p : postavkeAplikacije()) {
        // sgetParam is given the registry default for a missing row. The value read goes into both
        // maps, so the window opens with nothing to save.
        const std::string procitano = dm_.sgetParam(std::string(p.id), pocetnaVrijednost(p));
        poId(polja_, p.id) = procitano;
        poId(zapamceno_, p.id) = procitano;
    }
}

void TFpostavkeFAKT::zadrziZaOtvoreniDokument() {
    // Replaces the whole held list; it stays as it is until the next call.
    zadrzane_ = documents::PostavkeDokumenta::zadrzavaOtvoreniDokument();
}

bool TFpostavkeFAKT::zadrzana(std::string_view id) const {
    return std::find(zadrzane_.begin(), zadrzane_.end(), id) != zadrzane_.end();
}

std::string_view TFpostavkeFAKT::zastoZadrzane() const {
    return zadrzane_.empty() ? std::string_view() : documents::PostavkeDokumenta::zasto;
}

const std::string& TFpostavkeFAKT::polje(std::string_view id) const {
    return poId(polja_, id);
}

void TFpostavkeFAKT::promijeniPolje(std::string_view id, std::string tekst) {
    // A held setting silently keeps its text. Every edit path (izaberi, postaviDaNe,
    // izaberiPutanju) passes through here, so all of them respect the hold.
    if (!zadrzana(id)) poId(polja_, id) = std::move(tekst);
}

int TFpostavkeFAKT::izborGrupe(std::string_view id) const {
    // Example: fiskalnaVarijanta holding "hcp" gives 2; holding "xyz" gives the group's fallback,
    // 0.
    return izborZaVrijednost(grupa(id), polje(id));
}

void TFpostavkeFAKT::izaberi(std::string_view id, int indeks) {
    const RadioGrupa& g = grupa(id);
    // at() throws std::out_of_range for an index outside the group, for example -1.
    promijeniPolje(id, std::string(g.izbori.at(static_cast<std::size_t>(indeks)).vrijednost));
}

std::string_view TFpostavkeFAKT::vidljivaPodstranica() const {
    // Uses the same mapping as izborGrupe. Because this group's fallback is 0, an unknown stored
    // value shows the first sub-page instead of none.
    return grupa("fiskalnaVarijanta")
        .izbori.at(static_cast<std::size_t>(izborGrupe("fiskalnaVarijanta")))
        .natpis;
}

bool TFpostavkeFAKT::daNe(std::string_view id) const {
    // The comparison ignores case: "DA" and "Da" tick the box, while any other text, including an
    // empty one, leaves it unticked.
    return lowerCase(polje(id)) == "da";
}

void TFpostavkeFAKT::postaviDaNe(std::string_view id, bool da) {
    const std::string& ucitano = poId(zapamceno_, id);
    // When the requested state matches the loaded one, the loaded text (say "DA") is restored
    // exactly, so the field equals zapamceno_ again and saving is disabled. Otherwise lowercase
    // "da" or "ne" is written.
    promijeniPolje(id, (lowerCase(ucitano) == "da") == da ? ucitano : std::string(da ? "da" : "ne"));
}

std::filesystem::path TFpostavkeFAKT::pocetnaPutanja(std::string_view id) const {
    std::error_code greska;
    std::filesystem::path putanja;
    try {
        // An empty value skips the mapping and ends in the data folder.
        if (!polje(id).empty()) putanja = mapStoredFilePath(polje(id));
    } catch (const std::invalid_argument&) {
        putanja.clear(); // a stored path that leaves the data folder is not followed
    }
    // Walks upward until it finds an existing folder. For /data/slike/logo.png, the file itself is
    // not a folder, so /data/slike is tried next. Errors from is_directory go into greska instead
    // of throwing, and a root path is never returned.
    for (; !putanja.empty() && putanja != putanja.root_path(); putanja = putanja.parent_path())
        if (std::filesystem::is_directory(putanja, greska)) return putanja;
    return dataFolder();
}

bool TFpostavkeFAKT::izaberiPutanju(std::string_view id, const std::filesystem::path& putanja) {
    const PostavkaAplikacije& postavka = postavkaAplikacije(id);
    std::string tekst = putanja.lexically_normal().string();
    // A folder setting loses its trailing slashes (a lone "/" is kept) and gets exactly one back
    // when the default ends in / or \. Example: "/x/y/" becomes "/x/y", then "/x/y/" if the
    // default ends in "\", otherwise it stays "/x/y".
    if (postavka.vrsta == VrstaPostavke::folder) {
        while (tekst.size() > 1 && tekst.back() == '/')
            tekst.pop_back();
        const char zadnji = postavka.pocetna.empty() ? '\0' : postavka.pocetna.back();
        if (zadnji == '\\' || zadnji == '/') tekst += '/';
    }
    // The length is checked after the slash is added, so an added slash can push a path over the
    // limit.
    if (tekst.size() > najduzaVrijednost) {
        prompt_.message("Putanja je duža od " + std::to_string(najduzaVrijednost) +
                        " znakova i ne može se zapamtiti:\n" + tekst);
        return false;
    }
    promijeniPolje(id, std::move(tekst));
    return true;
}

bool TFpostavkeFAKT::snimiOmoguceno() const {
    // The maps are compared id by id and text by text, so typing a value and then retyping the
    // original disables saving again.
    return polja_ != zapamceno_;
}

bool TFpostavkeFAKT::snimi() {
    // A whole-number setting changed to anything else is refused before anything is stored.
    for (auto& [id, tekst] : polja_) {
        const Postavka& postavka = nadjiPostavku(id);
        // Skipped here: settings of other kinds, empty texts, valid numbers, and unchanged values
        // even if they are not numbers. A bad value already in the database therefore does not
        // block saving the other fields.
        if (postavka.vrsta != VrstaPostavke::cijeliBroj || tekst.empty() || cijeliBroj(tekst) ||
            tekst == poId(zapamceno_, id))
            continue;
        prompt_.message("Polje \"" + std::string(postavka.natpis) + "\": \"" + tekst +
                        "\" nije cijeli broj. Ništa nije snimljeno.");
        return false;
    }
    for (auto& [id, tekst] : polja_) {
        std::string& staro = poId(zapamceno_, id);
        // The remembered text changes only when setParam succeeds. After a failed write the field
        // still differs, so saving stays enabled and the next snimi writes it again; this call
        // still answers true.
        if (tekst != staro && dm_.setParam(id, tekst)) staro = tekst;
    }
    return true;
}

bool TFpostavkeFAKT::ctrlS(const std::string& imeKontrole, ProgressPanel& panel) {
    // Only names built by imePolja or imeGrupe are handled; Ctrl+S on any other control is passed
    // on.
    if (!imeKontrole.starts_with("LE_") && !imeKontrole.starts_with("RG_")) return false;
    // Answering no still consumes the key.
    if (!prompt_.question("Da li želite da ovaj parametar kopirate u tekuće godine svih ostalih firmi?"))
        return true;
    // The copy reads the setting from the own database, so what the user typed goes there first.
    if (!snimi()) return true;
    try {
        // substr(3) removes the three-character prefix to get the setting id. A database error
        // becomes a message, and the key still counts as consumed.
        distributer_.kopirajParametarUSveBaze(imeKontrole.substr(3), dm_.dbPr, panel, prompt_);
    } catch (const db::DbError& e) {
        prompt_.message(e.what());
    }
    return true;
}

void TFpostavkeFAKT::kopirajUOstaleFirme(const std::string& fokusiranaKontrola, StatusnaLinija& status) {
    // Only an LE_ field works here. Any other name gives an empty id, which neither map contains,
    // so the user is told to focus a field.
    const std::string id =
        fokusiranaKontrola.starts_with("LE_") ? fokusiranaKontrola.substr(3) : std::string();
    if (!polja_.contains(id)) {
        prompt_.message("Kućica sa vrijednošću parametra mora biti fokusirana prilikom desnog klika!");
        return;
    }
    // The text copied is the field's current, possibly unsaved, text, not the stored one.
    const std::string tekst = polje(id);
    db::ResultSet baze =
        dmFirma_.konekcija().query("select naziv,fid,godina from " + globalTable("baza") + " where vbid=1");
    for (std::size_t i = 0; i < baze.size(); ++i) {
        const std::string naziv = baze.at(i, "naziv").asString();
        std::string red = "FIRMA:" + baze.at(i, "fid").asString() +
                          " GODINA:" + baze.at(i, "godina").asString() + " BAZA:" + naziv;
        try {
            // A failing database is marked GREŠKA and the loop continues; the final message is
            // shown in either case.
            distributer_.setParamUBazi(naziv, id, tekst);
            red += "...OK!";
        } catch (const db::DbError&) {
            red += "...GREŠKA!";
        }
        status.prikazi(red);
    }
    prompt_.message("PRENOS PARAMETRA ZAVRŠEN!");
}

} // namespace velmora::shell
