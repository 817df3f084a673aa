/*
 * The variable is compared with the name exactly; when it is unset or different, the call returns
 * with no effect.
 */
#include "core/fault_point.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace velmora {

void faultPoint(const char* name) {
    const char* wanted = std::getenv("VELMORA_FAULT");
    if (wanted != nullptr && std::strcmp(wanted, name) == 0) std::raise(SIGKILL);
}

} // namespace velmora
