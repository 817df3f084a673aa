#pragma once
// The e-Isporuke and e-Nabavke files of a month of the open company written into a folder:
// the one way `velmora-cli vat export` and the menu command "e-Isporuke / e-Nabavke" make them.

#include <filesystem>
#include <string>
#include <vector>

namespace velmora {
class TDataModule1;
} // namespace velmora

namespace velmora::books {

// The request from the company's settings (the KIF kinds `sVDKIF`, its partner table, the PDV
// number "porBroj") for month `mjesec` of its business year, stamped with the moment of
// writing in local time; both files written into `folder`. Answers the two paths, e-Isporuke
// first. Anything that stops them (a PDV number that is not 12 digits, a folder that is not
// there or cannot be written, a failing statement) throws std::runtime_error whose text names
// the files, the month and the reason in Bosnian.
std::vector<std::filesystem::path> izveziEvidencijePDV(TDataModule1& firma, const std::string& sVDKIF,
                                                       int mjesec, const std::filesystem::path& folder);

} // namespace velmora::books
