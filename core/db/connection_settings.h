#pragma once
// Where the database server is and how we log in. Read from the file
// "connection.conf" in the data folder, then overridden by environment variables:
//   host / VELMORA_DB_HOST, port / VELMORA_DB_PORT, socket / VELMORA_DB_SOCKET,
//   user / VELMORA_DB_USER, password / VELMORA_DB_PASSWORD,
//   fallback_password / VELMORA_DB_FALLBACK_PASSWORD,
//   tcp_user / VELMORA_DB_TCP_USER, tcp_password / VELMORA_DB_TCP_PASSWORD,
//   allowed_hosts / VELMORA_DB_ALLOWED_HOSTS,
//   working_database / VELMORA_WORKING_DATABASE,
//   global_database / VELMORA_GLOBAL_DATABASE.
// The defaults are the private server of the data folder, reached through its socket as
// the operating-system user (socket authentication, no password). Over TCP without an
// explicit user the account that `server start --port` wrote (tcp_user, tcp_password) is
// used. A host that comes from stored data is reached only when it is the configured server
// or listed in allowed_hosts.

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::db {

struct ConnectionSettings {
    std::string host;   // empty: the private server's socket
    unsigned port = 0;  // 0: the server's default port
    std::string socket; // used when host is empty or "localhost"
    std::string user;   // empty: the operating-system user on the socket, tcp_user over TCP
    std::string password;
    // Tried once more when the first attempt fails; empty means there is no second try.
    std::string fallbackPassword;
    // The private server's own TCP account, written by `server start --port`.
    std::string tcpUser;
    std::string tcpPassword;
    // Further servers that stored data (company databases, cash registers) may name.
    std::vector<std::string> allowedHosts;
    // The local working database that holds the working copies of documents.
    std::string workingDatabase = "p_prodaja";
    // The global database that lists the companies, their databases and the global
    // settings. Read through globalDatabase() (core/global_tables.h), which checks it.
    std::string globalDatabase = "zalvo";
    // Set by `forHost` when stored data named a server that is not allowed; opening such
    // settings fails with `refusal` and reaches no server.
    std::string refusal;

    static ConnectionSettings load();
    static ConnectionSettings loadFrom(const std::filesystem::path& file);

    bool usesSocket() const { return host.empty() || host == "localhost"; }
    // The account and password this connection logs in with.
    std::string loginUser() const;
    std::string loginPassword() const;

    // The server that a stored host name ("localhost" or empty in `baza`) stands for.
    // Another name is taken only when it is the configured host or in allowedHosts;
    // otherwise the result carries a `refusal` message.
    ConnectionSettings forHost(const std::string& storedHost) const;
};

// The user name of the running process, as socket authentication sees it.
std::string operatingSystemUser();

// Sets one "key = value" line of a settings file (adding it when missing), keeping the
// other lines; the file is written readable by its owner only.
void writeSetting(const std::filesystem::path& file, const std::string& key, const std::string& value);

} // namespace velmora::db
