#include "core/db/connection.h"

#include "core/db/identifier.h"

#include <cstdio>
#include <errmsg.h>
#include <mysql.h>

namespace velmora::db {

namespace {

// Escapes for a quoted literal exactly as the client library does for a UTF-8 connection;
// UTF-8 continuation bytes never look like a quote or a backslash, so byte-wise is safe.
std::string escapeLiteral(std::string_view value) {
    std::string out;
    out.reserve(value.size() + 8);
    for (char c : value) {
        switch (c) {
        case '\0':
            out += "\\0";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\'':
            out += "\\'";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\032':
            out += "\\Z";
            break;
        default:
            out += c;
        }
    }
    return out;
}

MYSQL* connectOnce(const ConnectionSettings& s, const std::string& database, const std::string& password) {
    if (!s.refusal.empty()) throw DbError(hostNotAllowedError, s.refusal);
    MYSQL* handle = mysql_init(nullptr);
    if (!handle) throw DbError(0, "Nema dovoljno memorije za konekciju na bazu podataka.");
    mysql_options(handle, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    unsigned timeout = 10;
    mysql_options(handle, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    // The tables rely on the lenient mode: a column left out of an insert takes its type's
    // empty value, as the books have always been written; the server's strict default
    // would refuse such rows.
    mysql_options(handle, MYSQL_INIT_COMMAND, "set session sql_mode='NO_ENGINE_SUBSTITUTION'");
    // The password never leaves in clear: only the login methods that prove it without
    // sending it are accepted, whatever the server asks for (a server asking for another
    // method gets no answer), and the server cannot make us send a local file.
    my_bool no = 0;
    mysql_optionsv(handle, MYSQL_ENABLE_CLEARTEXT_PLUGIN, &no);
    mysql_optionsv(handle, MARIADB_OPT_RESTRICTED_AUTH, "mysql_native_password,client_ed25519");
    unsigned localInfile = 0;
    mysql_optionsv(handle, MYSQL_OPT_LOCAL_INFILE, &localInfile);
    bool local = s.usesSocket();
    // Over TCP the connection is encrypted whenever the server offers it; a server without
    // TLS is still reached, as the login proves the password without sending it.
    if (!local) mysql_ssl_set(handle, nullptr, nullptr, nullptr, nullptr, nullptr);
    const char* socket = local && !s.socket.empty() ? s.socket.c_str() : nullptr;
    const char* host = local ? "localhost" : s.host.c_str();
    const std::string user = s.loginUser();
    if (!mysql_real_connect(handle, host, user.c_str(), password.c_str(),
                            database.empty() ? nullptr : database.c_str(), s.port, socket,
                            CLIENT_MULTI_RESULTS)) {
        DbError error = loginError(mysql_errno(handle), mysql_error(handle));
        mysql_close(handle);
        throw error;
    }
    return handle;
}

} // namespace

DbError loginError(unsigned code, const std::string& message) {
    // The library refuses a method left out of MARIADB_OPT_RESTRICTED_AUTH with
    // CR_PLUGIN_NOT_ALLOWED, and the clear-text method we disabled with
    // CR_AUTH_PLUGIN_CANNOT_LOAD naming it.
    const bool clearText =
        code == CR_AUTH_PLUGIN_CANNOT_LOAD && message.find("mysql_clear_password") != std::string::npos;
    if (code != CR_PLUGIN_NOT_ALLOWED && !clearText) return DbError(code, message);
    return DbError(unsafeLoginRefusedError,
                   "Prijava na server baze podataka je odbijena radi sigurnosti: server traži način prijave "
                   "kojim bi mu lozinka bila poslana (" +
                       message +
                       "). Program se prijavljuje samo načinima mysql_native_password i ed25519; tako treba "
                       "podesiti nalog na serveru.");
}

Connection::Connection() = default;

Connection::~Connection() {
    close();
}

void Connection::open() {
    close();
    if (!database_.empty()) checkedIdentifier(database_);
    try {
        handle_ = connectOnce(settings_, database_, settings_.loginPassword());
    } catch (const DbError& error) {
        if (settings_.fallbackPassword.empty() || error.code() == hostNotAllowedError) throw;
        handle_ = connectOnce(settings_, database_, settings_.fallbackPassword);
    }
}

void Connection::close() {
    if (handle_) mysql_close(handle_);
    handle_ = nullptr;
}

void Connection::fail(std::string_view context) const {
    if (!handle_)
        throw DbError(0, "Konekcija na bazu podataka nije otvorena (" + std::string(context) + ").");
    throw DbError(mysql_errno(handle_), mysql_error(handle_));
}

void Connection::useDatabase(const std::string& database) {
    checkedIdentifier(database);
    if (!handle_) fail("use");
    if (mysql_select_db(handle_, database.c_str()) != 0) fail("use");
    database_ = database;
}

std::string Connection::currentDatabase() {
    ResultSet result = query("select database()");
    return result.empty() ? std::string() : result.rows()[0][0].asString();
}

void Connection::runStatement(std::string_view sql) {
    if (!handle_) fail(sql);
    if (mysql_real_query(handle_, sql.data(), sql.size()) != 0) fail(sql);
}

ResultSet Connection::readResult() {
    MYSQL_RES* result = mysql_store_result(handle_);
    if (!result) {
        if (mysql_field_count(handle_) != 0) fail("result");
        return {};
    }
    std::vector<Column> columns;
    unsigned count = mysql_num_fields(result);
    MYSQL_FIELD* fields = mysql_fetch_fields(result);
    for (unsigned i = 0; i < count; ++i)
        columns.push_back({fields[i].name, fields[i].org_table ? fields[i].org_table : "", fields[i].type,
                           IS_NUM(fields[i].type) != 0, fields[i].decimals, fields[i].length,
                           (fields[i].flags & UNSIGNED_FLAG) != 0});
    std::vector<std::vector<Value>> rows;
    rows.reserve(mysql_num_rows(result));
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        unsigned long* lengths = mysql_fetch_lengths(result);
        std::vector<Value> values;
        values.reserve(count);
        for (unsigned i = 0; i < count; ++i)
            values.push_back(row[i] ? Value(std::string(row[i], lengths[i])) : Value::null());
        rows.push_back(std::move(values));
    }
    mysql_free_result(result);
    return ResultSet(std::move(columns), std::move(rows));
}

std::uint64_t Connection::execute(std::string_view sql) {
    runStatement(sql);
    std::uint64_t affected = mysql_affected_rows(handle_);
    if (mysql_field_count(handle_) != 0) readResult();
    while (mysql_next_result(handle_) == 0)
        readResult(); // a procedure may return more results
    if (warningsAreErrors_ && mysql_warning_count(handle_) > 0) failOnWarnings();
    return affected == static_cast<std::uint64_t>(-1) ? 0 : affected;
}

void Connection::failOnWarnings() {
    const ResultSet warnings = query("show warnings");
    std::string message;
    unsigned code = 0;
    for (std::size_t r = 0; r < warnings.size(); ++r) {
        if (warnings.at(r, "Level").asString() == "Note") continue;
        if (code == 0) code = static_cast<unsigned>(warnings.at(r, "Code").asInt());
        message += (message.empty() ? "" : "\r\n") + warnings.at(r, "Message").asString();
    }
    if (code != 0) throw DbError(code, message);
}

ResultSet Connection::query(std::string_view sql) {
    runStatement(sql);
    ResultSet result = readResult();
    while (mysql_next_result(handle_) == 0)
        readResult();
    return result;
}

std::vector<ResultSet> Connection::executeBatch(std::string_view sql) {
    if (!handle_) fail(sql);
    // Several statements in one text are allowed only here, never in execute() or query().
    mysql_set_server_option(handle_, MYSQL_OPTION_MULTI_STATEMENTS_ON);
    struct MultiOff {
        MYSQL* handle = nullptr;
        ~MultiOff() { mysql_set_server_option(handle, MYSQL_OPTION_MULTI_STATEMENTS_OFF); }
    } multiOff{handle_};
    runStatement(sql);
    std::vector<ResultSet> results;
    for (;;) {
        results.push_back(readResult());
        int more = mysql_next_result(handle_);
        if (more > 0) fail(sql);
        if (more < 0) break;
    }
    return results;
}

std::uint64_t Connection::lastInsertId() const {
    return handle_ ? mysql_insert_id(handle_) : 0;
}

std::string Connection::escape(std::string_view value) const {
    return escapeLiteral(value);
}

std::string Connection::quote(std::string_view value) const {
    return "\"" + escapeLiteral(value) + "\"";
}

std::string Connection::literal(const Value& value) const {
    return value.isNull() ? "NULL" : quote(value.asString());
}

std::string Connection::likeLiteral(std::string_view value) {
    std::string pattern;
    for (char c : value) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern;
}

std::string Connection::likePrefix(std::string_view value) const {
    return quote(likeLiteral(value) + "%");
}

Transaction::Transaction(Connection& connection, Isolation isolation) : connection_(connection) {
    // Without a scope the level holds for the next transaction only.
    if (isolation == Isolation::readCommitted)
        connection_.execute("set transaction isolation level read committed");
    connection_.execute("start transaction");
}

Transaction::~Transaction() {
    if (!open_) return;
    try {
        connection_.execute("rollback");
    } catch (const DbError&) {
        // The connection is gone, and with it the transaction: the server has rolled it back.
    }
}

void Transaction::commit() {
    connection_.execute("commit");
    open_ = false;
}

namespace {

constexpr std::size_t longestLockName = 64;

// FNV-1a: the same name gives the same lock on every workstation and in every build.
std::string lockName(std::string_view name) {
    if (name.size() <= longestLockName) return std::string(name);
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : name)
        hash = (hash ^ c) * 1099511628211ull;
    char suffix[18];
    std::snprintf(suffix, sizeof suffix, "#%016llx", static_cast<unsigned long long>(hash));
    return std::string(name.substr(0, longestLockName - 17)) + suffix;
}

} // namespace

NamedLock::NamedLock(Connection& connection, std::string_view name, int seconds)
    : connection_(connection), name_(lockName(name)) {
    ResultSet granted = connection_.query("select get_lock(" + connection_.quote(name_) + "," +
                                          std::to_string(seconds) + ") as g");
    if (granted.empty() || granted.at(0, "g").isNull() || granted.at(0, "g").asInt() != 1)
        throw DbError(0, "Zaključavanje \"" + name_ + "\" nije dobijeno u roku od " +
                             std::to_string(seconds) + " sekundi: druga radna stanica ga drži.");
}

NamedLock::~NamedLock() {
    try {
        connection_.query("select release_lock(" + connection_.quote(name_) + ")");
    } catch (const DbError&) {
        // A lost connection has freed the lock already.
    }
}

bool takeSessionLock(Connection& connection, std::string_view name, int seconds) {
    const ResultSet granted = connection.query("select get_lock(" + connection.quote(lockName(name)) + "," +
                                               std::to_string(seconds) + ") as g");
    return !granted.empty() && !granted.at(0, "g").isNull() && granted.at(0, "g").asInt() == 1;
}

void releaseSessionLock(Connection& connection, std::string_view name) {
    connection.query("select release_lock(" + connection.quote(lockName(name)) + ")");
}

bool sessionLockInUseElsewhere(Connection& connection, std::string_view name) {
    const std::string lock = connection.quote(lockName(name));
    return connection
               .query("select is_used_lock(" + lock + ") is not null and is_used_lock(" + lock +
                      ") <> connection_id() as s")
               .at(0, "s")
               .asInt() == 1;
}

} // namespace velmora::db
