#pragma once
// Where the application keeps its files. Everything lives under one data folder:
// $VELMORA_HOME, or ~/.local/share/velmora when it is not set. The Windows-style paths
// that stored settings and report definitions use ("c:\tevos\deftabele\", "C:\TEVOS\TABELE\")
// are mapped into that folder by `mapWindowsPath`, and nowhere else.

#include <filesystem>
#include <string_view>

namespace velmora {

std::filesystem::path dataFolder();

// "c:\tevos\deftabele\artikal.sql" -> <data folder>/tevos/deftabele/artikal.sql.
// The drive is dropped, folder names are lower-cased (Windows ignores their case, and the
// same folder is written both ways), the file name keeps its case. A path with ".." is
// refused with std::invalid_argument, so stored text cannot reach outside the data folder.
std::filesystem::path mapWindowsPath(std::string_view windowsPath);

// A file named in stored data that the user may have chosen on this machine (a logo, a
// background picture): a native absolute path stays as it is, anything else is a path of
// the old Windows form and is mapped as above.
std::filesystem::path mapStoredFilePath(std::string_view storedPath);

// The folder of the files shipped with the program (default rows, demo data, layouts).
std::filesystem::path shippedDataFolder();

} // namespace velmora
