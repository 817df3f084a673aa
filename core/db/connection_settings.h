#pragma once
// Where the database server is and how we log in. Read from the file
// "connection.conf" in the data folder, then overridden by environment variables:
//   host / VELMORA_DB_HOST, port / VELMORA_DB_PORT, socket / VELMORA_DB_SOCKET,
//   user / VELMORA_DB_USER, password / VELMORA_DB_PASSWORD,
//   fallback_password / VELMORA_DB_FALLBACK_PASSWORD,
//   working_database / VELMORA_WORKING_DATABASE.
// The defaults are the private server of the data folder, user "root", empty password.

#include <filesystem>
#include <string>

namespace velmora::db {

struct ConnectionSettings {
    std::string host;   // empty: the private server's socket
    unsigned port = 0;  // 0: the server's default port
    std::string socket; // used when host is empty or "localhost"
    std::string user = "root";
    std::string password;
    // Tried once more when the first attempt fails; empty means there is no second try.
    std::string fallbackPassword;
    // The local working database that holds the working copies of documents.
    std::string workingDatabase = "p_prodaja";

    static ConnectionSettings load();
    static ConnectionSettings loadFrom(const std::filesystem::path& file);

    // The server that a stored host name ("localhost" or empty in `baza`) stands for.
    ConnectionSettings forHost(const std::string& storedHost) const;
};

} // namespace velmora::db
