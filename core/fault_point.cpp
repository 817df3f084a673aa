#include "core/fault_point.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace velmora {

void faultPoint(const char* name) {
    const char* chosen = std::getenv("VELMORA_FAULT_POINT");
    if (chosen && std::strcmp(chosen, name) == 0) std::raise(SIGKILL);
}

} // namespace velmora
