#pragma once
// "Stanje akciznih markica": the state of the excise stamps against the invoices that used
// them, for a range of invoice numbers typed in "Od računa br." and "do računa br.".

#include <optional>
#include <string>

namespace velmora {

class Prompt;

// The report keys of the range: `p2` the condition on the invoice number compared as a
// number, `p3` its description.
struct UslovStanjaMarkica {
    std::string p2, p3;
};

// The numbers are read as whole numbers from 0 to 999999; an empty box leaves that end open.
// Anything else, or a start above the end, is told through `prompt` and gives nothing.
std::optional<UslovStanjaMarkica> uslovStanjaMarkica(const std::string& odBroja, const std::string& doBroja,
                                                     Prompt& prompt);

} // namespace velmora
