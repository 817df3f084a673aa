/*
 * Reads and writes settings as id/value rows. Company settings go through the firme connection to
 * `parametar`, and global ones go through the globalna connection to `gparametri` qualified with
 * the global database. Both paths share read, write and readOrCreate. Either connection can be
 * replaced from outside, and using one never set throws DbError before any query. Long global
 * texts are split by prelomiTekst into numbered pieces and joined again in piece order. One
 * setting can also be pushed from the own database into every other registered prodaja database.
 */
#include "core/parameter_store.h"

#include "core/db/connection.h"
#include "core/db/identifier.h"
#include "core/global_tables.h"
#include "core/prompt.h"

#include <algorithm>
#include <cctype>

namespace velmora {

namespace {

const std::string companyTable = "parametar";

// The characters after which a piece may end. Only one-byte characters are tested, so a multi-byte
// character is never a break.
bool isBreakCharacter(char c) {
    return c == '\t' || c == ' ' || c == ',' || c == '-' || c == '.';
}

// True for every byte that is not a UTF-8 continuation byte (10xxxxxx), so counting these bytes
// counts characters. In "č" the first of its two bytes starts the character.
bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

} // namespace

db::Connection& TDistributerParametara::globalna() const {
    if (!globalna_) throw db::DbError(0, "Parametri: globalna konekcija nije postavljena.");
    return *globalna_;
}

db::Connection& TDistributerParametara::firme() const {
    if (!firme_) throw db::DbError(0, "Parametri: konekcija firme nije postavljena.");
    return *firme_;
}

std::string TDistributerParametara::read(db::Connection& connection, const std::string& table,
                                         const std::string& id) {
    db::ResultSet row = connection.query("select * from " + table + " where id=" + connection.quote(id));
    // A missing row gives an empty string, so an unset setting reads the same as one set to "".
    return row.empty() ? std::string() : row.at(0, "value").asString();
}

void TDistributerParametara::write(db::Connection& connection, const std::string& table,
                                   const std::string& id, const std::string& value) {
    // One statement, so that two workstations writing a new setting at once do not both insert it.
    connection.execute("insert into " + table + "(id,value) values(" + connection.quote(id) + "," +
                       connection.quote(value) + ") on duplicate key update value=values(value)");
}

std::string TDistributerParametara::readOrCreate(db::Connection& connection, const std::string& table,
                                                 const std::string& id, const std::string& defaultValue) {
    db::ResultSet row = connection.query("select * from " + table + " where id=" + connection.quote(id));
    if (!row.empty()) return row.at(0, "value").asString();
    // Another workstation starting at the same moment may have created it meanwhile: its row stays.
    connection.execute("insert into " + table + "(id,value) values (" + connection.quote(id) + "," +
                       connection.quote(defaultValue) + ") on duplicate key update id=id");
    // The row is read again rather than answering defaultValue, because the insert does nothing
    // when another workstation's row is already there. defaultValue remains only for a row that
    // vanished between the statements.
    row = connection.query("select * from " + table + " where id=" + connection.quote(id));
    return row.empty() ? defaultValue : row.at(0, "value").asString();
}

std::string TDistributerParametara::getParam(const std::string& id) {
    return read(firme(), companyTable, id);
}

void TDistributerParametara::setParam(const std::string& id, const std::string& value) {
    write(firme(), companyTable, id, value);
}

std::string TDistributerParametara::sgetParam(const std::string& id, const std::string& defaultValue) {
    return readOrCreate(firme(), companyTable, id, defaultValue);
}

std::string TDistributerParametara::izGlobPar(const std::string& id) {
    return read(globalna(), globalTable("gparametri"), id);
}

void TDistributerParametara::uGlobPar(const std::string& id, const std::string& value) {
    write(globalna(), globalTable("gparametri"), id, value);
}

std::string TDistributerParametara::sgetGlobPar(const std::string& id, const std::string& defaultValue) {
    return readOrCreate(globalna(), globalTable("gparametri"), id, defaultValue);
}

void TDistributerParametara::setParamUBazi(const std::string& database, const std::string& id,
                                           const std::string& value) {
    write(firme(), db::checkedIdentifier(database) + ".parametar", id, value);
}

std::vector<std::string> prelomiTekst(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t characters = 0;
    std::size_t lastBreak = std::string::npos; // byte length of `line` after its last break character
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        // Gathers a whole UTF-8 character, its lead byte and the continuation bytes after it, so
        // no character is split between pieces.
        while (i + length < text.size() && !startsCharacter(text[i + length]))
            ++length;
        // The check comes before appending, so a piece holds exactly width characters and closes
        // only when one more character arrives. A text of exactly width characters stays one
        // piece.
        if (characters == width) {
            // When the last break lies inside the piece, the piece ends right after it and the
            // rest carries over. Width 5 and "ab cdef": at 'e' the line "ab cd" has its break at
            // 3, so "ab " is pushed and "cd" carries, ending as "cdef".
            if (lastBreak != std::string::npos && lastBreak < line.size()) {
                lines.push_back(line.substr(0, lastBreak));
                line = line.substr(lastBreak);
            } else {
                lines.push_back(line);
                line.clear();
            }
            // Recounted in characters, because the carried bytes may hold multi-byte characters.
            characters = static_cast<std::size_t>(
                std::count_if(line.begin(), line.end(), [](char c) { return startsCharacter(c); }));
            // The carried part lies after the last break, so it holds none.
            lastBreak = std::string::npos;
        }
        line.append(text, i, length);
        ++characters;
        // lastBreak is a byte offset just past the break character, which is where the piece will
        // end.
        if (length == 1 && isBreakCharacter(text[i])) lastBreak = line.size();
        i += length;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void TDistributerParametara::uGlobParVL(const std::string& id, const std::string& text) {
    db::Connection& connection = globalna();
    // Every row the prefix pattern matches goes first, so the pieces of a longer earlier text do
    // not linger.
    connection.execute("delete from " + globalTable("gparametri") + " where id like " +
                       connection.likePrefix(id));
    // An empty text leaves only the deletion, and izGlobParVL then reads "".
    if (text.empty()) return;
    // No columns are named, so the values follow the table's column order: id first, then value.
    std::string sql = "insert into " + globalTable("gparametri") + " values";
    std::vector<std::string> lines = prelomiTekst(text, 100);
    for (std::size_t i = 0; i < lines.size(); ++i)
        sql += std::string(i ? "," : "") + "(" + connection.quote(id + std::to_string(i)) + "," +
               connection.quote(lines[i]) + ")";
    connection.execute(sql);
}

std::string TDistributerParametara::izGlobParVL(const std::string& id) {
    db::Connection& connection = globalna();
    db::ResultSet rows = connection.query("select * from " + globalTable("gparametri") + " where id like " +
                                          connection.likePrefix(id));
    // The pieces in the order of the number after the id; other ids that merely start
    // with the same text come last, in the server's order.
    auto pieceNumber = [&](const db::Value& rowId) -> std::size_t {
        // The part of the row id after `id`; min keeps substr in range for a row id shorter than
        // `id`.
        std::string suffix = rowId.asString().substr(std::min(id.size(), rowId.asString().size()));
        if (suffix.empty() || !std::all_of(suffix.begin(), suffix.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            return static_cast<std::size_t>(-1);
        return std::stoul(suffix);
    };
    int idColumn = rows.columnIndex("id");
    std::stable_sort(rows.rows().begin(), rows.rows().end(), [&](const auto& a, const auto& b) {
        return pieceNumber(a[static_cast<std::size_t>(idColumn)]) <
               pieceNumber(b[static_cast<std::size_t>(idColumn)]);
    });
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r)
        text += rows.at(r, "value").asString() + " ";
    return text;
}

bool TDistributerParametara::kopirajParametarUSveBaze(const std::string& id, const std::string& vlastitaBaza,
                                                      ProgressPanel& panel, Prompt& prompt) {
    db::Connection& connection = globalna();
    const std::string own = db::checkedIdentifier(vlastitaBaza);
    // Databases of kind 1, which the vbaze rows name "prodaja", other than the own one.
    const std::string query =
        "select * from " + globalTable("baza") + " where vbid=1 and naziv<>" + connection.quote(own);
    db::ResultSet databases = connection.query(query);
    // Every name is checked before anything changes, so a bad one stops the copy whole.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < databases.size(); ++i)
        names.push_back(db::checkedIdentifier(databases.at(i, "naziv").asString()));
    const std::size_t n = names.size();
    const std::string total = "/" + std::to_string(n);

    // The guard hides the panel on every way out: the user declining, a DbError thrown by a
    // statement, or success.
    struct PanelGuard {
        ProgressPanel& panel;
        ~PanelGuard() { panel.hide(); }
    } guard{panel};
    panel.show();
    panel.log("Izvršavam upit: " + query);
    panel.setCounter("BROJAČ BAZA: 0" + total);
    // Nothing is changed before the user agrees. Declining returns false after the panel has shown
    // the query.
    if (!prompt.question("Promjene obuhvataju " + std::to_string(n) + " baza. Nastaviti?")) return false;

    // The counter is updated only at every third database and at the last. With n = 7 that is
    // indexes 0, 3 and 6.
    auto showCounterAt = [&](std::size_t i) { return i % 3 == 0 || i + 1 == n; };
    // All deletions run before any insertion, so each target database ends with exactly the rows
    // the own database holds for `id`.
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& name = names[i];
        panel.log("Brišem odabrani parametar iz baze \"" + name + "\"");
        if (showCounterAt(i)) panel.setCounter("BRISANJE PARAMETRA...BAZA: " + std::to_string(i + 1) + total);
        connection.execute("delete from " + name + ".parametar where id=" + connection.quote(id));
    }
    for (std::size_t j = 0; j < n; ++j) {
        const std::string& name = names[j];
        panel.log("Dodajem odabrani parametar u bazu \"" + name + "\"");
        if (showCounterAt(j))
            panel.setCounter("DODAVANJE PARAMETRA...BAZA: " + std::to_string(j + 1) + total);
        // select * copies the own row as it is, which needs each database's parametar to have the
        // same columns in the same order.
        connection.execute("insert into " + name + ".parametar select * from " + own +
                           ".parametar where id=" + connection.quote(id));
    }
    prompt.message("Kopiranje završeno!");
    return true;
}

} // namespace velmora
