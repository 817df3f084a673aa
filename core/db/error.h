#pragma once
#include <stdexcept>
#include <string>

namespace velmora::db {

// A failed statement or connection. `what()` carries the server's own message so that
// callers can show it to the user; `code()` is the server's error number (0 when the
// failure was detected on our side).
class DbError : public std::runtime_error {
  public:
    DbError(unsigned code, const std::string& message) : std::runtime_error(message), code_(code) {}
    unsigned code() const { return code_; }

  private:
    unsigned code_;
};

// The code of a connection refused on our side because stored data named a server that
// the connection settings do not allow.
inline constexpr unsigned hostNotAllowedError = 90001;

// The code of a login our side broke off because the server asked for a method that would
// give it the password (clear text, dialog, a public-key exchange); not a stopped server.
inline constexpr unsigned unsafeLoginRefusedError = 90002;

// A failed login as the client library reports it, with a refusal for safety told apart
// from every other failure by its code and its own message.
DbError loginError(unsigned code, const std::string& message);

} // namespace velmora::db
