/*
 * Builds ConnectionSettings from a key = value file and then from environment variables, works out
 * which account to log in with, decides which server a stored host name may reach, and rewrites
 * single settings in such a file. loadFrom starts from the data folder's socket path and feeds
 * every usable file line, then every set variable, through the same apply, so both sources accept
 * the same keys and values, and variables override the file. forHost either copies the settings
 * with the stored host in place of the socket, or marks the copy with a refusal message.
 * writeSetting keeps the file's other lines and replaces the file through a temporary file and a
 * rename.
 */
#include "core/db/connection_settings.h"

#include "core/db/error.h"
#include "core/paths.h"
#include "core/text_case.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::db {

namespace {

// Strips spaces, tabs and carriage returns at both ends, so lines saved with CRLF endings still
// parse; an all-blank text gives an empty string.
std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits on commas, spaces, semicolons and tabs. The appended comma flushes the last name, and
// runs of separators add no empty entries, so "A.lan, b ;;c" gives a.lan, b and c, all lower-cased
// for forHost's comparison.
std::vector<std::string> hostList(const std::string& value) {
    std::vector<std::string> hosts;
    std::string host;
    for (char c : value + ",") {
        if (c == ',' || c == ' ' || c == ';' || c == '\t') {
            if (!host.empty()) hosts.push_back(lowerCase(host));
            host.clear();
        } else {
            host += c;
        }
    }
    return hosts;
}

// Unknown keys are ignored. strtoul gives 0 for a port that is not a number, which the header
// treats as the server's default port; "12abc" gives 12.
void apply(ConnectionSettings& settings, const std::string& key, const std::string& value) {
    if (key == "host")
        settings.host = value;
    else if (key == "port")
        settings.port = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    else if (key == "socket")
        settings.socket = value;
    else if (key == "user")
        settings.user = value;
    else if (key == "password")
        settings.password = value;
    else if (key == "fallback_password")
        settings.fallbackPassword = value;
    else if (key == "tcp_user")
        settings.tcpUser = value;
    else if (key == "tcp_password")
        settings.tcpPassword = value;
    else if (key == "allowed_hosts")
        settings.allowedHosts = hostList(value);
    else if (key == "working_database")
        settings.workingDatabase = value;
    else if (key == "global_database")
        settings.globalDatabase = value;
}

} // namespace

// Falls back to the numeric effective user id when the passwd database has no entry for it.
std::string operatingSystemUser() {
    const passwd* entry = getpwuid(geteuid());
    return entry ? entry->pw_name : std::to_string(geteuid());
}

ConnectionSettings ConnectionSettings::loadFrom(const std::filesystem::path& file) {
    ConnectionSettings settings;
    // Set before the file is read, so a socket line or VELMORA_DB_SOCKET replaces it.
    settings.socket = (dataFolder() / "server" / "mysqld.sock").string();
    // A missing or unreadable file yields no lines, so the defaults and the environment still
    // apply.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        auto equals = line.find('=');
        // Only the first '=' splits the line, so a value such as a password may itself contain
        // '='.
        if (equals == std::string::npos) continue;
        apply(settings, trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
    }
    static const std::pair<const char*, const char*> environment[] = {
        {"VELMORA_DB_HOST", "host"},
        {"VELMORA_DB_PORT", "port"},
        {"VELMORA_DB_SOCKET", "socket"},
        {"VELMORA_DB_USER", "user"},
        {"VELMORA_DB_PASSWORD", "password"},
        {"VELMORA_DB_FALLBACK_PASSWORD", "fallback_password"},
        {"VELMORA_DB_TCP_USER", "tcp_user"},
        {"VELMORA_DB_TCP_PASSWORD", "tcp_password"},
        {"VELMORA_DB_ALLOWED_HOSTS", "allowed_hosts"},
        {"VELMORA_WORKING_DATABASE", "working_database"},
        {"VELMORA_GLOBAL_DATABASE", "global_database"},
    };
    // A variable that is set but empty still applies, and it clears the value that the file gave.
    for (auto [variable, key] : environment)
        if (const char* value = std::getenv(variable)) apply(settings, key, value);
    return settings;
}

