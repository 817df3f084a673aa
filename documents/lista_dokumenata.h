#pragma once
// The list of stored documents "IZBOR POSTOJEĆEG DOKUMENTA" (TForm8): the company's
// documents newest first, filtered by kind and by partner, chosen with OK or left with Esc.
// From the chosen row a complaint or an invoice is created in the document window, or the
// stored document is printed.

#include "core/db/result_set.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
class Prompt;
class TDataModule1;
} // namespace velmora

namespace velmora::documents {

class ProzorDokumenta;

// A row of a filter's drop-down: the key and the text shown.
struct StavkaFiltera {
    int id = 0;
    std::string tekst;
};

enum class IshodListe { Otvorena, Ok, Odustao };

class ListaDokumenata {
  public:
    static constexpr const char* naslov = "IZBOR POSTOJEĆEG DOKUMENTA";
    // Newest first; the id settles documents alike in date, number and kind, so that every
    // block of rows is read in one and the same order.
    static constexpr const char* poredak = "d.datum desc,d.extbrojdok desc,d.vdokid desc,d.id desc";

    // Reads the two drop-downs: the document kinds of the company and the partners of the
    // company whose partners are in use. `stampaj` prints a stored document by its id.
    ListaDokumenata(TDataModule1& firma, ProzorDokumenta& prozor, Prompt& prompt,
                    std::function<void(int)> stampaj = {});

    // ---- filters: "vrsta dokumenta" and "kupac/komitent", each with "izdvoji" ----
    const std::vector<StavkaFiltera>& vrste() const { return vrste_; }
    const std::vector<StavkaFiltera>& partneri() const { return partneri_; }
    // The entry shown in a drop-down. While its "izdvoji" is checked a new entry changes
    // nothing until the box is cleared and checked again.
    void izaberiVrstu(std::optional<int> id) { vrsta_ = id; }
    void izaberiPartnera(std::optional<int> id) { partner_ = id; }
    std::optional<int> vrsta() const { return vrsta_; }
    std::optional<int> partner() const { return partner_; }
    // A click on an "izdvoji" box: promjenaFiltera.
    void izdvojiVrstu(bool izdvoji);
    void izdvojiPartnera(bool izdvoji);
    bool vrstaIzdvojena() const { return izdvojiVrstu_; }
    bool partnerIzdvojen() const { return izdvojiPartnera_; }
    // The condition of the list query: "True", or the kind and partner ids the list is
    // narrowed to, joined by " and ".
    const std::string& uslov() const { return uslov_; }

    // Only documents dated from `od` to `doDatuma` ("yyyy-mm-dd"; an empty one leaves that
    // side open). For the command line; the window has no period.
    void postaviPeriod(const std::string& od, const std::string& doDatuma);

    // ---- rows ----
    // osvjeziPrikaz: counts the documents the list shows and reads the first block of rows;
    // the first row becomes current. Further rows are read a block at a time when asked for,
    // in the list's order from whichever end of the list is nearer.
    void osvjeziPrikaz();
    // Columns: vdokid, nazivDokumenta, brojDokumenta, kupac, mjestoIsporuke, datum, uiznos,
    // fracbr, partnerid, vdUI, id, retro, placanjeid, izvjestajid, and the whole texts
    // extbrojdok, partnerNaziv and mjisporuke.
    static const std::vector<std::string>& kolone();
    // The index of a column in kolone(), -1 when there is none.
    static int indeksKolone(std::string_view ime);
    // A field of row `red` (0 is the newest document); reads the row's block when it is not
    // held. A row that is gone from the server meanwhile reads as nulls. Throws
    // std::out_of_range for a row beyond the count or an unknown column.
    const db::Value& polje(std::size_t red, std::string_view kolona) const;
    const db::Value& polje(std::size_t red, int kolona) const;
    std::size_t brojRedova() const { return brojRedova_; }
    // The current row, or -1 when the list is empty.
    int tekuci() const { return tekuci_; }
    void postaviTekuci(int red);
    // The `id` of the current row.
    std::optional<int> izabraniId() const;
    // How many times the list was refreshed, and how many blocks of rows were read.
    std::size_t brojUpita() const { return brojUpita_; }
    std::size_t brojCitanja() const { return brojCitanja_; }
    // Rows per block (at least 1); set before osvjeziPrikaz.
    void postaviVelicinuBloka(std::size_t redova) { velicinaBloka_ = redova ? redova : 1; }
    // The blocks held at most at a time.
    static constexpr std::size_t najviseBlokova = 64;

    // ---- closing ----
    // Double click or Enter: OK, when a row is current (an empty list stays open).
    void ok();
    void esc() { ishod_ = IshodListe::Odustao; }
    IshodListe ishod() const { return ishod_; }

    // "Kreiraj reklamaciju": a new complaint from the chosen invoice, its article items with
    // their signs changed; the list closes with cancel and the document window browses the
    // new document. Answers whether it was created.
    bool kreirajReklamaciju(); // Button1Click
    // "Kreiraj fakturu (na osnovu otpremnice/predračuna)": a new invoice from the chosen
    // delivery note or pro-forma with its article items; the delivery note becomes an
    // invoiced one when the invoice is stored.
    bool kreirajFakturu(); // Button3Click
    // "Štampaj": the stored document of the current row.
    void stampajIzabrani(); // Button2Click

  private:
    struct Izvor;
    void promjenaFiltera();
    std::optional<Izvor> procitajIzvor();
    int kreiraj(const Izvor& izvor, int vrsta, bool reklamacija);
    void kopirajStavke(int izvorId, int noviId, bool promijeniZnak);
    std::string uslovListe() const;
    const std::vector<db::Value>* red(std::size_t red) const;
    void procitajBlok(std::size_t blok) const;

    TDataModule1& firma_;
    ProzorDokumenta& prozor_;
    Prompt& prompt_;
    std::function<void(int)> stampaj_;
    std::string partnerTabela_;
    std::vector<StavkaFiltera> vrste_, partneri_;
    std::optional<int> vrsta_, partner_;
    bool izdvojiVrstu_ = false, izdvojiPartnera_ = false;
    std::string uslov_ = "True";
    std::string period_;
    std::size_t brojRedova_ = 0;
    std::size_t velicinaBloka_ = 200;
    mutable std::map<std::size_t, std::vector<std::vector<db::Value>>> blokovi_;
    mutable std::size_t brojCitanja_ = 0;
    int tekuci_ = -1;
    std::size_t brojUpita_ = 0;
    IshodListe ishod_ = IshodListe::Otvorena;
};

} // namespace velmora::documents
