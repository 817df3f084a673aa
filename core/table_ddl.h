#pragma once
// The creation statements of every table the suite knows, by table name.

#include <map>
#include <string>

namespace velmora {

const std::map<std::string, std::string, std::less<>>& creationStatements();

} // namespace velmora
