#pragma once
// Reads from and writes to the stock application's database: last purchase prices, current
// prices, the stock of an article, and the stock calculation linked to a document.
//
// Names of databases are checked before they go into a statement, and the settings that
// are lists of codes must be lists of quoted codes; anything else is refused with a
// DbError before a statement runs.

#include <optional>
#include <string>

namespace velmora {
class Prompt;
class TDistributerParametara;
namespace db {
class Connection;
}
} // namespace velmora

namespace velmora::documents {

// Where the stock links look: the company connection and the database names.
struct VezeSaSkladistem {
    db::Connection& firme;      // the company (prodaja) connection
    std::string bazaMaterijala; // the stock database (dbMat); empty: none
    std::string bazaProdaje;    // the company database (dbPr)
};

// The last purchase price of an article (provjeriNabavke's statement); nothing when there
// is no purchase. `vrsteKalkulacija` is the parenthesised kind list (ncZadnjeNabavkeIzKalk);
// `bezKalkulacije` leaves that calculation out (0: none).
std::optional<double> zadnjaNabavnaCijena(const VezeSaSkladistem& veze, int artikalId,
                                          const std::string& vrsteKalkulacija, int bezKalkulacije = 0);

// upitZadnjeNabavke for every article: per article the purchase row with the newest
// datumk, the lowest nc among rows of that date; columns artikalid, nc, datumk.
std::string upitZadnjeNabavke(const std::string& bazaMaterijala, const std::string& vrsteKalkulacija,
                              int bezKalkulacije = 0);

// tekucaCijenaIzKalk: the current wholesale (or retail) price from the newest incoming
// calculation or revaluation; 0 when there is none or the query fails.
double tekucaCijenaIzKalk(const VezeSaSkladistem& veze, int artikalId, bool veleprodajna);

struct StanjeArtikla {
    std::string tekst;       // "stanje -> VP: 4,00 ... MP: 0,00 ... UKUPNO: 4,00"
    double veleprodajno = 0; // W, colours the status line
};

struct UpitStanja {
    int artikalId = 0;
    int dokumentId = 0;  // the open document (its working copy)
    int stavkaId = 0;    // the item being corrected, 0 for a new one
    std::string kontaMP; // lists of quoted account codes, or "xxx": read the setting
    std::string kontaVP;
    std::string vrstakalkPrometKase; // or "xxx"
    bool ukljuciKasu = false;
    int poslovnaGodina = 0;
    TDistributerParametara* parametri = nullptr; // reads the settings given as "xxx"
};

// stanjeArtikla. `radna` is the working connection (open document), `kasa` the cash
// register connection (used only when included); the open document counts only when
// hostProdaje, the company database's host, is "localhost".
StanjeArtikla stanjeArtikla(const VezeSaSkladistem& veze, db::Connection& radna, db::Connection* kasa,
                            const std::string& hostProdaje, const UpitStanja& upit);

// osvjeziVezeUTarsinu: rebuilds the calculation linked to the stored document. Answers
// false (after the message and the statement were shown) when loading its rows failed.
bool osvjeziVezeUTarsinu(const VezeSaSkladistem& veze, int dokumentId, Prompt& prompt);
// brisiVezeUTarsinu: deletes the calculation linked to the document, if exactly one is.
void brisiVezeUTarsinu(const VezeSaSkladistem& veze, int dokumentId);

} // namespace velmora::documents
