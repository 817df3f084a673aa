#pragma once
// The command files of the HCP service: one file per step of a receipt dialogue or per
// command, UTF-8 without a byte-order mark, CR LF line ends, the declaration line, the
// root element named after the file's kind and one `DATA` line per body line. Every
// attribute value is escaped; the article name and footer text are padded or cut to 32
// characters and the customer's name, address and town to 24 before that.

#include <optional>
#include <string>
#include <vector>

namespace velmora::fiscal::hcp {

enum class VrstaFajla { command, plu, userText, receipt, clients, footer };

struct ArtikalData {
    int bcr = 0;           // the PLU number
    std::string vat;       // tax label "0".."3"
    std::string mes = "0"; // unit
    std::string dep = "0"; // department
    std::string dsc;       // name
    double prc = 0;        // price
    double amn = 0;        // quantity (sale form only)
    double dsValue = 0;    // discount value
    bool popust = false;   // the article has a discount
};

struct PayData {
    std::string pay; // payment code
    double amn = 0;
};

struct ClientsData {
    std::string ibk, name, address, town;
};

struct KomandaData {
    std::string cmd;
    std::vector<std::pair<std::string, std::string>> argumenti; // in the order they are written
};

// One command file. The number is eight digits (a document id padded with zeros).
struct KomandniFajl {
    VrstaFajla vrsta = VrstaFajla::command;
    std::string broj = "00000000";
    KomandaData komanda;
    std::vector<ArtikalData> artikli;
    std::vector<PayData> placanja;
    std::optional<ClientsData> klijent;
    std::vector<std::string> podnozje;

    // "CMD_", "PLU_", "TXT_" or "RCP_" + number + ".xml"; "clients.xml"; "footer.xml".
    std::string imeFajla() const;
    std::string bajtovi() const;
};

// The eight-digit number of a document id.
std::string brojFajla(int dokumentId);
// The answer names of a command file: its name with ".ok" or ".err" for ".xml".
std::string imeOdgovora(const std::string& imeFajla, const std::string& nastavak);

// Command files of the command table.
KomandniFajl komanda(const std::string& cmd, std::vector<std::pair<std::string, std::string>> argumenti = {},
                     const std::string& broj = "00000000");

// Escapes the five XML characters (the apostrophe as "&#39;").
std::string xmlVrijednost(const std::string& tekst);
// Padded with blanks or cut to `duzina` characters (UTF-8 characters, not bytes).
std::string poravnaj(const std::string& tekst, std::size_t duzina);
// A number with a point and `decimala` decimals; minus zero is written as zero.
std::string broj(double v, int decimala);

// The state the service leaves in "bill_state.xml": the first line that contains
// "RECEIPT_NUMBER" and its attributes.
struct StanjeRacuna {
    std::string brojRacuna;    // RECEIPT_NUMBER
    std::string brojPovrata;   // REFOUND_RECEIPT_NUMBER
    std::string racunZaPovrat; // RECEIPT_TO_REFUND
};
std::optional<StanjeRacuna> procitajStanjeRacuna(const std::string& bajtovi);

} // namespace velmora::fiscal::hcp
