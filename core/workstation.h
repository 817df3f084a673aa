#pragma once
// The name of this workstation, under which it keeps its open documents in a working
// database that several workstations may share: the environment variable
// VELMORA_WORKSTATION when set, otherwise the host name and the user, "host/user".
// At most 60 characters.

#include <string>
#include <string_view>

namespace velmora {

std::string workstationName();

// The name under which `program`, a program of this workstation beside the window
// (velmora-cli), keeps its open documents: "<workstation> (<program>)", the workstation's
// part shortened so that the whole keeps to the same 60 characters. The window, keeping its
// own under the bare name, never sees them, and the program never sees the window's.
std::string workstationName(std::string_view program);

} // namespace velmora
