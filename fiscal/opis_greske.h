#pragma once
// How the program shows the error text a device service left: "OPIS GREŠKE:" and then, for
// each of its lines, a line feed, a carriage return and the line (without its own CR).

#include <string>

namespace velmora::fiscal {

std::string opisGreske(const std::string& tekstGreske);

} // namespace velmora::fiscal
