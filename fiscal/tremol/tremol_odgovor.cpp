#include "fiscal/tremol/tremol_odgovor.h"

#include <pugixml.hpp>

namespace velmora::fiscal::tremol {

// Parses an answer with pugixml; every failure sets neispravan to its reason and returns at once,
// leaving kodGreske empty so uspjeh is false. ErrorOPOS and ErrorMessage are optional and read as
// empty when absent.
TremolOdgovor procitajTremolOdgovor(std::string_view bajtovi) {
    TremolOdgovor o;
    pugi::xml_document doc;
    pugi::xml_parse_result rezultat = doc.load_buffer(
        bajtovi.data(), bajtovi.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    // A file cut short fails here, which razmijeni treats as an answer still being written.
    if (!rezultat) {
        o.neispravan = "odgovor nije potpun XML dokument";
        return o;
    }
    pugi::xml_node korijen = doc.document_element();
    if (std::string_view(korijen.name()) != "TremolFpServerOutput") {
        o.neispravan = "odgovor nije TremolFpServerOutput";
        return o;
    }
    pugi::xml_attribute kod = korijen.attribute("ErrorCode");
    if (!kod) {
        o.neispravan = "odgovor nema ErrorCode";
        return o;
    }
    o.kodGreske = kod.value();
    o.greskaOpos = korijen.attribute("ErrorOPOS").value();
    o.opisGreske = korijen.attribute("ErrorMessage").value();
    for (pugi::xml_node izlaz : korijen.children("Output")) {
        // Every Output is scanned, and a later non-empty number replaces an earlier one.
        std::string broj = izlaz.attribute("ReceiptNumber").value();
        if (!broj.empty()) o.brojRacuna = broj;
    }
    return o;
}

} // namespace velmora::fiscal::tremol
