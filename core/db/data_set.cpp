/*
 * Keeps a client-side cursor over a query result. Rows are read once into a ResultSet, a filter
 * parsed from simple text picks the visible rows, and navigation, field reads and edits all work
 * on the row at position_ among visible_. A set built on a table can be changed: insert and edit
 * fill an edit buffer, setField marks changed columns, and post writes only those columns, then
 * reloads that one row from the server into its place. Lookup and calculated fields are worked out
 * on each read. Editing needs an open set made with table.
 */
#include "core/db/data_set.h"

#include "core/db/identifier.h"

#include <cctype>
#include <charconv>
#include <strings.h>

namespace velmora::db {

namespace {

// Accepts only text that is wholly one number; "", "12abc" and " 5" are refused and so compare as
// text.
bool parseNumber(const std::string& text, double& number) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    return ec == std::errc() && end == text.data() + text.size();
}

// Case-insensitive equality of names that have the same length.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Compares a field with a value: as numbers when both read as numbers, else as text.
int compareValues(const Value& field, const Value& value) {
    // "10" against "9" compares as numbers, giving 10 > 9; "10a" against "9" compares as text, so
    // "10a" sorts first.
    double a = 0, b = 0;
    if (parseNumber(field.asString(), a) && parseNumber(value.asString(), b))
        return a < b ? -1 : (a > b ? 1 : 0);
    return field.asString().compare(value.asString());
}

// Any operator not listed counts as ">="; setFilter lets only the six operators through.
bool satisfies(int comparison, const std::string& op) {
    if (op == "=") return comparison == 0;
    if (op == "<>") return comparison != 0;
    if (op == "<") return comparison < 0;
    if (op == ">") return comparison > 0;
    if (op == "<=") return comparison <= 0;
    return comparison >= 0; // ">="
}

[[noreturn]] void badFilter(const std::string& filter) {
    throw DbError(0, "Neispravan filter: " + filter);
}

std::string checkedOrder(const std::string& orderBy) {
    // "naziv", "datum desc, id desc": names with an optional direction, separated by commas.
    std::string checked;
    std::size_t start = 0;
    // The <= lets a trailing comma produce an empty last part, which then goes through the same
    // check as the others.
    while (start <= orderBy.size()) {
        auto comma = orderBy.find(',', start);
        std::string part =
            orderBy.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::string name, direction;
        std::size_t i = 0;
        while (i < part.size() && std::isspace(static_cast<unsigned char>(part[i])))
            ++i;
        while (i < part.size() && !std::isspace(static_cast<unsigned char>(part[i])))
            name += part[i++];
        while (i < part.size() && std::isspace(static_cast<unsigned char>(part[i])))
            ++i;
        while (i < part.size() && !std::isspace(static_cast<unsigned char>(part[i])))
            direction += part[i++];
        while (i < part.size() && std::isspace(static_cast<unsigned char>(part[i])))
            ++i;
        // Each part must be exactly a name plus at most one asc or desc in any case; a third word,
        // a name that fails isIdentifier, or another direction word refuses the whole order.
        if (i != part.size() || !isIdentifier(name) ||
            !(direction.empty() || sameName(direction, "asc") || sameName(direction, "desc")))
            throw DbError(0, "Neispravan redoslijed: " + orderBy);
        // Names are rebuilt inside backquotes, so "datum DESC, id" becomes `datum` DESC, `id`.
        checked += (checked.empty() ? "`" : ", `") + name + "`" + (direction.empty() ? "" : " " + direction);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return checked;
}

} // namespace

DataSet::DataSet(Connection& connection, std::string table, std::string sql)
    : connection_(&connection), table_(std::move(table)), sql_(std::move(sql)) {}

DataSet DataSet::table(Connection& connection, std::string tableName) {
    // Checked before the name can reach select, insert, update or delete text.
    checkedQualifiedIdentifier(tableName);
    return DataSet(connection, std::move(tableName), {});
}

DataSet DataSet::query(Connection& connection, std::string sql) {
    // With no table, selectText returns this SQL unchanged and ensureEditable refuses every
    // change.
    return DataSet(connection, {}, std::move(sql));
}

void DataSet::setTableName(std::string tableName) {
    checkedQualifiedIdentifier(tableName);
    table_ = std::move(tableName);
}

void DataSet::setKeyField(std::string keyField) {
    keyField_ = checkedIdentifier(keyField);
}

void DataSet::setOrder(std::string orderBy) {
    // An empty order clears sorting; otherwise the backquoted form is stored.
    order_ = orderBy.empty() ? std::string() : checkedOrder(orderBy);
}

std::string DataSet::selectText() const {
    if (table_.empty()) return sql_;
    std::string sql =
        readSql_.empty() ? "select * from " + table_ : "select * from (" + readSql_ + ") as read_rows";
    if (!order_.empty()) sql += " order by " + order_;
    return sql;
}

void DataSet::open() {
    result_ = connection_->query(selectText());
    // written_ marks the columns that post may write; all of them are writable when the table
    // itself is read.
    written_.assign(result_.columns().size(), true);
    if (!readSql_.empty()) {
        // limit 0 fetches only the table's columns, so columns found only in readSql_ are left out
        // of inserts and updates.
        const ResultSet own = connection_->query("select * from " + table_ + " limit 0");
        for (std::size_t c = 0; c < written_.size(); ++c)
            written_[c] = own.columnIndex(result_.columns()[c].name) >= 0;
    }
    state_ = DataSetState::Browse;
    applyFilter();
}

void DataSet::close() {
    result_ = ResultSet();
    visible_.clear();
    editBuffer_.clear();
    state_ = DataSetState::Inactive;
    eof_ = bof_ = true;
}

void DataSet::refresh() {
    // The current key is kept across the reopen; when it is no longer visible, locate fails and
    // the cursor stays on the first row.
    Value key = hasField(keyField_) && !isEmpty() ? field(keyField_) : Value::null();
    open();
    if (!key.isNull()) locate(keyField_, key);
}

// Grammar: column, operator, value, joined by "and" in any case; a value is a quoted text without
// escapes or a bare number, for example id >= 5 and name = 'A b'. Conditions build in a local
// list, so a bad filter throws and the old one stays in force.
void DataSet::setFilter(const std::string& filter) {
    std::vector<Condition> conditions;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < filter.size() && std::isspace(static_cast<unsigned char>(filter[i])))
            ++i;
    };
    skipBlanks();
    while (i < filter.size()) {
        Condition condition;
        while (i < filter.size() && (std::isalnum(static_cast<unsigned char>(filter[i])) || filter[i] == '_'))
            condition.column += filter[i++];
        skipBlanks();
        while (i < filter.size() && (filter[i] == '=' || filter[i] == '<' || filter[i] == '>'))
            condition.op += filter[i++];
        skipBlanks();
        static const char* ops[] = {"=", "<>", "<", ">", "<=", ">="};
        bool knownOp = false;
        for (const char* op : ops)
            knownOp = knownOp || condition.op == op;
        // An operator outside the six, a missing column, or nothing after the operator refuses the
        // filter.
        if (condition.column.empty() || !knownOp || i >= filter.size()) badFilter(filter);
        if (filter[i] == '\'' || filter[i] == '"') {
            char quote = filter[i++];
            std::string text;
            while (i < filter.size() && filter[i] != quote)
                text += filter[i++];
            if (i >= filter.size()) badFilter(filter);
            ++i;
            condition.value = Value(text);
        } else {
            std::string text;
            while (i < filter.size() && !std::isspace(static_cast<unsigned char>(filter[i])))
                text += filter[i++];
            double number;
            if (!parseNumber(text, number)) badFilter(filter);
            // The number is kept as its text; compareValues parses both sides again when rows are
            // filtered.
            condition.value = Value(text);
            condition.numeric = true;
        }
        conditions.push_back(std::move(condition));
        skipBlanks();
        if (i < filter.size()) {
            if (filter.size() - i < 3 || !sameName(filter.substr(i, 3), "and")) badFilter(filter);
            i += 3;
            skipBlanks();
            // A trailing "and" with nothing after it is refused.
            if (i >= filter.size()) badFilter(filter);
        }
    }
    conditions_ = std::move(conditions);
    filterText_ = filter;
    // On a closed set the conditions wait for open, which applies them.
    if (isOpen()) applyFilter();
}

