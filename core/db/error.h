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

} // namespace velmora::db
