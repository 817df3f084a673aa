/*
 * Writes a TremolKomanda as XML text by hand: atribut adds an escaped attribute only when its
 * value is non-empty, stavka renders one Item line, and bajtovi emits the root's attributes and
 * then each child group in a fixed order. The free functions give the file names and the formatted
 * values the requests use.
 */
#include "fiscal/tremol/tremol_komanda.h"

#include "core/money.h"
#include "core/text_case.h"

#include <charconv>
#include <cmath>

namespace velmora::fiscal::tremol {

namespace {

// All five XML special characters are escaped; CR and LF become character references because a raw
// line break inside an attribute value is read back as a blank by XML parsers.
std::string escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\n':
            out += "&#10;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string broj(double vrijednost, int decimale) {
    double z = zaokruzi(vrijednost, decimale);
    // -0.0 compares equal to 0, so this turns it into +0.0 before formatting; 3.5 with 2 decimals
    // gives "3.50".
    if (z == 0) z = 0;
    char b[64];
    auto [kraj, ec] = std::to_chars(b, b + sizeof b, z, std::chars_format::fixed, decimale);
    return ec == std::errc() ? std::string(b, kraj) : std::string();
}

// ` Name="value"` when the value is not empty.
void atribut(std::string& out, std::string_view ime, std::string_view vrijednost) {
    if (vrijednost.empty()) return;
    out += " ";
    out += ime;
    out += "=\"";
    out += escape(vrijednost);
    out += "\"";
}

std::string stavka(const TremolStavka& s) {
    std::string out = "<Item";
    // A coded item is identified by its Code alone: its description, price, VAT info, department
    // and unit are not written.
    if (s.kodirana) {
        atribut(out, "Code", s.kod);
        // A zero quantity omits the attribute rather than writing "0.000".
        if (s.kolicina != 0) atribut(out, "Quantity", tremolKolicina(s.kolicina));
        if (!s.popust.empty()) atribut(out, "Discount", s.popust + "%");
        if (!s.dodatak.empty()) atribut(out, "Surcharge", s.dodatak + "%");
    } else {
        atribut(out, "Description", ocistiTekst(s.opis, 20));
        if (s.kolicina != 0) atribut(out, "Quantity", tremolKolicina(s.kolicina));
        if (s.cijena != 0) atribut(out, "Price", broj(s.cijena, 2));
        atribut(out, "VatInfo", s.pdvInfo);
        atribut(out, "Department", s.odjel);
        atribut(out, "UnitName", s.jedinicaMjere);
    }
    return out + "/>";
}

} // namespace

std::string ocistiTekst(std::string_view tekst, std::size_t duzina) {
    std::string out;
    std::size_t znakova = 0;
    for (char c : tekst) {
        // Characters are counted by UTF-8 start bytes, as in the text-file command's poljeTeksta,
        // so a multi-byte character is kept whole.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            if (znakova == duzina) break;
            ++znakova;
        }
        out += (c == '/' || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'') ? ' ' : c;
    }
    // Trailing blanks are trimmed after the cut, so "A/B" cut to 2 becomes "A " and then "A".
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string tremolKolicina(double k) {
    if (k < 0) return broj(k, 3);
    // For 2.5 this gives "2.500", for 12.5 "12.50", for 150 "150.0" and for 1500 "1500".
    return broj(k, k < 10 ? 3 : k < 100 ? 2 : k < 1000 ? 1 : 0);
}

std::string jedinicaMjere(std::string_view mjera) {
    // Lower-cased first, so "KG" and "Kg" match "kg".
    const std::string m = lowerCase(std::string(mjera));
    const char* kodovi[][2] = {{"g", "02"}, {"kg", "03"}, {"t", "04"}, {"l", "05"},
                               {"m", "06"}, {"m2", "07"}, {"m3", "08"}};
    for (const auto& k : kodovi)
        if (m == k[0]) return k[1];
    return "01";
}

std::string imeZahtjeva(std::string_view brojZahtjeva) {
    std::string ime;
    for (char c : brojZahtjeva)
        if (c != '/' && c != '\\') ime += c;
    // "AB/123456789" loses the slash, becomes "AB123456789" and keeps "23456789", giving
    // "23456789.xml"; "123" becomes "00000123.xml".
    if (ime.size() > 8) ime = ime.substr(ime.size() - 8);
    return std::string(8 - ime.size(), '0') + ime + ".xml";
}

std::string imeOdgovora(std::string_view brojZahtjeva) {
    std::string ime = imeZahtjeva(brojZahtjeva);
    // Drops the four characters of ".xml", so "00000123.xml" is answered by "00000123.out".
    return ime.substr(0, ime.size() - 4) + ".out";
}

bool TremolKomanda::bezTijela() const {
    for (const char* k : {"Report", "PrintDuplicate", "LineDisplay", "ReadEJ", "SyncClients", "SyncItems"})
        if (komanda == k) return true;
    return false;
}

std::string TremolKomanda::bajtovi() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<TremolFpServer";
    out += " Command=\"" + escape(komanda) + "\"";
    atribut(out, "Operator", operater);
    atribut(out, "RefundReceipt", povratRacuna);
    atribut(out, "Type", vrsta);
    atribut(out, "Document", dokument);
    atribut(out, "Start", pocetak);
    atribut(out, "End", kraj);
    atribut(out, "CompanyID", kupacId);
    atribut(out, "CompanyName", ocistiTekst(kupacNaziv, 18));
    atribut(out, "CompanyHQ", ocistiTekst(kupacSjediste, 18));
    atribut(out, "CompanyAddress", ocistiTekst(kupacAdresa, 18));
    atribut(out, "CompanyCity", ocistiTekst(kupacGrad, 18));
    atribut(out, "Description", opis);
    atribut(out, "File", datoteka);
    // A body-less command ends as a self-closing root, so any items, cash, payments or lines set
    // on it are not written.
    if (bezTijela()) return out + " />\r\n";
    out += ">\r\n";
    for (const TremolStavka& s : stavke)
        out += stavka(s) + "\r\n";
    for (const std::string& g : gotovina) {
        out += "<Cash";
        atribut(out, "Amount", g);
        out += " />\r\n";
    }
    for (const TremolDirectIO& d : direktne) {
        out += "<DirectIO";
        atribut(out, "Command", d.komanda);
        atribut(out, "Data", d.podaci);
        atribut(out, "Object", d.objekat);
        out += " />\r\n";
    }
    for (const TremolPlacanje& p : placanja) {
        out += "<Payment";
        atribut(out, "Type", p.vrsta);
        // A payment of zero carries only its Type.
        if (p.iznos != 0) atribut(out, "Amount", broj(p.iznos, 2));
        out += " />\r\n";
    }
    for (const std::string& l : dodatneLinije) {
        out += "<AdditionalLine";
        atribut(out, "Message", l);
        out += " />\r\n";
    }
    return out + "</TremolFpServer>\r\n";
}

} // namespace velmora::fiscal::tremol
