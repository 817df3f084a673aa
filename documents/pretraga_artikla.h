#pragma once
// The incremental article look-up of the article page: every change of the search box
// lists the articles whose value in the search mode starts with the typed text.

#include "core/db/connection.h"
#include "core/db/result_set.h"

#include <string>
#include <string_view>

namespace velmora::documents {

class PretragaArtikla {
  public:
    static constexpr int najviseRedova = 7;      // lines of the list; more rows scroll
    static constexpr int najviseRezultata = 500; // rows read per keystroke

    // `tabelaArtikala` as the data module names it (own or shared catalogue).
    PretragaArtikla(db::Connection& konekcija, std::string tabelaArtikala);

    // 0 "id", 1 "kat_Br", 2 "barKod", 3 "naziv"; out of range falls back to "id".
    static const std::string& kolonaNacina(int nacin);
    void postaviNacin(int nacin) { nacin_ = nacin; }
    int nacin() const { return nacin_; }

    // The rows "naziv,mjera,cijenabp,cijena,id,barkod,kat_br" for the text; none for "*".
    db::ResultSet trazi(std::string_view tekst);
    // The list's display columns: the searched one first unless it is `naziv`.
    std::string prikazaneKolone() const;

  private:
    db::Connection& konekcija_;
    std::string tabela_;
    int nacin_ = 0;
};

} // namespace velmora::documents
