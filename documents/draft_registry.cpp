/*
 * Keeps the `draft_owner` table in the working database and pairs each registration with a named
 * session lock. The row says which workstation has a document, and the lock says whether a running
 * program holds it. `add`, `remove`, `list`, `registered` and `adoptFrom` each make sure the table
 * exists first. `adoptFrom` moves this company's drafts out of a shared database one at a time
 * through `adoptOne`, passing over locked ids and ids registered twice there.
 */
#include "documents/draft_registry.h"

#include "core/db/connection.h"
#include "core/db/identifier.h"

namespace velmora::documents {

DraftRegistry::DraftRegistry(db::Connection& radna, std::string companyDatabase, std::string workstation)
    : radna_(radna), company_(std::move(companyDatabase)), workstation_(std::move(workstation)) {}

void DraftRegistry::ensureTable() {
    // The table is created at most once per object, and `create table if not exists` leaves an
    // existing table as it is. Its primary key allows one owner row per document of a company.
    if (tableReady_) return;
    radna_.execute(
        "create table if not exists draft_owner(company_db char(64) not null, dokumentid int(9) not null, "
        "workstation char(60) not null, new_document tinyint(1) not null default 0, "
        "registered timestamp not null default current_timestamp, "
        "primary key(company_db, dokumentid)) ENGINE=InnoDB DEFAULT CHARSET=UTF8");
    tableReady_ = true;
}

void DraftRegistry::add(int documentId, bool isNew) {
    ensureTable();
    // The lock is asked for before the row is written. With the primary key, a repeated add for
    // the same company and id changes nothing in the table but still asks for the lock.
    db::takeSessionLock(radna_, lockName(documentId));
    radna_.execute("insert ignore into draft_owner(company_db,dokumentid,workstation,new_document) values(" +
                   radna_.quote(company_) + "," + std::to_string(documentId) + "," +
                   radna_.quote(workstation_) + "," + (isNew ? "1" : "0") + ")");
}

void DraftRegistry::remove(int documentId) {
    ensureTable();
    // Removing a document that is not registered deletes nothing but still releases the lock.
    radna_.execute("delete from draft_owner where company_db=" + radna_.quote(company_) +
                   " and dokumentid=" + std::to_string(documentId));
    db::releaseSessionLock(radna_, lockName(documentId));
}

bool DraftRegistry::inUseElsewhere(int documentId) {
    // Only the lock is looked at, not the table, so a registered document whose program has ended
    // counts as free here.
    return db::sessionLockInUseElsewhere(radna_, lockName(documentId));
}

std::string DraftRegistry::lockName(int documentId) const {
    // The name holds the company database and the document id, so the same id in two companies
    // gets two locks. The workstation is not part of it, so two programs of one workstation still
    // exclude each other.
    return "velmora:draft:" + company_ + ":" + std::to_string(documentId);
}

std::vector<OpenDraft> DraftRegistry::list() {
    ensureTable();
    const db::ResultSet rows = radna_.query(
        "select dokumentid, new_document from draft_owner where company_db=" + radna_.quote(company_) +
        " and workstation=" + radna_.quote(workstation_) + " order by registered, dokumentid");
    std::vector<OpenDraft> drafts;
    for (std::size_t r = 0; r < rows.size(); ++r)
        drafts.push_back(
            {static_cast<int>(rows.at(r, "dokumentid").asInt()), rows.at(r, "new_document").asInt() != 0});
    return drafts;
}

bool DraftRegistry::registered(int documentId) {
    ensureTable();
    // There is no workstation condition, so a registration from any workstation answers true.
    return !radna_
                .query("select dokumentid from draft_owner where company_db=" + radna_.quote(company_) +
                       " and dokumentid=" + std::to_string(documentId))
                .empty();
}

std::string DraftRegistry::placeholderMark() const {
    return std::string(placeholderPrefix) + workstation_;
}

int DraftRegistry::adoptFrom(const std::string& sharedDatabase) {
    ensureTable();
    // The shared database's name is pasted between backticks in the statements below, where
    // `quote` cannot serve, so it passes through `checkedIdentifier` first.
    const std::string shared = db::checkedIdentifier(sharedDatabase);
    // A shared database without a `draft_owner` table has nothing to move, and the answer is 0.
    if (radna_
            .query("select 1 from information_schema.tables where table_schema=" + radna_.quote(shared) +
                   " and table_name='draft_owner'")
            .empty())
        return 0;
    // The shared tables do not say whose a row is: an id two companies registered there (the
    // fault that made each company a database of its own) is left alone, as either might own it.
    const db::ResultSet drafts = radna_.query("select dokumentid from `" + shared +
                                              "`.draft_owner where company_db=" + radna_.quote(company_) +
                                              " and dokumentid not in (select dokumentid from `" + shared +
                                              "`.draft_owner group by dokumentid having count(*)>1)");
    int moved = 0;
    for (std::size_t r = 0; r < drafts.size(); ++r) {
        const int id = static_cast<int>(drafts.at(r, "dokumentid").asInt());
        // A document another running program has open is neither moved nor counted, so a later
        // call can still move it.
        if (inUseElsewhere(id)) continue;
        adoptOne(shared, id);
        ++moved;
    }
    return moved;
}

namespace {

// The columns of the item table both databases have, without the row id: the company's
// working database numbers the moved items anew.
std::string sharedItemColumns(db::Connection& radna, const std::string& shared, const std::string& table) {
    // Columns are matched by name across the two schemas and kept in the working table's order.
    // With working columns id, dokumentid, kolicina, novi and shared ones id, dokumentid,
    // kolicina, the list is `dokumentid`,`kolicina`, and `novi` takes its default.
    const db::ResultSet columns = radna.query(
        "select t.column_name as c from information_schema.columns t join information_schema.columns s "
        "on s.table_schema=" +
        radna.quote(shared) + " and s.table_name=t.table_name and s.column_name=t.column_name " +
        "where t.table_schema=database() and t.table_name=" + radna.quote(table) +
        " and t.column_name<>'id' order by t.ordinal_position");
    std::string list;
    for (std::size_t r = 0; r < columns.size(); ++r)
        list += (list.empty() ? "`" : ",`") + columns.at(r, "c").asString() + "`";
    return list;
}

} // namespace

// A draft already registered here was copied by a run that died before it removed the
// original: only the original goes.
void DraftRegistry::adoptOne(const std::string& shared, int documentId) {
    const std::string id = std::to_string(documentId);
    const std::string from = "`" + shared + "`.";
    // The copies and the deletes of one document all run in this one transaction, which is
    // committed at the end.
    db::Transaction transaction(radna_);
    if (!registered(documentId)) {
        // `select *` needs both `dokument` tables to have the same columns in the same order, and
        // the document keeps its id.
        radna_.execute("insert into dokument select * from " + from + "dokument where id=" + id);
        for (const char* table : {"artdok", "usldok"}) {
            const std::string columns = sharedItemColumns(radna_, shared, table);
            // `order by id` inserts the items in their old order, so their new ids follow it.
            radna_.execute(std::string("insert into ") + table + "(" + columns + ") select " + columns +
                           " from " + from + table + " where dokumentid=" + id + " order by id");
        }
        // The owner row is copied with its workstation, new flag and registration time, so `list`
        // keeps the document's place in the order.
        radna_.execute("insert into draft_owner(company_db,dokumentid,workstation,new_document,registered) "
                       "select company_db,dokumentid,workstation,new_document,registered from " +
                       from + "draft_owner where company_db=" + radna_.quote(company_) +
                       " and dokumentid=" + id);
    }
    // The originals are deleted whether they were copied in this call or in an earlier one.
    for (const char* table : {"artdok", "usldok"})
        radna_.execute("delete from " + from + table + " where dokumentid=" + id);
    radna_.execute("delete from " + from + "dokument where id=" + id);
    radna_.execute("delete from " + from + "draft_owner where company_db=" + radna_.quote(company_) +
                   " and dokumentid=" + id);
    transaction.commit();
}

} // namespace velmora::documents
