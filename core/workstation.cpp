/*
 * Builds the workstation name from VELMORA_WORKSTATION or from "host/user", cut to 60 bytes
 * without splitting a UTF-8 character; the program variant shortens the base so that its suffix
 * still fits.
 */
#include "core/workstation.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace velmora {

namespace {

constexpr std::size_t najduzeIme = 60;

// At most `bytes` bytes of the text, never ending inside a UTF-8 character.
std::string skraceno(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    // Backs up over continuation bytes (10xxxxxx): if the cut lands on the second byte of "č", it
    // moves to that character's first byte, so "č" is dropped whole.
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return text.substr(0, bytes);
}

} // namespace

std::string workstationName() {
    std::string name;
    if (const char* set = std::getenv("VELMORA_WORKSTATION"); set && *set) {
        name = set;
    } else {
        char host[256] = {};
        // Passing one byte less than the zeroed buffer keeps a terminating zero even if the host
        // name is truncated.
        if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
        const passwd* user = getpwuid(getuid());
        name = std::string(host) + "/" + (user && user->pw_name ? user->pw_name : std::to_string(getuid()));
    }
    return skraceno(name, najduzeIme);
}

std::string workstationName(std::string_view program) {
    const std::string suffix = " (" + std::string(program) + ")";
    // With program "cli", the suffix " (cli)" is 6 bytes, so the base is cut to 54 and the whole
    // stays within 60.
    return skraceno(workstationName(), najduzeIme - suffix.size()) + suffix;
}

} // namespace velmora
