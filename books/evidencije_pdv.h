#pragma once
// The monthly electronic records of a VAT payer for the tax portal: e-Isporuke (one record per
// KIF document of the month) and e-Nabavke (one record per domestic and import KUF row), built
// from the same rows and amount expressions as the VAT return, so that their totals are the
// return's fields of that month.
//
// Files: "<PDV number>_<YYMM>_<T>_<NN>.csv" (T 1 e-Nabavke, 2 e-Isporuke), UTF-8 without BOM,
// ";" between fields, CR LF after every record, amounts with a point and two decimals, dates
// YYYY-MM-DD, times HH:MM:SS. Record 1 the header, records 2 the rows, record 3 the totals.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {
namespace db {
class Connection;
}
} // namespace velmora

namespace velmora::books {

struct ZahtjevEvidencija {
    int godina = 0;
    int mjesec = 0;                         // 1..12
    std::string sVDKIF;                     // the KIF kinds, "(1,5)"
    std::string tabelaPartnera = "partner"; // where the partners are read from
    std::string pdvBroj;                    // the filer's, 12 digits
    int brojFajla = 1;                      // NN, 1..99
    std::string datumIzrade;                // "YYYY-MM-DD"
    std::string vrijemeIzrade;              // "HH:MM:SS"
};

struct FajlEvidencije {
    std::string ime;        // the file name
    std::string sadrzaj;    // the whole file
    std::size_t redova = 0; // records 2
};

struct EvidencijePDV {
    FajlEvidencije isporuke; // e-Isporuke, T = 2
    FajlEvidencije nabavke;  // e-Nabavke, T = 1
};

// A text field: ";", CR and LF become blanks, cut to 100 characters (not bytes).
std::string tekstEvidencije(const std::string& tekst);

// Both files of the month. A PDV number that is not 12 digits, a month outside 1..12, a file
// number outside 1..99 or a failing statement throws db::DbError with the reason in Bosnian.
EvidencijePDV napraviEvidencijePDV(db::Connection& konekcija, const ZahtjevEvidencija& zahtjev);

// Writes both files into `folder` (which must exist), each first under a temporary name and
// renamed only when both are complete, so that a file of the final name is always whole.
// Answers the two paths, e-Isporuke first; throws std::runtime_error with the reason.
std::vector<std::filesystem::path> pisiEvidencijePDV(const EvidencijePDV& evidencije,
                                                     const std::filesystem::path& folder);

} // namespace velmora::books
