#pragma once
// "Stanje akciznih markica": the state of the excise stamps against the invoices that used
// them, for a range of invoice numbers typed in "Od računa br." and "do računa br.".

#include <optional>
#include <string>

namespace velmora {
class Prompt;
namespace reports {
class TMyRep;
}
} // namespace velmora

namespace velmora::catalogue {
class DijalogPerioda;
} // namespace velmora::catalogue

namespace velmora::books {

// The layout number of the print as shipped in the default report tables.
inline constexpr int izvjestajStanjeAkciznihMarkica = 7;

// The range of invoice numbers, both ends filled (0 and 999999 for an open end), and its
// description for the print ("od broja 15 do 40", "svi").
struct UslovStanjaMarkica {
    std::string od, doBroja, opis;
};

// The numbers are read as whole numbers from 0 to 999999; an empty box leaves that end open.
// Anything else, or a start above the end, is told through `prompt` and gives nothing.
std::optional<UslovStanjaMarkica> uslovStanjaMarkica(const std::string& odBroja, const std::string& doBroja,
                                                     Prompt& prompt);

// The query dialog as this print asks: only the block of report parameters, titled
// "Stanje akciznih markica", with the boxes "Od računa br." and "do računa br." (both empty),
// and the output, a PDF, printed through Windows otherwise.
void pripremiUpitStanjaMarkica(catalogue::DijalogPerioda& dijalog);
// The range typed into that dialog.
std::optional<UslovStanjaMarkica> uslovIzUpita(const catalogue::DijalogPerioda& dijalog, Prompt& prompt);

// Loads the layout and sets its keys, values only: "p1" the company name, "p2" and "p4" the
// first and last invoice number (the layout compares them with the document number read as
// a number), "p3" the description of the range, "p5" the invoice kind whose items count.
void pripremiStanjeAkciznihMarkica(reports::TMyRep& rep, const std::string& nazivFirme,
                                   const UslovStanjaMarkica& uslov, int vrstaFakture);

} // namespace velmora::books
