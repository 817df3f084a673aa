/*
 * Writes a table's rows as dump text and reads such text back into tables. dumpTable selects every
 * row and writes a header line, insert statements of at most 200 rows each that name every column,
 * and a trailer with the row count. DumpReader parses a whole dump and keeps each statement's
 * column list and its row text as read. loadScratch sends those statements into a temporary copy
 * of the table. withDumpsAside loads every dump this way, runs the caller's step, and drops the
 * copies whether or not that step threw. restoreTables runs through withDumpsAside, so every file
 * is read and loaded before any real table is written.
 */
#include "core/db/dump.h"

#include "core/db/connection.h"
#include "core/db/identifier.h"
#include "core/fault_point.h"

#include <algorithm>

namespace velmora::db {

namespace {

constexpr std::string_view headerPrefix = "-- velmora dump: table=";
constexpr std::string_view trailerPrefix = "-- velmora dump end: rows=";
// Splits the rows into statements, so 450 rows are written as statements of 200, 200 and 50 rows.
constexpr std::size_t rowsPerStatement = 200;

// Used by dumpTable and by loadScratch, so the scratch table gets inserts of the same shape; the
// name is pasted between backticks, so callers pass a name that has already been checked.
std::string insertPrefix(const std::string& table) {
    return "insert into `" + table + "`(";
}

// Code 0 marks a failure found on this side rather than one reported by the server.
[[noreturn]] void notADump(const std::string& table, const std::string& why) {
    throw DbError(0,
                  "Fajl nije ispravan snimak tabele \"" + table + "\": " + why + ". Tabela nije mijenjana.");
}

} // namespace

std::string dumpTable(Connection& connection, const std::string& table) {
    // The name is checked here because the select below pastes it in as it stands.
    checkedIdentifier(table);
    ResultSet rows = connection.query("select * from `" + table + "`");
    std::string columns;
    // The column list is built once and reused by every statement; only the first name goes
    // without a leading comma.
    for (const Column& column : rows.columns())
        columns += (columns.empty() ? "`" : ",`") + column.name + "`";

    std::string out = std::string(headerPrefix) + table + "\n";
    // An empty table writes no statement, only the header and a trailer with rows=0, and the
    // reader accepts a header followed directly by the trailer.
    for (std::size_t start = 0; start < rows.size(); start += rowsPerStatement) {
        out += insertPrefix(table) + columns + ") values";
        std::size_t stop = std::min(rows.size(), start + rowsPerStatement);
        for (std::size_t r = start; r < stop; ++r) {
            // The first row of each statement opens on a new line without a comma; each later row
            // is preceded by one.
            out += r == start ? "\n(" : ",\n(";
            for (std::size_t c = 0; c < rows.columns().size(); ++c) {
                if (c) out += ',';
                out += connection.literal(rows.rows()[r][c]);
            }
            out += ')';
        }
        out += ";\n";
    }
    // The reader compares this count with the rows it read, which is how it notices a file that
    // was cut short.
    out += std::string(trailerPrefix) + std::to_string(rows.size()) + "\n";
    return out;
}

namespace {

// The strict reader of a dump: the header line, then only statements
//   insert into `<table>`(`col`,…) values(<literal>,…),(…);
// whose values are literals (NULL, a quoted string, a number), then the trailer line and
// nothing after it. Anything else — another table, "insert … select", a function call, a
// variable, a second statement inside a value, a comment — is refused before any statement
// is sent, so a table file can only ever put rows into its own table.
class DumpReader {
  public:
    // Only a reference to the table name is kept, so the string passed in must outlive the reader.
    DumpReader(std::string_view text, const std::string& table) : text_(text), table_(table) {}

    struct Statement {
        std::string columns; // "`a`,`b`"
        std::string rows;    // "(…),(…)" exactly as read, every value a checked literal
        std::size_t count = 0;
    };

