#include "core/db/connection_settings.h"

#include "core/paths.h"

#include <cstdlib>
#include <fstream>

namespace velmora::db {

namespace {

std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

void apply(ConnectionSettings& settings, const std::string& key, const std::string& value) {
    if (key == "host") settings.host = value;
    else if (key == "port") settings.port = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    else if (key == "socket") settings.socket = value;
    else if (key == "user") settings.user = value;
    else if (key == "password") settings.password = value;
    else if (key == "fallback_password") settings.fallbackPassword = value;
    else if (key == "working_database") settings.workingDatabase = value;
}

} // namespace

ConnectionSettings ConnectionSettings::loadFrom(const std::filesystem::path& file) {
    ConnectionSettings settings;
    settings.socket = (dataFolder() / "server" / "mysqld.sock").string();
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        auto equals = line.find('=');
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
        {"VELMORA_WORKING_DATABASE", "working_database"},
    };
    for (auto [variable, key] : environment)
        if (const char* value = std::getenv(variable)) apply(settings, key, value);
    return settings;
}

ConnectionSettings ConnectionSettings::load() { return loadFrom(dataFolder() / "connection.conf"); }

ConnectionSettings ConnectionSettings::forHost(const std::string& storedHost) const {
    ConnectionSettings target = *this;
    if (!storedHost.empty() && storedHost != "localhost") {
        target.host = storedHost;
        target.socket.clear();
    }
    return target;
}

} // namespace velmora::db
