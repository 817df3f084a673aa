#pragma once
// "Traži i/ili zamijeni vrijednost u koloni": one stored column of a catalogue's data set
// is searched for a value that is replaced in every row where it is found, or filled with
// one value in every row. The typed values reach the server only through the data set's
// post, which writes them as escaped literals.

#include "core/db/data_set.h"

#include <memory>
#include <optional>
#include <string>

namespace velmora {
class Prompt;
} // namespace velmora

namespace velmora::catalogue {

class TFFillAndReplace {
  public:
    static constexpr const char* naslovProzora = "Traži i/ili zamijeni vrijednost u koloni";
    static constexpr const char* pomocnaKolona = "Pomoćne kolone ne možete mijenjati ovom opcijom!";

    // How the boxes read and write the column: "CIJELI BROJ", "DECIMALNI BROJ", "DATUM", "TEKST".
    enum class Vrsta { CijeliBroj, DecimalniBroj, Datum, Tekst };
    // "IZBOR NAČINA PROMJENE VRIJEDNOSTI".
    enum class Nacin { Zamijeni, Popuni };

    // The window for `kolona` with the data set's current row; a column the data set does
    // not store (a looked-up or computed one) is refused with `pomocnaKolona` shown.
    static std::unique_ptr<TFFillAndReplace> otvori(db::DataSet& podaci, const std::string& kolona,
                                                    Prompt& prompt);

    const std::string& kolona() const { return kolona_; }
    Vrsta vrsta() const { return vrsta_; }
    std::string natpisVrste() const;

    // The box "traži" is hidden when the current row's value was empty: the empty value is searched.
    bool traziVidljivo() const { return traziVidljivo_; }
    bool traziOmoguceno() const { return nacin_ == Nacin::Zamijeni; }
    std::string natpisTrazi() const;
    std::string natpisZamijeni() const; // "zamijeni sa", or "popuni sa" when filling
    const std::string& trazi() const { return trazi_; }
    const std::string& zamijeniSa() const { return zamijeniSa_; }
    void postaviTrazi(std::string tekst) { trazi_ = std::move(tekst); }
    void postaviZamijeniSa(std::string tekst) { zamijeniSa_ = std::move(tekst); }
    Nacin nacin() const { return nacin_; }
    void postaviNacin(Nacin nacin) { nacin_ = nacin; }

    // "IZVRŠI PROMJENU": every matching row (every row when filling) gets the replacement
    // value and is posted; the rows are then read again in the data set's sort order.
    // A value that does not read as the column's kind is refused with a message before any
    // row changes; answers whether the change was made.
    bool izvrsi();

  private:
    TFFillAndReplace(db::DataSet& podaci, std::string kolona, Vrsta vrsta, Prompt& prompt);
    // The typed text as the value stored in the column; nothing (after a message) when it
    // does not read as the column's kind.
    std::optional<db::Value> procitaj(const std::string& tekst);
    bool odgovara(const db::Value& celija, const db::Value& trazena) const;

    db::DataSet& podaci_;
    std::string kolona_;
    Vrsta vrsta_;
    Prompt& prompt_;
    std::string trazi_;
    std::string zamijeniSa_;
    bool traziVidljivo_ = true;
    Nacin nacin_ = Nacin::Zamijeni;
};

} // namespace velmora::catalogue
