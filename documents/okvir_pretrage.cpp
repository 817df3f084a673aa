/*
 * Connects the article look-up box to the document's items. Each text change reruns the search in
 * the items' current mode, and the list is visible only when it has rows. Choosing a row passes
 * its id to the items and hides the list. izlaz and enter then pick the next focus from three
 * things: whether the list is visible, how many rows it has, and whether the box still shows the
 * items' own search text.
 */
#include "documents/okvir_pretrage.h"

#include "core/db/data_set.h"
#include "documents/stavke_dokumenta.h"

#include <algorithm>

namespace velmora::documents {

OkvirPretrage::OkvirPretrage(StavkeDokumenta& stavke, PretragaArtikla& pretraga)
    : stavke_(stavke), pretraga_(pretraga) {}

void OkvirPretrage::promjenaTeksta(const std::string& tekst) {
    if (tekst == "*") return;
    // The mode is read from the items before every search, so a change made through promijeniNacin
    // applies from the next keystroke.
    pretraga_.postaviNacin(stavke_.nacinPretrage());
    lista_ = pretraga_.trazi(tekst);
    vidljiva_ = !lista_.empty();
}

int OkvirPretrage::linijeListe() const {
    return vidljiva_ ? static_cast<int>(std::min<std::size_t>(lista_.size(), PretragaArtikla::najviseRedova))
                     : 0;
}

void OkvirPretrage::izaberiRed(std::size_t red) {
    if (red >= lista_.size()) return;
    stavke_.izaberiArtikal(static_cast<int>(lista_.at(red, "id").asInt()));
    stavke_.izlazIzIdArtikla();
    vidljiva_ = false;
}

OkvirPretrage::Fokus OkvirPretrage::izlaz(const std::string& tekst, bool premaDugmetuStavke) {
    if (premaDugmetuStavke) return Fokus::dalje;
    // With no list shown, a text that differs from the items' search text sends the focus back to
    // the box.
    if (!vidljiva_) return tekst == stavke_.tekstPretrage() ? Fokus::dalje : Fokus::okvir;
    if (lista_.size() == 1) {
        izaberiRed(0);
        return Fokus::dalje;
    }
    return Fokus::lista;
}

OkvirPretrage::Fokus OkvirPretrage::enter(const std::string& tekst) {
    if (vidljiva_ && lista_.size() > 1) return Fokus::lista;
    if (vidljiva_) {
        izaberiRed(0);
        return Fokus::brojPaketa;
    }
    // With no list, Enter moves on only when the items hold an article and the box text equals
    // their search text.
    const bool izabran = !stavke_.artikli().field("artikalid").isNull();
    return izabran && tekst == stavke_.tekstPretrage() ? Fokus::brojPaketa : Fokus::okvir;
}

void OkvirPretrage::promijeniNacin(int nacin) {
    vidljiva_ = false;
    stavke_.promijeniNacinPretrage(nacin);
}

} // namespace velmora::documents
