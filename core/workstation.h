#pragma once
// The name of this workstation, under which it keeps its open documents in a working
// database that several workstations may share: the environment variable
// VELMORA_WORKSTATION when set, otherwise the host name and the user, "host/user".
// At most 60 characters.

#include <string>

namespace velmora {

std::string workstationName();

} // namespace velmora
