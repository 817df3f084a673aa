#pragma once
// A data set in the sense the windows use it: the rows of a table or a query held in
// memory, a current row, navigation, locate by value, a local filter, lookup fields taken
// from another data set, and — for a table — insert/edit/post/cancel/delete written back
// to the server by the key column.

#include "core/db/connection.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora::db {

enum class DataSetState { Inactive, Browse, Insert, Edit };

// A column whose value is looked up in another data set: the row of `source` whose
// `sourceKey` equals this row's `keyField` gives its `sourceResult`.
struct LookupField {
    std::string name;
    std::string keyField;
    const class DataSet* source = nullptr;
    std::string sourceKey;
    std::string sourceResult;
};

class DataSet {
  public:
    // A data set over a table ("table" or "database.table"); editable.
    static DataSet table(Connection& connection, std::string tableName);
    // A data set over a query; read-only.
    static DataSet query(Connection& connection, std::string sql);

    void setTableName(std::string tableName);
    const std::string& tableName() const { return table_; }
    void setSql(std::string sql) { sql_ = std::move(sql); }
    // A table data set that reads its rows through a query of the caller's own code (a join
    // that adds looked-up columns, a condition on the rows): its rows are that query's, new
    // and corrected rows are still written to the table by the key column, and a written row
    // is read back through the same query; the query's own columns are never written. Empty:
    // the whole table.
    void setReadQuery(std::string sql) { readSql_ = std::move(sql); }
    const std::string& readQuery() const { return readSql_; }
    // Server-side order of a table data set: column names, each optionally "desc"/"asc".
    void setOrder(std::string orderBy);
    const std::string& order() const { return order_; }
    // The column that identifies a row; a name that is not a plain column name is refused
    // with a DbError, since it is pasted into the statements that write rows.
    void setKeyField(std::string keyField);
    const std::string& keyField() const { return keyField_; }
    void addLookupField(LookupField field) { lookups_.push_back(std::move(field)); }
    // A column computed from the current row whenever it is read.
    void addCalculatedField(std::string name, std::function<Value(const DataSet&)> compute) {
        calculated_.push_back({std::move(name), std::move(compute)});
    }

    // A local filter: conditions "column op value" joined by "and", op one of
    // = <> < > <= >=; values are numbers or quoted text ("fid=3 and status='tekuca'").
    // An empty text removes the filter. The current row becomes the first visible one.
    void setFilter(const std::string& filter);
    const std::string& filter() const { return filterText_; }

    void open();
    void close();
    void refresh(); // re-reads the rows and keeps the current key when it still exists
    bool isOpen() const { return state_ != DataSetState::Inactive; }
    DataSetState state() const { return state_; }

    std::size_t recordCount() const { return visible_.size(); }
    bool isEmpty() const { return visible_.empty(); }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    void first();
    void next();
    void prior();
    void last();
    // Moves to the first visible row whose field equals the value (text comparison,
    // numbers compared as numbers); answers whether one was found.
    bool locate(const std::string& fieldName, const Value& value);

    const std::vector<Column>& columns() const { return result_.columns(); }
    bool hasField(const std::string& name) const;
    Value field(const std::string& name) const;
    void setField(const std::string& name, Value value);
    // A column of the current row as it was read, before the changes of the edit under way
    // (null for a row being inserted); otherwise as field().
    Value fieldAsRead(const std::string& name) const;

    void insert();
    void edit();
    void post();
    void cancel();
    void remove();

  private:
    DataSet(Connection& connection, std::string table, std::string sql);
    std::string selectText() const;
    void ensureEditable() const;
    void applyFilter();
    bool passesFilter(std::size_t row) const;
    std::vector<Value>& currentRow();
    const std::vector<Value>* currentRowOrNull() const;
    int columnOrThrow(const std::string& name) const;
    void reloadRow(Value key);
    void reloadRowAt(const Value& key, std::size_t at);

    struct Condition {
        std::string column;
        std::string op;
        Value value;
        bool numeric = false;
    };

    Connection* connection_ = nullptr;
    std::string table_;
    std::string sql_;
    std::string readSql_;
    std::vector<bool> written_; // with a read query: which columns the table has
    std::string order_;
    std::string keyField_ = "id";
    std::vector<LookupField> lookups_;
    struct CalculatedField {
        std::string name;
        std::function<Value(const DataSet&)> compute;
    };
    std::vector<CalculatedField> calculated_;
    std::string filterText_;
    std::vector<Condition> conditions_;

    ResultSet result_;
    std::vector<std::size_t> visible_; // indexes into result_ rows that pass the filter
    std::size_t position_ = 0;         // index into visible_
    bool eof_ = true, bof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    std::vector<Value> editBuffer_;
    std::vector<bool> changed_;
};

} // namespace velmora::db