    // Blanks are skipped before each step; at the end of the text the trailer test fails and the
    // position check refuses the file, so a file with no trailer is never accepted.
    void read() {
        readHeader();
        for (;;) {
            skipBlanks();
            if (text_.substr(pos_).starts_with(trailerPrefix)) {
                readTrailer();
                return;
            }
            if (pos_ >= text_.size()) notADump(table_, "fajl je nepotpun");
            statements_.push_back(readInsert());
            rows_ += statements_.back().count;
        }
    }

    const std::vector<Statement>& statements() const { return statements_; }
    std::size_t rows() const { return rows_; }
    std::size_t expectedRows() const { return expectedRows_; }

  private:
    // The line reported is 1 plus the count of newlines before pos_, so a failure on the third
    // line reports 3.
    [[noreturn]] void refuse(const std::string& why) const {
        std::size_t line = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i)
            if (text_[i] == '\n') ++line;
        notADump(table_, why + " (red " + std::to_string(line) + ")");
    }

    // At the end of the text '\0' is answered, which matches no expected character, so every check
    // fails there instead of reading past the end.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    void skipBlanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }

    void expectChar(char c, const char* what) {
        skipBlanks();
        if (peek() != c) refuse(std::string("očekivano je ") + what);
        ++pos_;
    }

    // A keyword in any letter case, ended by a blank, a quote or a parenthesis.
    void expectKeyword(std::string_view keyword) {
        // The keyword must be passed in lower case, because only the file's ASCII capitals are
        // lowered before the comparison.
        skipBlanks();
        for (std::size_t i = 0; i < keyword.size(); ++i, ++pos_) {
            char c = peek();
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != keyword[i]) refuse("sadrži naredbu koja nije unos redova u tu tabelu");
        }
        // A letter, digit or "_" right after the keyword refuses it, so "insertx" is not read as
        // "insert".
        const char after = peek();
        if ((after >= 'a' && after <= 'z') || (after >= 'A' && after <= 'Z') ||
            (after >= '0' && after <= '9') || after == '_')
            refuse("sadrži naredbu koja nije unos redova u tu tabelu");
    }

    // The name ends at the next backtick and must pass isIdentifier, so only plain names are
    // taken, and the caller compares the name with the expected table.
    std::string quotedName() {
        skipBlanks();
        if (peek() != '`') refuse("očekivan je naziv u znakovima `");
        const std::size_t end = text_.find('`', pos_ + 1);
        if (end == std::string_view::npos) refuse("nezavršen naziv");
        const std::string name(text_.substr(pos_ + 1, end - pos_ - 1));
        if (!isIdentifier(name)) refuse("neispravan naziv \"" + name + "\"");
        pos_ = end + 1;
        return name;
    }

    // The header must be the very first line, and its table name must equal the expected one
    // exactly, letter case included.
    void readHeader() {
        const auto headerEnd = text_.find('\n');
        std::string_view header = text_.substr(0, headerEnd);
        if (!header.starts_with(headerPrefix)) notADump(table_, "nedostaje zaglavlje snimka");
        std::string dumped(header.substr(headerPrefix.size()));
        // A trailing carriage return is dropped, so a file with CRLF line ends still matches.
        if (!dumped.empty() && dumped.back() == '\r') dumped.pop_back();
        if (dumped != table_) notADump(table_, "snimak je od tabele \"" + dumped + "\"");
        pos_ = headerEnd == std::string_view::npos ? text_.size() : headerEnd + 1;
    }

    void readTrailer() {
        pos_ += trailerPrefix.size();
        const std::size_t digits = pos_;
        while (peek() >= '0' && peek() <= '9')
            ++pos_;
        // At most 12 digits are allowed, which keeps stoull well inside its range.
        if (pos_ == digits || pos_ - digits > 12) refuse("neispravan zapis na kraju fajla");
        expectedRows_ = std::stoull(std::string(text_.substr(digits, pos_ - digits)));
        skipBlanks();
        // Only blanks may follow the count, and the count must then equal the rows summed over all
        // statements.
        if (pos_ != text_.size()) refuse("iza zapisa o kraju snimka ima još teksta");
        if (expectedRows_ != rows_) notADump(table_, "broj redova ne odgovara zapisu na kraju fajla");
    }

