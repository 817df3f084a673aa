#include "core/workstation.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace velmora {

std::string workstationName() {
    std::string name;
    if (const char* set = std::getenv("VELMORA_WORKSTATION"); set && *set) {
        name = set;
    } else {
        char host[256] = {};
        if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
        const passwd* user = getpwuid(getuid());
        name = std::string(host) + "/" + (user && user->pw_name ? user->pw_name : std::to_string(getuid()));
    }
    return name.substr(0, 60);
}

} // namespace velmora
