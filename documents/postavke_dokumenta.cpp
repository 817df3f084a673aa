#include "documents/postavke_dokumenta.h"

#include "core/text_case.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace velmora {

namespace {

const std::string* nadji(const std::map<std::string, std::string>& vrijednosti, const std::string& id) {
    auto it = vrijednosti.find(id);
    return it == vrijednosti.end() ? nullptr : &it->second;
}

void broj(const std::map<std::string, std::string>& vrijednosti, const std::string& id, int& cilj) {
    const std::string* text = nadji(vrijednosti, id);
    if (!text) return;
    int value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec == std::errc() && end == text->data() + text->size()) cilj = value;
}

void tekst(const std::map<std::string, std::string>& vrijednosti, const std::string& id, std::string& cilj) {
    if (const std::string* text = nadji(vrijednosti, id)) cilj = *text;
}

// Yes/no settings: "da" is on. Some are compared in lower case, as they have always been.
void daNe(const std::map<std::string, std::string>& vrijednosti, const std::string& id, bool& cilj, bool maloSlovo) {
    const std::string* text = nadji(vrijednosti, id);
    if (!text) return;
    cilj = (maloSlovo ? lowerCase(*text) : *text) == "da";
}

} // namespace

PostavkeDokumenta PostavkeDokumenta::iz(const std::map<std::string, std::string>& v) {
    PostavkeDokumenta p;
    broj(v, "faktura_ID", p.faktura_ID);
    broj(v, "reklamacija_ID", p.reklamacija_ID);
    broj(v, "predracun_ID", p.predracun_ID);
    broj(v, "otpremnica_ID", p.otpremnica_ID);
    broj(v, "otpremnica_r_ID", p.otpremnica_r_ID);
    broj(v, "virmanskoPl_ID", p.virmanskoPl_ID);
    daNe(v, "otvorenPopust", p.otvorenPopust, false);
    broj(v, "FAKTURA_zaokruzenje", p.zaokruzenje);
    tekst(v, "dokumenti_koriste_NC", p.dokumenti_koriste_NC);
    daNe(v, "placanjeUNaturiNaFakturi", p.placanjeUNaturiNaFakturi, true);
    daNe(v, "gradjevinskaFirma", p.gradjevinskaFirma, true);
    tekst(v, "sadrzajDokumenta", p.sadrzajDokumenta);
    daNe(v, "otkupMlijeka", p.otkupMlijeka, true);
    tekst(v, "otkupMlijeka_standardniDok", p.otkupMlijeka_standardniDok);
    tekst(v, "biraSeArtikalPo", p.biraSeArtikalPo);
    daNe(v, "cijenuUzmiSaMatDok", p.cijenuUzmiSaMatDok, true);
    daNe(v, "gledajNabavke_Velmora", p.gledajNabavke, false);
    daNe(v, "vidiStanjeArtikla", p.vidiStanjeArtikla, false);
    daNe(v, "vidiStanjeArtiklaSaKase", p.vidiStanjeArtiklaSaKase, false);
    tekst(v, "ncZadnjeNabavkeIzKalk", p.ncZadnjeNabavkeIzKalk);
    tekst(v, "vrstakalkPrometKase", p.vrstakalkPrometKase);
    tekst(v, "kontaVP", p.kontaVP);
    tekst(v, "kontaMP", p.kontaMP);
    tekst(v, "defOsnovPrihodaZaKontKIF", p.defOsnovPrihodaZaKontKIF);
    tekst(v, "partneriFirmaBr", p.partneriFirmaBr);
    tekst(v, "kontaFirmaBr", p.kontaFirmaBr);
    tekst(v, "fiskalnaVarijanta", p.fiskalnaVarijanta);
    return p;
}

bool PostavkeDokumenta::imaFiskalniUredjaj() const {
    std::string vrsta;
    for (char c : fiskalnaVarijanta)
        if (!std::isspace(static_cast<unsigned char>(c))) vrsta += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return vrsta == "tring" || vrsta == "tremol" || vrsta == "hcp" || vrsta == "fiskal-1";
}

bool PostavkeDokumenta::uListi(const std::string& lista, int id) {
    return lista.find("#" + std::to_string(id) + "#") != std::string::npos;
}

} // namespace velmora