    // The number of names in the column list fixes how many literals each row must hold; a row
    // with more or fewer values fails at the ")" check.
    Statement readInsert() {
        expectKeyword("insert");
        expectKeyword("into");
        if (quotedName() != table_) refuse("sadrži unos u drugu tabelu");
        Statement statement;
        std::size_t columns = 0;
        expectChar('(', "\"(\" ispred naziva kolona");
        do {
            statement.columns += (columns++ ? ",`" : "`") + quotedName() + "`";
            skipBlanks();
        } while (peek() == ',' && ++pos_);
        expectChar(')', "\")\" iza naziva kolona");
        expectKeyword("values");
        do {
            skipBlanks();
            // The row's start is taken after the blanks, so the stored text begins at its "(".
            const std::size_t rowStart = pos_;
            expectChar('(', "\"(\" na početku reda");
            for (std::size_t c = 0; c < columns; ++c) {
                if (c) expectChar(',', "\",\" između vrijednosti");
                literal();
            }
            expectChar(')', "\")\" na kraju reda (broj vrijednosti ne odgovara broju kolona)");
            // Rows are joined as read, so two rows give "(1,'a'),(2,'b')", and the stored text
            // holds only checked literals.
            statement.rows +=
                (statement.count++ ? "," : "") + std::string(text_.substr(rowStart, pos_ - rowStart));
            skipBlanks();
        } while (peek() == ',' && ++pos_);
        // The statement must end with ";", so a second statement cannot follow inside the same
        // one.
        expectChar(';', "\";\" na kraju naredbe");
        return statement;
    }

    // NULL, a string in '…' or "…" (backslash escapes, a doubled quote), or a decimal number.
    void literal() {
        // Inside a quoted string a backslash skips the next character, and a doubled quote is
        // taken as part of the text; only a single closing quote ends it.
        skipBlanks();
        const char c = peek();
        if (c == '\'' || c == '"') {
            for (++pos_;; ++pos_) {
                if (pos_ >= text_.size()) refuse("nezavršen tekst");
                if (text_[pos_] == '\\') {
                    ++pos_;
                    if (pos_ >= text_.size()) refuse("nezavršen tekst");
                } else if (text_[pos_] == c) {
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == c)
                        ++pos_;
                    else
                        break;
                }
            }
            // Steps past the closing quote.
            ++pos_;
            return;
        }
        // Any word starting with n is checked as the whole keyword null, so "nan" or "none" is
        // refused.
        if (c == 'N' || c == 'n') {
            expectKeyword("null");
            return;
        }
        const std::size_t start = pos_;
        if (peek() == '-' || peek() == '+') ++pos_;
        // Digits before and after the point are counted together, so ".5" and "5." are accepted
        // while a lone "-" or "." is not.
        std::size_t digits = 0;
        while (peek() >= '0' && peek() <= '9')
            ++pos_, ++digits;
        if (peek() == '.') {
            ++pos_;
            while (peek() >= '0' && peek() <= '9')
                ++pos_, ++digits;
        }
        if (digits && (peek() == 'e' || peek() == 'E')) {
            ++pos_;
            if (peek() == '-' || peek() == '+') ++pos_;
            std::size_t exponent = 0;
            while (peek() >= '0' && peek() <= '9')
                ++pos_, ++exponent;
            // An exponent marker with no digits after it voids the number, so "1e" is refused.
            if (!exponent) digits = 0;
        }
        const char after = peek();
        // A number must be followed by a comma, a ")" or a blank, so "12abc" is refused.
        if (!digits || (after != ',' && after != ')' && after != ' ' && after != '\t' && after != '\r' &&
                        after != '\n')) {
            // The position goes back to the value's start, so the line reported is the one where
            // the value begins.
            pos_ = start;
            refuse("vrijednost nije tekst, broj ni NULL");
        }
    }

    std::string_view text_;
    const std::string& table_;
    std::size_t pos_ = 0;
    std::vector<Statement> statements_;
    std::size_t rows_ = 0;
    std::size_t expectedRows_ = 0;
};

