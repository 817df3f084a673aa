#pragma once
// The boxes of the supplement to the VAT return ("DODATAK UZ PDV PRIJAVU") as the window
// shows them: every value is the box's text as typed, amounts with a decimal comma
// ("1.234,00"). The print and the Excel export read these texts as they are.

#include <array>
#include <string>

namespace velmora::books {

// The amount without VAT and the VAT of one supplement row; a row without such a column
// leaves its text empty.
struct IznosiRedaDodatka {
    std::string iznos;
    std::string pdv;
};

struct PoljaDodatka {
    std::string naziv;
    std::string idBroj; // "ID BR.": "JIB_JMB", or the PDV number when that is empty
    std::string adresa;
    std::string telefon;
    std::string djelatnost;
    std::string preteznaDjelatnost;
    std::string periodOd; // "dd.mm.yyyy"
    std::string periodDo; // "dd.mm.yyyy"
    std::string mjesto;
    std::string datum; // "dd.mm.yyyy"
    std::string odgovornoLice;
    std::array<IznosiRedaDodatka, 10> isporuke; // supplies, by the row's `dpdv` code 1 to 10
    std::array<IznosiRedaDodatka, 9> nabavke;   // purchases, by the row's `dpdv` code 1 to 9
    std::string zalihe;                         // stock at the end of the period

    IznosiRedaDodatka& isporuka(int dpdv) { return isporuke.at(static_cast<std::size_t>(dpdv - 1)); }
    const IznosiRedaDodatka& isporuka(int dpdv) const {
        return isporuke.at(static_cast<std::size_t>(dpdv - 1));
    }
    IznosiRedaDodatka& nabavka(int dpdv) { return nabavke.at(static_cast<std::size_t>(dpdv - 1)); }
    const IznosiRedaDodatka& nabavka(int dpdv) const {
        return nabavke.at(static_cast<std::size_t>(dpdv - 1));
    }
};

} // namespace velmora::books
