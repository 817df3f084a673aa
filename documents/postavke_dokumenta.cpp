/*
 * Fills the document window's settings from a map of setting id to text, through one table that
 * pairs each setting id with a pointer to the member it fills. polja() builds that table once;
 * iz() starts from a default-constructed PostavkeDokumenta and, for each table entry whose id is
 * in the map, hands the member pointer to Procitaj through std::visit, which parses the text by
 * the member's type. The remaining methods answer questions from the loaded values: whether a
 * fiscal device kind is set, whether an id is in a "#"-separated list, and which document kinds
 * share one numbering sequence.
 */
#include "documents/postavke_dokumenta.h"

#include "core/text_case.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace velmora::documents {

namespace {

// Visitor for one Polje: it holds references to the target settings and the text, so it lives only
// for the std::visit call in iz(). The flag selects how a yes/no field compares its text.
struct Procitaj {
    PostavkeDokumenta& cilj;
    const std::string& tekst;
    // Copied from Polje::daNeMalimSlovima. When true, "DA" and "Da" also switch the flag on; when
    // false, only the exact text "da" does.
    bool malimSlovima_;

    // A number that does not read as one keeps the field's value.
    void operator()(int PostavkeDokumenta::*clan) const {
        // The value is written only when the whole text parses. "12" sets 12. "12a" stops at 'a',
        // so end is short of the text's end and the default stays. An empty text, or a number
        // outside int's range, sets an error code and also leaves the default.
        int value = 0;
        auto [end, ec] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), value);
        if (ec == std::errc() && end == tekst.data() + tekst.size()) cilj.*clan = value;
    }
    void operator()(bool PostavkeDokumenta::*clan) const {
        // Unlike a number, a yes/no field that is present is always overwritten. An empty text,
        // "ne" or any other value sets it to false.
        cilj.*clan = (malimSlovima_ ? lowerCase(tekst) : tekst) == "da";
    }
    // The text is copied as it is, with any surrounding spaces.
    void operator()(std::string PostavkeDokumenta::*clan) const { cilj.*clan = tekst; }
};

} // namespace

const std::vector<PostavkeDokumenta::Polje>& PostavkeDokumenta::polja() {
    using P = PostavkeDokumenta;
    // Built once, on the first call, and kept for the program's lifetime, so the returned
    // reference stays valid. The map is searched by the id, which for some fields differs from the
    // member name, for example "FAKTURA_zaokruzenje" for zaokruzenje. A third value of true makes
    // that yes/no field compare in lower case.
    static const std::vector<Polje> lista = {
        {"faktura_ID", &P::faktura_ID},
        {"reklamacija_ID", &P::reklamacija_ID},
        {"predracun_ID", &P::predracun_ID},
        {"otpremnica_ID", &P::otpremnica_ID},
        {"otpremnica_r_ID", &P::otpremnica_r_ID},
        {"virmanskoPl_ID", &P::virmanskoPl_ID},
        {"otvorenPopust", &P::otvorenPopust},
        {"FAKTURA_zaokruzenje", &P::zaokruzenje},
        {"dokumenti_koriste_NC", &P::dokumenti_koriste_NC},
        {"placanjeUNaturiNaFakturi", &P::placanjeUNaturiNaFakturi, true},
        {"gradjevinskaFirma", &P::gradjevinskaFirma, true},
        {"sadrzajDokumenta", &P::sadrzajDokumenta},
        {"otkupMlijeka", &P::otkupMlijeka, true},
        {"otkupMlijeka_standardniDok", &P::otkupMlijeka_standardniDok},
        {"biraSeArtikalPo", &P::biraSeArtikalPo},
        {"cijenuUzmiSaMatDok", &P::cijenuUzmiSaMatDok, true},
        {"gledajNabavke_Velmora", &P::gledajNabavke},
        {"vidiStanjeArtikla", &P::vidiStanjeArtikla},
        {"vidiStanjeArtiklaSaKase", &P::vidiStanjeArtiklaSaKase},
        {"ncZadnjeNabavkeIzKalk", &P::ncZadnjeNabavkeIzKalk},
        {"vrstakalkPrometKase", &P::vrstakalkPrometKase},
        {"kontaVP", &P::kontaVP},
        {"kontaMP", &P::kontaMP},
        {"defOsnovPrihodaZaKontKIF", &P::defOsnovPrihodaZaKontKIF},
        {"partneriFirmaBr", &P::partneriFirmaBr},
        {"kontaFirmaBr", &P::kontaFirmaBr},
        {"fiskalnaVarijanta", &P::fiskalnaVarijanta},
    };
    return lista;
}

const std::vector<std::string_view>& PostavkeDokumenta::zadrzavaOtvoreniDokument() {
    // The ids use the settings' names, as in polja(), so that both lists can be compared by id.
    // "FAKTURA_zaokruzenje" stands here, not the member name.
    static const std::vector<std::string_view> ids = {
        "faktura_ID",      "reklamacija_ID",      "predracun_ID",     "otpremnica_ID",
        "otpremnica_r_ID", "FAKTURA_zaokruzenje", "sadrzajDokumenta", "dokumenti_koriste_NC",
    };
    return ids;
}

PostavkeDokumenta PostavkeDokumenta::iz(const std::map<std::string, std::string>& vrijednosti) {
    PostavkeDokumenta p;
    for (const Polje& polje : polja()) {
        // The map is keyed by std::string with the default comparison, so the string_view id is
        // turned into a string before the lookup. Map entries that no field names are ignored.
        auto it = vrijednosti.find(std::string(polje.id));
        // A missing id leaves the member with the value its initializer took from the registry of
        // settings.
        if (it != vrijednosti.end()) std::visit(Procitaj{p, it->second, polje.daNeMalimSlovima}, polje.clan);
    }
    return p;
}

bool PostavkeDokumenta::imaFiskalniUredjaj() const {
    std::string vrsta;
    // Spaces are removed anywhere in the text, not only at its ends, and the letters are lowered.
    // " Fiskal-1 " becomes "fiskal-1" and "h c p" becomes "hcp", and both count as a device.
    for (char c : fiskalnaVarijanta)
        if (!std::isspace(static_cast<unsigned char>(c)))
            vrsta += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return vrsta == "tring" || vrsta == "tremol" || vrsta == "hcp" || vrsta == "fiskal-1";
}

bool PostavkeDokumenta::uListi(const std::string& lista, int id) {
    // Only a whole token between two '#' matches. For the list "#3#12#", id 12 is found through
    // "#12#" and id 1 is not. An id at the very start or end of a list written without the outer
    // '#' is not found.
    return lista.find("#" + std::to_string(id) + "#") != std::string::npos;
}

std::vector<int> PostavkeDokumenta::nizBrojeva(int vdokid) const {
    // Example with otpremnica_ID 5 and otpremnica_r_ID 6: nizBrojeva(3) gives {3}, while
    // nizBrojeva(6) and nizBrojeva(5) both give {5,6}. The first kind names the sequence and its
    // lock.
    if (vdokid != otpremnica_ID && vdokid != otpremnica_r_ID) return {vdokid};
    // When both settings hold the same kind, the sequence is listed once, so callers build
    // "vdokid=5" and not "vdokid in (5,5)".
    if (otpremnica_ID == otpremnica_r_ID) return {otpremnica_ID};
    return {otpremnica_ID, otpremnica_r_ID};
}

} // namespace velmora::documents