ConnectionSettings ConnectionSettings::load() {
    return loadFrom(dataFolder() / "connection.conf");
}

// Precedence is the explicit user, then tcp_user but only over TCP, then the process's own name
// for socket authentication.
std::string ConnectionSettings::loginUser() const {
    if (!user.empty()) return user;
    if (!usesSocket() && !tcpUser.empty()) return tcpUser;
    return operatingSystemUser();
}

// Follows the same branches as loginUser, so the password always belongs to the chosen account;
// the operating-system user logs in with no password.
std::string ConnectionSettings::loginPassword() const {
    if (!user.empty()) return password;
    if (!usesSocket() && !tcpUser.empty()) return tcpPassword;
    return {};
}

ConnectionSettings ConnectionSettings::forHost(const std::string& storedHost) const {
    ConnectionSettings target = *this;
    // Empty and "localhost" stand for the configured server itself, so the copy comes back
    // unchanged.
    if (storedHost.empty() || storedHost == "localhost") return target;
    const std::string wanted = lowerCase(trimmed(storedHost));
    // Case-insensitive match against the configured host or an allowed_hosts entry; for example, a
    // stored "DB2.Local " matches allowed_hosts db2.local.
    bool allowed = (!host.empty() && wanted == lowerCase(host)) ||
                   std::find(allowedHosts.begin(), allowedHosts.end(), wanted) != allowedHosts.end();
    if (!allowed) {
        target.refusal = "Server \"" + storedHost +
                         "\" naveden u podacima nije među dozvoljenim serverima; konekcija nije otvorena. "
                         "Ako mu vjerujete, dodajte ga u postavku allowed_hosts u fajlu connection.conf "
                         "foldera podataka.";
        return target;
    }
    target.host = storedHost;
    // With the socket cleared, the copy reaches the named host instead of the private server's
    // socket.
    target.socket.clear();
    return target;
}

void writeSetting(const std::filesystem::path& file, const std::string& key, const std::string& value) {
    // A line break would start a new line in the file, so such a value is refused before anything
    // is read or written.
    if (value.find_first_of("\r\n") != std::string::npos)
        throw std::invalid_argument("Postavka " + key + " ne može imati više redova.");
    std::vector<std::string> lines;
    bool replaced = false;
    {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            std::string clean = trimmed(line);
            auto equals = clean.find('=');
            if (!clean.empty() && clean[0] != '#' && equals != std::string::npos &&
                trimmed(clean.substr(0, equals)) == key) {
                // Later active lines with the same key are dropped, so the file ends with one
                // active line for it; commented lines are kept.
                if (replaced) continue;
                line = key + " = " + value;
                replaced = true;
            }
            lines.push_back(line);
        }
    }
    // Appended when the key is absent, including when the file does not exist yet.
    if (!replaced) lines.push_back(key + " = " + value);
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    // Written beside the file and renamed over it, readable by the owner only from the start.
    std::filesystem::path temporary = file;
    temporary += ".new";
    // O_NOFOLLOW refuses a symbolic link at the temporary name; mode 0600 applies only when the
    // file is created.
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::runtime_error("Ne mogu pisati fajl " + temporary.string());
    // Also narrows the mode of a leftover .new file, which O_CREAT leaves unchanged.
    fchmod(fd, 0600);
    bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The data is flushed before the rename; both results are kept, so a failed write or a failed
    // fsync stops the rename.
    ok = fsync(fd) == 0 && ok;
    close(fd);
    // On any failure the temporary file is removed, and the settings file is left as it was.
    if (!ok || std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::filesystem::remove(temporary);
        throw std::runtime_error("Ne mogu pisati fajl " + file.string());
    }
}

} // namespace velmora::db
