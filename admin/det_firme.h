#pragma once
// The company details window "Detalji firme" apart from its toolkit: identification,
// address, bank accounts, accountant, organisational type, VAT registration and the
// final-accounts workbook patterns, all company settings of the prodaja database. It fills
// its fields from the previous year's final-accounts workbook and copies the accountant's
// data into every company of the year.

#include "core/firma.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace velmora {
class Prompt;
class Sheet;
class TDataModule1;
class TDM_firma;
class TDistributerParametara;
} // namespace velmora

namespace velmora::admin {

enum class OrganizacioniTip { Preduzece, Udruzenje, SamostalnaDjelatnost };

// Cells of the sheet "UnosPod" that fill a field: one cell, or the cells from `od` to `doKolone`
// of one row joined in column order. Row 0: the import leaves the field alone.
struct CelijeObracuna {
    int red = 0;
    const char* od = "";
    const char* doKolone = "";
};

struct PoljeDetalja {
    const char* parametar;
    const char* grupa; // the box the field is shown in
    const char* natpis;
    CelijeObracuna preduzece; // company layout
    CelijeObracuna udruzenje; // association layout
};

class TDetFirme {
  public:
    static constexpr const char* naslovProzora = "Detalji firme";
    static constexpr const char* listObracuna = "UnosPod";
    static constexpr const char* stavkaPreuzimanja =
        "preuzmi podatke iz završnog obračuna (excel) prošle godine";
    static constexpr const char* stavkaKopiranja = "kopiraj podatke o računovođi u ostale firme";
    static constexpr const char* porukaKopiranja = "PRENOS PODATAKA O RAČUNOVOĐI IZVRŠEN!";

    // The text fields in the order the window shows them (the VAT box and the type aside).
    static const std::vector<PoljeDetalja>& polja();
    // The order "AŽURIRAJ" stores the fields in (firma_uPDVsistemu last).
    static const std::vector<std::string>& redoslijedSnimanja();
    static const std::vector<std::string>& poljaRacunovodje();
    static const std::vector<std::string>& natpisiTipa(); // "preduzeće", "udruženje", "samost.djelatnost"

    // For the working company, from the global settings window: the running application's
    // company module is used as it is.
    TDetFirme(TFirma& firma, TDataModule1& dm1, Prompt& prompt);
    // For a row of the company list: the window makes its own company context (id, year,
    // name) and its own connection to the company's prodaja database.
    static std::unique_ptr<TDetFirme> zaFirmuSpiska(TDM_firma& dm, int id, int godina,
                                                    const std::string& naziv, Prompt& prompt);
    ~TDetFirme();

    // When the window is first shown: the company connection and every field from its
    // setting. False after a message when the company's settings cannot be read; the
    // window then closes and the program goes on.
    bool FormShow();
    std::string caption() const;

    // The fields' texts by parameter id.
    std::string& polje(const std::string& parametar) { return vrijednosti_[parametar]; }
    std::string vrijednost(const std::string& parametar) const;
    OrganizacioniTip tip = OrganizacioniTip::Preduzece;
    bool uPdvSistemu = true;

    // "AŽURIRAJ": stores every field, the type with its code and workbook patterns in the
    // company context. True when the window closes; false after a message naming the
    // settings that could not be written.
    bool azuriraj();
    // "ODUSTANI", Esc, and after "AŽURIRAJ": a window opened from the company list closes
    // the connection it opened.
    void zatvori();

    // The previous year's workbook of the type chosen in the window.
    std::filesystem::path putanjaObracuna() const;
    // Fills the fields from the workbook; a workbook that cannot be read shows its message
    // and leaves the fields as they were. Nothing is stored until "AŽURIRAJ".
    bool preuzmiIzObracuna();
    void preuzmiIzLista(const Sheet& list);
    // The fields the last import filled (parameter ids), for the window to mark.
    const std::set<std::string>& popunjenaPolja() const { return popunjena_; }

    // Copies the accountant's fields into every prodaja database of the year; `status`
    // gets one line per database.
    void kopirajRacunovodju(const std::function<void(const std::string&)>& status);

    const TFirma& firma() const { return firma_; }

  private:
    TDetFirme(TFirma& firma, TDataModule1& dm1, Prompt& prompt, std::unique_ptr<TFirma> vlastitaFirma,
              std::unique_ptr<TDataModule1> vlastitiModul,
              std::unique_ptr<TDistributerParametara> distributer, TDM_firma* dm);

    TFirma& firma_;
    TDataModule1& dm1_;
    Prompt& prompt_;
    std::unique_ptr<TFirma> vlastitaFirma_;
    std::unique_ptr<TDataModule1> vlastitiModul_;
    std::unique_ptr<TDistributerParametara> distributer_;
    TDM_firma* dm_ = nullptr; // set for a window opened from the company list
    std::map<std::string, std::string> vrijednosti_;
    std::set<std::string> popunjena_;
};

// The stored type: "samostalnadjelatnost" and "udruzenje" in any case, anything else a company.
OrganizacioniTip procitajTip(const std::string& vrijednost);
std::string tipZaSnimanje(OrganizacioniTip tip); // "preduzece", "udruzenje", "samostalnaDjelatnost"
std::string kodTipa(OrganizacioniTip tip);       // "PRED", "UDR", "SDT"
// A pattern with its "%s" placeholders filled in order; extra placeholders stay empty.
std::string popuniObrazac(const std::string& obrazac, const std::vector<std::string>& vrijednosti);

} // namespace velmora::admin
