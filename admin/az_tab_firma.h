#pragma once
// The company list "Ažuriranje firmi za koje se vodi knjigovodstvena evidencija": the rows
// of the global table `firma`. Confirming a row registers the company's databases of its
// current year and, for a new company, creates them with their tables and default rows.

#include "catalogue/az_tab.h"

#include <optional>

namespace velmora {
class TDM_firma;
} // namespace velmora

namespace velmora::admin {

// What a new company sells, asked while it is entered: it sets which item pages its
// documents show ("Sadržaj dokumenta").
struct ProdajaFirme {
    const char* natpis;
    const char* sadrzajDokumenta;
};
inline constexpr const char* naslovProdaje = "Šta firma prodaje:";
inline constexpr ProdajaFirme prodajeFirme[] = {
    {"roba", "artikli"}, {"usluge", "usluge"}, {"roba i usluge", "kombinovano"}};

// What the company list adds to the base window's controls.
struct KontroleFirme {
    bool detalji = true;        // "Detalji o firmi"
    bool baze = true;           // "Baze podataka firme"
    bool kucice = false;        // the two boxes, shown while a new row is entered
    bool kreirajBaze = true;    // "nakon potvrde unosa kreiraj baze i tabele"
    bool preuzmiDefault = true; // "kada kreiraš tabele, preuzmi default tabele (iz c:\tevos\deftabele)"
    std::size_t prodaje = 2;    // in prodajeFirme, shown with the boxes: both until chosen
};

// The company a command of the list works on.
struct OdabranaFirma {
    int id = 0;
    std::string naziv;
    int godina = 0;
};

class TFormAzTabFirma : public catalogue::TFormAzTab {
  public:
    static constexpr const char* naslovProzora =
        "Ažuriranje firmi za koje se vodi knjigovodstvena evidencija";
    static constexpr const char* kucicaKreiranja = "nakon potvrde unosa kreiraj baze i tabele";
    static constexpr const char* kucicaDefault =
        "kada kreiraš tabele, preuzmi default tabele (iz c:\\tevos\\deftabele)";
    static constexpr const char* pitanjeBrisanjaFirme =
        "Jeste li sigurni da želite izbrisati ovu firmu?\r(ako to učinite, možda nećete imati pristup "
        "podacima "
        "ako ste ih već imali)\r";
    static constexpr const char* greskaAzuriranja = "Greška! Podatak nije ažuriran!";

    TFormAzTabFirma(TDM_firma& dm, Prompt& prompt);

    // False after the connection message when the global connection cannot be opened.
    bool otvori();
    void FormShow() override;
    void dodaj() override;
    void ispravi() override;
    void otkazi() override;
    bool potvrdi() override;
    bool brisi() override;
    void zatvori() override;

    const KontroleFirme& kontroleFirme() const { return firme_; }
    void postaviKreirajBaze(bool da) { firme_.kreirajBaze = da; }
    void postaviPreuzmiDefault(bool da) { firme_.preuzmiDefault = da; }
    void postaviProdaje(std::size_t indeks) { firme_.prodaje = indeks; }

    // "Detalji o firmi": the current row, or nothing (empty table; a row being entered,
    // which is told).
    std::optional<OdabranaFirma> detaljiOFirmi();
    // "Baze podataka firme": the current row when its id is above 0, else the message.
    std::optional<OdabranaFirma> bazePodatakaFirme();

    std::vector<catalogue::OpisPolja> opisiPolja() const override;

  protected:
    bool provjeri() override;
    void noviRed() override;

  private:
    OdabranaFirma tekuca() const;
    // After the company row is stored: the databases it could not get, said exactly.
    void prijaviNeuspjeloKreiranje(const OdabranaFirma& firma, const std::string& razlog);
    // The seller block of the documents starts with the name the company was entered under,
    // so its first invoice is not printed without a seller; its documents hold what it sells.
    void upisiPocetnePostavke(const OdabranaFirma& firma, const ProdajaFirme& prodaje);

    TDM_firma& dm_;
    KontroleFirme firme_;
    long long ispravljaniId_ = 0; // the id of the row being corrected
};

} // namespace velmora::admin
