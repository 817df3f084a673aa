#pragma once
// One connection to a MariaDB/MySQL server through MariaDB Connector/C.
// Statements are plain text; every value from a user, a file or a setting goes through
// `quote` (or `escape`), which lets the server's client library escape it.

#include "core/db/connection_settings.h"
#include "core/db/error.h"
#include "core/db/result_set.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct st_mysql;

namespace velmora::db {

class Connection {
  public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The connection parameters; they take effect at the next `open`.
    void setSettings(ConnectionSettings settings) { settings_ = std::move(settings); }
    const ConnectionSettings& settings() const { return settings_; }
    void setDatabase(std::string database) { database_ = std::move(database); }

    // Opens with the configured password; when that fails and a fallback password is
    // configured, tries once more with it. Throws DbError with the last server message.
    void open();
    void close();
    bool isOpen() const { return handle_ != nullptr; }

    // Changes the current database of an open connection (the name is checked first).
    void useDatabase(const std::string& database);
    // The current database as the server reports it ("" when none).
    std::string currentDatabase();
    const std::string& database() const { return database_; }

    // Runs one statement that returns no rows; answers the affected row count.
    std::uint64_t execute(std::string_view sql);
    // Runs one statement and reads its rows.
    ResultSet query(std::string_view sql);
    // Runs several statements separated by ";" in one round trip and reads every result.
    // Throws at the first failing statement; later statements are not run by the server.
    std::vector<ResultSet> executeBatch(std::string_view sql);

    std::uint64_t lastInsertId() const;

    // While on, a statement run by `execute` that the server ran with a warning (a number
    // clipped to its column, a text cut) throws DbError with the server's warnings; what the
    // statement did stays to be rolled back with the caller's transaction. The connection's
    // lenient sql_mode is kept otherwise: tables rely on it for the columns an insert leaves out.
    void setWarningsAreErrors(bool on) { warningsAreErrors_ = on; }
    bool warningsAreErrors() const { return warningsAreErrors_; }

    // The value as the inside of a quoted string literal.
    std::string escape(std::string_view value) const;
    // The value as a double-quoted string literal, e.g. "O'Hara \"Trade\"".
    std::string quote(std::string_view value) const;
    // A field value as a literal: NULL or the quoted text (the server converts numbers).
    std::string literal(const Value& value) const;
    // A quoted LIKE pattern matching the texts that start with the value; its own % and _
    // match themselves.
    std::string likePrefix(std::string_view value) const;
    // The value with LIKE's wildcards and escape character escaped, so that it matches itself.
    static std::string likeLiteral(std::string_view value);

  private:
    [[noreturn]] void fail(std::string_view context) const;
    void runStatement(std::string_view sql);
    ResultSet readResult();
    void failOnWarnings();

    ConnectionSettings settings_;
    std::string database_;
    st_mysql* handle_ = nullptr;
    bool warningsAreErrors_ = false;
};

// Warnings are errors on the connection while the object lives (the program's own writes
// of a document), as they were before it.
class WarningsAsErrors {
  public:
    explicit WarningsAsErrors(Connection& connection)
        : connection_(connection), before_(connection.warningsAreErrors()) {
        connection_.setWarningsAreErrors(true);
    }
    ~WarningsAsErrors() { connection_.setWarningsAreErrors(before_); }
    WarningsAsErrors(const WarningsAsErrors&) = delete;
    WarningsAsErrors& operator=(const WarningsAsErrors&) = delete;

  private:
    Connection& connection_;
    bool before_;
};

// One transaction on a connection: begun when made, committed by commit(), rolled back when
// it ends uncommitted (an exception, an early return). Only transactional tables (InnoDB)
// take part; statements on other connections never do.
class Transaction {
  public:
    // Read committed: every statement reads what is committed by then, and searches lock
    // only the rows they find, never the gaps between them. Two stores that delete a
    // document's missing rows and then insert them would otherwise deadlock on each
    // other's gap locks; the numbers such transactions give out are guarded by named locks.
    enum class Isolation { repeatableRead, readCommitted };
    explicit Transaction(Connection& connection, Isolation isolation = Isolation::repeatableRead);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    Connection& connection_;
    bool open_ = true;
};

// A server-wide named lock (GET_LOCK) held by the connection's session until the object
// ends; the server frees it by itself when the session ends, also when the program dies.
// Throws DbError (code 0) when another session keeps it longer than `seconds`. Names longer
// than the server's 64 characters are shortened with a hash of the whole name.
class NamedLock {
  public:
    NamedLock(Connection& connection, std::string_view name, int seconds);
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;
    const std::string& name() const { return name_; }

  private:
    Connection& connection_;
    std::string name_;
};

// The same kind of lock without an owning object, for what a session keeps until it says
// otherwise or ends: `takeSessionLock` waits at most `seconds` (by default not at all) and
// answers whether the lock is now the session's; `sessionLockInUseElsewhere` answers whether
// another session holds it.
bool takeSessionLock(Connection& connection, std::string_view name, int seconds = 0);
void releaseSessionLock(Connection& connection, std::string_view name);
bool sessionLockInUseElsewhere(Connection& connection, std::string_view name);

} // namespace velmora::db