void DataSet::applyFilter() {
    visible_.clear();
    for (const Condition& condition : conditions_)
        columnOrThrow(condition.column); // an unknown column is refused even with no rows
    for (std::size_t r = 0; r < result_.size(); ++r)
        if (passesFilter(r)) visible_.push_back(r);
    // Every open or filter change leaves the cursor on the first visible row.
    first();
}

bool DataSet::passesFilter(std::size_t row) const {
    for (const Condition& condition : conditions_) {
        const Value& value = result_.rows()[row][static_cast<std::size_t>(columnOrThrow(condition.column))];
        // A NULL field never passes, whatever the operator, even <>.
        if (value.isNull() || !satisfies(compareValues(value, condition.value), condition.op)) return false;
    }
    return true;
}

void DataSet::first() {
    position_ = 0;
    bof_ = true;
    // bof is set at once, but eof only when no row is visible.
    eof_ = visible_.empty();
}

void DataSet::next() {
    // On the last row, next keeps the position and only sets eof, so a while (!eof) loop ends
    // after reading the last row.
    if (position_ + 1 < visible_.size()) {
        ++position_;
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void DataSet::prior() {
    // On the first row, prior keeps the position and only sets bof.
    if (position_ > 0) {
        --position_;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void DataSet::last() {
    position_ = visible_.empty() ? 0 : visible_.size() - 1;
    // eof is set straight away, as though the cursor had stepped past the last row.
    eof_ = true;
    bof_ = visible_.empty();
}

bool DataSet::locate(const std::string& fieldName, const Value& value) {
    // Linear search over the visible rows; on a miss the position is restored and the flags are
    // left alone.
    for (std::size_t p = 0; p < visible_.size(); ++p) {
        std::size_t saved = position_;
        position_ = p;
        // A NULL field is never a match.
        if (compareValues(field(fieldName), value) == 0 && !field(fieldName).isNull()) {
            bof_ = eof_ = false;
            return true;
        }
        position_ = saved;
    }
    return false;
}

int DataSet::columnOrThrow(const std::string& name) const {
    int index = result_.columnIndex(name);
    if (index < 0) throw DbError(0, "Polje \"" + name + "\" ne postoji u skupu podataka " + table_ + ".");
    return index;
}

bool DataSet::hasField(const std::string& name) const {
    // Lookup and calculated names count as fields too; field resolves them before result columns.
    if (result_.columnIndex(name) >= 0) return true;
    for (const LookupField& lookup : lookups_)
        if (sameName(lookup.name, name)) return true;
    for (const CalculatedField& calculated : calculated_)
        if (sameName(calculated.name, name)) return true;
    return false;
}

const std::vector<Value>* DataSet::currentRowOrNull() const {
    // While inserting or editing, the edit buffer is the current row, so field reads see values
    // not yet saved.
    if (state_ == DataSetState::Insert || state_ == DataSetState::Edit) return &editBuffer_;
    if (visible_.empty() || state_ == DataSetState::Inactive) return nullptr;
    return &result_.rows()[visible_[position_]];
}

std::vector<Value>& DataSet::currentRow() {
    if (state_ == DataSetState::Insert || state_ == DataSetState::Edit) return editBuffer_;
    if (visible_.empty()) throw DbError(0, "Skup podataka " + table_ + " nema tekući red.");
    return result_.rows()[visible_[position_]];
}

Value DataSet::field(const std::string& name) const {
    // Calculated names take precedence over lookups, and lookups over result columns of the same
    // name.
    for (const CalculatedField& calculated : calculated_)
        if (sameName(calculated.name, name))
            return currentRowOrNull() ? calculated.compute(*this) : Value::null();
    for (const LookupField& lookup : lookups_) {
        if (!sameName(lookup.name, name)) continue;
        // The key is read through field, so it can itself be a lookup or calculated field.
        Value key = field(lookup.keyField);
        if (key.isNull() || !lookup.source) return Value::null();
        // Searches the source set's whole result, ignoring its filter and position; the first
        // matching row wins, and a missing column or row gives NULL.
        const ResultSet& source = lookup.source->result_;
        int keyColumn = source.columnIndex(lookup.sourceKey);
        int resultColumn = source.columnIndex(lookup.sourceResult);
        if (keyColumn < 0 || resultColumn < 0) return Value::null();
        for (const auto& row : source.rows())
            if (compareValues(row[static_cast<std::size_t>(keyColumn)], key) == 0)
                return row[static_cast<std::size_t>(resultColumn)];
        return Value::null();
    }
    int index = columnOrThrow(name);
    const std::vector<Value>* row = currentRowOrNull();
    return row ? (*row)[static_cast<std::size_t>(index)] : Value::null();
}

Value DataSet::fieldAsRead(const std::string& name) const {
    // Gives the value from before the current change: NULL for a new row, the held row while
    // editing.
    if (state_ == DataSetState::Insert) return Value::null();
    if (state_ != DataSetState::Edit) return field(name);
    return result_.rows()[visible_[position_]][static_cast<std::size_t>(columnOrThrow(name))];
}

void DataSet::setField(const std::string& name, Value value) {
    if (state_ != DataSetState::Insert && state_ != DataSetState::Edit)
        throw DbError(0, "Skup podataka " + table_ + " nije u režimu unosa ili ispravke.");
    auto index = static_cast<std::size_t>(columnOrThrow(name));
    editBuffer_[index] = std::move(value);
    // post writes only the columns marked here, so untouched columns keep their stored value or
    // the server's default.
    changed_[index] = true;
}

void DataSet::ensureEditable() const {
    if (table_.empty()) throw DbError(0, "Skup podataka iz upita se ne može mijenjati.");
    if (state_ == DataSetState::Inactive) throw DbError(0, "Skup podataka " + table_ + " nije otvoren.");
}

void DataSet::insert() {
    ensureEditable();
    // A pending insert or edit is posted first, so starting a new row never drops values already
    // typed.
    if (state_ != DataSetState::Browse) post();
    // Every column starts as NULL and unchanged.
    editBuffer_.assign(result_.columns().size(), Value::null());
    changed_.assign(result_.columns().size(), false);
    state_ = DataSetState::Insert;
}

void DataSet::edit() {
    ensureEditable();
    // A second edit keeps the buffer and its changes.
    if (state_ == DataSetState::Insert || state_ == DataSetState::Edit) return;
    // currentRow throws when no row is visible.
    editBuffer_ = currentRow();
    changed_.assign(result_.columns().size(), false);
    state_ = DataSetState::Edit;
}

void DataSet::cancel() {
    if (state_ == DataSetState::Insert || state_ == DataSetState::Edit) state_ = DataSetState::Browse;
    editBuffer_.clear();
}

void DataSet::post() {
    if (state_ != DataSetState::Insert && state_ != DataSetState::Edit) return;
    // A missing key column throws here, before any SQL is sent.
    auto keyIndex = static_cast<std::size_t>(columnOrThrow(keyField_));
    std::string sql;
    if (state_ == DataSetState::Insert) {
        std::string names, values;
        for (std::size_t c = 0; c < editBuffer_.size(); ++c) {
            // Columns not set, or not in the table itself, are left out of the insert for the
            // server to fill.
            if (!changed_[c] || !written_[c]) continue;
            names += (names.empty() ? "`" : ",`") + result_.columns()[c].name + "`";
            values += (values.empty() ? "" : ",") + connection_->literal(editBuffer_[c]);
        }
        connection_->execute("insert into " + table_ + "(" + names + ") values(" + values + ")");
        // A non-NULL given key is reloaded by that key; otherwise the server generated the key and
        // lastInsertId reads it.
        const bool keyGiven = changed_[keyIndex] && !editBuffer_[keyIndex].isNull();
        Value key = keyGiven ? editBuffer_[keyIndex]
                             : Value::of(static_cast<std::int64_t>(connection_->lastInsertId()));
        state_ = DataSetState::Browse;
        // A key the server gave is new to the rows held; only a given key may already be there.
        if (keyGiven)
            reloadRow(key);
        else
            reloadRowAt(key, result_.rows().size());
        return;
    }
    // The update targets the key as read, so editing the key field still finds the row; the reload
    // then uses the new key.
    const Value originalKey = result_.rows()[visible_[position_]][keyIndex];
    std::string assignments;
    for (std::size_t c = 0; c < editBuffer_.size(); ++c) {
        if (!changed_[c] || !written_[c]) continue;
        assignments += (assignments.empty() ? "`" : ",`") + result_.columns()[c].name +
                       "`=" + connection_->literal(editBuffer_[c]);
    }
    // With nothing changed no update is sent, but the row is still reloaded.
    if (!assignments.empty())
        connection_->execute("update " + table_ + " set " + assignments + " where `" + keyField_ +
                             "`=" + connection_->literal(originalKey));
    state_ = DataSetState::Browse;
    reloadRowAt(editBuffer_[keyIndex], visible_[position_]);
}

void DataSet::reloadRow(Value key) {
    // Finds the held row with that key, the last one when several match, or rows().size() when
    // none does.
    auto keyIndex = static_cast<std::size_t>(columnOrThrow(keyField_));
    const auto& rows = result_.rows();
    std::size_t at = rows.size();
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (compareValues(rows[r][keyIndex], key) == 0) at = r;
    reloadRowAt(key, at);
}

// The row at `at` (none when it is rows().size()) replaced by the server's row under `key`,
// which becomes the current row. A row written where the current one stood, or added at the
// end, keeps the other rows' places, so a post costs the same however many rows are held.
void DataSet::reloadRowAt(const Value& key, std::size_t at) {
    // Reads through readSql_ when it is set, so the reloaded row has the same columns as the held
    // rows.
    const std::string izvor = readSql_.empty() ? table_ : "(" + readSql_ + ") as read_rows";
    ResultSet fresh = connection_->query("select * from " + izvor + " where `" + keyField_ +
                                         "`=" + connection_->literal(key));
    editBuffer_.clear();
    auto& rows = result_.rows();
    // Whether the replaced row is the one under the cursor, checked before any row changes.
    const bool current = !visible_.empty() && position_ < visible_.size() && visible_[position_] == at;
    if (fresh.empty()) {
        // The row is gone on the server or hidden by readSql_, so the held copy is erased and the
        // indexes are rebuilt below.
        if (at < rows.size()) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (at < rows.size()) {
        rows[at] = fresh.rows()[0];
        // A replaced current row that still passes the filter keeps every index and the position
        // unchanged.
        if (current && passesFilter(at)) {
            bof_ = eof_ = false;
            return;
        }
    } else {
        rows.push_back(fresh.rows()[0]);
        // An appended row that passes the filter becomes the last visible row and the current one;
        // otherwise the cursor returns to the first row.
        if (passesFilter(rows.size() - 1)) {
            visible_.push_back(rows.size() - 1);
            position_ = visible_.size() - 1;
            bof_ = eof_ = false;
        } else {
            first();
        }
        return;
    }
    // After an erase, or a row that stopped passing, visible_ is rebuilt and the cursor moves to
    // the key if it is still visible.
    applyFilter();
    locate(keyField_, key);
}

void DataSet::remove() {
    ensureEditable();
    // A new row that was never saved is just discarded.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    // An edit in progress is dropped first, so the delete uses the stored key, not an edited one.
    cancel();
    Value key = field(keyField_);
    connection_->execute("delete from " + table_ + " where `" + keyField_ + "`=" + connection_->literal(key));
    std::size_t keep = position_;
    // The server no longer has the row, so reloadRow erases the held copy and rebuilds visible_.
    reloadRow(key);
    // Keeps the same index, which now holds the next row, or moves to the last row when the
    // deleted row was last.
    if (keep < visible_.size())
        position_ = keep;
    else
        last();
    // Overrides the eof that last() set, so eof stays set only when no rows remain.
    eof_ = visible_.empty();
}

} // namespace velmora::db
