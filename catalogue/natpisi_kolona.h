#pragma once
// The captions the windows on the catalogue base show for the columns of their tables, in the edit panel
// and as headings of the list print, so that a user reads "jedinica mjere" and not `mjera`.

#include <optional>
#include <string>
#include <string_view>

namespace velmora::catalogue {

// The caption of a column of a catalogue table; `tabela` may carry a database prefix
// ("prodaja_5_2026.artikal"). Nothing when the table or the column has none.
std::optional<std::string> natpisKolone(std::string_view tabela, std::string_view kolona);

} // namespace velmora::catalogue