// A checked dump loaded into a temporary copy of its table, so that a failing row or a bad
// file leaves the real table untouched.
std::size_t loadScratch(Connection& connection, std::string_view dump, const std::string& table) {
    // The whole file is parsed before any statement is sent, so a bad file never reaches the
    // server.
    DumpReader reader(dump, table);
    reader.read();

    const std::string scratch = asideTable(table);
    // A copy left over from an earlier run on this connection is dropped first, so the create
    // below does not fail.
    connection.execute("drop temporary table if exists `" + scratch + "`");
    // The copy is created like the real table, so the later "select *" from it gives the real
    // table's columns in the same order.
    connection.execute("create temporary table `" + scratch + "` like `" + table + "`");
    std::size_t inserted = 0;
    // Each insert names its columns, so the file's column order need not match the table's.
    for (const DumpReader::Statement& statement : reader.statements())
        inserted +=
            connection.execute(insertPrefix(scratch) + statement.columns + ") values" + statement.rows);
    // The sum of execute's answers must equal the trailer count; otherwise the file is refused.
    if (inserted != reader.expectedRows()) notADump(table, "broj redova ne odgovara zapisu na kraju fajla");
    return inserted;
}

// Drops a copy for every dump, including ones never created; "if exists" keeps those drops from
// failing.
void dropScratches(Connection& connection, const std::vector<TableDump>& dumps) {
    for (const TableDump& d : dumps)
        connection.execute("drop temporary table if exists `" + asideTable(d.table) + "`");
}

} // namespace

std::size_t restoreTable(Connection& connection, std::string_view dump, const std::string& table,
                         RestoreMode mode) {
    // One table is restored as a list of one.
    return restoreTables(connection, {{dump, table}}, mode);
}

// The same name is used to create, fill, read and drop a copy, so those steps always meet the same
// table.
std::string asideTable(const std::string& table) {
    return table + "_velmora_restore";
}

std::size_t withDumpsAside(Connection& connection, const std::vector<TableDump>& dumps,
                           const std::function<void()>& use) {
    // Every name is checked before any dump is loaded, so a bad name anywhere stops the call
    // before a temporary table is created.
    for (const TableDump& d : dumps)
        checkedIdentifier(d.table);
    std::size_t loaded = 0;
    try {
        for (const TableDump& d : dumps)
            loaded += loadScratch(connection, d.dump, d.table);
        use();
    } catch (...) {
        try {
            dropScratches(connection, dumps);
        } catch (...) {
            // The connection is gone, and its temporary tables with it.
        }
        throw;
    }
    // On success the copies are dropped after use, and the answer is the sum of rows loaded over
    // all dumps.
    dropScratches(connection, dumps);
    return loaded;
}

// The rows are first loaded aside; the tables are then emptied and filled in one transaction,
// so on a transactional table an interrupted load (a failing statement, a killed process, a
// lost connection) leaves the old rows, and a finished one the new rows. The rows are removed
// with "delete", which the transaction can take back, and not with "truncate", which it cannot.
std::size_t restoreTables(Connection& connection, const std::vector<TableDump>& dumps, RestoreMode mode) {
    // This runs only after every dump is loaded; Append skips the delete, so the rows are added to
    // the ones already there.
    return withDumpsAside(connection, dumps, [&] {
        Transaction transaction(connection);
        for (const TableDump& d : dumps) {
            if (mode == RestoreMode::Replace) connection.execute("delete from `" + d.table + "`");
            faultPoint("dump.restore.deleted");
            connection.execute("insert into `" + d.table + "` select * from `" + asideTable(d.table) + "`");
            faultPoint("dump.restore.inserted");
        }
        // The commit comes only after every table has been filled.
        transaction.commit();
        faultPoint("dump.restore.committed");
    });
}

} // namespace velmora::db
