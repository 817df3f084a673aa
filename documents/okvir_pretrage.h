#pragma once
// The article look-up box of the article page: the list under the box follows every change
// of the text, a row of it chooses the item's article, and leaving the box decides where
// the focus goes.

#include "core/db/result_set.h"
#include "documents/pretraga_artikla.h"

#include <cstddef>
#include <string>

namespace velmora::documents {

class StavkeDokumenta;

class OkvirPretrage {
  public:
    OkvirPretrage(StavkeDokumenta& stavke, PretragaArtikla& pretraga);

    // Where the focus goes: on as the user moved it, back to the box, into the list, or to
    // the item's package count once the article is chosen.
    enum class Fokus { dalje, okvir, lista, brojPaketa };

    // Every change of the box's text; "*" searches nothing and leaves the list as it is.
    void promjenaTeksta(const std::string& tekst);
    const db::ResultSet& lista() const { return lista_; }
    bool listaVidljiva() const { return vidljiva_; }
    int linijeListe() const; // lines shown; more rows scroll
    std::string prikazaneKolone() const { return pretraga_.prikazaneKolone(); }

    // A row of the list chosen (click, Enter, leaving the list): the item's article.
    void izaberiRed(std::size_t red);
    // Leaving the box with `tekst` in it; `premaDugmetuStavke` when the focus went to
    // "potvrdi unos", "otkaži unos/ispravku" or a control without a name.
    Fokus izlaz(const std::string& tekst, bool premaDugmetuStavke);
    // Enter in the box with `tekst` in it. A list of one row chooses that row and a box
    // already holding the chosen article's value keeps it: the package count is next. A
    // longer list takes the focus; a text that matches nothing keeps it in the box.
    Fokus enter(const std::string& tekst);
    // The radio group "bira se": the list hides and the box shows the article in the new mode.
    void promijeniNacin(int nacin);

  private:
    StavkeDokumenta& stavke_;
    PretragaArtikla& pretraga_;
    db::ResultSet lista_;
    bool vidljiva_ = false;
};

} // namespace velmora::documents
