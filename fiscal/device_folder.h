#pragma once
// Where the exchange files of a fiscal device live. A device folder setting of the old
// Windows form ("c:\tring\xml\odgovori\") is a folder of the data folder
// (<data folder>/tring/xml/odgovori); a native absolute path ("/srv/tring/odgovori") is
// used as it is. The fixed sub-folder and file names a device service reads are appended
// unchanged, so they keep their exact case. Shared by every device kind.

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace velmora::fiscal {

// Throws std::invalid_argument with a Bosnian message for an empty setting or one that
// leaves the data folder.
std::filesystem::path deviceFolder(std::string_view setting);

// The folder of `setting` followed by fixed names, e.g. {"StampatiDnevniIzvjestaj.xml"}.
std::filesystem::path deviceFile(std::string_view setting,
                                 std::initializer_list<std::string_view> fixedNames);

} // namespace velmora::fiscal
