/*
 * Builds the XML command files an HCP device service reads and parses the bill-state file it
 * leaves. A KomandniFajl's kind chooses its root element and file name, and bajtovi() writes the
 * declaration, the root, one DATA line per body item and the closing root, each ended by CR LF.
 * Every attribute goes through atribut(), so its value is escaped by xmlVrijednost(). Fixed-width
 * texts are cut or padded by poravnaj(), which counts UTF-8 characters through pocetakZnaka().
 * Numbers go through broj(), and an empty result drops an optional attribute in akoIma().
 * procitajStanjeRacuna() is independent of the writer: it reads attributes by exact name from the
 * first matching line.
 */
#include "fiscal/hcp/komandni_fajl.h"

#include "core/money.h"

#include <charconv>
#include <cmath>

namespace velmora::fiscal::hcp {

namespace {

// Ends every written line, the closing root line included.
constexpr const char* kKraj = "\r\n";

// Only the value is escaped; the attribute name is written as given.
std::string atribut(const std::string& ime, const std::string& vrijednost) {
    return " " + ime + "=\"" + xmlVrijednost(vrijednost) + "\"";
}

// An attribute that is written only when it has a value.
std::string akoIma(const std::string& ime, const std::string& vrijednost) {
    // An empty value, including a broj() that failed, leaves the attribute out entirely rather
    // than writing an empty one.
    return vrijednost.empty() ? std::string() : atribut(ime, vrijednost);
}

std::string korijen(VrstaFajla v) {
    switch (v) {
    case VrstaFajla::command:
        return "COMMAND";
    case VrstaFajla::plu:
        return "PLU";
    case VrstaFajla::userText:
        return "USER_TEXT";
    case VrstaFajla::receipt:
        return "RECEIPT";
    case VrstaFajla::clients:
        return "CLIENTS";
    case VrstaFajla::footer:
        return "FOOTER";
    }
    return {};
}

// BCR is never empty because std::to_string always gives digits, mes and dep default to "0", and
// DSC is padded to 32 characters. So only VAT, and PRC or AMN when broj() fails, can drop out of
// the line. `prodaja` selects the receipt form, which adds the quantity and the discount.
std::string linijaArtikla(const ArtikalData& a, bool prodaja) {
    std::string s = "<DATA" + akoIma("BCR", std::to_string(a.bcr)) + akoIma("VAT", a.vat) +
                    akoIma("MES", a.mes) + akoIma("DEP", a.dep) + akoIma("DSC", poravnaj(a.dsc, 32)) +
                    akoIma("PRC", broj(a.prc, 2));
    if (prodaja) {
        s += akoIma("AMN", broj(a.amn, 3));
        const std::string popust = broj(a.dsValue, 2);
        // The discount is written only when the flag is set and the value is nonzero at two
        // decimals, e.g. dsValue 0.004 gives "0.00" and is skipped; -0.004 also gives "0.00"
        // because broj() turns minus zero into zero.
        if (a.popust && popust != "0.00") s += atribut("DS_VALUE", popust) + " DISCOUNT=\"true\"";
    }
    return s + "/>";
}

// Returns the byte offset just past the first `znakova` UTF-8 characters by stepping over
// continuation bytes (10xxxxxx), e.g. "Čaj" with 1 gives 2, because Č takes two bytes; a shorter
// string gives its full size.
std::size_t pocetakZnaka(const std::string& s, std::size_t znakova) {
    std::size_t i = 0;
    for (std::size_t n = 0; i < s.size() && n < znakova; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
    }
    return i;
}

} // namespace

// Pads with leading zeros to eight digits, e.g. 1234 gives "00001234"; ids of eight or more digits
// come back unchanged.
std::string brojFajla(int dokumentId) {
    std::string s = std::to_string(dokumentId);
    return s.size() >= 8 ? s : std::string(8 - s.size(), '0') + s;
}

// Replaces everything from the last dot, e.g. "CMD_00001234.xml" with ".ok" gives
// "CMD_00001234.ok"; a name without a dot just gets the suffix appended.
std::string imeOdgovora(const std::string& imeFajla, const std::string& nastavak) {
    const std::size_t tacka = imeFajla.rfind('.');
    return (tacka == std::string::npos ? imeFajla : imeFajla.substr(0, tacka)) + nastavak;
}

// CR and LF become spaces so a value can never break its DATA line across lines; all other bytes,
// UTF-8 included, pass through unchanged.
std::string xmlVrijednost(const std::string& tekst) {
    std::string s;
    s.reserve(tekst.size());
    for (char c : tekst) {
        switch (c) {
        case '&':
            s += "&amp;";
            break;
        case '<':
            s += "&lt;";
            break;
        case '>':
            s += "&gt;";
            break;
        case '"':
            s += "&quot;";
            break;
        case '\'':
            s += "&#39;";
            break;
        case '\r':
        case '\n':
            s += ' ';
            break;
        default:
            s += c;
        }
    }
    return s;
}

// The cut always falls on a character boundary, so no multi-byte character is split, and the
// result holds at most `duzina` characters, which keeps the subtraction from going negative. For
// example, "Čaj" with 5 is 4 bytes and 3 characters, so two blanks are added.
std::string poravnaj(const std::string& tekst, std::size_t duzina) {
    std::size_t kraj = pocetakZnaka(tekst, duzina);
    std::string s = tekst.substr(0, kraj);
    std::size_t znakova = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++znakova;
    return s + std::string(duzina - znakova, ' ');
}

// Rounds first through zaokruzi so the text matches the rounded amount. Assigning 0 when z equals
// zero replaces -0 with +0. A value too long for the 64-byte buffer makes to_chars fail and gives
// an empty string.
std::string broj(double v, int decimala) {
    double z = zaokruzi(v, decimala);
    if (z == 0) z = 0;
    char b[64];
    auto [kraj, ec] = std::to_chars(b, b + sizeof b, z, std::chars_format::fixed, decimala);
    return ec == std::errc() ? std::string(b, kraj) : std::string();
}

// The four numbered kinds take the file number from `broj`; clients and footer always use the same
// fixed name.
std::string KomandniFajl::imeFajla() const {
    switch (vrsta) {
    case VrstaFajla::command:
        return "CMD_" + broj + ".xml";
    case VrstaFajla::plu:
        return "PLU_" + broj + ".xml";
    case VrstaFajla::userText:
        return "TXT_" + broj + ".xml";
    case VrstaFajla::receipt:
        return "RCP_" + broj + ".xml";
    case VrstaFajla::clients:
        return "clients.xml";
    case VrstaFajla::footer:
        return "footer.xml";
    }
    return {};
}

// A userText file, and a clients file without a client, get only the declaration and an empty root
// element.
std::string KomandniFajl::bajtovi() const {
    const std::string root = korijen(vrsta);
    std::string s = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>") + kKraj;
    s += "<" + root + ">" + kKraj;
    switch (vrsta) {
    case VrstaFajla::command: {
        std::string l = "<DATA" + atribut("CMD", komanda.cmd);
        for (const auto& [ime, vrijednost] : komanda.argumenti)
            l += atribut(ime, vrijednost);
        s += l + "/>" + kKraj;
        break;
    }
    case VrstaFajla::plu:
        for (const ArtikalData& a : artikli)
            s += linijaArtikla(a, false) + kKraj;
        break;
    case VrstaFajla::receipt:
        for (const ArtikalData& a : artikli)
            s += linijaArtikla(a, true) + kKraj;
        for (const PayData& p : placanja)
            s += "<DATA" + atribut("PAY", p.pay) + atribut("AMN", hcp::broj(p.amn, 2)) + "/>" + kKraj;
        break;
    case VrstaFajla::clients:
        if (klijent)
            s += "<DATA" + atribut("IBK", klijent->ibk) + atribut("NAME", poravnaj(klijent->name, 24)) +
                 atribut("ADDRESS", poravnaj(klijent->address, 24)) +
                 atribut("TOWN", poravnaj(klijent->town, 24)) + "/>" + kKraj;
        break;
    case VrstaFajla::footer:
        for (const std::string& t : podnozje)
            s += "<DATA" + atribut("TEXT", poravnaj(t, 32)) + atribut("BOLD", "false") + "/>" + kKraj;
        break;
    case VrstaFajla::userText:
        break;
    }
    return s + "</" + root + ">" + kKraj;
}

// With the default number, every such command file is named "CMD_00000000.xml".
KomandniFajl komanda(const std::string& cmd, std::vector<std::pair<std::string, std::string>> argumenti,
                     const std::string& broj) {
    KomandniFajl f;
    f.vrsta = VrstaFajla::command;
    f.broj = broj;
    f.komanda = {cmd, std::move(argumenti)};
    return f;
}

// Lines are split on LF only; a trailing CR stays in the line but lies outside any quoted value.
// The first line containing the substring wins, even when it only matches inside
// REFOUND_RECEIPT_NUMBER, and attributes absent from it stay empty. No such line gives nullopt.
std::optional<StanjeRacuna> procitajStanjeRacuna(const std::string& bajtovi) {
    std::size_t start = 0;
    while (start < bajtovi.size()) {
        std::size_t kraj = bajtovi.find('\n', start);
        if (kraj == std::string::npos) kraj = bajtovi.size();
        const std::string red = bajtovi.substr(start, kraj - start);
        start = kraj + 1;
        if (red.find("RECEIPT_NUMBER") == std::string::npos) continue;
        // The attributes name="value" of the line, read by name, so that RECEIPT_NUMBER is
        // never taken from inside REFOUND_RECEIPT_NUMBER.
        StanjeRacuna st;
        std::size_t i = 0;
        // For `<DATA RECEIPT_NUMBER="12" REFOUND_RECEIPT_NUMBER="3"/>`, the first =" is walked
        // back to the space, giving the name RECEIPT_NUMBER and the value "12". Scanning then
        // resumes after the closing quote and finds REFOUND_RECEIPT_NUMBER with "3".
        while ((i = red.find("=\"", i)) != std::string::npos) {
            std::size_t pocetakImena = i;
            while (pocetakImena > 0 && red[pocetakImena - 1] != ' ' && red[pocetakImena - 1] != '<' &&
                   red[pocetakImena - 1] != '\t')
                --pocetakImena;
            const std::string ime = red.substr(pocetakImena, i - pocetakImena);
            const std::size_t zatvori = red.find('"', i + 2);
            // An unclosed quote stops the scan, but the attributes read so far are still returned.
            if (zatvori == std::string::npos) break;
            const std::string vrijednost = red.substr(i + 2, zatvori - i - 2);
            if (ime == "RECEIPT_NUMBER")
                st.brojRacuna = vrijednost;
            else if (ime == "REFOUND_RECEIPT_NUMBER")
                st.brojPovrata = vrijednost;
            else if (ime == "RECEIPT_TO_REFUND")
                st.racunZaPovrat = vrijednost;
            i = zatvori + 1;
        }
        return st;
    }
    return std::nullopt;
}

} // namespace velmora::fiscal::hcp
