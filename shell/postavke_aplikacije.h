#pragma once
// The application settings window "POSTAVKE APLIKACIJE" apart from its toolkit: the company
// settings it shows (default, caption, page), the fields as the user edits them, the radio
// groups that mirror some fields, saving, and copying one setting to the other companies.

#include "core/registar_postavki.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
class Prompt;
class ProgressPanel;
class TDataModule1;
class TDistributerParametara;
class TDM_firma;
} // namespace velmora

namespace velmora::shell {

// A setting of the window: a company setting of the registry shown on one of its pages.
using PostavkaAplikacije = Postavka;

struct IzborGrupe {
    std::string_view natpis;
    std::string_view vrijednost; // the text written into the mirrored field
};

// A radio group mirroring the field of the same id, under that field's caption.
struct RadioGrupa {
    std::string_view id;
    std::vector<IzborGrupe> izbori;
    int zaOstalo; // the choice shown for any other value; -1 shows none
};

// The company settings of the registry shown on a page, in the order of the pages.
const std::vector<PostavkaAplikacije>& postavkeAplikacije();
// The setting of this id; an id the window does not show raises std::invalid_argument.
const PostavkaAplikacije& postavkaAplikacije(std::string_view id);
// The file types a chooser offers for a picture setting.
inline constexpr std::string_view filterSlika = "Slike (*.png *.jpg *.jpeg *.bmp *.gif)";
const std::vector<RadioGrupa>& radioGrupePostavki();
const std::vector<std::string_view>& karticePostavki();
// The sub-pages of the fiscal devices; they are named like the choices of `fiskalnaVarijanta`,
// the last of which, "nema", is no device and has nothing to set.
std::vector<std::string_view> fiskalnePodstranice();

int izborZaVrijednost(const RadioGrupa& grupa, std::string_view vrijednost);

inline std::string imePolja(std::string_view id) {
    return "LE_" + std::string(id);
}
inline std::string imeGrupe(std::string_view id) {
    return "RG_" + std::string(id);
}

// Where the window reports, database by database, the copy of a setting to other companies.
// Pending window events are processed when a line is shown.
class StatusnaLinija {
  public:
    virtual ~StatusnaLinija() = default;
    virtual void prikazi(const std::string& tekst) = 0;
};

class TFpostavkeFAKT {
  public:
    static constexpr std::string_view naslov = "POSTAVKE APLIKACIJE";
    static constexpr std::string_view natpisSnimi = "OK, snimi";
    static constexpr std::string_view natpisKopiraj = "kopiraj parametar u ostale firme";
    static constexpr std::size_t najduzaVrijednost = 100; // the width of `parametar.value`

    TFpostavkeFAKT(TDataModule1& dm, TDistributerParametara& distributer, TDM_firma& dmFirma, Prompt& prompt);

    // Reads every setting (writing the defaults of missing rows) and remembers the values.
    void ucitaj();
    // While a document is open: the settings it keeps are shown but not changed (a change
    // of them is ignored), and the window says why.
    void zadrziZaOtvoreniDokument();
    bool zadrzana(std::string_view id) const;
    // Why some settings cannot be changed now; empty when all can.
    std::string_view zastoZadrzane() const;

    const std::string& polje(std::string_view id) const;
    void promijeniPolje(std::string_view id, std::string tekst);
    // The choice a radio group shows for its field, -1 for none.
    int izborGrupe(std::string_view id) const;
    void izaberi(std::string_view id, int indeks);
    std::string_view vidljivaPodstranica() const;

    // A yes/no setting is ticked when its text is "da" in any case. Ticking writes "da" or
    // "ne"; going back to the loaded state gives back the loaded text, so nothing is saved.
    bool daNe(std::string_view id) const;
    void postaviDaNe(std::string_view id, bool da);
    // Where the chooser of a folder or picture setting opens: the folder the value names
    // (or the nearest one above it that exists), else the data folder.
    std::filesystem::path pocetnaPutanja(std::string_view id) const;
    // The chosen folder or file becomes the setting's text, a folder ending in "/" when the
    // setting's default ends in a separator. A path the settings table cannot hold (over
    // 100 characters) is refused with a message; answers whether it was taken.
    bool izaberiPutanju(std::string_view id, const std::filesystem::path& putanja);

    // "OK, snimi" is enabled exactly when a field differs from its remembered value.
    bool snimiOmoguceno() const;
    // Writes the changed fields only; each written value becomes the remembered one. A
    // whole-number setting holding anything else is refused with a message naming it, and
    // nothing is written: false.
    bool snimi();

    // Ctrl+S on the control with this name. Answers whether the key was consumed: it is
    // whenever the control is a setting's field or radio group.
    bool ctrlS(const std::string& imeKontrole, ProgressPanel& panel);
    // The pop-up command: the focused field's current text into every prodaja database.
    void kopirajUOstaleFirme(const std::string& fokusiranaKontrola, StatusnaLinija& status);

  private:
    TDataModule1& dm_;
    TDistributerParametara& distributer_;
    TDM_firma& dmFirma_;
    Prompt& prompt_;
    std::map<std::string, std::string, std::less<>> polja_;
    std::map<std::string, std::string, std::less<>> zapamceno_;
    std::vector<std::string_view> zadrzane_;
};

} // namespace velmora::shell
