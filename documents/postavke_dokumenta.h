#pragma once
// The settings the document window works with, read whenever the application settings
// are loaded (primijeniPostavke) from the values of the settings window. A field starts
// from its setting's default in the registry of settings.

#include "core/registar_postavki.h"

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora::documents {

struct PostavkeDokumenta {
    int faktura_ID = pocetniBroj("faktura_ID");
    int reklamacija_ID = pocetniBroj("reklamacija_ID");
    int predracun_ID = pocetniBroj("predracun_ID");
    int otpremnica_ID = pocetniBroj("otpremnica_ID");
    int otpremnica_r_ID = pocetniBroj("otpremnica_r_ID");
    int virmanskoPl_ID = pocetniBroj("virmanskoPl_ID");
    bool otvorenPopust = pocetnoDaNe("otvorenPopust");
    int zaokruzenje = pocetniBroj("FAKTURA_zaokruzenje");
    std::string dokumenti_koriste_NC = pocetnaVrijednost("dokumenti_koriste_NC");
    bool placanjeUNaturiNaFakturi = pocetnoDaNe("placanjeUNaturiNaFakturi");
    bool gradjevinskaFirma = pocetnoDaNe("gradjevinskaFirma");
    std::string sadrzajDokumenta = pocetnaVrijednost("sadrzajDokumenta");
    bool otkupMlijeka = pocetnoDaNe("otkupMlijeka");
    std::string otkupMlijeka_standardniDok = pocetnaVrijednost("otkupMlijeka_standardniDok");
    std::string biraSeArtikalPo = pocetnaVrijednost("biraSeArtikalPo");
    bool cijenuUzmiSaMatDok = pocetnoDaNe("cijenuUzmiSaMatDok");
    bool gledajNabavke = pocetnoDaNe("gledajNabavke_Velmora");
    bool vidiStanjeArtikla = pocetnoDaNe("vidiStanjeArtikla");
    bool vidiStanjeArtiklaSaKase = pocetnoDaNe("vidiStanjeArtiklaSaKase");
    std::string ncZadnjeNabavkeIzKalk = pocetnaVrijednost("ncZadnjeNabavkeIzKalk");
    std::string vrstakalkPrometKase = pocetnaVrijednost("vrstakalkPrometKase");
    std::string kontaVP = pocetnaVrijednost("kontaVP");
    std::string kontaMP = pocetnaVrijednost("kontaMP");
    std::string defOsnovPrihodaZaKontKIF = pocetnaVrijednost("defOsnovPrihodaZaKontKIF");
    std::string partneriFirmaBr = pocetnaVrijednost("partneriFirmaBr");
    std::string kontaFirmaBr = pocetnaVrijednost("kontaFirmaBr");
    std::string fiskalnaVarijanta = pocetnaVrijednost("fiskalnaVarijanta");

    // One field and the setting it is read from. A yes/no field is on for "da"; some are
    // compared in lower case, as they have always been.
    struct Polje {
        std::string_view id;
        std::variant<int PostavkeDokumenta::*, bool PostavkeDokumenta::*, std::string PostavkeDokumenta::*>
            clan;
        bool daNeMalimSlovima = false;
    };
    // Every field with its setting.
    static const std::vector<Polje>& polja();

    // The settings an open document keeps until it is stored or given up: the kinds of
    // documents (its kind and KIF number follow them), the price decimals its items were
    // rounded to, its item pages and the kinds that show purchase prices. The others, the
    // fiscal device among them, apply to it at once.
    static const std::vector<std::string_view>& zadrzavaOtvoreniDokument();
    // Why the settings window does not change them meanwhile.
    static constexpr std::string_view zasto =
        "Dok je dokument otvoren, ne mijenjaju se postavke s kojima je započet: šifre vrsta "
        "dokumenata, broj decimala cijene, sadržaj dokumenta i dokumenti koji koriste nabavnu cijenu. "
        "Promijenite ih kada dokument ažurirate ili odustanete od njega.";

    // A fiscal device kind is set up: "tring", "tremol", "hcp" or "fiskal-1" in any case.
    // Empty, "nema" or any other value means the company has no fiscal device.
    bool imaFiskalniUredjaj() const;

    // The kinds whose documents are numbered in one sequence with kind `vdokid`, the first
    // one naming the sequence: delivery notes and invoiced delivery notes share one,
    // whichever of the two is numbered; any other kind has its own.
    std::vector<int> nizBrojeva(int vdokid) const;

    // From the loaded settings (id -> value); missing ids keep their defaults. Numbers that
    // do not read as numbers keep their defaults too.
    static PostavkeDokumenta iz(const std::map<std::string, std::string>& vrijednosti);
    // "#" + id + "#" occurs in the list.
    static bool uListi(const std::string& lista, int id);
};

} // namespace velmora::documents
