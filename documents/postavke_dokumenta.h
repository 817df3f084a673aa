#pragma once
// The settings the document window works with, read whenever the application settings
// are loaded (primijeniPostavke) from the values of the settings window.

#include <map>
#include <string>
#include <vector>

namespace velmora {

struct PostavkeDokumenta {
    int faktura_ID = 1;
    int reklamacija_ID = 5;
    int predracun_ID = 2;
    int otpremnica_ID = 3;
    int otpremnica_r_ID = 6;
    int virmanskoPl_ID = 2;
    bool otvorenPopust = false;
    int zaokruzenje = 2; // FAKTURA_zaokruzenje
    std::string dokumenti_koriste_NC = "#8#";
    bool placanjeUNaturiNaFakturi = false;
    bool gradjevinskaFirma = false;
    std::string sadrzajDokumenta = "artikli";
    bool otkupMlijeka = false;
    std::string otkupMlijeka_standardniDok = "#10#";
    std::string biraSeArtikalPo = "0";
    bool cijenuUzmiSaMatDok = false;
    bool gledajNabavke = false; // gledajNabavke_Velmora
    bool vidiStanjeArtikla = false;
    bool vidiStanjeArtiklaSaKase = false;
    std::string ncZadnjeNabavkeIzKalk = "(\"00\",\"10\",\"101\")";
    std::string vrstakalkPrometKase = "41";
    std::string kontaVP = "\"VP\"";
    std::string kontaMP = "\"MP\"";
    std::string defOsnovPrihodaZaKontKIF = "roba";
    std::string partneriFirmaBr;
    std::string kontaFirmaBr;
    std::string fiskalnaVarijanta = "tring";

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

} // namespace velmora
